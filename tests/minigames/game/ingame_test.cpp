// The two games as a player reaches them on an island: the rune token a dig
// throws opens the matcher, whose OK throws food beside the avatar; a guarded
// wall costs its energy, opens the tracing game, and falls only to a won trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dfoodinfo.h"
#include "data/dlootinfo.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "loot/game/lootfixture.h"
#include "minigames/imminigames.h"
#include "minigames/matcher/immatcherview.h"
#include "minigames/tracer/imtracinggameview.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/islandfixture.h"
#include "world/olootobject.h"

using namespace tindora;

namespace {
// The heads-up display's part in opening windows: its group, the screens' underlay
// and the covers, under the cache.
void buildWindows() {
    auto hud = platform::display::newGroup(tindora::interface.get());
    auto underlay = platform::display::newGroup(hud.get());
    ScreenHider::build(*hud);
    WindowsCache::create(*hud, *underlay);
}

// Presses and releases at the centre of the object's bounds without moving the clock, so handlers
// run at the same game time. Bounds from 100 to 140 give a tap at 120.
void tapAt(const platform::DisplayObject& object) {
    const platform::Bounds b = object.contentBounds();
    platform::input::injectMouseDown((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    platform::input::injectMouseUp((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}
}  // namespace

class MatcherInGame : public LootTest {
  protected:
    void SetUp() override {
        LootTest::SetUp();
        // The windows come after the base set-up, because buildWindows hangs its groups under the
        // interface, and before a test taps the token, because the matcher opens through the
        // cache.
        buildWindows();
    }
};

TEST_F(MatcherInGame, TheRuneTokenOpensTheMatcherAndOkPaysFoodBesideTheAvatar) {
    LootGenerator::Loot loot;
    loot.energy = true;
    auto token = LootGenerator::createLootItems(digTile(10, 10), loot, ground).energy;
    ASSERT_TRUE(token);
    game.advance(1000);
    tapOn(*token);
    game.advance(700);
    auto view = std::dynamic_pointer_cast<MatcherView>(WindowsCache::getCurMenu());
    ASSERT_TRUE(view) << "the matcher slid in";
    EXPECT_TRUE(WindowsCache::instance()->minigameActive);
    // This fixture does not mark the rules as read, so they lie over the sheet and the next tap
    // has to take them away before a game can start.
    ASSERT_TRUE(view->difficultySelector->instructions) << "the rules, the first time";
    game.tap(240, 160);  // the rules away: an Easy game
    game.advance(3 * EpicCountdown::kDigitMs + 400);
    ASSERT_EQ(view->curRound, 1);
    for (int round = 0; round < Matcher::kRounds; ++round) {
        // Walks a copy of the list, so a tap that ends the round may change view->runes without
        // upsetting the loop; the copied pointers also keep the cards alive.
        for (auto& r : std::vector<std::shared_ptr<Rune>>(view->runes))
            if (r->type == view->pairedRuneType) tapAt(*r->card);
        // Allows for the old set leaving and the next arriving, with 40 ms to spare. Without this
        // wait the next round's taps would fall on a set that is being replaced.
        game.advance(2 * Matcher::kChangeMs + 40);
    }
    ASSERT_TRUE(view->ended);
    ASSERT_TRUE(view->rewardPopup->curReward);
    // Copied before OK is tapped, since OK empties curReward.
    const int amount = *view->rewardPopup->curReward;
    // An amount of 0 would pay an empty list, and food[0] below needs at least one entry.
    ASSERT_GT(amount, 0);
    const Json food = Matcher::foodFor(amount);
    const int pickupsBefore = lootGroup->numChildren();
    const int firstId = food[0]["id"].get<int>();
    const int countBefore = FoodInfo::getFoodCount(firstId);

    tapAt(*view->rewardPopup->confirmButton->child(1));
    EXPECT_EQ(heardOf(events::generateLoot).size(), 1u);
    // The same food can be paid more than once, so its entries are counted. If the list holds the
    // first id twice, the stock must rise by 2, not by 1.
    int ofFirst = 0;
    for (const auto& e : food) ofFirst += e["id"].get<int>() == firstId;
    EXPECT_EQ(FoodInfo::getFoodCount(firstId), countBefore + ofFirst) << "credited at once";
    game.advance(1000);
    // One pickup per list entry, counted against the number taken before the tap; the stock was
    // already credited before the clock moved.
    EXPECT_EQ(lootGroup->numChildren(), pickupsBefore + static_cast<int>(food.size())) << "thrown as pickups";
    EXPECT_FALSE(WindowsCache::getCurMenu());
}

// Plays on level "24" with an avatar of its own. The windows must exist before useWall, which
// finds the game through the cache.
class TracerInGame : public IslandTest {
  protected:
    void SetUp() override {
        IslandTest::SetUp();
        loadPlayer();
        MiniGames::load();
        buildWindows();
        lvl = enter("24");
        ASSERT_TRUE(lvl);
        avatar = tindora::Actor::create(true);
        lvl->setControlledCharacter(avatar);
        avatar->setObjectPosition(20, 20);
    }
    void TearDown() override {
        // The controller goes first, then this fixture's hold on the avatar, both before the base
        // class takes the island down.
        avatar->avatarController.reset();
        avatar.reset();
        IslandTest::TearDown();
    }
    // The avatar arrives beside the wall and the game slides in.
    std::shared_ptr<TracingGameView> useWall(UsableObject& wall) {
        // Calls the controller directly as if the walk were over, so no path is needed. If no
        // tracing game opens, the cast gives null, no tap is sent, and the caller's assertion
        // stops the test.
        avatar->avatarController->useObject(*lvl, *avatar, wall);
        platform::clock::advance(700);
        auto view = std::dynamic_pointer_cast<TracingGameView>(WindowsCache::getCurMenu());
        if (view) {
            platform::input::injectMouseDown(240, 160);  // the instructions away
            platform::input::injectMouseUp(240, 160);
        }
        return view;
    }
    std::shared_ptr<tindora::IsometricLevel> lvl;
    std::shared_ptr<tindora::Actor> avatar;
};

TEST_F(TracerInGame, AWonTraceClearsTheGuardedWallAfterOkAndATimeOutLeavesItGuarded) {
    UsableObject& wall = *lvl->getObjectAt(6, 8);
    ASSERT_EQ(wall.instrument, "tracingGame");
    // Adds the difference to reach exactly 50 whatever the player starts with: from 32 it adds 18.
    // Each visit costs 10, hence 40 and then 30 below.
    User::addEnergy(50 - User::getEnergy(), true, true);

    auto view = useWall(wall);
    ASSERT_TRUE(view);
    EXPECT_EQ(User::getEnergy(), 40);
    // Nothing is traced, so running 100 ms past the game's length ends it by the clock.
    platform::clock::advance(Tracer::kGameMs + 100);
    ASSERT_TRUE(view->ended);
    tapAt(*view->rewardPopup->confirmButton->child(1));
    platform::clock::advance(100);
    EXPECT_TRUE(wall.isUsable()) << "the time-out leaves it guarded";
    // The cell counts as used only after the wall has fallen, so false here means that the lost
    // game changed nothing on the map.
    EXPECT_FALSE(lvl->isCellUsed(6, 8));

    view = useWall(wall);
    ASSERT_TRUE(view);
    EXPECT_EQ(User::getEnergy(), 30);
    // Refers to the list inside the view, so it is taken after the second opening. The points are
    // relative to the drawing: x = 30 with an xOffset of 100 is pressed at 130.
    const auto& pts = view->squiggly->vector;
    platform::input::injectMouseDown(pts[0].x + view->xOffset, pts[0].y + view->yOffset);
    // The trace can be won before its last point is reached, so the loop also stops on ended.
    for (std::size_t i = 1; i < pts.size() && !view->ended; ++i) {
        const platform::Point& a = pts[i - 1];
        const platform::Point& b = pts[i];
        // Each stretch is drawn in 20 small moves, because a single jump to the next point would
        // not follow the line between. A stretch 40 long advances by 2 per move; step 0 is left
        // out since the finger is already at a.
        for (int step = 1; step <= 20; ++step)
            platform::input::injectMouseMove(a.x + (b.x - a.x) * step / 20 + view->xOffset,
                                             a.y + (b.y - a.y) * step / 20 + view->yOffset);
    }
    ASSERT_TRUE(view->ended);
    platform::input::injectMouseUp(pts.back().x + view->xOffset, pts.back().y + view->yOffset);
    EXPECT_TRUE(wall.isUsable()) << "only once the result is confirmed";
    tapAt(*view->rewardPopup->confirmButton->child(1));
    // The wall falls within the tap on OK itself, while the cell is looked at after another 100
    // ms.
    EXPECT_FALSE(wall.isUsable());
    platform::clock::advance(100);
    EXPECT_TRUE(lvl->isCellUsed(6, 8));
}
