// The player's character on a real island: a tap walks it there through the whole
// touch road, turning at every bend and drawn at its depth among the objects; it
// walks next to an object to hand it over, and it is put down and rebuilt in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/events.h"
#include "world/iactiontouchhandler.h"
#include "world/islandfixture.h"
#include "world/oisometriclevel.h"
#include "world/ppathfinding.h"

using namespace tindora;
using Isometry::Cell;
using Isometry::Point;

namespace {
constexpr double kStepMs = 246;  // one subcell along x or y at the start speed

int sign(double v) { return (v > 0) - (v < 0); }

class IslandWalk : public IslandTest {
  protected:
    std::shared_ptr<IsometricLevel> island;
    std::shared_ptr<tindora::Actor> actor;
    Override handOver;

    void SetUp() override {
        IslandTest::SetUp();
        loadPlayer();
        island = enter("24");
        ASSERT_TRUE(island);
        actor = tindora::Actor::create(true);
        island->setControlledCharacter(actor);
        island->placeCharacterAtStart();
        lookAt(actor->group->x, actor->group->y);
        advance(200);  // the level finds the avatar's depth
    }
    void TearDown() override {
        handOver.reset();
        actor.reset();
        island.reset();
        IslandTest::TearDown();
    }
    static void advance(double ms) { platform::clock::advance(ms); }
    static void tap(double x, double y) {
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseUp(x, y);
    }

    // The camera's part: the scene moved so that a scene point is in the middle.
    void lookAt(double x, double y) {
        scene->x = 240 - x;
        scene->y = 160 - y;
    }
    // A player's tap on the middle of a subcell, the camera brought over it first.
    void tapSubcell(Cell c) {
        const Point p = Isometry::getIsometricPointFromObjectPoint(c.x, c.y);
        lookAt(p.x, p.y);
        tap(240, 160);
    }
    Cell standing() const {
        return Isometry::getObjectCoordinatesFromIsometricPoint(actor->group->x, actor->group->y,
                                                                cellHalfWidth);
    }
    Cell start() const { return {actor->objectX, actor->objectY}; }

    // The walkable subcell farthest by path from the avatar whose path bends most.
    Cell farTarget(int minBends) const {
        Cell best{};
        int bestPoints = 0;
        const auto& map = island->pathfindingMap;
        for (int x = 1; x <= map.columns(); ++x)
            for (int y = 1; y <= map.rows(); ++y) {
                auto path = Pathfinding::findPath(map, start(), {x, y});
                if (!path || path->pointCount() <= bestPoints || bends(*path) < minBends) continue;
                best = {x, y};
                bestPoints = path->pointCount();
            }
        return best;
    }
    static int bends(const Path& path) {
        int n = 0;
        for (int i = 3; i <= path.pointCount(); ++i) {
            const Cell a = *path.getPoint(i - 2), b = *path.getPoint(i - 1), c = *path.getPoint(i);
            if ((b.x - a.x) != (c.x - b.x) || (b.y - a.y) != (c.y - b.y)) ++n;
        }
        return n;
    }
    static std::filesystem::path screenshots() {
        const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }
};

// What one frame of the walk showed.
struct Frame {
    Point at;
    Cell subcell;
    bool facingScreen;
    double xScale;
    int drawnAt;  // the avatar's place in the object layer
    int order;    // its place by the depth rule
};
}  // namespace

TEST_F(IslandWalk, ATapWalksTheAvatarThereTurningAtEveryBendAtItsDepthAmongTheObjects) {
    const Cell from = start();
    const Cell target = farTarget(3);
    ASSERT_GT(target.x, 0);
    const auto expected = Pathfinding::findPath(island->pathfindingMap, from, target);
    ASSERT_TRUE(expected);

    std::vector<Frame> frames;
    const auto recorder = platform::addFrameListener([&](double) {
        const auto& c = *actor->avatarController;
        frames.push_back({{actor->group->x, actor->group->y},
                          standing(),
                          c.curGraphics == c.faceDownGraphics.get(),
                          c.curGraphics->group->xScale,
                          island->objectGroup->indexOf(actor->group.get()),
                          island->objects.getOrderOfItem(*actor)});
    });
    tapSubcell(target);
    const double walkMs = expected->pointCount() * kStepMs;
    for (int shot = 1; shot <= 4; ++shot) {
        advance(walkMs / 4);
        lookAt(actor->group->x, actor->group->y);
        advance(0);
        ASSERT_TRUE(platform::display::saveScreenshot(
            (screenshots() / ("walk-" + std::to_string(shot) + ".png")).string()));
    }
    advance(1000);
    platform::removeFrameListener(recorder);

    // It walked the path the search gives, and arrived.
    ASSERT_EQ(actor->curTraversedIsometricPath, IsometricPathfinding::getIsometricPath(*expected));
    actor->updatePositionFromAvatarMovement();
    EXPECT_EQ(start(), target);
    EXPECT_EQ((Point{actor->group->x, actor->group->y}),
              Isometry::getIsometricPointFromObjectPoint(target.x, target.y));

    const ScenePath& legs = actor->curTraversedIsometricPath;
    std::vector<int> framesOnLeg(legs.size(), 0);
    std::map<int, int> orders;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(Islands::isLandWalkable(island->pathfindingMap, f.subcell.x, f.subcell.y));
        if (i > 0) {
            const Cell p = frames[i - 1].subcell;
            EXPECT_LE(std::abs(f.subcell.x - p.x) + std::abs(f.subcell.y - p.y), 1) << "a diagonal step";
        }
        EXPECT_EQ(f.drawnAt, f.order) << "drawn out of depth order";
        ++orders[f.order];
        // Strictly inside a leg the avatar faces along it.
        for (size_t k = 1; k < legs.size(); ++k) {
            const Point a = legs[k - 1], b = legs[k];
            const double t = (f.at.x - a.x) / (b.x - a.x);
            if (!(t > 0.05 && t < 0.95) || std::abs(a.y + t * (b.y - a.y) - f.at.y) > 1e-6) continue;
            ++framesOnLeg[k];
            const int sx = sign(b.x - a.x), sy = sign(b.y - a.y);
            EXPECT_EQ(f.facingScreen, sy > 0) << "leg " << k;
            EXPECT_EQ(f.xScale, sy > 0 ? sx : -sx) << "leg " << k;
        }
    }
    for (size_t k = 1; k < legs.size(); ++k) EXPECT_GT(framesOnLeg[k], 0) << "leg " << k;
    // It passed objects: drawn in front of some and behind others on the way.
    EXPECT_GE(orders.size(), 2u);
    // Standing at the end.
    const auto pose = actor->group->x;
    advance(500);
    EXPECT_EQ(actor->group->x, pose);
}

TEST_F(IslandWalk, ABusyAvatarStillWalksInWalkMode) {
    actor->busy = true;
    const Cell from = start();
    Cell target = from;
    for (int dx = 6; dx >= 2 && target == from; --dx)
        if (Pathfinding::findPath(island->pathfindingMap, from, {from.x + dx, from.y}))
            target = {from.x + dx, from.y};
    ASSERT_NE(target, from);
    tapSubcell(target);
    advance(12 * kStepMs);
    EXPECT_EQ(standing(), target);
}

TEST_F(IslandWalk, UsingAnObjectWalksBesideItAndHandsItToTheController) {
    std::vector<std::pair<tindora::Actor*, UsableObject*>> handed;
    handOver = JSONAvatarController::objectUse().override(
        [&](JSONAvatarController&, IsometricLevel& l, tindora::Actor& a, UsableObject& o) {
            EXPECT_EQ(&l, island.get());
            handed.push_back({&a, &o});
        });
    std::vector<std::string> errors;
    EventBus::addChangeListener(events::error, [&](Event& e) { errors.push_back(e.str("errorType")); });

    // The nearest dig tile that is not beside the avatar already.
    std::shared_ptr<DiggableTile> tile;
    for (const auto& t : island->digTiles) {
        const double d = std::abs(t->x - start().x) + std::abs(t->y - start().y);
        if (d >= 6 && tryToFindPathToObject(*actor, *island, *t) &&
            (!tile || d < std::abs(tile->x - start().x) + std::abs(tile->y - start().y)))
            tile = t;
    }
    ASSERT_TRUE(tile);
    const auto path = tryToFindPathToObject(*actor, *island, *tile);
    EXPECT_EQ(actor->useObject(*island, *tile), std::optional<bool>(true));
    advance((path->pointCount() + 4) * kStepMs);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], (std::pair<tindora::Actor*, UsableObject*>{actor.get(), tile.get()}));
    EXPECT_EQ(standing(), *path->getPoint(path->pointCount()));
    // It faces the screen, turned toward the tile.
    EXPECT_EQ(actor->avatarController->curGraphics, actor->avatarController->faceDownGraphics.get());

    // Busy: nothing at all.
    handed.clear();
    actor->busy = true;
    const Point here{actor->group->x, actor->group->y};
    EXPECT_EQ(actor->useObject(*island, *island->digTiles.front()), std::nullopt);
    advance(2000);
    EXPECT_EQ((Point{actor->group->x, actor->group->y}), here);
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(errors.empty());
    actor->busy = false;

    // A walk that another replaces before it arrives never uses its object.
    EXPECT_EQ(actor->useObject(*island, *tile), std::optional<bool>(true));
    actor->moveToClosestWalkableSubcell(*island, start().x, start().y);
    advance(4000);
    EXPECT_TRUE(handed.empty());

    // Walled off: "areaUnreachable", and the avatar stays.
    for (int i = static_cast<int>(tile->x) - 1; i <= tile->x + 2; ++i)
        for (int j = static_cast<int>(tile->y) - 1; j <= tile->y + 2; ++j)
            if (island->pathfindingMap.contains(i, j))
                island->pathfindingMap.at(i, j) = PathfindingMapCell::Unwalkable;
    const Point before{actor->group->x, actor->group->y};
    EXPECT_EQ(actor->useObject(*island, *tile), std::optional<bool>(false));
    EXPECT_EQ(errors, std::vector<std::string>{"areaUnreachable"});
    advance(1000);
    EXPECT_EQ((Point{actor->group->x, actor->group->y}), before);
}

TEST_F(IslandWalk, AGenderChangeRebuildsTheAvatarInPlaceStanding) {
    const std::string other = actor->gender == "male" ? "female" : "male";
    const JSONAvatarController* first = actor->avatarController.get();
    User::setGender(actor->gender);
    EXPECT_EQ(actor->avatarController.get(), first);

    // Mid-walk: the walk ends where the avatar is put back on its subcell.
    tapSubcell(farTarget(0));
    advance(3 * kStepMs);
    actor->updatePositionFromAvatarMovement();
    const Cell at = start();
    User::setGender(other);
    EXPECT_NE(actor->avatarController.get(), first);
    EXPECT_EQ(actor->gender, other);
    EXPECT_EQ(actor->avatarController->gender, other);
    EXPECT_EQ(start(), at);
    EXPECT_EQ((Point{actor->group->x, actor->group->y}),
              Isometry::getIsometricPointFromObjectPoint(at.x, at.y));
    EXPECT_GT(island->objectGroup->indexOf(actor->group.get()), 0);
    EXPECT_EQ(actor->avatarController->curGraphics, actor->avatarController->faceUpGraphics.get());
    advance(1000);
    EXPECT_EQ(standing(), at);
}

TEST_F(IslandWalk, PutDownNextToTheStartOrLeftWhereNothingCanBeStoodOn) {
    // The level puts the avatar down on the walkable subcell nearest the boat.
    EXPECT_TRUE(Islands::isLandWalkable(island->pathfindingMap, start().x, start().y));
    for (int x = 1; x <= island->pathfindingMap.columns(); ++x)
        for (int y = 1; y <= island->pathfindingMap.rows(); ++y)
            island->pathfindingMap.at(x, y) = static_cast<int>(LandType::Water);
    testing::internal::CaptureStderr();
    actor->placeAtClosestSpotTo(*island, 20, 21);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(start(), (Cell{20, 21}));
    EXPECT_NE(said.find("(20, 21)"), std::string::npos) << said;
}
