// Names of the events the island world fires or hears first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "online/events.h"

namespace tindora::events {
// {actionType}: the touch mode the player picked, or the island's default mode.
inline constexpr const char* input = "input";
// The player's gender changed: {value} (a parameter event of the player's profile).
inline constexpr const char* gender = "gender";
inline constexpr const char* foodQuantityChangeUpdate = "foodQuantityChangeUpdate";
// A dig found a treasure {usedObject, collectionId, treasureId}; the level shows its message.
inline constexpr const char* treasureFound = "treasureFound";
// The tutorial's wood was thrown {wood}.
inline constexpr const char* woodGranted = "woodGranted";
// The player was told before that energy ran short: a small reminder is enough.
inline constexpr const char* notEnoughEnergy = "notEnoughEnergy";
// On "mapChange" {mapId}: an exploration island has become the current level.
inline constexpr const char* levelChanged = "levelChanged";
// On "mapChange" {userId, friendHomeIsland} (both nothing on the player's own): a home island is the level.
inline constexpr const char* homeIslandEntered = "homeIslandEntered";
// The channel of the two announcements of a new current level.
inline constexpr const char* mapChange = "mapChange";
// Asks for one more search spot on the current island.
inline constexpr const char* chooseNewReusableTile = "chooseNewReusableTile";
}  // namespace tindora::events
