/*
 * Converts between cells and their 2 x 2 subcells, spreads the terrain over a subcell walkability
 * map and tells which of its entries can be walked on. The map's cells and subcells count from 1,
 * so cell 3 owns subcells 5 and 6 on each axis. Nothing here keeps state.
 */
#include "world/islands.h"

#include <cmath>

namespace tindora {

namespace Islands {
namespace {
// The remainder that takes the sign of the divisor.
int floorMod(int a, int b) {
    // In C++ -3 % 2 is -1; adding the divisor makes it 1, so odd subcells give 1 on both sides of
    // zero.
    const int r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}
int floorInt(double v) { return static_cast<int>(std::floor(v)); }
}  // namespace

Cell getSubcellCount() { return {2, 2}; }

Cell cellCoordinatesToObjectCoordinates(int cx, int cy) {
    const Cell n = getSubcellCount();
    return {n.x * cx - 1, n.y * cy - 1};
}

// Subcell 5 gives 3.25 and subcell 6 gives 3.75, both floored to cell 3.
Cell getCellObjectIsOn(double ox, double oy) { return {floorInt(ox / 2 + 0.75), floorInt(oy / 2 + 0.75)}; }

// Lies one below the sum in getCellObjectIsOn: subcell 5 gives 2.25 here, not 3.25.
Point objectCoordinatesToCellCoordinates(double ox, double oy) { return {ox / 2 - 0.25, oy / 2 - 0.25}; }

Point getMiddleOfCellInObjectCoords(double cx, double cy) { return {2 * cx - 1.4, 2 * cy - 0.9}; }

Point makeObjectCoordinatesCellMiddle(double ox, double oy) {
    const Cell c = getCellObjectIsOn(ox, oy);
    return getMiddleOfCellInObjectCoords(c.x, c.y);
}

Cell getObjectQuadrantForObjectCoordinates(int ox, int oy) {
    return {floorMod(ox, 2) - 1, floorMod(oy, 2) - 1};
}

// Subcell 6 gives 6 + 0 - 1 = 5, and 5 gives 5 + 1 - 1 = 5.
Cell getObjectCoordCellStart(int ox, int oy) { return {ox + floorMod(ox, 2) - 1, oy + floorMod(oy, 2) - 1}; }

PathfindingMap getPathfindingMatrix(const Grid<int>& terrain) {
    PathfindingMap map(2 * terrain.columns(), 2 * terrain.rows());
    for (int x = 1; x <= terrain.columns(); ++x) {
        for (int y = 1; y <= terrain.rows(); ++y) {
            const int land = terrain.at(x, y);
            for (int ox = 2 * x - 1; ox <= 2 * x; ++ox) {
                map.at(ox, 2 * y - 1) = land;
                map.at(ox, 2 * y) = land;
            }
        }
    }
    return map;
}

bool isLandWalkable(std::optional<int> entry) {
    return !entry ||
           (*entry != PathfindingMapCell::Unwalkable && *entry != static_cast<int>(LandType::Water));
}

bool isLandAvailableForObjectPlacement(std::optional<int> entry) { return isLandWalkable(entry); }

bool isLandWalkable(const PathfindingMap& map, int ox, int oy) {
    const int* entry = map.find(ox, oy);
    return isLandWalkable(entry ? std::optional<int>(*entry) : std::nullopt);
}

Grid<int> createIsland(int w, int h) { return Grid<int>(w, h, static_cast<int>(LandType::Water)); }

}  // namespace Islands

}  // namespace tindora
