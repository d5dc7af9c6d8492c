/*
 * Gives the system's time until set() or advance() pins one; a pinned time moves only through
 * them, and set() with an empty value releases it.
 */
#include "platform/wallclock.h"

namespace platform::wallclock {
namespace {
std::optional<std::time_t>& fixedTime() {
    static std::optional<std::time_t> t;
    return t;
}
}  // namespace

std::time_t now() { return fixedTime() ? *fixedTime() : std::time(nullptr); }

void set(std::optional<std::time_t> fixed) { fixedTime() = fixed; }

void advance(std::time_t seconds) {
    if (!fixedTime()) fixedTime() = std::time(nullptr);
    *fixedTime() += seconds;
}

}  // namespace platform::wallclock
