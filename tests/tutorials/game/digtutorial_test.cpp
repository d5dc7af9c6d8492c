// The dig tutorial played from the launch menu's Play, by taps that follow the arrow.
#include <gtest/gtest.h>

#include <iostream>

#include "../../screens/game/hudfixture.h"
#include "data/dcollectionsinfo.h"
#include "data/dislandsinfo.h"
#include "data/duser.h"
#include "data/events.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "minigames/imrewardpopup.h"
#include "minigames/matcher/immatcherview.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwpopupwindow.h"
#include "tutorials/ttutoriallevel.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"
#include "world/onewlootgenerator.h"

namespace tindora {
namespace {

class DigTutorialTest : public HudTest {
  protected:
    bool pickupShot_ = false;
    std::shared_ptr<TutorialLevel> tutorial() { return TutorialLevel::current(); }

    // The player pans what the arrow shows into view.
    void panToArrow() {
        const auto b = tutorial()->tilePointer()->contentBounds();
        scene->x += platform::display::contentWidth / 2 - (b.xMin + b.xMax) / 2;
        scene->y += platform::display::contentHeight / 2 - (b.yMin + b.yMax) / 2;
    }

    // One step of the player: a tap just under the arrow's tip (the tile or the
    // pickup it shows), then time to walk and dig.
    void followArrow() {
        auto t = tutorial();
        ASSERT_TRUE(t && t->tilePointer());
        panToArrow();
        const auto b = t->tilePointer()->contentBounds();
        game.tap((b.xMin + b.xMax) / 2, b.yMax + 8);
        game.advance(1500);
    }

    // The matcher the food pickup opens is played out (the clock ends it) and its
    // reward taken.
    void finishMatcher() {
        for (int i = 0; i < 60 && WindowsCache::getCurMenu(); ++i) {
            auto view = std::dynamic_pointer_cast<MatcherView>(WindowsCache::getCurMenu());
            if (view && view->ended && view->rewardPopup && view->rewardPopup->confirmButton) {
                tapOn(*view->rewardPopup->confirmButton->child(1));
                game.advance(1500);
                continue;
            }
            if (view && view->difficultySelector && view->difficultySelector->instructions)
                game.tap(240, 160);
            game.advance(2000);
        }
    }

    // Follows the arrow until the plan is used up and every pickup collected.
    void digThePlan(int maxSteps = 80) {
        for (int i = 0; i < maxSteps && tutorial() && !tutorial()->holyWood(); ++i) {
            if (tutorial()->message() == Constants::Tutorial::WaitingForWoodHint) break;
            const bool firstTreasure = !pickupShot_ && tutorial()->count("treasure") > 0;
            if (firstTreasure) {
                panToArrow();
                game.advance(2000);
                screenshot("tutorial-pickup.png");
                pickupShot_ = true;
            }
            followArrow();
            finishMatcher();
        }
    }
};

TEST_F(DigTutorialTest, PlayLeadsAlongThePlanToTheBoatAndHome) {
    enterGame();
    auto t = tutorial();
    ASSERT_TRUE(t);
    EXPECT_TRUE(LootGenerator::createLoot().isSwapped());
    EXPECT_EQ(t->curTile(), TutorialLevel::plan().front());
    EXPECT_EQ(t->message(), Constants::Tutorial::YouShouldDig);
    panToArrow();
    game.advance(100);
    screenshot("tutorial-arrow.png");
    const long long money = User::getMoney(), experience = User::getExperience();
    digThePlan();
    EXPECT_EQ(User::getMoney() - money, 80);
    EXPECT_EQ(User::getExperience() - experience, 20);
    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(30),
              (CollectionsInfo::Counts{1, 1, 1, 1, 1}));
    t = tutorial();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->usedTiles(), 11);
    EXPECT_TRUE(t->tiles().empty());
    // The shovel's first damage is told in a pop-up: the player closes it by its X.
    game.tap(411, 62);
    ASSERT_TRUE(game.advanceUntil([&] { return t->holyWood() && t->holyWood()->sprite; }));
    game.advance(1500);
    screenshot("tutorial-holywood.png");
    ASSERT_TRUE(game.advanceUntil([&] { return t->completePopup() != nullptr || !t->message().empty(); }));
    // The wood collects itself when it is not tapped.
    ASSERT_TRUE(game.advanceUntil([&] { return t->completePopup() != nullptr; }, 30000));
    screenshot("tutorial-complete.png");
    tapOn(*t->completePopup()->okButton);
    game.advance(200);
    EXPECT_EQ(t->message(), Constants::Tutorial::BoatHint);
    ASSERT_TRUE(level && level->boat);
    EXPECT_TRUE(level->boat->group->isVisible);
    panToArrow();
    game.advance(100);
    screenshot("tutorial-boat.png");
    tapOn(*level->boat->group);
    game.advance(500);
    EXPECT_FALSE(tutorial());
    EXPECT_FALSE(value("digTutorialComplete").is_null());
    EXPECT_FALSE(LootGenerator::createLoot().isSwapped());
    EXPECT_NE(level->mapId, "1");
}

}  // namespace
}  // namespace tindora

namespace tindora {
namespace {

class DigTutorialResume : public DigTutorialTest, public testing::WithParamInterface<std::pair<int, int>> {};

// The tutorial built anew over an island already dug in part, as after a restart:
// the used planned cells leave the plan, and the treasures already handed out are
// those of the digs 1, 3, 4, 5 and 7 below the dig count.
TEST_P(DigTutorialResume, ResumesWithTheCellsNotYetUsed) {
    const auto [digs, treasures] = GetParam();
    enterGame();
    // The island as a restart finds it: the first planned cells used.
    for (int k = 0; k < digs; ++k) {
        const auto [x, y] = TutorialLevel::plan()[static_cast<size_t>(k)];
        IslandsInfo::registerTileUse(*level, x, y);
    }
    auto resumed = TutorialLevel::create();
    game.advance(300);
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->usedTiles(), digs);
    EXPECT_EQ(resumed->treasureNumber(), treasures);
    ASSERT_TRUE(resumed->curTile());
    EXPECT_EQ(*resumed->curTile(), TutorialLevel::plan()[static_cast<size_t>(digs)]);
    EXPECT_EQ(resumed->tiles().size() + 1, TutorialLevel::plan().size() - static_cast<size_t>(digs));
    EXPECT_TRUE(LootGenerator::createLoot().isSwapped());
}

INSTANTIATE_TEST_SUITE_P(AfterDigs, DigTutorialResume, testing::Values(std::pair{4, 2}, std::pair{6, 4}));

TEST_F(DigTutorialTest, AUseOffThePlanShiftsTheLootButNotThePlanAndLeavingEndsTheSwaps) {
    enterGame();
    auto t = tutorial();
    ASSERT_TRUE(t);
    const auto tiles = t->tiles();
    const auto cur = t->curTile();
    EventBus::fireEvent(Event(events::use).set("x", 9).set("y", 9));
    EXPECT_EQ(t->usedTiles(), 1);
    EXPECT_EQ(t->tiles(), tiles);
    EXPECT_EQ(t->curTile(), cur);
    // A planned cell used out of order leaves the plan; the arrow stays.
    EventBus::fireEvent(Event(events::use).set("x", 2).set("y", 4));
    EXPECT_EQ(t->tiles().size(), tiles.size() - 1);
    EXPECT_EQ(t->curTile(), cur);
    // Leaving island 1 before the end puts the loot of a use back.
    setHomeIsland();
    game.advance(500);
    EXPECT_FALSE(tutorial());
    EXPECT_FALSE(LootGenerator::createLoot().isSwapped());
}

}  // namespace
}  // namespace tindora
