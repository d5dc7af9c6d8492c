// The events the island world fires and hears.
#pragma once

namespace tindora::events {
// Fired by a used search spot {mapId, countDelta}; the island table counts the spots.
inline constexpr const char* objectReuse = "objectReuse";
// Fired by a release on the merchant; the windows open the roulette.
inline constexpr const char* openRoulette = "openRoulette";
// Fired before another island is built; whatever holds state of the current one drops it.
inline constexpr const char* levelAboutToChange = "levelAboutToChange";
}  // namespace tindora::events
