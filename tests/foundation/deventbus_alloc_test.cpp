// A dispatch allocates nothing: the bus is called for every change of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"

using namespace tindora;

namespace {
long long allocations = 0;
}

// Counts every allocation of this test program (every unaligned form goes through
// malloc, so a sanitizer sees matching pairs); the count is read around one call.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(EventBusAllocation, DispatchAllocatesNothingPerListener) {
    Modules::resetAll();
    int calls = 0;
    for (int i = 0; i < 50; ++i) EventBus::addChangeListener("energyUpdate", [&](Event&) { ++calls; });
    for (int i = 0; i < 50; ++i) EventBus::addChangeListener("user_attributes", [&](Event&) { ++calls; });
    Event event("energyUpdate");
    event.set("energy", 3);
    EventBus::fireEvent(event, "user_attributes");  // warm-up

    const long long before = allocations;
    EventBus::fireEvent(event, "user_attributes");
    EventBus::fireEvent(event);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(calls, 250);
    Modules::resetAll();
}

}  // namespace
