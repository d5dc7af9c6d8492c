/*
 * Answers which archipelagos a level opens and where their layouts are, from an ordered list read
 * once. load() fills the raw records and a map from unlock level to position, and the queries on
 * them run it first. An archipelago's index is its position in the file, counted from 1. Layouts
 * and island progress are asked for again on each query instead of being kept here.
 */
#include "data/dworldmapinfo.h"

#include <cmath>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"

namespace tindora {

namespace WorldMapInfo {
namespace {

constexpr int kArchipelagos = 8;

struct State {
    bool loaded = false;
    Json records = Json::array();
    std::map<double, std::pair<Json, int>> unlocking;  // minLevel -> {id, index}
};

State& state() { return Modules::state<State>(); }

// The folder is numbered one above the record's name: a name of 2 gives "3", and a missing one
// gives "1". Rounding to an integer keeps decimals out of the path.
std::string folderNumber(const Json& record) {
    const double n = dataNumber(record.value("name", Json(0))).value_or(0) + 1;
    return std::to_string(static_cast<long long>(std::lround(n)));
}

}  // namespace

void load() {
    if (state().loaded) return;
    // Marked first, so a missing file leaves both containers empty and is not looked for again.
    state().loaded = true;
    auto file = loadTable("archipelagoOrder.json", TableShape::list);
    if (!file) return;
    state().records = *file;
    for (int i = 0; i < kArchipelagos && i < static_cast<int>(file->size()); ++i) {
        const Json& record = (*file)[static_cast<std::size_t>(i)];
        auto minLevel = record.is_object() ? dataNumber(record.value("minLevel", Json())) : std::nullopt;
        if (!minLevel) {
            std::cerr << "world map: archipelagoOrder.json record " << i + 1 << " has no minLevel\n";
            // Skipping a record does not shift the others, because the index comes from the
            // position and not from a count of good records.
            continue;
        }
        state().unlocking[*minLevel] = {record.value("id", Json()), i + 1};
    }
}

int getTotalArchipelagoes() { return kArchipelagos; }

int getMaxArchipelagoIndex(int level) {
    load();
    int best = 0;
    // With minimum levels 1, 5 and 12, level 7 matches the first two entries and gives 2.
    for (const auto& [minLevel, entry] : state().unlocking)
        if (minLevel <= level) best = std::max(best, entry.second);
    return std::min(best, kArchipelagos);
}

Json getOrderedArchipelagosForLevel(int level) {
    Json list = Json::array();
    const int max = getMaxArchipelagoIndex(level);
    // An index without a usable record adds null, so element i - 1 always belongs to index i.
    for (int i = 1; i <= max; ++i) list.push_back(getDataForArchipelago(i));
    return list;
}

int getMinLevelForArchipelago(int index) {
    load();
    for (const auto& [minLevel, entry] : state().unlocking)
        if (entry.second == index) return static_cast<int>(minLevel);
    return 1;
}

Json getArchipelago(int index) {
    load();
    if (index < 1 || index > static_cast<int>(state().records.size())) return nullptr;
    return state().records[static_cast<std::size_t>(index - 1)];
}

Json getDataForArchipelago(int index) {
    const Json record = getArchipelago(index);
    if (!record.is_object()) return nullptr;
    const std::string n = folderNumber(record);
    auto data = loadInfo("IWA" + n + "_data.json");
    // The path is returned even when the layout cannot be loaded; data is then null.
    return {{"path", "zzResources/Interface/WorldMap/Archipelagoes/" + n + "/"},
            {"data", data ? *data : Json()}};
}

double getTreasureFindProbabilityModifier(int index) {
    const Json record = getArchipelago(index);
    if (!record.is_object()) return 1;
    return dataNumber(record.value("treasureModifier", Json(1))).value_or(1);
}

Json getIslandStatus(int mapId) {
    const IslandsInfo::IslandStatus status = IslandsInfo::getIslandStatus(mapId);
    return {{"id", status.id},
            {"usedTiles", status.usedTiles},
            {"totalTiles", status.totalTiles},
            {"minLevel", status.minLevel.get()},
            {"isComplete", status.totalTiles <= status.usedTiles}};
}

int getCompleteIslandsInArchipelago(int index) {
    const Json data = getDataForArchipelago(index);
    if (!data.is_object() || !data["data"].is_object() || !data["data"]["islands"].is_array()) return 0;
    int complete = 0;
    for (const auto& island : data["data"]["islands"]) {
        if (!island.is_object()) continue;
        const int id = static_cast<int>(dataNumber(island.value("id", Json())).value_or(0));
        // An id that is missing or not a number also became 0 and is left out here.
        if (id == 0) continue;
        const IslandsInfo::IslandStatus status = IslandsInfo::getIslandStatus(id);
        if (status.usedTiles >= status.totalTiles) ++complete;
    }
    return complete;
}

}  // namespace WorldMapInfo

}  // namespace tindora
