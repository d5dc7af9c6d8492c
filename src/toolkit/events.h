// The events the toolkit fires and listens to, by name, so that a mistyped name does not compile.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "data/events.h"

namespace tindora::events {
// The channel of the notice that a state from the server was applied.
inline constexpr const char* update_interface = "update_interface";

// The windows and their cache.
inline constexpr const char* pauseTapMeter = "pauseTapMeter";
inline constexpr const char* resumeTapMeter = "resumeTapMeter";
inline constexpr const char* showMenu = "showMenu";
inline constexpr const char* showSubmenu = "showSubmenu";
inline constexpr const char* openMiniGame = "openMiniGame";
inline constexpr const char* openRoulette = "openRoulette";
inline constexpr const char* restoreInterface = "restoreInterface";
inline constexpr const char* optionsRequested = "optionsRequested";
inline constexpr const char* mainMenu = "mainMenu";
inline constexpr const char* helpRequested = "helpRequested";
// Loot handed out as pickups {lootType, params}; the island world throws it.
inline constexpr const char* generateLoot = "generateLoot";
}  // namespace tindora::events
