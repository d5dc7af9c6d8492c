// The events the island world fires and hears.
#pragma once

namespace tindora::events {
inline constexpr const char* sound = "sound";
// Fired before another island is built; whatever holds state of the current one drops it.
inline constexpr const char* levelAboutToChange = "levelAboutToChange";
inline constexpr const char* experienceUpdate = "experienceUpdate";
inline constexpr const char* treasureAddUpdate = "treasureAddUpdate";
inline constexpr const char* foodQuantityChangeUpdate = "foodQuantityChangeUpdate";
inline constexpr const char* openMiniGame = "openMiniGame";
// A dig found a treasure {usedObject, collectionId, treasureId}; the level shows its message.
inline constexpr const char* treasureFound = "treasureFound";
// The tutorial's wood was thrown {wood}.
inline constexpr const char* woodGranted = "woodGranted";
}  // namespace tindora::events
