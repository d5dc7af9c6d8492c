// The dig tutorial played from the launch menu's Play on a fresh documents folder,
// by taps that follow the arrow: the plan, the scripted loot, the held-open
// collection pop-up, the holy wood, the completion message and the boat; restarts
// part-way; digs off the plan and out of its order; leaving island 1 mid-way.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/dcollectionsinfo.h"
#include "data/duser.h"
#include "data/events.h"
#include "digarrowfixture.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "popups/imessagecloud.h"
#include "popups/ipcollectionassembled.h"
#include "screens/idigui.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/events.h"
#include "toolkit/inewtapmeter.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwpopupwindow.h"
#include "tutorials/ttutoriallevel.h"
#include "world/aactor.h"
#include "world/lgamemanager.h"
#include "world/odiggabletile.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"
#include "world/onewlootgenerator.h"

namespace tindora {
namespace {

constexpr int kTutorialCollection = 30;

class DigTutorialTest : public DigArrowTest {
  protected:
    std::shared_ptr<TutorialLevel> tutorial() { return TutorialLevel::current(); }

    // The operations the tutorial swaps, all in force or all put back.
    static void expectSwapped(bool swapped) {
        EXPECT_EQ(LootGenerator::createLoot().isSwapped(), swapped);
        EXPECT_EQ(CollectionAssembled::creation().isSwapped(), swapped);
    }

    // The player pans the scene so that a point of it lies at the centre.
    void panTo(double cx, double cy) {
        scene->x += platform::display::contentWidth / 2 - cx;
        scene->y += platform::display::contentHeight / 2 - cy;
    }
    void panToArrow() {
        const auto b = tutorial()->tilePointer()->contentBounds();
        panTo((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    // A tap on the middle of a cell of the island, panned into view first.
    void tapCell(int x, int y) {
        const auto at = level->lootGroup->localToContent(44.0 * (x - y), 22.0 * (x + y) + 22);
        panTo(at.x, at.y);
        game.advance(100);  // the camera keeps the scene within its bounds
        const auto centre = level->lootGroup->localToContent(44.0 * (x - y), 22.0 * (x + y) + 22);
        game.tap(centre.x, centre.y);
        settle();
    }

    // Follows the arrow until `done` holds or the plan is used up and every pickup
    // collected; the held-open collection pop-up is left to `onPopup` first.
    void followUntil(const std::function<bool()>& done,
                     const std::function<void(CollectionAssembled&)>& onPopup = nullptr) {
        for (int i = 0; i < 90 && tutorial() && !done(); ++i) {
            if (tutorial()->message() == Constants::Tutorial::WaitingForWoodHint) break;
            if (auto popup = tutorial()->interceptedPopup(); popup && onPopup) {
                onPopup(*popup);
                if (!tutorial()) break;
            }
            if (shootPickups_ && tutorial()->count("treasure") > 0 && !tutorial()->pointerTaken())
                shootPickup();
            const int digs = tutorial()->usedTiles();
            followArrow();
            if (tutorial() && tutorial()->usedTiles() > digs) afterDig_.push_back(tutorial()->message());
            finishMatcher();
        }
    }

    // The game quit and launched again on the same documents, and Play.
    void restartAndPlay() {
        ASSERT_TRUE(game.restart());
        game.advance(100);
        ASSERT_TRUE(launchMenu());
        tapOn(*launchMenu()->getButton(MainMenu::Play).group);
        game.advance(300);
    }

    // What the bubble said as each dig's loot lay on the ground.
    std::vector<std::string> afterDig_;

    // The player pinches and pans until the arrow, the bubble and the avatar are
    // all in view between the profile panel and the icon bar.
    void showArrowAndBubble(double scale) {
        scene->xScale = scene->yScale = scale;
        game.advance(50);
        auto box = tutorial()->tilePointer()->contentBounds();
        const auto feet = controlledCharacter->group->localToContent(0, 0);
        for (const auto& b : {tutorial()->messageCloud()->background->contentBounds(),
                              platform::Bounds{feet.x, feet.y, feet.x, feet.y}}) {
            box.xMin = std::min(box.xMin, b.xMin);
            box.yMin = std::min(box.yMin, b.yMin);
            box.xMax = std::max(box.xMax, b.xMax);
            box.yMax = std::max(box.yMax, b.yMax);
        }
        scene->x += platform::display::contentWidth / 2 - (box.xMin + box.xMax) / 2;
        scene->y += (58 + 262) / 2.0 - (box.yMin + box.yMax) / 2;
        game.advance(100);
    }

    // The player pans the bubble's top just under the profile panel.
    void showBubble() {
        const auto c = tutorial()->messageCloud()->background->contentBounds();
        scene->y += 58 - c.yMin;
    }

    // A treasure waiting, in the middle of the view; of the treasures shown, the
    // one whose arrow stands clearest of the speech bubble is kept.
    void shootPickup() {
        auto t = tutorial();
        auto* holder = t->tilePointer()->parent();
        if (!holder || holder == level->lootGroup.get()) return;
        game.advance(1000);  // landed
        // The tap meter of the pickups before gone from over the bubble.
        game.advanceUntil([] { return TapMeter::count() == 0; });
        const auto a = t->tilePointer()->contentBounds();
        const auto c = t->messageCloud()->background->contentBounds();
        const double overlap = std::max(0.0, std::min(a.xMax, c.xMax) - std::max(a.xMin, c.xMin)) *
                               std::max(0.0, std::min(a.yMax, c.yMax) - std::max(a.yMin, c.yMin));
        if (overlap >= bestOverlap_) return;
        bestOverlap_ = overlap;
        // The player pinches out a little to see the pickup and the bubble whole.
        const double scale = scene->xScale;
        scene->xScale = scene->yScale = 0.8;
        const auto p = holder->contentBounds();
        panTo((p.xMin + p.xMax) / 2, (p.yMin + p.yMax) / 2);
        showBubble();
        game.advance(100);
        screenshot("tutorial-pickup.png");
        scene->xScale = scene->yScale = scale;
        pickupShot_ = true;
    }

    double bestOverlap_ = 1e9;
    bool pickupShot_ = false, shootPickups_ = false;
};

TEST_F(DigTutorialTest, PlayLeadsAlongThePlanThroughTheCollectionToTheWoodTheBoatAndHome) {
    auto errors = record({events::error});
    auto miniGames = record({events::openMiniGame});
    enterGame();
    auto t = tutorial();
    ASSERT_TRUE(t);
    expectSwapped(true);
    EXPECT_EQ(t->curTile(), TutorialLevel::plan().front());
    EXPECT_EQ(t->message(), Constants::Tutorial::YouShouldDig);
    EXPECT_EQ(t->messageCloud()->group->parent(), controlledCharacter->group.get());
    const double scale = scene->xScale;
    showArrowAndBubble(0.8);
    screenshot("tutorial-arrow.png");
    scene->xScale = scene->yScale = scale;

    const long long money = User::getMoney(), experience = User::getExperience();
    const Json collection = CollectionsInfo::getCollectionById(kTutorialCollection);
    bool popupSeen = false;
    shootPickups_ = true;
    followUntil([] { return false; },
                [&](CollectionAssembled& popup) {
                    // The collection is whole when the treasure of the eighth dig is collected.
                    popupSeen = true;
                    EXPECT_EQ(t->usedTiles(), 8);
                    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(kTutorialCollection),
                              (CollectionsInfo::Counts{1, 1, 1, 1, 1}));
                    EXPECT_TRUE(t->pointerTaken());
                    EXPECT_EQ(t->tilePointer()->parent(), popup.group.get());
                    // Neither its close icon, nor its cover, nor "Store collection" closes it.
                    for (const platform::DisplayObject* inert :
                         {static_cast<const platform::DisplayObject*>(popup.popup->closeIcon.get()),
                          static_cast<const platform::DisplayObject*>(popup.storeButton.get())}) {
                        tapOn(*inert);
                        game.advance(300);
                    }
                    game.tap(10, 160);  // the cover beside the pop-up
                    game.advance(300);
                    EXPECT_FALSE(popup.popup->closed());
                    EXPECT_TRUE(t->pointerTaken());
                    screenshot("tutorial-collection.png");
                });
    EXPECT_TRUE(popupSeen);
    t = tutorial();
    ASSERT_TRUE(t);
    // The arrow's tap on "Receive reward" traded it, and the game's pop-up is back.
    EXPECT_FALSE(t->pointerTaken());
    EXPECT_FALSE(CollectionAssembled::creation().isSwapped());
    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(kTutorialCollection),
              (CollectionsInfo::Counts{0, 0, 0, 0, 0}));
    // The eleven digs' loot, with the collection's reward.
    EXPECT_EQ(User::getMoney() - money, 80 + collection.value("coins", 0));
    EXPECT_EQ(User::getExperience() - experience, 20 + collection.value("experience", 0));
    EXPECT_TRUE(pickupShot_);
    // Of each dig's pickups the treasure is hinted first, then the matcher token,
    // the caps and the experience.
    namespace T = Constants::Tutorial;
    const std::vector<std::string> hints = {
        T::MoneyHint, T::TreasureHint, T::ExperienceHint, T::TreasureHint, T::TreasureHint,  T::TreasureHint,
        T::FoodHint,  T::TreasureHint, T::ExperienceHint, T::MoneyHint,    T::ExperienceHint};
    EXPECT_EQ(afterDig_, hints);
    EXPECT_EQ(*miniGames, std::vector<std::string>{"openMiniGame"});
    EXPECT_EQ(t->usedTiles(), 11);
    EXPECT_TRUE(t->tiles().empty());
    EXPECT_FALSE(t->curTile());

    // The shovel's first damage is told in a pop-up: the player closes it by its X.
    game.tap(411, 62);
    ASSERT_TRUE(game.advanceUntil([&] { return t->holyWood() && t->holyWood()->sprite; }));
    game.advance(1500);
    // The avatar and the wood low in the view, the bubble whole above them.
    const auto feet = controlledCharacter->group->localToContent(0, 0);
    panTo(feet.x, feet.y);
    showBubble();
    game.advance(100);
    screenshot("tutorial-holywood.png");
    // The wood, not tapped, collects itself, and the message opens all the same.
    ASSERT_TRUE(game.advanceUntil([&] { return t->message() == Constants::Tutorial::WoodHint; }, 20000));
    ASSERT_TRUE(game.advanceUntil([&] { return t->completePopup() != nullptr; }, 30000));
    game.advance(500);
    screenshot("tutorial-complete.png");
    tapOn(*t->completePopup()->window->okButton);
    game.advance(200);
    EXPECT_EQ(t->message(), Constants::Tutorial::BoatHint);
    ASSERT_TRUE(level && level->boat);
    EXPECT_TRUE(level->boat->group->isVisible);
    EXPECT_EQ(t->tilePointer()->parent(), level->boat->group.get());
    // The boat lies on the far shore from the last tile: the view is the boat's.
    panToArrow();
    game.advance(100);
    screenshot("tutorial-boat.png");
    tapOn(*level->boat->group);
    game.advance(500);
    EXPECT_FALSE(tutorial());
    EXPECT_FALSE(value("digTutorialComplete").is_null());
    expectSwapped(false);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
    EXPECT_EQ(*errors, std::vector<std::string>{});
}

// A restart part-way (the game quit and launched again on the same documents):
// the planned cells already used leave the plan, and the treasures already
// handed out are those of the digs 1, 3, 4, 5 and 7 below the dig count, so the
// collection is still whole at the eighth dig, without a duplicate.
class DigTutorialRestart : public DigTutorialTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DigTutorialRestart, ResumesWithTheCellsNotYetUsedAndTheTreasuresRight) {
    const auto [digs, treasures] = GetParam();
    enterGame();
    followUntil([&] {
        return tutorial()->usedTiles() == digs && tutorial()->curTile() &&
               tutorial()->message() == Constants::Tutorial::YouShouldDig;
    });
    ASSERT_EQ(tutorial()->usedTiles(), digs);

    restartAndPlay();
    auto t = tutorial();
    ASSERT_TRUE(t);
    expectSwapped(true);
    EXPECT_EQ(t->usedTiles(), digs);
    EXPECT_EQ(t->treasureNumber(), treasures);
    ASSERT_TRUE(t->curTile());
    EXPECT_EQ(*t->curTile(), TutorialLevel::plan()[static_cast<size_t>(digs)]);
    EXPECT_EQ(t->tiles().size(), TutorialLevel::plan().size() - static_cast<size_t>(digs) - 1);

    bool assembled = false;
    followUntil([&] { return assembled || tutorial()->usedTiles() > 8; },
                [&](CollectionAssembled&) {
                    assembled = true;
                    EXPECT_EQ(tutorial()->usedTiles(), 8);
                    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(kTutorialCollection),
                              (CollectionsInfo::Counts{1, 1, 1, 1, 1}));
                });
    EXPECT_TRUE(assembled);
}

INSTANTIATE_TEST_SUITE_P(AfterDigs, DigTutorialRestart, testing::Values(std::pair{4, 2}, std::pair{6, 4}));

// Quit while waiting for the wood: the plan is used up, so the wood comes at once.
TEST_F(DigTutorialTest, ARestartWithThePlanUsedUpGoesStraightToTheWood) {
    enterGame();
    followUntil([] { return false; }, [](CollectionAssembled&) {});
    ASSERT_TRUE(tutorial());
    ASSERT_EQ(tutorial()->usedTiles(), 11);
    restartAndPlay();
    auto t = tutorial();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->usedTiles(), 11);
    EXPECT_EQ(t->treasureNumber(), 5);
    EXPECT_FALSE(t->curTile());
    EXPECT_EQ(t->message(), Constants::Tutorial::WaitingForWoodHint);
    ASSERT_TRUE(game.advanceUntil([&] { return t->completePopup() != nullptr; }, 30000));
    tapOn(*t->completePopup()->window->okButton);
    game.advance(200);
    tapOn(*level->boat->group);
    game.advance(500);
    EXPECT_FALSE(tutorial());
    EXPECT_FALSE(value("digTutorialComplete").is_null());
    expectSwapped(false);
}

TEST_F(DigTutorialTest, TheBarIsInertADigOffThePlanShiftsTheLootAndAnOutOfOrderTileLeavesThePlan) {
    enterGame();
    auto t = tutorial();
    ASSERT_TRUE(t);
    const auto& plan = TutorialLevel::plan();
    const auto planned = [&](int x, int y) {
        return std::count(plan.begin(), plan.end(), std::pair{x, y}) > 0;
    };
    std::shared_ptr<DiggableTile> off;
    for (const auto& tile : level->digTiles) {
        if (tile && !planned(tile->cellX(), tile->cellY())) {
            off = tile;
            break;
        }
    }
    ASSERT_TRUE(off);

    game.advance(1000);  // the camera settles on the avatar
    // The bar is greyed and does nothing.
    for (int i : {1, 2, 3, 4, 8}) {
        ASSERT_TRUE(DigUI::getIcon(i).inactive->isVisible) << "icon " << i;
        tapOn(*DigUI::getIcon(i).inactive);
        game.advance(700);
        EXPECT_FALSE(WindowsCache::getCurMenu()) << "icon " << i;
    }
    const auto tiles = t->tiles();
    const auto cur = t->curTile();
    tapCell(off->cellX(), off->cellY());
    ASSERT_EQ(t->usedTiles(), 1);
    EXPECT_EQ(t->tiles(), tiles);
    EXPECT_EQ(t->curTile(), cur);
    // The loot of the first dig: caps and experience, no treasure.
    EXPECT_EQ(t->count("money"), 1);
    EXPECT_EQ(t->count("experience"), 1);
    EXPECT_EQ(t->count("treasure"), 0);

    // A planned cell dug before its turn leaves the plan; the arrow stays on its tile.
    const auto [x, y] = plan[2];
    tapCell(x, y);
    ASSERT_EQ(t->usedTiles(), 2);
    EXPECT_EQ(t->tiles().size(), tiles.size() - 1);
    EXPECT_EQ(std::count(t->tiles().begin(), t->tiles().end(), plan[2]), 0);
    EXPECT_EQ(t->curTile(), cur);
    // The second dig brought the first treasure.
    EXPECT_EQ(t->treasureNumber(), 1);
}

TEST_F(DigTutorialTest, LeavingIsland1MidWayPutsEverythingBackAndGivesTheHudBack) {
    enterGame();
    followUntil([&] { return tutorial()->interceptedPopup() != nullptr; });
    auto t = tutorial();
    ASSERT_TRUE(t);
    // The collection's pop-up is held open, its arrow on "Receive reward".
    auto popup = t->interceptedPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->popup->closer.isSwapped());
    ASSERT_TRUE(popup->rewardFunction.isSwapped());

    setHomeIsland();
    game.advance(500);
    EXPECT_FALSE(tutorial());
    expectSwapped(false);
    // The pop-up left open is the game's own again: its close icon closes it.
    EXPECT_FALSE(popup->popup->closer.isSwapped());
    EXPECT_FALSE(popup->rewardFunction.isSwapped());
    tapOn(*popup->popup->closeIcon);
    game.advance(500);
    EXPECT_TRUE(popup->popup->closed());
    for (int i : {1, 2, 3, 4, 5, 6, 8}) EXPECT_TRUE(DigUI::getIcon(i).active->isVisible) << "icon " << i;
    // The game's own loot on the next island.
    setLevel(11);
    game.advance(500);
    EXPECT_FALSE(LootGenerator::createLoot().isSwapped());
}

}  // namespace
}  // namespace tindora
