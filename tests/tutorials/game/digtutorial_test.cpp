// The dig tutorial played from the launch menu's Play, by taps that follow the arrow.
#include <gtest/gtest.h>

#include <iostream>

#include "../../screens/game/hudfixture.h"
#include "data/dcollectionsinfo.h"
#include "data/duser.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "minigames/imrewardpopup.h"
#include "minigames/matcher/immatcherview.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwpopupwindow.h"
#include "tutorials/ttutoriallevel.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"
#include "world/onewlootgenerator.h"

namespace tindora {
namespace {

class DigTutorialTest : public HudTest {
  protected:
    bool pickupShot_ = false;
    std::shared_ptr<TutorialLevel> tutorial() { return TutorialLevel::current(); }

    // One step of the player: a tap just under the arrow's tip (the tile or the
    // pickup it shows), then time to walk and dig.
    void followArrow() {
        auto t = tutorial();
        ASSERT_TRUE(t && t->tilePointer());
        // The player pans what the arrow shows into view first.
        auto b = t->tilePointer()->contentBounds();
        scene->x += platform::display::contentWidth / 2 - (b.xMin + b.xMax) / 2;
        scene->y += platform::display::contentHeight / 2 - (b.yMin + b.yMax) / 2;
        b = t->tilePointer()->contentBounds();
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
    game.advance(400);
    screenshot("tutorial-holywood.png");
    ASSERT_TRUE(game.advanceUntil([&] { return t->completePopup() != nullptr || !t->message().empty(); }));
    // The wood collects itself when it is not tapped.
    ASSERT_TRUE(game.advanceUntil([&] { return t->completePopup() != nullptr; }, 30000));
    tapOn(*t->completePopup()->okButton);
    game.advance(200);
    EXPECT_EQ(t->message(), Constants::Tutorial::BoatHint);
    ASSERT_TRUE(level && level->boat);
    EXPECT_TRUE(level->boat->group->isVisible);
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
