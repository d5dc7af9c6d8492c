// Treasures belong to collections of five. The collections of each archipelago come
// from "collections.json". Owned counts exist twice: the stored counts (the database,
// raised when a dig finds a treasure) and the shown counts kept here (raised by
// "treasureAddUpdate" when the player collects the pickup); a collection is announced
// on the shown counts, when the player sees its last treasure.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "foundation/json.h"

namespace tindora {

namespace CollectionsInfo {

using Counts = std::array<int, 5>;

// Reads "collections.json", takes the shown counts from the database and listens to
// "treasureAddUpdate", "dataWipe" and "restartGame" (once).
void load();

Json getCollectionById(int id);               // null when no archipelago has it
Json getCollectionsOnArchipelago(int index);  // the list; empty when none
// Archipelagos 1 to one more than the highest unlocked at the level, in order.
Json getCollectionsForDisplay(int level);
Json getCollectionsForDisplay();                  // at the player's level
Counts getOwnedItemsFromCollectionCount(int id);  // the stored counts
Counts getShownCounts(int id);                    // what the player has seen
bool isAssembled(const Counts& counts);
// New count = current (the stored count when not given) + amount; fires "treasureAdd".
void addTreasure(int collectionId, int treasure, std::optional<int> current = std::nullopt, int amount = 1);
// Trades a complete collection for its reward: the counts as they were, or nothing.
std::optional<Counts> tradeCollectionForReward(const Json& collection,
                                               std::optional<Counts> counts = std::nullopt);
// {collection id, treasure number} drawn on the archipelago (of the map when not given);
// nothing when the archipelago has no collection.
std::optional<std::pair<int, int>> getRandomTreasure(const std::string& mapId,
                                                     std::optional<int> archipelagoIndex = std::nullopt);
double getFindProbabilityModifier(const std::string& instrument, int archipelagoIndex);
int getTutorialCollectionId();  // 30

}  // namespace CollectionsInfo

}  // namespace tindora
