// What stands on an island and can be used: the fields of a usable object that the
// data tables read. Scene objects and dig tiles share them.
#pragma once
#include <memory>
#include <string>

#include "data/dobjectinfo.h"
#include "foundation/devent.h"
#include "world/sceneobjectlist.h"

struct UsableObject {
    virtual ~UsableObject() = default;

    int id = 0;           // object id of the object table; -1 for a search spot, 0 for a dig tile
    double x = 0, y = 0;  // first (top-left) subcell, counted from 1
    int width = 1, height = 1, size = 1;  // extent in subcells
    UsableObjectInfo::Type type = UsableObjectInfo::Type::PlaceableObject;
    UsableObjectInfo::Status status = UsableObjectInfo::Status::Unused;
    std::string instrument;  // the tool or equipment that uses the object
    int equipmentCost = 0;   // units of equipment one use consumes
};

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

namespace ObjectUtils {
// The first subcell of a stored position: a cell index counted from 0 and a quadrant.
Isometry::Cell getObjectCoordinates(int cellIndex, int quadrant, int side);
}  // namespace ObjectUtils
