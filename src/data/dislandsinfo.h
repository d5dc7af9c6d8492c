// The game's islands: what the island table says of each (size, unlocking level,
// reward, archipelago), the progress kept in the island's stored tile-use status,
// the announcement of a completed island, the replay, and the search spots of
// complete islands, which come back one by one on a timer, also while the game
// is not running.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/json.h"

namespace tindora {

namespace IslandsInfo {

struct IslandRecord {
    int id = 0;
    int cellsCount = 0;
    int realSize = 0;    // cells to use to complete the island; also the replay price
    JsonValue minLevel;  // as stored (a number or decimal text)
    double minLevelNumber = 0;
    int expBonus = 0;
    int coinBonus = 0;
    int location = 0;  // the archipelago index
};

struct IslandSize {
    int realSize = 0;
    int side = 0;
};

struct Reward {
    int xp = 0;
    int money = 0;
};

struct IslandStatus {
    int id = 0;
    int usedTiles = 0;
    int totalTiles = 0;
    JsonValue minLevel;
};

// Reads "island_info.json" once and listens to "objectReuse". Idempotent.
void load();

// Island facts. Ids outside the island file are callers' errors; they read as
// an empty record (realSize 0, side 0).
const std::map<int, IslandRecord>& islands();
const IslandRecord* findIsland(int mapId);
IslandSize getTileInfo(int mapId);
Json getMinLevel(int mapId);
std::vector<IslandRecord> getIslandsUnlockedAtLevel(double level);
Reward getIslandCompleteReward(int mapId);
// 1 for "homeIsland", 0 below map 11, else the island's location.
int getArchipelagoIndex(const std::string& mapId);
int getArchipelagoIndex(int mapId);
// With no friend id the player's own home island; else the friend's, which is null
// while it is being fetched and then comes to `arrival`.
Json getHomeIsland();  // the player's own
Json getHomeIsland(const Json& friendId, std::function<void(const Json& island)> arrival = {});

// Progress.
std::vector<int> getMapStatus(int mapId, std::optional<int> side = std::nullopt);
int countUsedTiles(const std::vector<int>* status);
int countUsedTiles(const std::vector<int>& status);
int getUsedTileCount(int mapId, std::optional<int> side = std::nullopt);
// The positions (counted from 1) whose entry is 1.
std::vector<int> findUsedTiles(const std::vector<int>& status);
std::vector<int> getUsedTilesOnMap(int mapId, std::optional<int> side = std::nullopt);
IslandStatus getIslandStatus(int mapId);
bool isComplete(int mapId);

// Records cell (x, y) as used in the level's status list (changed in place), has
// it stored through the "use" event, and announces "islandComplete" when the used
// count reaches realSize. mapId is the level's (a number, or "homeIsland").
void registerTileUse(const std::string& mapId, std::vector<int>& mapStatus, int x, int y);
template <class Level>
void registerTileUse(Level& level, int x, int y) {
    registerTileUse(level.mapId, level.mapStatus, x, y);
}

// Search spots.
int getMaxReusableTiles(int mapId, std::optional<int> realSize = std::nullopt);
int getReusableTileCount(int mapId);
// The count after the catch-up of the time since the stored regeneration start.
int countReusableTiles(int mapId);
void tryToStartObjectReuseRegeneration(int mapId, double initialMs = 0);
std::optional<double> getNormalizedReusableTileRegenerationTime(int mapId);

// Replay and reset.
int getReplayCost(int mapId, std::optional<int> realSize = std::nullopt);
void replayIsland(int mapId, std::optional<int> side, int archipelagoIndex);
// Forgets the counts and stops every regeneration timer (before the game data is
// replaced).
void resetCache();

}  // namespace IslandsInfo

}  // namespace tindora
