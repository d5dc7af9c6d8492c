/*
 * Rebuilds an island from its map data without running the level, then works out what a player
 * could get to. buildIsland() turns the terrain into a walkability map, stamps each object onto it
 * and gives the free land cells dig tiles. BuiltIsland::unreachable() then floods a copy of that
 * map from the boat, removing obstacles as they come within reach. Two grids are in play: terrain
 * and dig tiles count cells from 1, while objects and walking use subcells, two to a cell along
 * each axis.
 */
#include "support/islandbuild.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <set>

using namespace tindora;

namespace tindora {

namespace {
// Marks the square footprint of an object, size subcells along each side from its x and y.
// Subcells off the map are noted and skipped, the rest are still marked, and each kind of fault is
// reported once per object, however many subcells it concerns.
void placeOnMaps(BuiltIsland& island, SceneObject& object) {
    const int x0 = static_cast<int>(object.x), y0 = static_cast<int>(object.y);
    const std::string what = "object " + std::to_string(object.id) + " at subcell (" + std::to_string(x0) +
                             ", " + std::to_string(y0) + ")";
    bool outside = false, inWater = false;
    for (int i = x0; i < x0 + object.size; ++i) {
        for (int j = y0; j < y0 + object.size; ++j) {
            if (!island.pathfindingMap.contains(i, j)) {
                if (!outside) island.faults.push_back(what + " reaches outside the map");
                outside = true;
                continue;
            }
            // Has to be read before the subcell is overwritten as unwalkable below, which erases
            // the water.
            if (island.pathfindingMap.at(i, j) == static_cast<int>(LandType::Water)) {
                if (!inWater) island.faults.push_back(what + " stands in water");
                inWater = true;
            }
            island.pathfindingMap.at(i, j) = PathfindingMapCell::Unwalkable;
            island.objectMap.set(i, j, &object);
        }
    }
}
}  // namespace

// Gives nothing when the map cannot be loaded or parsed. Misplaced objects do not stop the build;
// they end up in faults.
std::optional<BuiltIsland> buildIsland(const std::string& mapId) {
    auto data = MapInfo::loadMap(mapId);
    if (!data) return std::nullopt;
    auto parsed = parseMap(*data, "M" + mapId + ".pms");
    if (!parsed) return std::nullopt;
    BuiltIsland island;
    island.mapId = mapId;
    // Read before the next line moves the parsed map away.
    island.side = parsed->side;
    island.map = std::move(*parsed);
    island.pathfindingMap = Islands::getPathfindingMatrix(island.map.terrain);

    // Sorting comes before placing so that objects reach the maps in drawing order; reset() then
    // puts the iteration back at the start.
    island.map.objects.sort();
    island.map.objects.reset();
    while (island.map.objects.hasNext()) {
        // The raw pointers kept in the maps and lists point at objects held by island.map.objects.
        auto* object = static_cast<SceneObject*>(island.map.objects.next().get());
        placeOnMaps(island, *object);
        if (object->id == kBoatId) {
            island.boats.push_back(object);
        } else {
            island.obstacles.push_back(object);
        }
    }
    for (int x = 1; x <= island.side; ++x) {
        for (int y = 1; y <= island.side; ++y) {
            if (island.map.terrain.at(x, y) == static_cast<int>(LandType::Water)) continue;
            if (Islands::getObjectOnCell(island.objectMap, x, y)) continue;
            island.digTiles.push_back({x, y});
        }
    }
    return island;
}

std::vector<Isometry::Cell> BuiltIsland::unreachable() const {
    if (boats.empty()) return digTiles;
    // A copy, because clearing obstacles opens subcells and the island itself must stay as built.
    PathfindingMap open = pathfindingMap;
    std::set<std::pair<int, int>> seen;
    // The avatar lands on the walkable subcell nearest the boat: search from every
    // subcell around the boat, since any of them may be the one picked.
    auto flood = [&] {
        seen.clear();
        std::deque<std::pair<int, int>> queue;
        auto visit = [&](int x, int y) {
            // The insertion comes last in the chain, so only walkable subcells are recorded, and a
            // subcell already seen is not queued again.
            if (open.contains(x, y) && Islands::isLandWalkable(open, x, y) && seen.insert({x, y}).second)
                queue.push_back({x, y});
        };
        const SceneObject* boat = boats.back();
        // Covers the footprint and a ring one subcell wide: a boat at 10 of size 2 gives 9 to 12.
        // Its own subcells are unwalkable and drop out in visit().
        for (int i = static_cast<int>(boat->x) - 1; i <= boat->x + boat->size; ++i)
            for (int j = static_cast<int>(boat->y) - 1; j <= boat->y + boat->size; ++j) visit(i, j);
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            visit(x + 1, y);
            visit(x - 1, y);
            visit(x, y + 1);
            visit(x, y - 1);
        }
    };
    // A thing is usable from a reached subcell sharing an edge with its footprint.
    auto reachable = [&](int x0, int y0, int size) {
        for (int i = x0; i < x0 + size; ++i) {
            for (int j = y0; j < y0 + size; ++j) {
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int a = i + dx, b = j + dy;
                    // Neighbours within the footprint do not count. For a thing at 5 of size 2,
                    // subcell 6 looks right to 7, but its left neighbour 5 is skipped. Touching at
                    // a corner is not enough.
                    const bool inside = a >= x0 && a < x0 + size && b >= y0 && b < y0 + size;
                    if (!inside && seen.count({a, b})) return true;
                }
            }
        }
        return false;
    };
    // Clearing an obstacle that is destroyed by its use opens its subcells; go on
    // until no reachable obstacle opens anything more.
    std::set<const SceneObject*> cleared;
    // An obstacle behind another waits for a later pass, since seen is refreshed only by the flood
    // at the top. The loop ends because each further pass needs a newly cleared obstacle. The last
    // pass opens nothing, so seen then matches the final map, which the checks below depend on.
    for (bool changed = true; changed;) {
        changed = false;
        flood();
        for (const SceneObject* o : obstacles) {
            if (cleared.count(o) || !ObjectInfo::isDestroyedAfterUse(o->id)) continue;
            if (!reachable(static_cast<int>(o->x), static_cast<int>(o->y), o->size)) continue;
            cleared.insert(o);
            changed = true;
            for (int i = static_cast<int>(o->x); i < o->x + o->size; ++i)
                for (int j = static_cast<int>(o->y); j < o->y + o->size; ++j)
                    if (open.contains(i, j)) open.at(i, j) = PathfindingMapCell::Walkable;
        }
    }
    std::vector<Isometry::Cell> result;
    // Cell c covers subcells 2c - 1 and 2c, so cell 3 becomes a footprint at 5 of size 2.
    for (const auto& c : digTiles)
        if (!reachable(2 * c.x - 1, 2 * c.y - 1, 2)) result.push_back(c);
    // Cleared obstacles are tested again but not listed: the reached area only grows, so the
    // subcell they were used from is still in it.
    for (const SceneObject* o : obstacles)
        if (!reachable(static_cast<int>(o->x), static_cast<int>(o->y), o->size))
            result.push_back({o->cellX, o->cellY});
    return result;
}

}  // namespace tindora
