// The heads-up display in the running game: its modes on the islands, the home
// island and a friend's island, the tutorial mode and enableAllIcons, the island
// switch, the icon bar's requests reaching the windows cache, and the input blocker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

#include "data/dfriends.h"
#include "foundation/ufiles.h"
#include "hudfixture.h"
#include "platform/alert.h"
#include "screens/events.h"
#include "screens/iactionspanel.h"
#include "screens/idigui.h"
#include "screens/iooptionsview.h"
#include "screens/ipprofileview.h"
#include "toolkit/inewtapmeter.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"
#include "world/avatar/awearablesstate.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"

using namespace tindora;
using testing::HasSubstr;

namespace {

enum class Shown { Hidden, Active, Greyed };
enum class Panel { Explore, Home, Friend };

Shown shownOf(const HudIcon& icon) {
    if (icon.active->isVisible) return Shown::Active;
    return icon.inactive->isVisible ? Shown::Greyed : Shown::Hidden;
}

// "Home", "Explore" or "greyed" (or "none" when the state group shows no button).
std::string switchShows() {
    auto& sw = DigUI::islandSwitch();
    if (sw.inactive->isVisible) return "greyed";
    if (!sw.active->isVisible) return "hidden";
    if (sw.states[0]->isVisible) return "Home";
    if (sw.states[1]->isVisible) return "Explore";
    return "none";
}

Panel panelShown() {
    auto hud = DigUI::getInstance();
    if (hud->homeActions->group->isVisible) return Panel::Home;
    if (hud->friendHomeActions->group->isVisible) return Panel::Friend;
    return Panel::Explore;
}

void visitTheDemonstrationFriend() {
    Friends::getFriendData = [](const Json& id) {
        return idText(id) == "0"
                   ? Json{{"id", 0},         {"facebookId", 0},
                          {"name", "Jones"}, {"gender", "female"},
                          {"hasCho", 1},     {"clothes", WearablesState::create("female").serialize()}}
                   : Friends::defaultGetFriendData(id);
    };
    setHomeIsland(0);
}

class HudModesTest : public HudTest {};

TEST_F(HudModesTest, EachIslandShowsItsMode) {
    enterGame();
    struct Step {
        const char* name;
        std::function<void()> go;
        Shown store, appearance;
        Panel panel;
        const char* islandSwitch;
        Shown bar;  // icons 1 to 4 and 8
    };
    const Step steps[] = {
        // A fresh player's Play is the dig tutorial, which greys the bar on island 1.
        {"the tutorial island", [] {}, Shown::Hidden, Shown::Hidden, Panel::Explore, "greyed", Shown::Greyed},
        // The tutorial island is not remembered: there is no island to return to yet.
        // Leaving it mid-way gives the bar back.
        {"home before any visit", [] { setHomeIsland(); }, Shown::Active, Shown::Active, Panel::Home,
         "greyed", Shown::Active},
        {"an exploration island", [] { setLevel(24); }, Shown::Hidden, Shown::Hidden, Panel::Explore, "Home",
         Shown::Active},
        {"home after a visit", [] { setHomeIsland(); }, Shown::Active, Shown::Active, Panel::Home, "Explore",
         Shown::Active},
        {"a friend's home", visitTheDemonstrationFriend, Shown::Greyed, Shown::Greyed, Panel::Friend, "Home",
         Shown::Active},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.go();
        game.advance(100);
        EXPECT_EQ(shownOf(DigUI::getIcon(DigUI::DecorationStore)), s.store);
        EXPECT_EQ(shownOf(DigUI::getIcon(DigUI::Appearance)), s.appearance);
        EXPECT_EQ(panelShown(), s.panel);
        EXPECT_EQ(switchShows(), s.islandSwitch);
        for (int i : {1, 2, 3, 4, 8}) EXPECT_EQ(shownOf(DigUI::getIcon(i)), s.bar) << "icon " << i;
    }
}

TEST_F(HudModesTest, TutorialModeGreysWhatIsShownUntilAllIconsAreEnabled) {
    enterGame();
    // Away from the dig tutorial, whose end gives the bar back.
    setLevel(24);
    game.advance(100);
    DigUI::setTutorialMode();
    for (int i : {1, 2, 3, 4, 8}) EXPECT_EQ(shownOf(DigUI::getIcon(i)), Shown::Greyed) << "icon " << i;
    // Hidden on an exploration island, so they stay hidden.
    EXPECT_EQ(shownOf(DigUI::getIcon(DigUI::DecorationStore)), Shown::Hidden);
    EXPECT_EQ(switchShows(), "greyed");

    // A mode switch restores the island switch and icons 5 and 6 only.
    setLevel(24);
    setHomeIsland();
    game.advance(100);
    EXPECT_EQ(shownOf(DigUI::getIcon(DigUI::DecorationStore)), Shown::Active);
    EXPECT_EQ(switchShows(), "Explore");
    for (int i : {1, 2, 3, 4, 8}) EXPECT_EQ(shownOf(DigUI::getIcon(i)), Shown::Greyed) << "icon " << i;

    // Every icon active, even icons 5 and 6 on an exploration island.
    setLevel(24);
    game.advance(100);
    DigUI::enableAllIcons();
    for (int i : {1, 2, 3, 4, 5, 6, 8}) EXPECT_EQ(shownOf(DigUI::getIcon(i)), Shown::Active) << "icon " << i;
    EXPECT_EQ(switchShows(), "Home");
}

TEST_F(HudModesTest, TheIslandSwitchLeadsHomeAndBackAndDoesNothingGreyed) {
    enterGame();
    setHomeIsland();
    game.advance(100);
    ASSERT_EQ(switchShows(), "greyed");
    auto switches = record({events::levelAboutToChange});
    tapOn(*DigUI::islandSwitch().inactive);
    game.advance(200);
    EXPECT_TRUE(switches->empty());

    setLevel(24);
    game.advance(100);
    tapOn(*DigUI::islandSwitch().states[0]);  // "Home"
    game.advance(200);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
    tapOn(*DigUI::islandSwitch().states[1]);  // "Explore": back to island 24
    game.advance(200);
    EXPECT_EQ(curGameState, GameState::IslandExplore);
    EXPECT_EQ(level->mapIdJson(), 24);
}

// Every icon of the bar asks the windows cache; the screens come with their own
// modules, and until then the cache names the one it cannot show.
TEST_F(HudModesTest, TheBarsIconsAndTheWorldsRequestsReachTheWindowsCache) {
    enterGame();
    setHomeIsland();  // icons 5 and 6 shown
    game.advance(100);
    // The screens come with their own modules: a screen in the game slides into the
    // window layer, one not yet in it is named by the cache in one line.
    auto reached = [&](const std::string& screen, const std::function<void()>& ask) {
        SCOPED_TRACE(screen);
        game.clearOutput();
        ask();
        // A screen that needs the network says so offline (the starmoney store stays
        // shut, the friends map opens): the player answers the alert.
        const auto alerts = platform::alert::openAlerts();
        for (const auto& alert : alerts) {
            EXPECT_EQ(alert.title, "No internet connection");
            platform::alert::press(alert.id, 1);
        }
        if (!alerts.empty() && !DigUI::getCurMenu()) return;
        if (auto shown = DigUI::getCurMenu()) {
            game.advance(1200);
            EXPECT_EQ(shown->group()->parent(), DigUI::getInstance()->windowsCache->menuGroup.get());
            EventBus::fireEvent(Event(events::closeAllWindows));
            game.advance(700);
            EXPECT_FALSE(DigUI::getCurMenu());
        } else {
            EXPECT_THAT(game.errors(), HasSubstr("no screen is registered as " + screen));
        }
    };
    const std::pair<int, const char*> icons[] = {{1, "InventoryView"},   {2, "UpgradesView"},
                                                 {3, "CollectionsView"}, {4, "LinearMapView"},
                                                 {5, "StoreView"},       {6, "AvatarCustomizingView"}};
    for (const auto& [icon, screen] : icons)
        reached(screen, [&, i = icon] { tapOn(*DigUI::getIcon(i).active); });
    const std::pair<Event, const char*> requests[] = {
        {Event(events::openRoulette), "RouletteView"},
        {Event(events::openMiniGame).set("name", "matcher"), "MatcherView"},
        {Event(events::showStarmoneyStore).set("tab", "money"), "StarmoneyStoreScrollable"},
        {Event(events::showMenu).set("menu", "FriendsMap"), "FriendsMap"},
        {Event(events::helpRequested).set("id", 1), "HelpView"},
    };
    for (auto [request, screen] : requests)
        reached(screen, [request] { EventBus::fireEvent(Event(request)); });

    // The main-menu icon opens a menu over the game; its Play closes it again.
    game.advance(1000);

    tapOn(*DigUI::getIcon(DigUI::MainMenu).active);
    auto menu = MainMenu::instance();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->group->parent(), interface.get());
    game.clearOutput();
    tapOn(*menu->getButton(MainMenu::Play).group);
    game.advance(200);
    EXPECT_TRUE(menu->closed());
    EXPECT_THAT(game.outputLines(), testing::Not(testing::Contains("-- Starting game --")));
    EXPECT_EQ(curGameState, GameState::HomeIsland);
}

// A screen that is in the game slides in over the hider inside the heads-up display.
TEST_F(HudModesTest, AScreenOpensInTheHudsWindowLayerOverTheHider) {
    enterGame();
    EventBus::fireEvent(Event(events::optionsRequested));
    auto screen = DigUI::getCurMenu();
    ASSERT_TRUE(screen);
    game.advance(1200);
    auto hud = DigUI::getInstance();
    EXPECT_EQ(screen->group()->parent(), hud->windowsCache->menuGroup.get());
    EXPECT_EQ(hud->group->children().back(), hud->windowsCache->menuGroup);
    EXPECT_TRUE(ScreenHider::hider()->isVisible);
    EXPECT_EQ(ScreenHider::hider()->parent(), hud->group.get());
    auto options = std::dynamic_pointer_cast<OptionsView>(screen);
    ASSERT_TRUE(options);
    tapOn(*options->backButton());
    game.advance(700);
    EXPECT_FALSE(DigUI::getCurMenu());
    EXPECT_FALSE(ScreenHider::hider()->isVisible);
}

// The tap meter lies over the profile panel's corner: a combo stays readable, and a
// window still covers it.
TEST_F(HudModesTest, TheTapMeterLiesAboveTheProfilePanelAndBeneathTheWindows) {
    enterGame();
    auto hud = DigUI::getInstance();
    const int meter = interface->indexOf(LootObject::tapMeter().group.get());
    EXPECT_GT(meter, interface->indexOf(hud->profileView->group.get()));
    EXPECT_LT(meter, interface->indexOf(hud->group.get()));
}

TEST_F(HudModesTest, ASpinnerWaitsAtAnIcon) {
    enterGame();
    DigUI::showSpinnerAtIcon("CollectionsView");
    auto spinner = DigUI::getInstance()->spinner;
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isVisible);
    EXPECT_EQ(spinner->parent(), DigUI::getIcon(DigUI::Collections).group.get());
    DigUI::showSpinnerAtIcon(DigUI::Inventory);
    EXPECT_EQ(spinner->parent(), DigUI::getIcon(DigUI::Inventory).group.get());
    DigUI::removeSpinner();
    EXPECT_FALSE(spinner->isVisible);
}

TEST_F(HudModesTest, TheInputBlockerHoldsEveryTouchButLaterPopups) {
    enterGame();
    auto asked = record({events::showMenu, events::input});
    DigUI::disableInput();
    tapOn(*DigUI::getIcon(DigUI::Inventory).active);
    tapOn(*DigUI::getInstance()->exploreActions->icons.front());
    EXPECT_TRUE(asked->empty());
    EXPECT_THAT(game.errors(), testing::Not(HasSubstr("InventoryView")));

    // A pop-up put into `root` afterwards lies above the blocker.
    auto popup = platform::display::newRect(200, 100, 80, 60, root.get());
    int pressed = 0;
    popup->addEventListener(platform::events::touch, [&](platform::TouchEvent&) { return ++pressed, true; });
    game.tap(240, 130);
    EXPECT_GT(pressed, 0);

    DigUI::enableInput();
    tapOn(*DigUI::getInstance()->exploreActions->icons.front());
    EXPECT_FALSE(asked->empty());
}

}  // namespace
