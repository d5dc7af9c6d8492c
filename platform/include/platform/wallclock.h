// The device's calendar clock, in whole seconds since the epoch. Tests set it to
// a fixed moment (and move it, or set it back) instead of reading the real clock.
#pragma once
#include <ctime>
#include <optional>

namespace platform::wallclock {

std::time_t now();

// A fixed time for now(); nothing goes back to the real clock.
void set(std::optional<std::time_t> fixed);
// Moves a fixed clock by `seconds` (negative sets it back).
void advance(std::time_t seconds);

}  // namespace platform::wallclock
