/*
 * Ties a listener's registration to the life of a Subscription. Each subscribe goes through hold,
 * which wraps the function with a shared alive flag, registers the wrapper and stores the matching
 * removal. Ending the Subscription clears the flag and then runs that removal, so the function is
 * not called again even by a dispatch still walking the old list.
 */
#include "foundation/dsubscription.h"

namespace tindora {

Subscription::Subscription(std::function<void()> remove, std::shared_ptr<bool> alive)
    : remove_(std::move(remove)), alive_(std::move(alive)) {}

Subscription::~Subscription() { reset(); }

Subscription::Subscription(Subscription&& other) noexcept
    : remove_(std::move(other.remove_)), alive_(std::move(other.alive_)) {
    // A moved-from std::function has an unspecified value; without this the source could still
    // remove the listener that now belongs to the target.
    other.remove_ = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the registration held so far, which would otherwise stay on its bus with no owner.
        reset();
        remove_ = std::move(other.remove_);
        alive_ = std::move(other.alive_);
        other.remove_ = nullptr;
    }
    return *this;
}

void Subscription::reset() {
    // The flag first: a dispatch under way holds the wrapper and must find it dead.
    if (alive_) *alive_ = false;
    alive_.reset();
    if (auto remove = std::move(remove_)) {
        // Emptied before the call, so a reset re-entered from remove() finds nothing left to do.
        remove_ = nullptr;
        remove();
    }
}

void Subscriptions::clear() {
    // Moved out first: a listener removed here may own this bag's owner.
    auto held = std::move(held_);
    held_.clear();
    held.clear();
}

ListenerFunction guardedListener(std::shared_ptr<bool> alive, ListenerFunction fn) {
    return [alive = std::move(alive), fn = std::move(fn)](Event& event) {
        if (*alive) fn(event);
    };
}

namespace {
template <typename Add, typename Remove>
Subscription hold(const std::string& name, ListenerFunction fn, Add add, Remove remove) {
    auto alive = std::make_shared<bool>(true);
    ChangeListener listener = add(name, makeListener(guardedListener(alive, std::move(fn))));
    // The removal keeps the handle itself, since the bus finds entries by comparing handles, and
    // its own copy of the name.
    return Subscription([name, listener, remove] { remove(name, listener); }, alive);
}
}  // namespace

namespace EventBus {
Subscription subscribe(const std::string& name, ListenerFunction fn) {
    return hold(
        name, std::move(fn),
        [](const std::string& n, ChangeListener l) { return addChangeListener(n, std::move(l)); },
        [](const std::string& n, const ChangeListener& l) { removeChangeListener(n, l); });
}
}  // namespace EventBus

namespace EventBusForLevels {
// After a level change has cleared the bus, the later removal finds no such entry and does no
// harm.
Subscription subscribe(const std::string& type, ListenerFunction fn) {
    return hold(
        type, std::move(fn),
        [](const std::string& n, ChangeListener l) { return addChangeListener(n, std::move(l)); },
        [](const std::string& n, const ChangeListener& l) { removeChangeListener(n, l); });
}
}  // namespace EventBusForLevels

namespace DebugEventBus {
Subscription subscribe(const std::string& name, ListenerFunction fn) {
    return hold(
        name, std::move(fn),
        [](const std::string& n, ChangeListener l) { return addListener(n, std::move(l)); },
        [](const std::string& n, const ChangeListener& l) { removeListener(n, l); });
}
}  // namespace DebugEventBus

}  // namespace tindora
