// The 2:1 isometric projection of the islands: grid positions (cell points and
// subcells) to scene points and back. Pure arithmetic; nothing here keeps state.
#pragma once

namespace tindora {

namespace Isometry {

// A scene point, or a fractional grid position.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// A whole subcell or cell; may be zero or negative off the map.
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

// The unit is the global `cellHalfWidth` (22: a cell is drawn 88 x 44), read at
// every call.

// Read by nothing; kept because the tile art was laid out against them.
inline constexpr double TileDiagonal = 80;
inline constexpr double TileLengthUnit = 0.223606 * TileDiagonal;

Point getIsometricCoordinates(double x, double y);
// The exact inverse of getIsometricCoordinates.
Point get2DCoordinates(double X, double Y);
// The scene point of a cell point; (cx, cy) is the top corner of that cell.
Point getIsometricPointFromCellPoint(double cx, double cy);
// The scene point of a subcell position; for a whole subcell, the centre of its diamond.
Point getIsometricPointFromObjectPoint(double ox, double oy);
// The subcell whose diamond holds the scene point (with halfWidth = cellHalfWidth).
// A point on the line between two subcells belongs to the one with the larger coordinate.
Cell getObjectCoordinatesFromIsometricPoint(double X, double Y, double halfWidth);

// A content point through the scene's scroll and zoom to the subcell under it.
Cell getObjectCoordinatesFromScreenCoordinates(double sx, double sy, double halfWidth);

// The distance between the projections of two grid points, without the cell unit.
double getIsometricDistance(double x1, double y1, double x2, double y2);

}  // namespace Isometry

}  // namespace tindora
