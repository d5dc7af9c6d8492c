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
// {actionType}: the touch mode the player picked, or the island's default mode.
inline constexpr const char* input = "input";
// The player chose an item in the decoration store: the touches place it.
inline constexpr const char* storeItemSelected = "storeItemSelected";
// {errorType, ...}: something the player asked for cannot be done.
inline constexpr const char* error = "error";
// On "mapChange" {mapId}: an exploration island has become the current level.
inline constexpr const char* levelChanged = "levelChanged";
// On "mapChange" {userId, friendHomeIsland} (both nothing on the player's own): a home island is the level.
inline constexpr const char* homeIslandEntered = "homeIslandEntered";
// The channel of the two announcements of a new current level.
inline constexpr const char* mapChange = "mapChange";
// Asks for one more search spot on the current island.
inline constexpr const char* chooseNewReusableTile = "chooseNewReusableTile";
// {wearables, gender}: the player put on other clothes.
inline constexpr const char* clothingApply = "clothingApply";
// The player's gender changed: {value} (a parameter event of the player's profile).
inline constexpr const char* gender = "gender";
// {amount}: experience the player gained.
inline constexpr const char* experienceUpdate = "experienceUpdate";
inline constexpr const char* treasureAddUpdate = "treasureAddUpdate";
inline constexpr const char* foodQuantityChangeUpdate = "foodQuantityChangeUpdate";
// A dig found a treasure {usedObject, collectionId, treasureId}; the level shows its message.
inline constexpr const char* treasureFound = "treasureFound";
// The tutorial's wood was thrown {wood}.
inline constexpr const char* woodGranted = "woodGranted";
// The home island's changes, each {object (the scene object), objectArray (its stored
// form)}; a move also {oldX, oldY}. The change tracker writes them to the island's file.
inline constexpr const char* objectBuy = "objectBuy";
inline constexpr const char* objectMove = "objectMove";
inline constexpr const char* objectSell = "objectSell";
// The player was told before that energy ran short: a small reminder is enough.
inline constexpr const char* notEnoughEnergy = "notEnoughEnergy";
}  // namespace tindora::events
