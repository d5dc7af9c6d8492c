// The names of the events the engine dispatches to display objects' listeners
// (addEventListener), so that a mistyped name does not compile.
#pragma once

namespace platform::events {

inline constexpr const char* touch = "touch";
inline constexpr const char* tap = "tap";

}  // namespace platform::events
