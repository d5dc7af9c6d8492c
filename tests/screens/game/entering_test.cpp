// From the launch into the game, through the real launch: the main menu, Play, the
// loading screen, the heads-up display, the tutorial island or the home island, the
// launch count with its rating offer, and the re-entering on "restartGame".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "hudfixture.h"
#include "platform/store.h"
#include "screens/events.h"
#include "screens/iactionspanel.h"
#include "screens/idigui.h"
#include "screens/if/iffriendsmap.h"
#include "screens/ipreloader.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/uservicelinks.h"
#include "world/aactor.h"
#include "world/isometry.h"
#include "world/odiggabletile.h"
#include "world/oisometriclevel.h"

using namespace tindora;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class EnteringTest : public HudTest {};

int hudsIn(const platform::Group& layer) {
    int n = 0;
    for (const auto& child : layer.children())
        if (DigUI::getInstance() && child == DigUI::getInstance()->group) ++n;
    return n;
}

TEST_F(EnteringTest, PlayOnTheLaunchMenuEntersTheTutorialIslandUnderTheHud) {
    auto menu = bootToMenu();
    ASSERT_TRUE(menu);
    // The menu lies in `root` above every layer; the loading screen waits, hidden.
    EXPECT_EQ(menu->group->parent(), root.get());
    EXPECT_EQ(root->children().back(), menu->group);
    ASSERT_TRUE(preloader);
    EXPECT_FALSE(preloader->group->isVisible);
    EXPECT_FALSE(level);

    auto log = record({events::levelAboutToChange, events::levelChanged, events::homeIslandEntered,
                       events::input, events::sound, events::offerRate});
    tapOn(*menu->getButton(MainMenu::Play).group);
    game.advance(1);
    // Started: the menu is gone, the loading screen covers everything, the heads-up
    // display stands on top of `interface`, and the island waits for 70 ms.
    EXPECT_TRUE(menu->closed());
    EXPECT_THAT(game.outputLines(), testing::Contains("-- Starting game --"));
    ASSERT_TRUE(preloader);
    EXPECT_TRUE(preloader->group->isVisible);
    EXPECT_EQ(preloader->group->parent(), root.get());
    EXPECT_GT(root->indexOf(preloader->group.get()), root->indexOf(interface.get()));
    ASSERT_TRUE(DigUI::getInstance());
    EXPECT_EQ(interface->children().back(), DigUI::getInstance()->group);
    EXPECT_FALSE(level);
    EXPECT_TRUE(log->empty());

    game.advance(100);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->mapIdJson(), 1);
    EXPECT_THAT(*log, ElementsAre(events::levelAboutToChange, events::levelChanged, "input:use",
                                  "sound:S_ISLAND_ENTER"));
    // The tutorial island is not remembered as the island to return to.
    EXPECT_TRUE(value("lastVisitedMap").is_null());
    EXPECT_EQ(PersistanceManager::instance().loadStatic("totalLaunches"), 1);
    EXPECT_FALSE(preloader);
    EXPECT_FALSE(Preloader::instance());
    EXPECT_TRUE(DigUI::getInstance()->exploreActions->group->isVisible);
    EXPECT_FALSE(DigUI::getInstance()->homeActions->group->isVisible);
}

// The count read at each entering, and whether that entering offers the rating.
TEST_F(EnteringTest, TheLaunchCountAdvancesAtEveryEnteringAndOffersTheRatingAtMultiplesOfFive) {
    struct Case {
        Json stored;
        bool offers;
        int after;
        int wallUpdates;  // the offer wall starts (and asks for credits) once, not at the first launch
    };
    const Case cases[] = {
        {nullptr, false, 1, 0}, {4, false, 5, 1}, {5, true, 6, 1}, {6, false, 7, 1}, {10, true, 11, 1}};
    auto menu = bootToMenu();
    auto offers = record({events::offerRate});
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        if (!c.stored.is_null()) PersistanceManager::instance().saveForever("totalLaunches", c.stored);
        offers->clear();
        if (first) {
            tapOn(*menu->getButton(MainMenu::Play).group);
            first = false;
        } else {
            EventBus::fireEvent(Event(), events::restartGame);
        }
        game.advance(100);
        EXPECT_EQ(offers->size(), c.offers ? 1u : 0u);
        EXPECT_EQ(PersistanceManager::instance().loadStatic("totalLaunches"), c.after);
        EXPECT_EQ(platform::offerwall::updatesAsked(), c.wallUpdates);
    }
}

TEST_F(EnteringTest, RestartGameEntersAgainWithTheSameHudAndNoSplash) {
    enterGame();
    auto hud = DigUI::getInstance();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->mapIdJson(), 1);

    // A state from the server finished the tutorial.
    PersistanceManager::instance().saveValue("tutorialComplete", 1);
    EventBus::fireEvent(Event(), events::restartGame);
    // The loading screen made for the re-entering is never shown.
    for (int ms = 0; ms < 100; ms += 10) {
        game.advance(10);
        if (preloader) {
            EXPECT_FALSE(preloader->group->isVisible);
        }
    }
    EXPECT_EQ(DigUI::getInstance(), hud);
    EXPECT_EQ(hudsIn(*interface), 1);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
    EXPECT_TRUE(hud->homeActions->group->isVisible);
    EXPECT_FALSE(preloader);
    EXPECT_EQ(PersistanceManager::instance().loadStatic("totalLaunches"), 2);
}

TEST_F(EnteringTest, WhereTheGameLands) {
    struct Case {
        const char* name;
        bool skipTutorial, skipIslandTutorial;
        const char* storedKey;
        bool onTutorialIsland;
        bool offeredLogin;  // a returning player declines it
    };
    const Case cases[] = {
        {"a new player", false, false, nullptr, true, false},
        {"skipTutorial", true, false, nullptr, false, false},
        {"skipIslandTutorial", false, true, nullptr, false, false},
        {"dig tutorial done", false, false, "digTutorialComplete", false, false},
        {"tutorial done", false, false, "tutorialComplete", false, true},
    };
    // One documents folder for all: each case only adds to what the one before stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Modules::resetAll();
        platform::display::reset();
        SystemConstants::skipTutorial = c.skipTutorial;
        SystemConstants::skipIslandTutorial = c.skipIslandTutorial;
        auto menu = bootToMenu();
        ASSERT_TRUE(menu);
        if (c.storedKey) PersistanceManager::instance().saveValue(c.storedKey, 1);
        tapOn(*menu->getButton(MainMenu::Play).group);
        EXPECT_EQ(game.answerAlert("No"), c.offeredLogin);
        game.advance(200);
        ASSERT_TRUE(level);
        if (c.onTutorialIsland) {
            EXPECT_EQ(level->mapIdJson(), 1);
            EXPECT_EQ(curGameState, GameState::IslandExplore);
        } else {
            EXPECT_EQ(curGameState, GameState::HomeIsland);
            EXPECT_TRUE(DigUI::getInstance()->homeActions->group->isVisible);
        }
    }
}

// The Friends button of the launch menu, usable once the tutorial is done and the
// player is logged in, starts the game like Play and then asks for the friends map.
TEST_F(EnteringTest, FriendsOnTheLaunchMenuStartsTheGameAndAsksForTheFriendsMap) {
    ServiceLinks::links().loggedIn = [] { return true; };
    ASSERT_TRUE(game.boot());
    PersistanceManager::instance().saveValue("tutorialComplete", 1);
    Modules::resetAll();
    platform::display::reset();
    ServiceLinks::links().loggedIn = [] { return true; };
    auto menu = bootToMenu();
    ASSERT_TRUE(menu);
    auto asked = record({events::showMenu});
    EXPECT_EQ(menu->getButton(MainMenu::Friends).group->alpha, 1);
    tapOn(*menu->getButton(MainMenu::Friends).group);
    EXPECT_TRUE(menu->closed());
    EXPECT_THAT(*asked, ElementsAre(events::showMenu));
    game.advance(200);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
    game.advance(700);
    EXPECT_TRUE(std::dynamic_pointer_cast<FriendsMap>(WindowsCache::getCurMenu()));
}

// The main road: a new player's Play, then a tap on a dig tile near the avatar digs
// it, and with the walk mode picked in the panel a tap walks the avatar.
TEST_F(EnteringTest, OnTheTutorialIslandTheAvatarWalksAndDigsByTaps) {
    enterGame();
    ASSERT_TRUE(level);
    auto modes = record({events::input});
    tapOn(*DigUI::getInstance()->exploreActions->iconGroupsByInputType.at("walk"));
    const int x0 = controlledCharacter->objectX, y0 = controlledCharacter->objectY;
    bool walked = false;
    for (auto [dx, dy] : {std::pair{4, 0}, {-4, 0}, {0, 4}, {0, -4}}) {
        if (!level->pathfindingMap.contains(x0 + dx, y0 + dy) ||
            !Islands::isLandWalkable(level->pathfindingMap, x0 + dx, y0 + dy))
            continue;
        const auto there = Isometry::getIsometricPointFromObjectPoint(x0 + dx, y0 + dy);
        const auto q = scene->localToContent(there.x, there.y);
        game.tap(q.x, q.y);
        game.advance(3000);
        controlledCharacter->updatePositionFromAvatarMovement();
        EXPECT_EQ(controlledCharacter->objectX, x0 + dx);
        EXPECT_EQ(controlledCharacter->objectY, y0 + dy);
        walked = true;
        break;
    }
    EXPECT_TRUE(walked) << "no free subcell beside the avatar";

    tapOn(*DigUI::getInstance()->exploreActions->iconGroupsByInputType.at("use"));
    EXPECT_THAT(*modes, ElementsAre("input:walk", "input:use"));
    DiggableTile* nearest = nullptr;
    double best = 1e9;
    for (const auto& tile : level->digTiles) {
        const double d =
            std::hypot(tile->x - controlledCharacter->objectX, tile->y - controlledCharacter->objectY);
        if (tile->status == UsableObjectInfo::Status::Unused && d < best) best = d, nearest = tile.get();
    }
    ASSERT_TRUE(nearest);
    const auto at = Isometry::getIsometricPointFromObjectPoint(nearest->x, nearest->y);
    const auto p = scene->localToContent(at.x, at.y);
    const long long xp = User::getExperience();
    game.tap(p.x, p.y);
    game.advance(6000);
    EXPECT_EQ(nearest->status, UsableObjectInfo::Status::Used);
    EXPECT_GT(User::getExperience(), xp);
}

}  // namespace
