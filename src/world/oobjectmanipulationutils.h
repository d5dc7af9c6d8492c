// Whatever stands on an island occupies subcells of the level's object map (what
// stands there) and pathfinding map (whether the avatar may walk there). These are
// the one place that writes both when an object is placed, taken away or moved,
// that decides whether an object may stand somewhere, and that tells which objects
// of a home island the player may pick up.
#pragma once
#include <array>

#include "world/osceneobject.h"

namespace tindora {
class IsometricLevel;

namespace ObjectManipulationUtils {
// Neither moved nor sold: the boat, the bay, the supplies and the merchant.
inline constexpr std::array<int, 4> UnmovableObjectIds{52, 154, 168, 174};
bool isUnmovable(int id);

// Every subcell of the footprint becomes Unwalkable and holds the object.
void addObjectToPathfindingMap(IsometricLevel& level, UsableObject& object);
// Every subcell of the footprint becomes Walkable; unless `keep` is set the object
// map forgets the object there too.
void removeObjectFromPathfindingMap(IsometricLevel& level, const UsableObject& object, bool keep = false);
// Takes the object out of both maps (unless already done), moves it, puts it back.
void moveObject(IsometricLevel& level, SceneObject& object, int x, int y, bool alreadyRemoved = false);

// A footprint of `size` subcells with its first subcell at (x, y), for the object
// that would stand there (none for a store item not yet bought).
bool canPlaceObject(const IsometricLevel& level, const UsableObject* object, int size, int x, int y);
bool canPlaceObject(const IsometricLevel& level, const UsableObject& object, int x, int y);
// What the player may pick up at exactly subcell (x, y): nothing, or something
// whose id is not unmovable (a dig tile is returned: the strategies decide).
UsableObject* selectObjectForManipulation(const IsometricLevel& level, int x, int y);
}  // namespace ObjectManipulationUtils
}  // namespace tindora
