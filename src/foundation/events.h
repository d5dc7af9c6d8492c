// The names of the events and channels whose lowest sender or listener is the
// foundation. Buses are called with these constants, never with a text, so that a
// mistyped name does not compile. A name is defined once, in the events.h of the
// lowest layer that fires or hears it; the layers above include that header.
#pragma once

namespace tindora::events {

// On the debug bus: {name, state}; "start" begins a timing, anything else ends it.
inline constexpr const char* functionTime = "functionTime";
inline constexpr const char* levelAboutToChange = "levelAboutToChange";
inline constexpr const char* optionChanged = "optionChanged";
inline constexpr const char* sound = "sound";

}  // namespace tindora::events
