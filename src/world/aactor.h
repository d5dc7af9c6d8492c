// A character on an island: the player's avatar or a visited friend's. It stands
// on a subcell, walks along the paths of the path search, goes next to an object to
// hand it to its avatar controller, and can put itself down on the nearest
// walkable subcell.
#pragma once
#include <optional>

#include "world/islands.h"
#include "world/osceneobject.h"
#include "world/ppath.h"

namespace tindora {

// The searches behind the character's walks, on an island's walkability map.
namespace ActorPaths {
using Isometry::Cell;

// The frame round a rectangle of subcells, moved in to the map where it sticks out.
struct Frame {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Frame pulledIntoMap(const PathfindingMap& map, Frame frame);

// The path with the fewest points from `from` to a walkable subcell beside the
// object's footprint; of equally short ones, the first in the order top side, left
// side, right side, bottom side. Nothing when none can be reached.
std::optional<Path> toObject(const PathfindingMap& map, Cell from, const UsableObject& object);

// A path to (x, y), or else to the first subcell of the 3 x 3 block round it (by
// column, then row) that can be reached; the first in that order, not the nearest.
std::optional<Path> toClosestWalkable(const PathfindingMap& map, Cell from, int x, int y);

// (x, y) when it is walkable, else the walkable subcell nearest to it on the first
// of nine growing rings round it that has one (the first of equally near ones in
// the ring's order); nothing when all nine rings are blocked.
std::optional<Cell> closestSpotTo(const PathfindingMap& map, int x, int y);

}  // namespace ActorPaths
}  // namespace tindora
