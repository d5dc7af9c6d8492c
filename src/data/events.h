// The names of the events and channels whose lowest sender or listener is in the
// data layer (the tables, the database, the player model). The foundation's own
// are in foundation/events.h.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "sprites/events.h"

namespace tindora::events {

inline constexpr const char* bonusActivated = "bonusActivated";
inline constexpr const char* bonusTime = "bonusTime";
inline constexpr const char* cloth = "cloth";
inline constexpr const char* clothing = "clothing";
inline constexpr const char* clothingApply = "clothingApply";
// Closes every open window; the production orders fire it once paid.
inline constexpr const char* closeAllWindows = "closeAllWindows";
inline constexpr const char* collectionAssembled = "collectionAssembled";
inline constexpr const char* crystalsUpdate = "crystalsUpdate";
inline constexpr const char* dataWipe = "dataWipe";
// The player's energy as a parameter event {value} on "user_attributes".
inline constexpr const char* energy = "energy";
inline constexpr const char* energyRegenTick = "energyRegenTick";
inline constexpr const char* energyUpdate = "energyUpdate";
inline constexpr const char* equipment = "equipment";
// On the per-level bus once a production order is paid and stored.
inline constexpr const char* equipmentOrdered = "equipmentOrdered";
inline constexpr const char* error = "error";
inline constexpr const char* experienceUpdate = "experienceUpdate";
inline constexpr const char* foodQuantityChange = "foodQuantityChange";
inline constexpr const char* foodQuantityUpdate = "foodQuantityUpdate";
inline constexpr const char* friendChoCollected = "friendChoCollected";
inline constexpr const char* friendHomeIslandRequest = "friendHomeIslandRequest";
inline constexpr const char* friendHomeIslandRetrieved = "friendHomeIslandRetrieved";
inline constexpr const char* friendsRequest = "friendsRequest";
inline constexpr const char* friendsRetrieved = "friendsRetrieved";
inline constexpr const char* friendsUpdate = "friendsUpdate";
inline constexpr const char* islandComplete = "islandComplete";
// The player's level as a parameter event {value} on "user_attributes".
inline constexpr const char* level = "level";
inline constexpr const char* map_status = "map_status";
inline constexpr const char* maxEnergyUpdate = "maxEnergyUpdate";
inline constexpr const char* moneyUpdate = "moneyUpdate";
inline constexpr const char* nameChanged = "nameChanged";
// The home island's changes, each {object (the scene object), objectArray (its stored
// form)}; a move also {oldX, oldY}. The change tracker writes them to the island's file.
inline constexpr const char* objectBuy = "objectBuy";
inline constexpr const char* objectMove = "objectMove";
inline constexpr const char* objectReuse = "objectReuse";
inline constexpr const char* objectReuseCountUpdate = "objectReuseCountUpdate";
inline constexpr const char* objectSell = "objectSell";
inline constexpr const char* regenerationStop = "regenerationStop";
inline constexpr const char* regenerationTimestamp = "regenerationTimestamp";
inline constexpr const char* restartGame = "restartGame";
inline constexpr const char* reuseTimerUpdate = "reuseTimerUpdate";
inline constexpr const char* showStarmoneyStore = "showStarmoneyStore";
inline constexpr const char* starmoneyUpdate = "starmoneyUpdate";
inline constexpr const char* storeItemSelected = "storeItemSelected";
inline constexpr const char* suppliesOrdered = "suppliesOrdered";
inline constexpr const char* toolStatus = "toolStatus";
inline constexpr const char* toolUsed = "toolUsed";
inline constexpr const char* treasureAdd = "treasureAdd";
inline constexpr const char* treasureAddUpdate = "treasureAddUpdate";
inline constexpr const char* updateIslandStatus = "updateIslandStatus";
inline constexpr const char* upgrade = "upgrade";
inline constexpr const char* use = "use";
inline constexpr const char* user_attributes = "user_attributes";

}  // namespace tindora::events
