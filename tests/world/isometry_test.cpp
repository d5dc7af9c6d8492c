// The projection between subcells, cell points and scene points, both ways.
#include "world/isometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/dmodules.h"
#include "foundation/global.h"

using namespace tindora;

using namespace Isometry;

// The meaning of x and y depends on the table, subcells in one and cell points in the other; want
// is a scene point.
struct ProjectionCase {
    const char* what;
    double x, y;
    Point want;
};

TEST(Isometry, ForwardProjections) {
    // With the default unit a subcell centre lies at X = 22 (x - y), Y = 11 (x + y) + 33. For
    // (5.25, 9.25) that is 22 * -4 = -88 and 11 * 14.5 + 33 = 192.5.
    const ProjectionCase objectPoints[] = {
        {"subcell (1, 1) centre", 1, 1, {0, 55}},
        {"subcell (2, 1)", 2, 1, {22, 66}},
        {"subcell (0, 0)", 0, 0, {0, 33}},
        {"negative subcell", -3, -1, {-44, -11}},
        {"fractional dig-tile anchor", 5.25, 9.25, {-88, 192.5}},
    };
    for (const auto& c : objectPoints) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(getIsometricPointFromObjectPoint(c.x, c.y), c.want);
    }
    // Cell points use twice that step and no offset: X = 44 (x - y), Y = 22 (x + y), so (-1, 2)
    // gives (-132, 22).
    const ProjectionCase cellPoints[] = {
        {"top corner of cell (1, 1)", 1, 1, {0, 44}},
        {"origin", 0, 0, {0, 0}},
        {"cell (3, 1)", 3, 1, {88, 88}},
        {"negative", -1, 2, {-132, 22}},
    };
    for (const auto& c : cellPoints) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(getIsometricPointFromCellPoint(c.x, c.y), c.want);
    }
    // This pair works without the cell unit: (x, y) becomes (2 (x - y), x + y), and
    // get2DCoordinates undoes it.
    EXPECT_EQ(getIsometricCoordinates(3, 1), (Point{4, 4}));
    EXPECT_EQ(get2DCoordinates(4, 4), (Point{3, 1}));
    EXPECT_EQ(get2DCoordinates(-8, 0), (Point{-2, 2}));
}

struct InverseCase {
    double X, Y;
    Cell want;
};

TEST(Isometry, SceneToSubcellFloorsTowardMinusInfinity) {
    // For (0, -1) both axes come to about -1.05 before rounding, which floors to -2 but would
    // truncate to -1.
    const InverseCase cases[] = {
        {0, 0, {-1, -1}},  // the scene origin is the top corner of cell (0, 0)
        {0, 33, {0, 0}},       {0, 55, {1, 1}},
        {22, 66, {2, 1}},      {0, 44, {1, 1}},  // on the line between subcells: the larger one
        {0, -1, {-2, -2}},                       // just above the origin: floors, not truncation toward zero
        {-100, -50, {-6, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        EXPECT_EQ(getObjectCoordinatesFromIsometricPoint(c.X, c.Y, cellHalfWidth), c.want);
    }
}

TEST(Isometry, EveryPointOfASubcellDiamondMapsBack) {
    for (int ox = -3; ox <= 6; ++ox) {
        for (int oy = -3; oy <= 6; ++oy) {
            // The offsets stay just short of the half sizes 22 and 11, because a point exactly on
            // the lower corner already belongs to subcell (ox + 1, oy + 1).
            const Point centre = getIsometricPointFromObjectPoint(ox, oy);
            // Centre and points just inside the four corners (the diamond is 44 x 22).
            const Point inside[] = {centre,
                                    {centre.x, centre.y - 10.9},
                                    {centre.x + 21.8, centre.y},
                                    {centre.x, centre.y + 10.9},
                                    {centre.x - 21.8, centre.y}};
            for (const Point& p : inside) {
                SCOPED_TRACE(testing::Message() << ox << "," << oy << " at " << p.x << "," << p.y);
                EXPECT_EQ(getObjectCoordinatesFromIsometricPoint(p.x, p.y, cellHalfWidth), (Cell{ox, oy}));
            }
        }
    }
}

// The screen point is the scene's position plus scale times the scene point: 50 + 2 * 55 = 160.
// The scene is global, so modules are reset at the end too, to keep this scroll and zoom from
// later tests.
TEST(Isometry, ScreenPointUndoesSceneScrollAndZoom) {
    Modules::resetAll();
    Global::load();
    scene->x = 100;
    scene->y = 50;
    scene->xScale = scene->yScale = 2;
    // Screen (100, 160) is scene (0, 55), the centre of subcell (1, 1).
    EXPECT_EQ(getObjectCoordinatesFromScreenCoordinates(100, 160, cellHalfWidth), (Cell{1, 1}));
    EXPECT_EQ(getObjectCoordinatesFromScreenCoordinates(100, 50, cellHalfWidth), (Cell{-1, -1}));
    Modules::resetAll();
}

TEST(Isometry, TheCellUnitIsReadAtEveryCall) {
    // The unit is a global that other tests rely on, so it must be put back. The EXPECT checks
    // carry on after a failure and still reach that line; a failing ASSERT would return before it.
    const double saved = cellHalfWidth;
    cellHalfWidth = 11;
    EXPECT_EQ(getIsometricPointFromCellPoint(1, 1), (Point{0, 22}));
    EXPECT_EQ(getIsometricPointFromObjectPoint(1, 1), (Point{0, 27.5}));
    cellHalfWidth = saved;
}

TEST(Isometry, Distance) {
    // The distance is measured in the stretched axes (2 (x - y), x + y): one step along x is (2,
    // 1), hence the root of 5, while a diagonal step is (0, 2), hence 2.
    EXPECT_DOUBLE_EQ(getIsometricDistance(0, 0, 1, 0), std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(getIsometricDistance(0, 0, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(getIsometricDistance(-1, -1, 0, 0), 2.0);
}
