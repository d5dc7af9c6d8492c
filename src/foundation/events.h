// Names of the events the foundation fires or hears first among the layers.
#pragma once

namespace tindora::events {
// On the debug bus: {name, state}; "start" begins a timing, anything else ends it.
inline constexpr const char* functionTime = "functionTime";
}  // namespace tindora::events
