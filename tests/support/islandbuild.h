// An island built from its map the way the island level builds it: the terrain,
// the scene objects placed on the object and walkability maps in drawing order,
// and a dig tile on every land cell on none of whose subcells anything stands.
// What it finds usable (the dig tiles and every scene object but the boat) is what
// a player must use to complete the island.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/dmapinfo.h"
#include "world/islands.h"
#include "world/osceneobject.h"

namespace tindora {

// The boat every map holds: where the avatar lands; not a thing to use.
inline constexpr int kBoatId = 52;

struct BuiltIsland {
    std::string mapId;
    int side = 0;
    ParsedMap map;
    PathfindingMap pathfindingMap;
    ObjectMap<SceneObject> objectMap;           // the scene objects on every subcell of their footprints
    std::vector<Isometry::Cell> digTiles;       // the cells that get a dig tile
    std::vector<const SceneObject*> obstacles;  // the usable scene objects
    std::vector<const SceneObject*> boats;
    std::vector<std::string> faults;  // objects standing off the map or in water

    int usableCells() const { return static_cast<int>(digTiles.size() + obstacles.size()); }
    // The usable things that the avatar cannot reach from the boat, even once every
    // obstacle that is destroyed by its use has gone (by cell).
    std::vector<Isometry::Cell> unreachable() const;
};

std::optional<BuiltIsland> buildIsland(const std::string& mapId);

}  // namespace tindora
