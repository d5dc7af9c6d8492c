// Names of the events the island world fires or hears first among the layers.
#pragma once

namespace tindora::events {
// A level-up, announced by the heads-up display; the fireworks celebrate it.
inline constexpr const char* levelUpdate = "levelUpdate";
// A particle effect asked for by another effect: {animation = "explosion", x, y, r, R}.
inline constexpr const char* particles = "particles";
// Fired by a used search spot {mapId, countDelta}; the island table counts the spots.
inline constexpr const char* objectReuse = "objectReuse";
// Fired before another island is built; whatever holds state of the current one drops it.
inline constexpr const char* levelAboutToChange = "levelAboutToChange";
}  // namespace tindora::events
