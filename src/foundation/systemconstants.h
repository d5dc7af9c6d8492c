// Build settings and debug flags of the game.
#pragma once
#include <string>

std::string getVersion();

namespace systemconstants_detail {
// The master debug switch: every debug flag is off unless the build turns it on.
#ifdef TINDORA_DEBUG_SWITCH
inline constexpr bool debugSwitch = true;
#else
inline constexpr bool debugSwitch = false;
#endif
}  // namespace systemconstants_detail

// Debug flags (shipped off). With the master switch on, each takes the value noted.
inline constexpr bool DEBUG = systemconstants_detail::debugSwitch;               // on
inline constexpr bool skipIslandTutorial = false;                                // off
inline constexpr bool alwaysGiveTreasure = systemconstants_detail::debugSwitch;  // on
inline constexpr bool alwaysGiveMatcher = false;                                 // off
inline constexpr bool debugToolStates = false;                                   // off
inline constexpr bool debugTileReuse = false;                                    // off
