/*
 * Finds the raw map of an id and checks it before a level is built. loadMap() gets the JSON from
 * the home island or a resource file without judging its content; readMap() and islandFault() then
 * apply the same terrain and object tests with different strictness. readMap() builds the record
 * and drops bad objects, while islandFault() builds nothing, stops at the first fault and also
 * demands a boat.
 */
#include "data/dmapinfo.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "data/dobjectinfo.h"
#include "data/dtileinfo.h"
#include "foundation/dmapid.h"
#include "foundation/ufiles.h"

namespace tindora {

namespace MapInfo {
namespace {
constexpr int kBoatId = 52;

// A number the map may hold: whole and within int, so that reading it as an int
// neither wraps a huge value onto a real cell nor overflows.
bool isWholeNumber(const Json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
}

// Why an object entry cannot stand on a map of this side; empty when it can.
std::string objectFault(const Json& entry, int side) {
    if (!entry.is_array() || entry.size() < 4) return "is not a list of four numbers";
    // The first four values must be whole numbers within int before they are read as int below. A
    // fifth value is not looked at.
    for (size_t i = 0; i < 4; ++i) {
        if (!isWholeNumber(entry[i])) return "is not a list of four numbers";
    }
    const int cell = entry[0].get<int>();
    const int quadrant = entry[2].get<int>();
    if (cell < 0 || cell >= side * side) return "has its cell index outside the map";
    if (quadrant < 0 || quadrant > 3) return "has no quadrant 0 to 3";
    // The reusable object's id is let through separately, so it needs no record in the table.
    // hasObject() loads that table if this has not happened yet.
    if (!ObjectInfo::hasObject(entry[1].get<int>()) && entry[1].get<int>() != ObjectInfo::kReusableObjectId) {
        return "names an object id that is not in asset_info.json";
    }
    return {};
}
}  // namespace

std::optional<Json> loadMap(const std::string& mapId, const Json& ownerId,
                            std::function<void(const Json& island)> arrival) {
    if (mapId == "homeIsland") {
        // The callback is handed on only for the home island. For a file map it is dropped without
        // being called, since that map is returned at once.
        Json island = IslandsInfo::getHomeIsland(ownerId, std::move(arrival));
        if (island.is_null()) return std::nullopt;
        return island;
    }
    // The id becomes part of a file name below, so text that does not parse as a map id must stop
    // here.
    if (!MapId::parse(mapId)) {
        std::cerr << "Map: \"" << mapId << "\" is not a map id\n";
        return std::nullopt;
    }
    return loadInfo("M" + mapId + ".pms");
}

std::optional<Json> loadMap(const std::string& mapId) { return loadMap(mapId, nullptr); }

std::optional<Json> loadMap(int mapId) { return loadMap(std::to_string(mapId)); }

std::optional<std::string> islandFault(const Json& mapData) {
    if (!mapData.is_object() || !mapData.contains("terrain") || !mapData["terrain"].is_array())
        return "no list `terrain`";
    const Json& terrain = mapData["terrain"];
    // Rounding the root and squaring it back finds lists that are no square: 10 values give side
    // 3, and 9 is not 10. An empty list gives side 0 and is turned away too.
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(terrain.size()))));
    if (side == 0 || static_cast<size_t>(side) * side != terrain.size())
        return "`terrain` has " + std::to_string(terrain.size()) + " values, not side x side";
    for (size_t i = 0; i < terrain.size(); ++i) {
        const Json& v = terrain[i];
        if (!isWholeNumber(v) || v.get<int>() < static_cast<int>(LandType::Water) ||
            v.get<int>() > static_cast<int>(LandType::Grass))
            return "terrain value " + std::to_string(i + 1) + " is not 0, 1 or 2";
    }
    if (!mapData.contains("objects") || !mapData["objects"].is_array()) return "no list `objects`";
    const Json& objects = mapData["objects"];
    bool boat = false;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (auto fault = objectFault(objects[i], side); !fault.empty())
            return "object " + std::to_string(i + 1) + " " + fault;
        boat |= objects[i][1].get<int>() == kBoatId;
    }
    if (!boat) return "no boat to land at";
    return std::nullopt;
}

std::optional<MapRecord> readMap(const Json& mapData, const std::string& source) {
    if (!mapData.is_object() || !mapData.contains("terrain") || !mapData["terrain"].is_array()) {
        std::cerr << source << ": no list `terrain`\n";
        return std::nullopt;
    }
    const Json& terrain = mapData["terrain"];
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(terrain.size()))));
    if (side == 0 || static_cast<size_t>(side) * side != terrain.size()) {
        std::cerr << source << ": `terrain` has " << terrain.size() << " values, not side x side\n";
        return std::nullopt;
    }
    MapRecord map;
    map.side = side;
    map.terrain = Grid<int>(side, side);
    for (int y = 1; y <= side; ++y) {
        for (int x = 1; x <= side; ++x) {
            // The list runs row by row from 0 while cells count from 1: with side 10, cell (3, 2)
            // is at 3 + 10 * 1 - 1 = 12.
            const Json& v = terrain[static_cast<size_t>(x + side * (y - 1) - 1)];
            if (!isWholeNumber(v) || v.get<int>() < static_cast<int>(LandType::Water) ||
                v.get<int>() > static_cast<int>(LandType::Grass)) {
                std::cerr << source << ": terrain of cell (" << x << ", " << y << ") is not 0, 1 or 2\n";
                return std::nullopt;
            }
            map.terrain.at(x, y) = v.get<int>();
        }
    }
    // A map without `objects` reads as an empty list here, unlike in islandFault(), so bare
    // terrain still makes a record.
    const Json objects = mapData.value("objects", Json::array());
    if (!objects.is_array()) {
        std::cerr << source << ": `objects` is not a list\n";
        return std::nullopt;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (auto fault = objectFault(objects[i], side); !fault.empty()) {
            std::cerr << source << ": object " << i + 1 << " " << fault << "; skipped\n";
            continue;
        }
        map.objects.push_back(objects[i]);
    }
    return map;
}

// Each cell holds 2 x 2 subcells, and cells and subcells both count from 1. With side 10, index 23
// is cell (4, 3), whose first subcell is (7, 5); Right gives (8, 5), Left (7, 6) and Bottom (8,
// 6).
std::pair<int, int> getObjectCoordinates(int cellIndex, int quadrant, int side) {
    const int cellX = cellIndex % side + 1;
    const int cellY = (cellIndex - cellX + 1) / side + 1;
    const auto q = static_cast<TileQuadrant>(quadrant);
    const int x = 2 * cellX - 1 + ((q == TileQuadrant::Bottom || q == TileQuadrant::Right) ? 1 : 0);
    const int y = 2 * cellY - 1 + ((q == TileQuadrant::Bottom || q == TileQuadrant::Left) ? 1 : 0);
    return {x, y};
}

}  // namespace MapInfo

}  // namespace tindora
