// The world map: eight archipelagos in map order, which the player's level unlocks,
// where each one's pictures and island layout are, and its treasure factor.
#pragma once
#include <string>

#include "foundation/json.h"

namespace tindora {

namespace WorldMapInfo {

// Reads "archipelagoOrder.json" (once).
void load();

int getTotalArchipelagoes();  // 8
// The highest archipelago index the level unlocks (at most 8); 0 when none.
int getMaxArchipelagoIndex(int level);
// The ArchipelagoData {path, data} of the indices 1 to getMaxArchipelagoIndex(level).
Json getOrderedArchipelagosForLevel(int level);
// The minLevel of the archipelago of that index; 1 when there is none.
int getMinLevelForArchipelago(int index);
// {path = its picture folder, data = its decoded layout "IWA" + n + "_data.json"} (read anew).
Json getDataForArchipelago(int index);
double getTreasureFindProbabilityModifier(int index);  // 1 when the index has no record
// {id, usedTiles, totalTiles (realSize), minLevel, isComplete} of an island.
Json getIslandStatus(int mapId);
// The islands of the archipelago's layout (not the home island, id 0) whose used
// cells reach their realSize.
int getCompleteIslandsInArchipelago(int index);
// The archipelago's record (null outside the list).
Json getArchipelago(int index);

}  // namespace WorldMapInfo

}  // namespace tindora
