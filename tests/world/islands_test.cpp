// Cells and subcells, the walkability map and the cell look-up of the object map.
#include "world/islands.h"

#include <gtest/gtest.h>

using namespace tindora;

using namespace Islands;

// Subcells are numbered so that cell c holds subcells 2c - 1 and 2c on each axis. Cell 1 is
// therefore subcells 1 and 2, and cell 0 is subcells -1 and 0.
TEST(Islands, CellSubcellConversions) {
    struct Case {
        double o;
        int cell;
    };
    // The results fit floor((o + 1) / 2): 2.4 gives floor(1.7) = 1, and -2 gives floor(-0.5) = -1,
    // where truncation would give 0.
    const Case onCell[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {0, 0}, {-1, 0}, {-2, -1}, {-3, -1}, {2.4, 1}};
    for (const auto& c : onCell) {
        SCOPED_TRACE(c.o);
        EXPECT_EQ(getCellObjectIsOn(c.o, c.o), (Cell{c.cell, c.cell}));
    }
    // The way back yields the cell's first subcell, 2c - 1, so cell 3 starts at 5 and cell -1 at
    // -3.
    EXPECT_EQ(cellCoordinatesToObjectCoordinates(3, 2), (Cell{5, 3}));
    EXPECT_EQ(cellCoordinatesToObjectCoordinates(0, -1), (Cell{-1, -3}));
    // Here the result is a fractional position, (o - 0.5) / 2, not a cell index: subcell 1 gives
    // 0.25 and subcell 2 gives 0.75.
    EXPECT_EQ(objectCoordinatesToCellCoordinates(1, 2), (Point{0.25, 0.75}));
    EXPECT_EQ(objectCoordinatesToCellCoordinates(-1, 0), (Point{-0.75, -0.25}));
    EXPECT_EQ(getSubcellCount(), (Cell{2, 2}));

    const Point m = getMiddleOfCellInObjectCoords(2, 3);
    EXPECT_DOUBLE_EQ(m.x, 2.6);
    EXPECT_DOUBLE_EQ(m.y, 5.1);
    // Subcell (4, 5) lies in cell (2, 3), so both functions must name the same point.
    const Point mm = makeObjectCoordinatesCellMiddle(4, 5);
    EXPECT_DOUBLE_EQ(mm.x, 2.6);
    EXPECT_DOUBLE_EQ(mm.y, 5.1);
}

TEST(Islands, QuadrantAndCellStartUseRemaindersTowardMinusInfinity) {
    struct Case {
        int o, quadrant, start;
    };
    // An even subcell is the second of its cell and has quadrant -1; an odd one has 0. Adding the
    // quadrant gives the cell's start, as in -2 + -1 = -3. The C++ % operator yields -1 for -1 %
    // 2, so negative odd subcells need their own cases.
    const Case cases[] = {{1, 0, 1},   {2, -1, 1},   {3, 0, 3},  {0, -1, -1},
                          {-1, 0, -1}, {-2, -1, -3}, {-3, 0, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.o);
        EXPECT_EQ(getObjectQuadrantForObjectCoordinates(c.o, c.o), (Cell{c.quadrant, c.quadrant}));
        EXPECT_EQ(getObjectCoordCellStart(c.o, c.o), (Cell{c.start, c.start}));
    }
}

TEST(Islands, PathfindingMapCopiesEachCellIntoFourIndependentSubcells) {
    Grid<int> terrain = createIsland(3, 3);
    terrain.at(1, 1) = static_cast<int>(LandType::Ground);
    terrain.at(3, 2) = static_cast<int>(LandType::Grass);
    PathfindingMap map = getPathfindingMatrix(terrain);
    ASSERT_EQ(map.columns(), 6);
    ASSERT_EQ(map.rows(), 6);
    for (int ox = 5; ox <= 6; ++ox)
        for (int oy = 3; oy <= 4; ++oy) EXPECT_EQ(map.at(ox, oy), static_cast<int>(LandType::Grass));

    // Blocking one subcell must leave the other three of cell (1, 1) as they were, or a small
    // object would block the whole cell.
    map.at(1, 1) = PathfindingMapCell::Unwalkable;
    EXPECT_EQ(map.at(2, 1), static_cast<int>(LandType::Ground));
    EXPECT_EQ(map.at(1, 2), static_cast<int>(LandType::Ground));
    EXPECT_EQ(map.at(2, 2), static_cast<int>(LandType::Ground));
    // Subcell (3, 3) belongs to cell (2, 2), which was never set: a new island is water.
    EXPECT_EQ(map.at(3, 3), static_cast<int>(LandType::Water));
}

TEST(Islands, WalkabilityFromTerrainAndMarkers) {
    struct Case {
        const char* what;
        std::optional<int> entry;
        bool walkable;
    };
    const Case cases[] = {
        {"water", static_cast<int>(LandType::Water), false},
        {"ground", static_cast<int>(LandType::Ground), true},
        {"grass", static_cast<int>(LandType::Grass), true},
        {"unwalkable marker", PathfindingMapCell::Unwalkable, false},
        {"walkable marker", PathfindingMapCell::Walkable, true},
        {"missing entry", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isLandWalkable(c.entry), c.walkable);
        EXPECT_EQ(isLandAvailableForObjectPlacement(c.entry), c.walkable);
    }
    // Two cells by one become a 4 x 2 map, where (1, 1) comes from the water cell and (4, 2) is
    // the last subcell of the ground cell.
    Grid<int> terrain = createIsland(2, 1);
    terrain.at(2, 1) = static_cast<int>(LandType::Ground);
    const PathfindingMap map = getPathfindingMatrix(terrain);
    EXPECT_FALSE(isLandWalkable(map, 1, 1));
    EXPECT_TRUE(isLandWalkable(map, 4, 2));
    EXPECT_TRUE(isLandWalkable(map, 9, 9));  // outside: a missing entry
}

TEST(Islands, ObjectOnCellSearchesAllFourSubcellsInOrder) {
    ObjectMap<int> objects;
    int first = 1, last = 2, other = 3;
    EXPECT_EQ(getObjectOnCell(objects, 2, 2), nullptr);
    // The map is filled from the back of the search order, so each new entry must win over those
    // already there.
    objects.set(4, 4, &last);  // the cell's last subcell only
    EXPECT_EQ(getObjectOnCell(objects, 2, 2), &last);
    objects.set(3, 4, &other);
    EXPECT_EQ(getObjectOnCell(objects, 2, 2), &other);  // (2cx - 1, 2cy) comes before (2cx, 2cy)
    objects.set(3, 3, &first);
    EXPECT_EQ(getObjectOnCell(objects, 2, 2), &first);
    // Cell (1, 2) covers x 1 to 2 and must not pick up its neighbour's entries at x 3.
    EXPECT_EQ(getObjectOnCell(objects, 1, 2), nullptr);
    objects.set(-1, -1, &other);  // negative subcells are keys like any other
    EXPECT_EQ(getObjectOnCell(objects, 0, 0), &other);
    EXPECT_EQ(getObjectOnCell(objects, 1, 1), nullptr);
}
