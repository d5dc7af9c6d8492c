// The names of the events the windows and their cache fire and hear.
#pragma once

namespace tindora::events {
inline constexpr const char* sound = "sound";
inline constexpr const char* pauseTapMeter = "pauseTapMeter";
inline constexpr const char* resumeTapMeter = "resumeTapMeter";
inline constexpr const char* showMenu = "showMenu";
inline constexpr const char* showSubmenu = "showSubmenu";
inline constexpr const char* showStarmoneyStore = "showStarmoneyStore";
inline constexpr const char* closeAllWindows = "closeAllWindows";
inline constexpr const char* openMiniGame = "openMiniGame";
inline constexpr const char* openRoulette = "openRoulette";
inline constexpr const char* restoreInterface = "restoreInterface";
inline constexpr const char* optionsRequested = "optionsRequested";
inline constexpr const char* mainMenu = "mainMenu";
inline constexpr const char* helpRequested = "helpRequested";
}  // namespace tindora::events
