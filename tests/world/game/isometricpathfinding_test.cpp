// Paths on the screen: scene points, the walk along them with its timing and
// callbacks, and the debug view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/timer.h"
#include "support/gameharness.h"
#include "world/pisometricpathfinding.h"

using namespace tindora;
using Isometry::Point;

namespace {
// The pairs are subcells in walking order. Tests that count legs of 22 by 11 pixels need
// neighbours that differ by one in x or in y, not both.
Path pathOf(std::initializer_list<std::pair<int, int>> cells) {
    Path path;
    for (auto [x, y] : cells) path.addPoint(x, y);
    return path;
}

// What the callbacks saw: when, and where the walker stood.
struct Calls {
    std::vector<double> starts;
    // Filled together with starts, so one index in both lists describes the same callback.
    std::vector<Point> startedAt;
    std::vector<double> completes;
};

class PathWalk : public GameTest {
  protected:
    std::shared_ptr<platform::Group> walker = platform::display::newGroup();
    Calls calls;

    // Both callbacks append to the fixture's calls, so a test that walks more than once clears it
    // between walks. An empty path gives an empty result instead of a movement.
    std::optional<IsometricPathfinding::PathMovement> walk(const ScenePath& points, double speed = 0.1) {
        return IsometricPathfinding::moveObjectAlongPath(
            walker, points, speed,
            [this] {
                calls.starts.push_back(platform::getTimer());
                calls.startedAt.push_back({walker->x, walker->y});
            },
            [this] { calls.completes.push_back(platform::getTimer()); });
    }
    void placeWalker(Point p) { walker->x = p.x, walker->y = p.y; }
    Point walkerAt() const { return {walker->x, walker->y}; }
};

constexpr double kFrame = platform::clock::kFrameMs;
// The slanted step is hypot(22, 11), about 24.6 pixels, which takes about 246 ms.
const double kStepMs = std::hypot(22, 11) / 0.1;  // one subcell along x or y at speed 0.1
}  // namespace

// A step in x moves the scene point by (22, 11) and a step in y by (-22, 11), so both go down the
// screen and only the sideways direction differs. An empty optional path gives an empty result.
TEST(IsometricPathfinding, ScenePointsOfAPath) {
    const ScenePath points = IsometricPathfinding::getIsometricPath(pathOf({{1, 1}, {2, 1}, {2, 2}}));
    EXPECT_EQ(points, (ScenePath{{0, 55}, {22, 66}, {0, 77}}));
    EXPECT_FALSE(IsometricPathfinding::getIsometricPath(std::optional<Path>{}));
    EXPECT_EQ(IsometricPathfinding::toString(points), "Isometric path: { (0, 55) (22, 66) (0, 77)}");
}

TEST_F(PathWalk, EverySegmentTakesItsLengthAtTheSpeed) {
    // Four legs, each one subcell along x or y: 22 across and 11 up or down.
    const ScenePath points =
        IsometricPathfinding::getIsometricPath(pathOf({{3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}}));
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_EQ(std::abs(points[i].x - points[i - 1].x), 22);
        EXPECT_EQ(std::abs(points[i].y - points[i - 1].y), 11);
    }
    // Standing on point 1 leaves the approach no distance to cover, so the four legs alone make up
    // the times expected below.
    placeWalker(points[0]);
    const auto movement = walk(points);
    ASSERT_TRUE(movement);
    EXPECT_EQ(movement->skipped, 0);
    EXPECT_EQ(movement->tweens.size(), 6u);  // the approach, the arrival at point 1, four legs

    game.advance(kStepMs * 2);  // halfway: on the third point, give or take a frame's step
    // The tolerance is the distance covered in one frame, as the walker's position advances frame
    // by frame and the halfway time need not fall on one.
    EXPECT_NEAR(walker->x, points[2].x, 22 * kFrame / kStepMs + 1e-9);
    EXPECT_NEAR(walker->y, points[2].y, 11 * kFrame / kStepMs + 1e-9);
    game.advance(kStepMs * 2 + 3 * kFrame);

    ASSERT_EQ(calls.starts.size(), 5u);  // arrival at point 1, then each leg
    // The loop begins at 2 because the first two starts, the arrival and the first leg, both
    // happen at point 1 with no leg between them.
    for (size_t i = 2; i < calls.starts.size(); ++i) {
        EXPECT_NEAR(calls.starts[i] - calls.starts[i - 1], kStepMs, kFrame + 1e-9) << i;
    }
    ASSERT_EQ(calls.completes.size(), 1u);
    EXPECT_NEAR(calls.completes[0], 4 * kStepMs, 2 * kFrame);
    EXPECT_EQ(walkerAt(), points.back());
}

TEST_F(PathWalk, AWalkerNearerTheEndThanPointOneHeadsForPointTwo) {
    const ScenePath points = IsometricPathfinding::getIsometricPath(pathOf({{3, 3}, {4, 3}, {5, 3}, {6, 3}}));
    struct Case {
        const char* what;
        Point from;
        int skipped;
        size_t starts;
    };
    const Case cases[] = {
        {"on point 1", points[0], 0, 4},
        {"behind point 1", {points[0].x - 44, points[0].y - 22}, 0, 4},
        {"between points 1 and 2", {11, 99.5}, 1, 3},
        {"beside point 2", {points[1].x, points[1].y + 4}, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls = {};
        placeWalker(c.from);
        const auto movement = walk(points);
        ASSERT_TRUE(movement);
        EXPECT_EQ(movement->skipped, c.skipped);
        // The longest case is the one behind point 1: an approach of two steps and three legs,
        // five in all. Eight steps let each walk finish before the next case reuses the walker.
        game.advance(8 * kStepMs);
        ASSERT_EQ(calls.starts.size(), c.starts);
        // The first segment marks the arrival at the first point headed for.
        EXPECT_EQ(calls.startedAt[0], points[c.skipped]);
        EXPECT_EQ(calls.completes.size(), 1u);
        EXPECT_EQ(walkerAt(), points.back());
    }
}

TEST_F(PathWalk, AOnePointPathApproachesThenStartsOnceAndCompletes) {
    const ScenePath point = {{44, 110}};
    placeWalker({0, 110});
    const auto movement = walk(point);
    ASSERT_TRUE(movement);
    EXPECT_EQ(movement->skipped, 0);
    game.advance(440 + 2 * kFrame);  // 44 pixels at 0.1 pixel per millisecond
    ASSERT_EQ(calls.starts.size(), 1u);
    EXPECT_EQ(calls.startedAt[0], point[0]);
    ASSERT_EQ(calls.completes.size(), 1u);
    // Arrival and completion may fall in the same frame, so equal times are accepted.
    EXPECT_GE(calls.completes[0], calls.starts[0]);
    EXPECT_NEAR(calls.completes[0], 440, kFrame);
}

TEST_F(PathWalk, NothingMovesForAnEmptyPathAndACancelledWalkStaysPut) {
    EXPECT_FALSE(walk({}));
    EXPECT_EQ(platform::transition::count(), 0u);
    game.advance(500);
    EXPECT_TRUE(calls.starts.empty());
    EXPECT_TRUE(calls.completes.empty());

    const ScenePath points = IsometricPathfinding::getIsometricPath(pathOf({{3, 3}, {4, 3}, {5, 3}}));
    placeWalker(points[0]);
    const auto movement = walk(points);
    // One and a half steps end inside the second of the two legs, with the walker between points.
    game.advance(kStepMs * 1.5);
    IsometricPathfinding::cancelTransitions(movement->tweens);
    const Point stopped = walkerAt();
    // Uncancelled, the walk would end after two steps; this wait goes well past that, so a tween
    // left running would show as movement or a completion.
    game.advance(kStepMs * 3);
    EXPECT_TRUE(calls.completes.empty());
    EXPECT_EQ(walkerAt(), stopped);
    EXPECT_EQ(platform::transition::count(), 0u);
}

TEST_F(PathWalk, DebugViewIsALineAndARingRoundTheEnd) {
    // A single point has no segment to draw, so there is no view.
    EXPECT_EQ(IsometricPathfinding::createIsometricPathView({{0, 55}}), nullptr);
    const ScenePath points = {{0, 55}, {22, 66}, {0, 77}};
    const auto view = IsometricPathfinding::createIsometricPathView(points);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->numChildren(), 2);
    // Children count from 1 and later ones are drawn on top. A cast gives null for another kind of
    // object, so the check below covers both kind and order.
    const auto* line = dynamic_cast<const platform::Line*>(view->child(1).get());
    const auto* ring = dynamic_cast<const platform::Circle*>(view->child(2).get());
    ASSERT_TRUE(line && ring);  // the ring above the line
    EXPECT_EQ(line->points().size(), 3u);
    EXPECT_EQ(line->strokeWidth, 4);
    EXPECT_EQ(ring->radius(), 10);
    EXPECT_EQ(ring->x, 0);
    EXPECT_EQ(ring->y, 77);
    EXPECT_EQ(ring->strokeWidth, 2);
}
