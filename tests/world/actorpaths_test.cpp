// Where the character walks to: beside an object, near a touched subcell, and
// where it is put down.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "world/aactor.h"
#include "world/drawnmap.h"

using namespace tindora;
using Isometry::Cell;

namespace {
// A thing on the island with a footprint (a scene object marks it on the map).
UsableObject thing(int x, int y, int size) {
    UsableObject o;
    o.x = x, o.y = y;
    // Always a square. The object alone blocks nothing: the map under it has to be marked
    // separately.
    o.width = o.height = o.size = size;
    return o;
}

std::optional<Cell> end(const std::optional<Path>& path) {
    if (!path) return std::nullopt;
    // Points count from 1, so the last one is at pointCount(). A missing path gives an empty
    // value, which compares equal to a wanted std::nullopt.
    return path->getPoint(path->pointCount());
}

// Columns and rows count from 1: the # is subcell (4, 4), where the first test puts its rock.
const std::vector<std::string> kField = {
    "........",  //
    "........",  //
    "........",  //
    "...#....",  //
    "........",  //
    "........",  //
    "........",  //
    "........",
};
}  // namespace

TEST(ActorPaths, ToTheNearestSideOfAnObjectTheFirstOfEqualsWinning) {
    const PathfindingMap field = drawnMap(kField);
    const UsableObject rock = thing(4, 4, 1);
    struct Case {
        const char* what;
        Cell from;
        Cell want;
        int points;
    };
    // The start counts as a point and steps go along one axis at a time. From (1, 1) both the top
    // (4, 3) and the left (3, 4) are 5 steps away, hence 6 points, and the top wins the tie.
    const Case cases[] = {
        {"only the top is nearest", {4, 1}, {4, 3}, 3},
        {"top and left equally near: top", {1, 1}, {4, 3}, 6},
        {"left and bottom equally near: left", {1, 7}, {3, 4}, 6},
        {"right and bottom equally near: right", {7, 7}, {5, 4}, 6},
        {"top and right equally near: top", {7, 1}, {4, 3}, 6},
        {"standing beside it already", {3, 4}, {3, 4}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = ActorPaths::toObject(field, c.from, rock);
        ASSERT_TRUE(path);
        EXPECT_EQ(end(path), c.want);
        EXPECT_EQ(path->pointCount(), c.points);
    }
}

TEST(ActorPaths, AnObjectAtTheEdgeIsApproachedFromInsideTheMap) {
    // The frame round an object on the left edge is pulled in onto the object's own
    // column: its top and bottom neighbours drop out. Round a dig tile, which does
    // not block walking, the pulled-in sides run over the tile's own subcells.
    PathfindingMap edge = drawnMap(kField);
    // Only the rock's own subcell is blocked by hand. From (1, 1) the subcell above it, (1, 3), is
    // 2 steps away, but the walk must end at (2, 4), 4 steps away.
    edge.at(1, 4) = PathfindingMapCell::Unwalkable;
    const auto toRock = ActorPaths::toObject(edge, {1, 1}, thing(1, 4, 1));
    EXPECT_EQ(end(toRock), (Cell{2, 4}));

    const PathfindingMap field = drawnMap(kField);
    EXPECT_EQ(end(ActorPaths::toObject(field, {1, 8}, thing(1, 5, 2))), (Cell{1, 6}));
    EXPECT_EQ(end(ActorPaths::toObject(field, {8, 1}, thing(7, 1, 2))), (Cell{7, 1}));

    // Walled in: no side can be reached.
    const PathfindingMap pen = drawnMap({
        "........",
        ".###....",
        ".#.#....",
        ".#.#....",
        ".###....",
    });
    // The subcell below the object, (3, 4), is itself walkable, but the ring of walls cuts it off
    // from (8, 1). A free side is not enough without a way to it.
    EXPECT_FALSE(ActorPaths::toObject(pen, {8, 1}, thing(3, 3, 1)));
}

TEST(ActorPaths, ATouchOffTheLandWalksToTheFirstReachableSubcellOfTheBlockRoundIt) {
    const PathfindingMap shore = drawnMap({
        "........",
        "........",
        "........",
        "...~....",
        "...~~...",
        "...~....",
        "........",
        "~~~~~~~~",
        "~~~~~~~~",
        "~~~~~~~~",
    });
    struct Case {
        const char* what;
        Cell touched;
        std::optional<Cell> want;
    };
    // The block reaches one subcell each way. Round (5, 5) it spans columns 4 to 6 and rows 4 to
    // 6: column 4 is all water, so the first land met is (5, 4), at the top of column 5.
    const Case cases[] = {
        {"land: there itself", {6, 2}, Cell{6, 2}},
        {"water: by column, then row, not the nearest", {5, 5}, Cell{5, 4}},
        {"off the first column: the block starts there", {1, 8}, Cell{1, 7}},
        {"off the last row", {8, 10}, std::nullopt},
        {"far out at sea", {4, 10}, std::nullopt},
        {"outside the map", {20, 3}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(end(ActorPaths::toClosestWalkable(shore, {8, 1}, c.touched.x, c.touched.y)), c.want);
    }
}

TEST(ActorPaths, PutDownOnTheNearestWalkableSubcellOfTheFirstRingThatHasOne) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Cell at;
        std::optional<Cell> want;
    };
    // Ring n lies n subcells out from the start. In the corner case (2, 1) and (1, 2) are equally
    // near and the top row wins. From (1, 1), column 10 is on ring 9 and is found, while column 11
    // is on ring 10 and gives nothing.
    const Case cases[] = {
        {"walkable: there", {"...", "...", "..."}, {2, 2}, Cell{2, 2}},
        {"first ring: the nearest, not the first",
         {"~~~~~", "~~~.~", "~~#~~", "~~~~~", "~~~~~"},
         {3, 3},
         Cell{4, 2}},
        {"second ring, equally near top and left: top",
         {"~~.~~", "~~~~~", ".~#~~", "~~~~~", "~~~~."},
         {3, 3},
         Cell{3, 1}},
        {"second ring, equally near left and right: left",
         {"~~~~~", "~~~~~", ".~#~.", "~~~~~", "~~~~~"},
         {3, 3},
         Cell{1, 3}},
        {"second ring, the corner farther than a side",
         {"~~~~~", "~~~~~", "~~#~~", "~~~~~", "~~.~."},
         {3, 3},
         Cell{3, 5}},
        {"in the corner of the map: the ring pulled in", {"#.", ".."}, {1, 1}, Cell{2, 1}},
        {"the tenth ring is not searched", {std::string(10, '~') + "."}, {1, 1}, std::nullopt},
        {"the ninth is", {std::string(9, '~') + "."}, {1, 1}, Cell{10, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No starting subcell is passed: being put down needs a walkable spot, not a route to it.
        EXPECT_EQ(ActorPaths::closestSpotTo(drawnMap(c.rows), c.at.x, c.at.y), c.want);
    }
}
