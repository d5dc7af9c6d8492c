/*
 * Reads the catalogue once into a food list and a map from instrument to whether it is used up,
 * and converts the player's inventory between its stores and one snapshot. Questions of cost,
 * experience and money go to the tool table first and to the equipment table when the tool table
 * has no answer. Snapshots travel as JSON through toJson and fromJson, come from the database and
 * ToolInfo through getInventory, and go back through saveInventory.
 */
#include "data/dinventoryinfo.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "data/dequipmentinfo.h"
#include "data/dobjectinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"

namespace tindora {

namespace {
constexpr const char* kFile = "inventoryItems.json";

// A number, or a number written as decimal text.
std::optional<double> numberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        try {
            std::size_t used = 0;
            const std::string& text = value.get_ref<const std::string&>();
            double d = std::stod(text, &used);
            // stod stops at the first character that does not fit, so the used length has to
            // match: "12" is 12, while "12a" uses 2 of 3 characters and is refused. Text without a
            // number or out of range throws and ends the same way.
            if (used == text.size()) return d;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

void complain(const std::string& what, const Json& record) {
    std::fprintf(stderr, "%s: %s: %s\n", kFile, what.c_str(), record.dump().c_str());
}

struct State {
    bool loaded = false;
    std::vector<FoodRecord> foods;
    std::map<std::string, bool> consumed;  // instrument -> used up like equipment
};
State& state() { return Modules::state<State>(); }

// A bad record is reported and left out; the others still load.
void readRecord(State& s, const Json& record) {
    if (!record.is_object()) return complain("not a record", record);
    const std::string type = record.value("type", std::string());
    if (type == "food") {
        auto id = record.contains("id") ? numberOf(record["id"]) : std::nullopt;
        auto refill = record.contains("refill_energy") ? numberOf(record["refill_energy"]) : std::nullopt;
        // An absent cost means free, but a cost that is present and unreadable refuses the record.
        auto cost =
            record.contains("starmoney_cost") ? numberOf(record["starmoney_cost"]) : std::optional<double>(0);
        // Id and cost are cast to integers below, so a fraction would be lost; refill_energy stays
        // a double and may have one.
        auto whole = [](std::optional<double> v) { return v && *v == std::floor(*v); };
        if (!whole(id) || !refill || !whole(cost))
            return complain("a food needs a whole id, a numeric refill_energy and a whole starmoney_cost",
                            record);
        s.foods.push_back({static_cast<int>(*id), record.value("slug", std::string()), *refill,
                           static_cast<long long>(*cost)});
    } else if (type == "tool") {
        if (!record.contains("toolsType") || !record["toolsType"].is_string())
            return complain("a tool needs its toolsType", record);
        auto buyOnce = record.contains("buy_once") ? numberOf(record["buy_once"]) : std::nullopt;
        // Used up needs a readable buy_once of 0; absent, unreadable or non-zero gives false. The
        // entry is made in either case, because hasInstrument asks for its presence.
        s.consumed[record["toolsType"].get<std::string>()] = buyOnce && *buyOnce == 0;
    } else {
        complain("unknown type", record);
    }
}
}  // namespace

Json InventorySnapshot::toJson() const {
    return Json{{"food", food}, {"tools", tools}, {"equipment", equipment}};
}

std::optional<InventorySnapshot> InventorySnapshot::fromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    InventorySnapshot snapshot;
    // A missing member leaves its map empty, and a member of the wrong type is reported without
    // losing the other two.
    auto readMap = [&json](const char* member, std::map<std::string, int>& into) {
        if (!json.contains(member)) return;
        const Json& map = json[member];
        if (!map.is_object()) {
            std::fprintf(stderr, "inventory: %s is not a record\n", member);
            return;
        }
        for (const auto& [key, value] : map.items()) {
            // A count beyond the counters' range would be stored wrapped round.
            const double count = value.is_number() ? value.get<double>() : 0.5;
            // A value that is not a number was turned into 0.5, which fails the whole-number test.
            // The range is tested on the double, before the cast: with a 32-bit int, 2147483647
            // passes and 2147483648 is refused.
            if (count == std::floor(count) && count >= std::numeric_limits<int>::min() &&
                count <= std::numeric_limits<int>::max())
                into[key] = static_cast<int>(count);
            else
                std::fprintf(stderr, "inventory: %s.%s is not a count\n", member, key.c_str());
        }
    };
    readMap("food", snapshot.food);
    readMap("tools", snapshot.tools);
    readMap("equipment", snapshot.equipment);
    return snapshot;
}

namespace InventoryInfo {
void load() {
    State& s = state();
    if (s.loaded) return;
    s = State{};
    if (auto file = loadTable(kFile, TableShape::list)) {
        // From the last record to the first: the food list keeps that order, and of
        // two records of one instrument the one nearer the top wins.
        for (auto it = file->rbegin(); it != file->rend(); ++it) readRecord(s, *it);
    }
    // Set after the records, so none of them decides it; the entry also makes hasInstrument answer
    // true.
    s.consumed[""] = false;  // the search instrument
    // Also set when the file gave nothing, so a missing catalogue is not read again on later
    // calls.
    s.loaded = true;
}

const std::vector<FoodRecord>& getAllFoods() {
    load();
    return state().foods;
}

bool isConsumed(const std::string& instrument) {
    load();
    auto it = state().consumed.find(instrument);
    return it != state().consumed.end() && it->second;
}

bool hasInstrument(const std::string& instrument) {
    load();
    return state().consumed.count(instrument) > 0;
}

double getInstrumentUseCost(const std::optional<std::string>& instrument) {
    if (instrument) {
        if (auto cost = ToolInfo::getEnergyCost(*instrument)) return *cost;
    }
    return EquipmentInfo::getEnergyCost();
}

double getXpForObject(const UsableObject& object) {
    if (object.id == -1) return 0;
    if (auto xp = ToolInfo::getBaseXp(object.instrument)) return *xp;
    return EquipmentInfo::getXpForObject(object);
}

double getMoneyForUsageInstrument(const std::string& instrument) {
    if (auto money = ToolInfo::getBaseMoney(instrument)) return *money;
    return EquipmentInfo::getBaseMoney();
}

InventorySnapshot getInventory() {
    InventorySnapshot snapshot;
    auto& db = PersistanceManager::instance();
    auto copyCounts = [](const Json& stored, std::map<std::string, int>& into) {
        if (!stored.is_object()) return;
        for (const auto& [key, value] : stored.items())
            if (value.is_number()) into[key] = value.get<int>();
    };
    copyCounts(db.getFoodCounts(), snapshot.food);
    copyCounts(db.getEquipment(), snapshot.equipment);
    for (const auto& [id, left] : ToolInfo::getToolsStatus()) snapshot.tools[id] = left;
    return snapshot;
}

void saveInventory(const InventorySnapshot& snapshot) {
    EquipmentInfo::setEquipmentCounts(snapshot.equipment);
    ToolInfo::setToolStatuses(snapshot.tools);
    std::map<int, int> food;
    for (const auto& [key, count] : snapshot.food) {
        try {
            std::size_t used = 0;
            int id = std::stoi(key, &used);
            // Refuses keys such as "7a", where stoi reads 7 but uses one character of two; the
            // entry is reported and left out of the counts.
            if (used == key.size()) {
                food[id] = count;
                continue;
            }
        } catch (const std::exception&) {
        }
        std::fprintf(stderr, "inventory: food id \"%s\" is not a number\n", key.c_str());
    }
    FoodInfo::setFoodCounts(food);
}

InventorySnapshot getDefaultInventory() {
    InventorySnapshot snapshot;
    // Ids become decimal text, the form saveInventory turns back into numbers.
    for (const auto& [id, count] : FoodInfo::getDefaultFoodCounts())
        snapshot.food[std::to_string(id)] = count;
    snapshot.equipment = EquipmentInfo::getDefaultEquipmentCounts();
    for (const auto& [id, left] : ToolInfo::getDefaultToolStatuses()) snapshot.tools[id] = left;
    return snapshot;
}
}  // namespace InventoryInfo

}  // namespace tindora
