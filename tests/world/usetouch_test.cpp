// The use strategy through the scene's touches on island 24: what a press, a drag
// and a release do, and what a busy avatar ignores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/touch.h"
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/events.h"
#include "world/iactiontouchhandler.h"
#include "world/islandfixture.h"
#include "world/isometry.h"
#include "world/oobjectutils.h"

using namespace tindora;

// Drives the use mode by injected mouse events and a simulated clock, then reads the outcome from
// the avatar, the dig tiles and the marker's parent group. Each test starts from a fresh level
// with the avatar at its start and the touch handler switched to use. A tap only starts things
// off: the walk and the use that follow need the clock advanced, so a test that expects nothing to
// happen must also let time pass before it checks.
class UseTouch : public IslandTest {
  protected:
    void SetUp() override {
        IslandTest::SetUp();
        loadPlayer();
        User::addEnergy(50);
        lvl = enter("24");
        ASSERT_TRUE(lvl);
        actor = tindora::Actor::create(true);
        lvl->setControlledCharacter(actor);
        lvl->placeCharacterAtStart();
        EventBus::fireEvent(Event(events::input).set("actionType", InputMode::use));
        ASSERT_EQ(ActionTouchHandler::instance().currentName(), InputMode::use);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when a fatal assertion ends SetUp early, so actor may
        // still be null here.
        if (actor) actor->avatarController.reset();
        actor.reset();
        IslandTest::TearDown();
    }

    // The content point over a subcell (the scene is left where it is).
    static platform::Point over(double x, double y) {
        const auto p = Isometry::getIsometricPointFromObjectPoint(x, y);
        // The scene's offset and scale are applied by hand: with scene->x at 10, a scale of 2 and
        // p.x at 30, the touch lands at x = 70.
        return {scene->x + p.x * scene->xScale, scene->y + p.y * scene->yScale};
    }
    void tap(const UsableObject& object) {
        const auto p = over(object.x, object.y);
        platform::input::injectMouseDown(p.x, p.y);
        platform::input::injectMouseUp(p.x, p.y);
    }
    // The nearest usable dig tiles to the avatar, nearest first.
    std::vector<DiggableTile*> nearTiles(std::size_t n) {
        // Borrowed pointers: the level's digTiles own the tiles, so lvl must outlive their use.
        std::vector<DiggableTile*> tiles;
        for (const auto& t : lvl->digTiles)
            if (t->isUsable()) tiles.push_back(t.get());
        auto distance = [&](const DiggableTile* t) {
            return std::hypot(t->x - actor->objectX, t->y - actor->objectY);
        };
        std::sort(tiles.begin(), tiles.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
        // The min keeps resize from padding the list with null pointers when fewer than n tiles
        // are usable; callers that index it need that many on the island.
        tiles.resize(std::min(n, tiles.size()));
        return tiles;
    }
    Isometry::Cell where() const { return {actor->objectX, actor->objectY}; }

    std::shared_ptr<IsometricLevel> lvl;
    std::shared_ptr<tindora::Actor> actor;
};

TEST_F(UseTouch, ADragNeverUses) {
    DiggableTile* tile = nearTiles(3).back();
    const int energy = User::getEnergy();
    const auto p = over(tile->x, tile->y);
    platform::input::injectMouseDown(p.x, p.y);
    platform::clock::advance(100);
    ASSERT_TRUE(tile->infoView);
    platform::input::injectMouseMove(p.x + 12, p.y + 4);
    EXPECT_FALSE(tile->infoView);  // the panel goes at the first movement
    platform::input::injectMouseUp(p.x + 12, p.y + 4);
    const auto before = where();
    platform::clock::advance(5000);
    // objectX and objectY must be brought up to date with the drawn avatar first, or a walk could
    // go unnoticed by where().
    actor->updatePositionFromAvatarMovement();
    EXPECT_EQ(where(), before);
    EXPECT_TRUE(tile->isUsable());
    EXPECT_EQ(User::getEnergy(), energy);
    EXPECT_NE(tindora::ObjectUtils::markerParent(), tile->group.get());
}

TEST_F(UseTouch, ABusyAvatarIgnoresATapInUseMode) {
    DiggableTile* tile = nearTiles(3).back();
    // Set by hand with no use under way, so the tap meets a busy avatar that is standing still.
    actor->busy = true;
    const auto before = where();
    tap(*tile);
    platform::clock::advance(3000);
    actor->updatePositionFromAvatarMovement();
    EXPECT_EQ(where(), before);
    EXPECT_TRUE(tile->isUsable());
    EXPECT_NE(tindora::ObjectUtils::markerParent(), tile->group.get());
}

// A second object tapped before the avatar has arrived at the first takes its place.
TEST_F(UseTouch, ASecondObjectBeforeArrivalRetargets) {
    auto tiles = nearTiles(8);
    // The fifth and eighth nearest, far enough that the avatar is still on its way after 100 ms.
    DiggableTile* first = tiles[4];
    DiggableTile* second = tiles[7];
    tap(*first);
    EXPECT_EQ(tindora::ObjectUtils::markerParent(), first->group.get());
    platform::clock::advance(100);
    ASSERT_FALSE(actor->busy);
    tap(*second);
    EXPECT_EQ(tindora::ObjectUtils::markerParent(), second->group.get());
    // Steps of 10 ms stop close to the moment of arrival, when busy turns true; the limit of 20
    // simulated seconds ends the loop if it never does.
    for (int t = 0; t < 20000 && !actor->busy; t += 10) platform::clock::advance(10);
    ASSERT_TRUE(actor->busy);
    // Busy now: a tap on the first does nothing.
    tap(*first);
    EXPECT_EQ(tindora::ObjectUtils::markerParent(), second->group.get());
    for (int t = 0; t < 10000 && actor->busy; t += 10) platform::clock::advance(10);
    // Only the second tile is spent, so neither the replaced walk nor the tap made while busy used
    // the first.
    EXPECT_FALSE(second->isUsable());
    EXPECT_TRUE(first->isUsable());
}

TEST_F(UseTouch, TheBoatIsNoObjectToUse) {
    const auto p = over(lvl->boat->x + 1, lvl->boat->y + 1);
    platform::input::injectMouseDown(p.x, p.y);
    platform::clock::advance(100);
    EXPECT_FALSE(lvl->boat->infoView);
    platform::input::injectMouseUp(p.x, p.y);
    platform::clock::advance(3000);
    EXPECT_FALSE(actor->busy);
    EXPECT_NE(tindora::ObjectUtils::markerParent(), lvl->boat->group.get());
    EXPECT_TRUE(lvl->boat->isUsable());
}
