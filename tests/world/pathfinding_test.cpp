// The path search on a walkability map, and the paths it gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "world/drawnmap.h"
#include "world/ppathfinding.h"

using namespace tindora;
using Isometry::Cell;

namespace {
// The search exactly as the game describes it, with plain lists: membership by
// comparing coordinates with every member, the least FCost by a full pass that
// keeps the first of equal ones.
std::optional<Path> literalSearch(const PathfindingMap& map, Cell walker, Cell target) {
    struct Node {
        int x, y, parent;
        double f;
    };
    if (!map.contains(walker.x, walker.y) || !map.contains(target.x, target.y)) return std::nullopt;
    if (!Islands::isLandWalkable(map, walker.x, walker.y) ||
        !Islands::isLandWalkable(map, target.x, target.y))
        return std::nullopt;
    std::vector<Node> all{{target.x, target.y, -1, 0}};
    std::vector<int> open{0}, closed;
    auto holds = [&](const std::vector<int>& set, int x, int y) {
        for (int i : set)
            if (all[i].x == x && all[i].y == y) return true;
        return false;
    };
    int last = -1;
    while (!open.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (all[open[i]].f < all[open[best]].f) best = i;
        last = open[best];
        open.erase(open.begin() + static_cast<long>(best));
        closed.push_back(last);
        if (all[last].x == walker.x && all[last].y == walker.y) break;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (std::abs(dx) + std::abs(dy) >= 2) continue;
                const int x = all[last].x + dx, y = all[last].y + dy;
                if (!map.contains(x, y) || !Islands::isLandWalkable(map, x, y)) continue;
                if (holds(closed, x, y) || holds(open, x, y)) continue;
                const double h = std::hypot(x - walker.x, y - walker.y);
                all.push_back({x, y, last, 1 + h});
                open.push_back(static_cast<int>(all.size()) - 1);
            }
        }
    }
    if (last < 0 || all[last].x != walker.x || all[last].y != walker.y) return std::nullopt;
    Path path;
    for (int n = last; n >= 0; n = all[n].parent) path.addPoint(all[n].x, all[n].y);
    return path;
}

const std::vector<std::string> kIsland = {
    "~~~~~~~~~~",  //
    "~........~",  //
    "~..##....~",  //
    "~..##.~~.~",  //
    "~.....~#.~",  //
    "~.#####..~",  //
    "~.#...#..~",  //
    "~.#.~.#..~",  //
    "~.#####..~",  //
    "~~~~~~~~~~",
};
}  // namespace

TEST(Pathfinding, WhenThereIsAPathAndWhenNot) {
    const PathfindingMap map = drawnMap(kIsland);
    struct Case {
        const char* what;
        Cell walker, target;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {"the same subcell", {2, 2}, {2, 2}, "{(2,2)}"},
        {"a neighbour", {2, 2}, {3, 2}, "{(2,2)(3,2)}"},
        {"walker outside the map", {0, 2}, {2, 2}, std::nullopt},
        {"target outside the map", {2, 2}, {2, 11}, std::nullopt},
        {"target past the last column", {2, 2}, {11, 2}, std::nullopt},
        {"walker on water", {1, 1}, {2, 2}, std::nullopt},
        {"target on water", {2, 2}, {5, 8}, std::nullopt},
        {"target under an object", {2, 2}, {4, 3}, std::nullopt},
        {"target walled off", {2, 2}, {4, 7}, std::nullopt},
        {"walker walled off", {6, 8}, {2, 2}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = Pathfinding::findPath(map, c.walker, c.target);
        ASSERT_EQ(path.has_value(), c.want.has_value());
        if (path) {
            EXPECT_EQ(path->toString(), *c.want);
        }
        // Every search sets the shared end point to the walker, even one that fails.
        EXPECT_EQ(PathNode::endPoint(), c.walker);
    }
}

TEST(Pathfinding, SearchesFromTheTargetTowardTheWalkerTakingTheFirstOfEquals) {
    // Worked by hand on an open 3 x 3 field: from (3, 3) the first neighbour opened,
    // (2, 3), ties with (3, 2) and is taken; then (2, 2), then (1, 2) ties with
    // (2, 1) and is taken, and (1, 1) ends it.
    const PathfindingMap field = drawnMap({"...", "...", "..."});
    EXPECT_EQ(Pathfinding::findPath(field, {1, 1}, {3, 3})->toString(), "{(1,1)(1,2)(2,2)(2,3)(3,3)}");

    // Greedy, so not always shortest: from (1, 4) the bottom row lies nearer the
    // walker than the way up the left edge, so the search goes round the wall's far
    // end, two steps longer than the path up the left.
    const PathfindingMap wall = drawnMap({
        "#.##..",
        "......",
        ".###..",
        ".....#",
    });
    EXPECT_EQ(Pathfinding::findPath(wall, {4, 2}, {1, 4})->toString(),
              "{(4,2)(5,2)(5,3)(5,4)(4,4)(3,4)(2,4)(1,4)}");
}

TEST(Pathfinding, PathsStepAlongOneAxisOverWalkableSubcellsOnly) {
    const PathfindingMap map = drawnMap(kIsland);
    for (Cell target : {Cell{9, 9}, Cell{9, 5}, Cell{2, 9}, Cell{9, 2}}) {
        SCOPED_TRACE(target.x * 100 + target.y);
        const auto path = Pathfinding::findPath(map, {2, 2}, target);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->getPoint(1), (Cell{2, 2}));
        EXPECT_EQ(path->getPoint(path->pointCount()), target);
        for (int i = 1; i <= path->pointCount(); ++i) {
            const Cell p = *path->getPoint(i);
            EXPECT_TRUE(Islands::isLandWalkable(map, p.x, p.y));
            if (i == 1) continue;
            const Cell q = *path->getPoint(i - 1);
            EXPECT_EQ(std::abs(p.x - q.x) + std::abs(p.y - q.y), 1) << path->toString();
        }
    }
}

// The fast open set must give the very paths of the plain lists, ties included.
TEST(Pathfinding, SameAsThePlainListSearchOnRandomIslands) {
    std::mt19937 random(19);
    for (int round = 0; round < 60; ++round) {
        const int w = 6 + static_cast<int>(random() % 20), h = 6 + static_cast<int>(random() % 20);
        PathfindingMap map(w, h, static_cast<int>(LandType::Grass));
        for (int x = 1; x <= w; ++x)
            for (int y = 1; y <= h; ++y) {
                const unsigned r = random() % 100;
                if (r < 18)
                    map.at(x, y) = PathfindingMapCell::Unwalkable;
                else if (r < 24)
                    map.at(x, y) = static_cast<int>(LandType::Water);
                else if (r < 30)
                    map.at(x, y) = PathfindingMapCell::Walkable;
            }
        for (int trip = 0; trip < 10; ++trip) {
            const Cell a{1 + static_cast<int>(random() % w), 1 + static_cast<int>(random() % h)};
            const Cell b{1 + static_cast<int>(random() % w), 1 + static_cast<int>(random() % h)};
            const auto want = literalSearch(map, a, b);
            const auto got = Pathfinding::findPath(map, a, b);
            ASSERT_EQ(got.has_value(), want.has_value()) << round << "/" << trip;
            if (want) {
                ASSERT_EQ(got->toString(), want->toString()) << round << "/" << trip;
            }
        }
    }
}

TEST(Path, PointsLengthTextAndReversal) {
    Path path;
    EXPECT_EQ(path.length(), 0);
    EXPECT_EQ(path.toString(), "{}");
    EXPECT_FALSE(path.getPoint(1));
    path.addPoint(3, 4);
    path.addPoint(3, 5);
    path.addPoint(4, 5);
    EXPECT_EQ(path.length(), 6);
    EXPECT_EQ(path.toString(), "{(3,4)(3,5)(4,5)}");
    EXPECT_EQ(path.getPoint(2), (Cell{3, 5}));
    EXPECT_FALSE(path.getPoint(4));
    EXPECT_FALSE(path.getPoint(0));
    path.reverse();
    EXPECT_EQ(path.toString(), "{(4,5)(3,5)(3,4)}");
}
