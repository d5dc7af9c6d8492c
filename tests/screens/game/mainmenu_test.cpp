// The main menu and its options screen, at launch and in the game: the buttons a new
// player may use, the login offer of a returning player, the requests of Sync,
// Friends and the login toggle (the account services answer them when they are in
// the game), the menu opened from the heads-up display, and the options' rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/errors.h"
#include "foundation/dmodules.h"
#include "hudfixture.h"
#include "platform/alert.h"
#include "screens/events.h"
#include "screens/idigui.h"
#include "screens/iooptionsview.h"
#include "toolkit/uservicelinks.h"
#include "world/aactor.h"

using namespace tindora;
using testing::ElementsAre;

namespace {

class MainMenuTest : public HudTest {
  protected:
    // A second launch of a player who finished the tutorial.
    std::shared_ptr<MainMenu> bootAsReturningPlayer() {
        EXPECT_TRUE(game.boot());
        PersistanceManager::instance().saveValue("tutorialComplete", 1);
        Modules::resetAll();
        platform::display::reset();
        links();
        return bootToMenu();
    }
    // What the account services would answer; reset with the modules.
    virtual void links() {}
    // A probe that finds no network: a closed port on this machine.
    static void offline() {
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = 9;
    }
};

TEST_F(MainMenuTest, ANewPlayerMayOnlyPlayAndChooseOptions) {
    auto menu = bootToMenu();
    auto asked = record({events::syncRequest, events::showMenu, events::offerRate});
    for (int b : {MainMenu::Friends, MainMenu::Sync}) {
        EXPECT_EQ(menu->getButton(b).group->alpha, MainMenu::kDimmedAlpha);
        tapOn(*menu->getButton(b).group);
    }
    EXPECT_TRUE(asked->empty());
    EXPECT_FALSE(menu->closed());
    EXPECT_TRUE(menu->loginPicture->isVisible);
    EXPECT_FALSE(menu->logoutPicture->isVisible);
    EXPECT_FALSE(menu->rateUsIcon);  // nothing to rate before the collections
    tapOn(*menu->getButton(MainMenu::Play).group);
    EXPECT_TRUE(menu->closed());
}

TEST_F(MainMenuTest, TheRateUsIconShowsWhenTheRatingMayBeOfferedAndOffersIt) {
    ASSERT_TRUE(game.boot());
    PersistanceManager::instance().saveForever("rated", 1);
    Modules::resetAll();
    platform::display::reset();
    ServiceLinks::links().canOfferRating = [] { return true; };
    SystemConstants::clearPromoFlagAtLaunch = true;
    auto menu = bootToMenu();
    EXPECT_EQ(PersistanceManager::instance().loadStatic("rated"), 0);
    ASSERT_TRUE(menu->rateUsIcon);
    auto offers = record({events::offerRate});
    // Not one of the buttons: disabling them leaves it usable.
    menu->disableButtonsExceptFor(MainMenu::Play);
    tapOn(*menu->rateUsIcon);
    EXPECT_THAT(*offers, ElementsAre(events::offerRate));
    EXPECT_FALSE(menu->closed());
}

// The launch links the rating rule itself: a player past the tutorial with two
// collections assembled, who has not rated, finds the icon on the menu.
TEST_F(MainMenuTest, TheLaunchOffersTheRatingOnceTheTutorialAndTwoCollectionsAreDone) {
    ASSERT_TRUE(game.boot());
    PersistanceManager::instance().saveValue("tutorialComplete", 1);
    PersistanceManager::instance().saveValue("totalAssembledCollections", 1);
    Modules::resetAll();
    platform::display::reset();
    auto menu = bootToMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->rateUsIcon);  // one collection is not enough

    PersistanceManager::instance().saveValue("totalAssembledCollections", 2);
    Modules::resetAll();
    platform::display::reset();
    menu = bootToMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->rateUsIcon);
}

TEST_F(MainMenuTest, AButtonsHandlerSwappedForAWhileComesBack) {
    auto menu = bootToMenu();
    int taps = 0;
    {
        Override swap = menu->getButton(MainMenu::Play).handler.override([&] { ++taps; });
        tapOn(*menu->getButton(MainMenu::Play).group);
        EXPECT_EQ(taps, 1);
        EXPECT_FALSE(menu->closed());
    }
    tapOn(*menu->getButton(MainMenu::Play).group);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(menu->closed());
}

TEST_F(MainMenuTest, DisablingAllButOneButtonDimsTheOthers) {
    auto menu = bootToMenu();
    menu->disableButtonsExceptFor(MainMenu::Friends);
    for (int b = 1; b <= 5; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(menu->getButton(b).disabled, b != MainMenu::Friends);
        EXPECT_EQ(menu->getButton(b).group->alpha,
                  b == MainMenu::Friends ? MainMenu::kDimmedAlpha : MainMenu::kDisabledAlpha);
    }
    tapOn(*menu->getButton(MainMenu::Play).group);
    EXPECT_FALSE(menu->closed());
}

// The returning player's Play offers the login first, when the game can ask.
class ReturningPlayerTest : public MainMenuTest {
  protected:
    void links() override {
        ServiceLinks::links().alert = [this](const std::string& title, const std::string&,
                                             const std::vector<std::string>& buttons,
                                             std::function<void(int)> on) {
            asked.push_back(title);
            answer = std::move(on);
            EXPECT_THAT(buttons, ElementsAre("Yes", "No"));
        };
    }
    std::vector<std::string> asked;
    std::function<void(int)> answer;
};

TEST_F(ReturningPlayerTest, NoStartsTheGameAtOnce) {
    auto menu = bootAsReturningPlayer();
    tapOn(*menu->getButton(MainMenu::Play).group);
    EXPECT_THAT(asked, ElementsAre("Login with Facebook"));
    EXPECT_FALSE(menu->closed());
    answer(2);
    EXPECT_TRUE(menu->closed());
    game.advance(200);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
}

TEST_F(ReturningPlayerTest, YesStartsTheGameOnceTheSynchronisationSucceeded) {
    auto menu = bootAsReturningPlayer();
    std::vector<Callback> handlers;
    EventBus::addChangeListener(events::syncRequest,
                                [&](Event& e) { handlers.push_back(e.callback("handler")); });
    tapOn(*menu->getButton(MainMenu::Play).group);
    answer(1);
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_FALSE(menu->closed());  // nothing answered yet: the menu waits
    handlers.front()();
    EXPECT_TRUE(menu->closed());
    game.advance(200);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
}

// The launch links the engine's alert: the offer is drawn, takes every tap, and the
// player answers it on its buttons.
TEST_F(MainMenuTest, TheLoginOfferIsTheEnginesAlert) {
    auto menu = bootAsReturningPlayer();
    tapOn(*menu->getButton(MainMenu::Play).group);
    const auto open = platform::alert::openAlerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "Login with Facebook");
    EXPECT_THAT(open[0].buttons, ElementsAre("Yes", "No"));
    tapOn(*menu->getButton(MainMenu::Play).group);
    EXPECT_FALSE(menu->closed());
    EXPECT_TRUE(platform::alert::isOpen(open[0].id));
    const auto no = platform::alert::buttonCentre(open[0].id, 2);
    ASSERT_TRUE(no);
    game.tap(no->x, no->y);
    EXPECT_TRUE(platform::alert::openAlerts().empty());
    EXPECT_TRUE(menu->closed());
    game.advance(200);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
}

TEST_F(MainMenuTest, WithoutAnAlertTheReturningPlayerPlaysAtOnce) {
    auto menu = bootAsReturningPlayer();
    ServiceLinks::links().alert = nullptr;  // a game in which nothing linked one
    tapOn(*menu->getButton(MainMenu::Play).group);
    EXPECT_TRUE(menu->closed());
}

// Logged in: Sync and Friends are usable, and Sync asks for a synchronisation.
// Without a network the account services answer a request with the "No internet
// connection" alert, which takes every touch until the player presses OK.
void answerAlerts() {
    for (const auto& open : platform::alert::openAlerts()) platform::alert::press(open.id, 1);
}

class LoggedInTest : public MainMenuTest {
  protected:
    void links() override {
        ServiceLinks::links().loggedIn = [] { return true; };
    }
};

TEST_F(LoggedInTest, SyncAtLaunchKeepsTheMenuInTheGameClosesIt) {
    auto menu = bootAsReturningPlayer();
    EXPECT_TRUE(menu->logoutPicture->isVisible);
    std::vector<Callback> handlers;
    EventBus::addChangeListener(events::syncRequest,
                                [&](Event& e) { handlers.push_back(e.callback("handler")); });
    tapOn(*menu->getButton(MainMenu::Sync).group);
    ASSERT_EQ(handlers.size(), 1u);
    handlers.back()();
    answerAlerts();
    EXPECT_FALSE(menu->closed());
    tapOn(*menu->getButton(MainMenu::Sync).group);
    EXPECT_EQ(handlers.size(), 2u);
    answerAlerts();

    tapOn(*menu->getButton(MainMenu::Play).group);
    game.advance(200);
    EventBus::fireEvent(Event(events::mainMenu));
    auto inGame = MainMenu::instance();
    ASSERT_TRUE(inGame);
    answerAlerts();
    tapOn(*inGame->getButton(MainMenu::Sync).group);
    ASSERT_EQ(handlers.size(), 3u);
    handlers.back()();
    EXPECT_TRUE(inGame->closed());
}

TEST_F(MainMenuTest, TheLoginToggleWithoutANetworkReportsIt) {
    auto menu = bootToMenu();
    offline();
    std::vector<std::string> errorsSeen;
    EventBus::addChangeListener(events::error, [&](Event& e) { errorsSeen.push_back(e.str("errorType")); });
    auto asked = record({events::syncRequest});
    tapOn(*menu->loginPicture);
    EXPECT_THAT(errorsSeen, ElementsAre(errors::connectionError));
    EXPECT_TRUE(asked->empty());
    EXPECT_TRUE(menu->loginPicture->isVisible);
}

TEST_F(LoggedInTest, TheLogoutWithoutANetworkReportsItAndTheAfterLoginKeepsTheAvatar) {
    auto menu = bootAsReturningPlayer();
    ASSERT_TRUE(menu->logoutPicture->isVisible);
    std::vector<std::string> errorsSeen;
    EventBus::addChangeListener(events::error, [&](Event& e) { errorsSeen.push_back(e.str("errorType")); });
    tapOn(*menu->logoutPicture);
    EXPECT_THAT(errorsSeen, ElementsAre(errors::connectionError));
    EXPECT_TRUE(menu->logoutPicture->isVisible);
    answerAlerts();

    // The after-login step in the game: the menu closes, the avatar stays on the island.
    tapOn(*menu->getButton(MainMenu::Play).group);
    game.advance(200);
    EventBus::fireEvent(Event(events::mainMenu));
    auto inGame = MainMenu::instance();
    ASSERT_TRUE(controlledCharacter);
    auto island = controlledCharacter->group->parent();
    inGame->handleSync();
    EXPECT_TRUE(inGame->closed());
    EXPECT_EQ(controlledCharacter->group->parent(), island);
    EXPECT_TRUE(controlledCharacter->group->isVisible);
}

TEST_F(MainMenuTest, OptionsRowsWriteTheOptionsAndANewScreenReadsThemBack) {
    auto menu = bootToMenu();
    tapOn(*menu->getButton(MainMenu::Options).group);
    auto view = menu->options;
    ASSERT_TRUE(view);
    ASSERT_EQ(view->rows().size(), 4u);
    for (const auto& row : view->rows()) EXPECT_TRUE(row.toggle->getState()) << row.name;

    std::vector<std::string> changes;
    EventBus::addChangeListener(events::optionChanged, [&](Event& e) {
        changes.push_back(e.str("name") + "=" + (e.flag("value") ? "on" : "off"));
    });
    const auto& music = view->rows()[1];
    ASSERT_EQ(music.name, "Music");
    tapOn(*music.background);
    EXPECT_EQ(value("OPTION_Music"), 0);
    tapOn(*music.background);
    EXPECT_EQ(value("OPTION_Music"), 1);
    tapOn(*view->rows()[3].background);  // Autosync off
    EXPECT_THAT(changes, ElementsAre("Music=off", "Music=on", "Autosync=off"));

    // Back closes and removes the screen; the next one reads what was stored.
    tapOn(*view->backButton());
    EXPECT_TRUE(view->group()->removed());
    EXPECT_FALSE(menu->options);
    tapOn(*menu->getButton(MainMenu::Options).group);
    ASSERT_TRUE(menu->options);
    ASSERT_NE(menu->options, view);
    EXPECT_TRUE(menu->options->rows()[1].toggle->getState());
    EXPECT_FALSE(menu->options->rows()[3].toggle->getState());
}

}  // namespace
