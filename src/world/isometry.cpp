#include "world/isometry.h"

#include <cmath>

#include "foundation/global.h"

namespace tindora {

namespace Isometry {

Point getIsometricCoordinates(double x, double y) { return {2 * (x - y), x + y}; }

Point get2DCoordinates(double X, double Y) { return {X / 4 + Y / 2, Y / 2 - X / 4}; }

Point getIsometricPointFromCellPoint(double cx, double cy) {
    return getIsometricCoordinates(cx * cellHalfWidth, cy * cellHalfWidth);
}

Point getIsometricPointFromObjectPoint(double ox, double oy) {
    // The cell point of subcell (ox + 2, oy + 2) lies half a subcell in from the
    // top corner of (ox, oy): the centre of its diamond.
    return getIsometricPointFromCellPoint((ox + 2) / 2 - 0.25, (oy + 2) / 2 - 0.25);
}

Cell getObjectCoordinatesFromIsometricPoint(double X, double Y, double halfWidth) {
    const Point p = get2DCoordinates(X, Y);
    return {static_cast<int>(std::floor(2 * p.x / halfWidth)) - 1,
            static_cast<int>(std::floor(2 * p.y / halfWidth)) - 1};
}

Cell getObjectCoordinatesFromScreenCoordinates(double sx, double sy, double halfWidth) {
    const platform::Point p = getSceneCoordinates(sx, sy);
    return getObjectCoordinatesFromIsometricPoint(p.x, p.y, halfWidth);
}

double getIsometricDistance(double x1, double y1, double x2, double y2) {
    const Point a = getIsometricCoordinates(x1, y1);
    const Point b = getIsometricCoordinates(x2, y2);
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace Isometry

}  // namespace tindora
