// Cells and subcells of an island: each cell is 2 x 2 subcells, and subcells are
// the coordinates of everything that stands or walks. The conversions between
// them, the subcell walkability map made from the terrain, and the object map.
#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "data/dtileinfo.h"
#include "foundation/grid.h"
#include "world/isometry.h"

namespace tindora {

// The two markers that object placement writes into the pathfinding map; distinct
// from each other and from every LandType value.
namespace PathfindingMapCell {
inline constexpr int Walkable = 100;
inline constexpr int Unwalkable = 101;
}  // namespace PathfindingMapCell

// Per subcell: a LandType value or one of the PathfindingMapCell markers.
using PathfindingMap = Grid<int>;

// A sparse map from a subcell to the thing standing there (a raw observer: the
// level owns its objects and dig tiles).
template <class T>
class ObjectMap {
  public:
    T* get(int ox, int oy) const {
        auto it = entries_.find(key(ox, oy));
        return it == entries_.end() ? nullptr : it->second;
    }
    void set(int ox, int oy, T* thing) { entries_[key(ox, oy)] = thing; }
    void erase(int ox, int oy) { entries_.erase(key(ox, oy)); }
    size_t size() const { return entries_.size(); }

  private:
    static std::int64_t key(int ox, int oy) {
        return (static_cast<std::int64_t>(ox) << 32) ^ static_cast<std::uint32_t>(oy);
    }
    std::unordered_map<std::int64_t, T*> entries_;
};

namespace Islands {
using Isometry::Cell;
using Isometry::Point;

// Subcells per cell along x and y.
Cell getSubcellCount();
// The cell's first subcell.
Cell cellCoordinatesToObjectCoordinates(int cx, int cy);
// The cell a subcell belongs to: subcells 2c - 1 and 2c give c, subcell 0 gives 0.
Cell getCellObjectIsOn(double ox, double oy);
// A fractional cell point, not floored.
Point objectCoordinatesToCellCoordinates(double ox, double oy);
Point getMiddleOfCellInObjectCoords(double cx, double cy);
Point makeObjectCoordinatesCellMiddle(double ox, double oy);
// 0 on a cell's first subcell, -1 on its second (remainders toward minus infinity).
Cell getObjectQuadrantForObjectCoordinates(int ox, int oy);
// The first subcell of the cell the subcell lies on.
Cell getObjectCoordCellStart(int ox, int oy);

// Every subcell of cell (x, y) carries the cell's LandType; objects are marked later.
PathfindingMap getPathfindingMatrix(const Grid<int>& terrain);

// The thing on a cell: the first found among its four subcells.
template <class T>
T* getObjectOnCell(const ObjectMap<T>& objectMap, int cx, int cy) {
    const int x = 2 * cx - 1, y = 2 * cy - 1;
    for (auto [ox, oy] :
         {std::pair{x, y}, std::pair{x, y + 1}, std::pair{x + 1, y}, std::pair{x + 1, y + 1}}) {
        if (T* thing = objectMap.get(ox, oy)) return thing;
    }
    return nullptr;
}

// A missing entry (outside the map) is walkable; Water and Unwalkable are not.
bool isLandWalkable(std::optional<int> entry);
bool isLandAvailableForObjectPlacement(std::optional<int> entry);
// Convenience: the entry of the map at (ox, oy), missing outside it.
bool isLandWalkable(const PathfindingMap& map, int ox, int oy);

// A terrain matrix of w columns of h entries, all Water.
Grid<int> createIsland(int w, int h);

}  // namespace Islands

}  // namespace tindora
