/*
 * Keeps the object map and the pathfinding map in step with where objects stand, and answers
 * whether a place is free. Writes to the maps go through one footprint walk that reads the
 * object's current position, so an object must be taken out before its position changes and put
 * back after.
 */
#include "world/oobjectmanipulationutils.h"

#include <algorithm>

#include "world/oisometriclevel.h"

namespace tindora::ObjectManipulationUtils {
namespace {
// Covers the square from the truncated position towards higher x and y: size 2 at (3, 5) visits
// (3, 5), (3, 6), (4, 5) and (4, 6).
template <class F>
void forFootprint(const UsableObject& object, F&& f) {
    const int x0 = static_cast<int>(object.x), y0 = static_cast<int>(object.y);
    for (int i = x0; i < x0 + object.size; ++i)
        for (int j = y0; j < y0 + object.size; ++j) f(i, j);
}
}  // namespace

bool isUnmovable(int id) {
    return std::find(UnmovableObjectIds.begin(), UnmovableObjectIds.end(), id) != UnmovableObjectIds.end();
}

void addObjectToPathfindingMap(IsometricLevel& level, UsableObject& object) {
    forFootprint(object, [&](int i, int j) {
        // A footprint past the map's edge is a fault of the map file, which its
        // reader reports; what lies outside is simply not marked.
        if (level.pathfindingMap.contains(i, j))
            level.pathfindingMap.at(i, j) = PathfindingMapCell::Unwalkable;
        // Stores a plain pointer, so the object must be removed from the map before it is
        // destroyed.
        level.objectMap.set(i, j, &object);
    });
}

void removeObjectFromPathfindingMap(IsometricLevel& level, const UsableObject& object, bool keep) {
    forFootprint(object, [&](int i, int j) {
        if (level.pathfindingMap.contains(i, j)) level.pathfindingMap.at(i, j) = PathfindingMapCell::Walkable;
        if (!keep) level.objectMap.erase(i, j);
    });
}

void moveObject(IsometricLevel& level, SceneObject& object, int x, int y, bool alreadyRemoved) {
    if (!alreadyRemoved) removeObjectFromPathfindingMap(level, object);
    object.setPosition(x, y);
    addObjectToPathfindingMap(level, object);
}

bool canPlaceObject(const IsometricLevel& level, const UsableObject* object, int size, int x, int y) {
    const int x2 = x + size - 1, y2 = y + size - 1;
    const PathfindingMap& map = level.pathfindingMap;
    // Subcells count from 1: with 10 columns, size 3 fits up to x = 8. Checking this first keeps
    // the reads below inside the map.
    if (x < 1 || y < 1 || x2 > map.columns() || y2 > map.rows()) return false;
    for (int i = x; i <= x2; ++i) {
        for (int j = y; j <= y2; ++j) {
            const UsableObject* there = level.objectMap.get(i, j);
            // The object's own subcells do not block it, so it may shift by less than its size.
            // With a null object, anything but a tile blocks.
            if (there && there != object && there->type != UsableObjectInfo::Type::Tile) return false;
            if (map.at(i, j) == static_cast<int>(LandType::Water)) return false;
        }
    }
    return true;
}

bool canPlaceObject(const IsometricLevel& level, const UsableObject& object, int x, int y) {
    return canPlaceObject(level, &object, object.size, x, y);
}

UsableObject* selectObjectForManipulation(const IsometricLevel& level, int x, int y) {
    UsableObject* there = level.objectMap.get(x, y);
    if (!there) return nullptr;
    // The id counts only for placeable objects; another type with the same number is still
    // returned.
    if (there->type == UsableObjectInfo::Type::PlaceableObject && isUnmovable(there->id)) return nullptr;
    return there;
}
}  // namespace tindora::ObjectManipulationUtils
