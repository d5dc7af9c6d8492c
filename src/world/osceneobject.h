// Scene objects: what stands on an island as the island maps hold it, and the
// scene objects of a map.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/dmapinfo.h"
#include "data/dobjectinfo.h"
#include "foundation/json.h"
#include "world/sceneobjectlist.h"

namespace tindora {

// A scene object as the island maps hold it: its place in subcells, its size, its
// sort extents for the depth order, and its stored form inside a map file.
class SceneObject : public UsableObject, public SortMember {
  public:
    SceneObject(int id, UsableObjectInfo::Status status, int x, int y, bool flip);
    // The Unused object an ObjectArray [cell index, id, quadrant, flip(, ignored)] describes.
    static std::shared_ptr<SceneObject> fromArray(const Json& array, int side);

    // [cell index, id, quadrant, flip].
    Json asArray(int side, bool withMulticut = false) const;
    void setPosition(int x, int y);
    Isometry::Cell firstSubcell() const override { return {static_cast<int>(x), static_cast<int>(y)}; }

    bool flip = false;
    int cellX = 0;  // the cell of the first subcell
    int cellY = 0;
    bool isDestroyable = false;
    bool hasUsedImage = false;
    double useCost = 0;
};

namespace MapInfo {
// A map as the island level builds it: the terrain and its scene objects, every
// object Unused.
struct ParsedMap {
    Grid<int> terrain;  // terrain[x][y], the LandType of cell (x, y)
    SceneObjectList objects;
    int side = 0;
};

// The map read by readMap, with its object entries made scene objects; nothing
// when readMap refuses it.
std::optional<ParsedMap> parseMap(const Json& mapData, const std::string& source = "map");
}  // namespace MapInfo

namespace ObjectUtils {
// The first subcell of a stored position: a cell index counted from 0 and a quadrant.
Isometry::Cell getObjectCoordinates(int cellIndex, int quadrant, int side);
}  // namespace ObjectUtils

}  // namespace tindora
