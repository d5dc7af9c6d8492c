// The inventory catalogue ("inventoryItems.json"): which instruments are used up
// like equipment, what a use of an instrument costs and earns, and the inventory
// as exchanged with the game server.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/dfoodinfo.h"
#include "foundation/json.h"

namespace tindora {

struct UsableObject;

struct InventorySnapshot {
    std::map<std::string, int> food;       // food id as decimal text -> count
    std::map<std::string, int> tools;      // tool id -> uses left
    std::map<std::string, int> equipment;  // equipment id -> count

    Json toJson() const;
    // Reads a snapshot from the server; entries that are not whole counts are left
    // out, each with a line on standard error. Nothing when `json` is no record.
    static std::optional<InventorySnapshot> fromJson(const Json& json);
};

namespace InventoryInfo {
// Reads "inventoryItems.json". Idempotent.
void load();

// The food records, from the last of the file to the first.
const std::vector<FoodRecord>& getAllFoods();
bool isConsumed(const std::string& instrument);
// Whether the catalogue holds a "tool" record for the instrument.
bool hasInstrument(const std::string& instrument);
double getInstrumentUseCost(const std::optional<std::string>& instrument);
double getXpForObject(const UsableObject& object);
double getMoneyForUsageInstrument(const std::string& instrument);

InventorySnapshot getInventory();
// Equipment, then tools, then food.
void saveInventory(const InventorySnapshot& snapshot);
InventorySnapshot getDefaultInventory();
}  // namespace InventoryInfo

}  // namespace tindora
