// The windows cache driven on the virtual clock with test screens: the order of
// what happens around opening, closing and switching, the slide-in's timing and
// its end when its screen goes, kept and destroyed screens, sub-menus, mini-games
// and the roulette; with screenshots of a slide-in for people to look at.
#include <gmock/gmock.h>

#include "foundation/systemconstants.h"
#include "windowsfixture.h"

using namespace tindora;

using namespace windowstest;
using testing::ElementsAre;
namespace display = platform::display;

namespace {
class WindowsCacheTest : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        registerTestScreen(ScreenClass::InventoryView, "inventory");
        registerTestScreen(ScreenClass::LinearMapView, "map");
        registerTestScreen(ScreenClass::CollectionsView, "collections");
        registerTestScreen(ScreenClass::MatcherView, "matcher");
        registerTestScreen(ScreenClass::RouletteView, "roulette");
    }
    platform::Group* parentOf(const std::shared_ptr<TestScreen>& s) { return s->group()->parent(); }
    void shoot(const char* name) { ASSERT_TRUE(display::saveScreenshot((screenshotDir() / name).string())); }
};
}  // namespace

TEST_F(WindowsCacheTest, OpeningSlidesInRisesAtSixTenthsAndLoadsAfterTheSlide) {
    ASSERT_TRUE(WindowsCache::showInventory());
    auto inventory = current();
    ASSERT_TRUE(inventory);
    EXPECT_THAT(log, ElementsAre("pauseTapMeter", "open inventory"));
    EXPECT_TRUE(inputBlocked());
    EXPECT_EQ(parentOf(inventory), underlay.get());
    EXPECT_DOUBLE_EQ(inventory->group()->y, display::contentHeight + 10);

    game.advance(300);
    EXPECT_EQ(parentOf(inventory), underlay.get()) << "beneath the bar until 360 ms";
    shoot("window-slidein-300ms.png");
    game.advance(70);
    EXPECT_EQ(parentOf(inventory), cache->menuGroup.get());
    game.advance(200);
    EXPECT_FALSE(hiderShown());
    EXPECT_TRUE(inputBlocked());
    EXPECT_EQ(log.size(), 2u);

    game.advance(50);  // 620 ms: the slide-in is over
    EXPECT_THAT(log, ElementsAre("pauseTapMeter", "open inventory", "load inventory"));
    EXPECT_TRUE(hiderShown());
    EXPECT_FALSE(inputBlocked());
    EXPECT_DOUBLE_EQ(inventory->group()->y, 0);
    shoot("window-slidein-600ms.png");
    game.advance(500);
    EXPECT_DOUBLE_EQ(ScreenHider::hider()->alpha, 1);
    shoot("window-open.png");

    log.clear();
    inventory->window().close();
    EXPECT_THAT(log, ElementsAre("close inventory", "resumeTapMeter"));
    EXPECT_FALSE(WindowsCache::getCurMenu());
    game.advance(520);
    EXPECT_FALSE(hiderShown());
    EXPECT_FALSE(inventory->group()->isVisible) << "slid out and hidden";

    // Kept: the second request shows the same screen again.
    log.clear();
    ASSERT_TRUE(WindowsCache::showInventory());
    EXPECT_EQ(current(), inventory);
    EXPECT_EQ(built, 1);
    game.advance(650);
    EXPECT_THAT(log, ElementsAre("pauseTapMeter", "open inventory", "load inventory"));
    EXPECT_TRUE(inventory->group()->isVisible);
}

TEST_F(WindowsCacheTest, SwitchingClosesResumesThenPausesForTheNextWindow) {
    WindowsCache::showInventory();
    game.advance(1200);
    log.clear();
    WindowsCache::showMap();
    EXPECT_THAT(log, ElementsAre("close inventory", "resumeTapMeter", "pauseTapMeter", "open map"));
    game.advance(650);
    EXPECT_EQ(log.back(), "load map");
    EXPECT_TRUE(hiderShown());
    EXPECT_FALSE(inputBlocked());
}

TEST_F(WindowsCacheTest, ASlideInEndsWithTheScreenThatStartedIt) {
    // Closed during its slide-in: the blocker lets go at once, the hider stays off,
    // the screen never loads.
    WindowsCache::showInventory();
    auto inventory = current();
    game.advance(300);
    inventory->window().close();
    EXPECT_FALSE(inputBlocked());
    game.advance(1500);
    EXPECT_FALSE(hiderShown());
    EXPECT_FALSE(inputBlocked());
    EXPECT_THAT(log, ElementsAre("pauseTapMeter", "open inventory", "close inventory", "resumeTapMeter"));
    EXPECT_EQ(parentOf(inventory), underlay.get()) << "the 360 ms raise was cancelled too";

    // Replaced during its slide-in: only the next screen loads, once, after its own slide.
    log.clear();
    WindowsCache::showInventory();
    game.advance(200);
    WindowsCache::showMap();
    auto map = current();
    game.advance(500);  // the inventory's slide would have ended here
    EXPECT_EQ(std::count(log.begin(), log.end(), "load map"), 0);
    EXPECT_TRUE(inputBlocked());
    EXPECT_EQ(parentOf(map), cache->menuGroup.get());
    game.advance(150);
    EXPECT_THAT(log, ElementsAre("pauseTapMeter", "open inventory", "close inventory", "resumeTapMeter",
                                 "pauseTapMeter", "open map", "load map"));
    EXPECT_TRUE(hiderShown());
    EXPECT_FALSE(inputBlocked());
}

TEST_F(WindowsCacheTest, TheBlockerSwallowsTouchesBeneathItDuringTheSlideIn) {
    int barTouches = 0, popupTouches = 0;
    bar->addEventListener("touch", [&](platform::TouchEvent&) { return ++barTouches, true; });
    WindowsCache::showInventory();
    auto popup = display::newRect(200, 280, 60, 30, tindora::root.get());  // a pop-up put into root later
    popup->addEventListener("touch", [&](platform::TouchEvent&) { return ++popupTouches, true; });
    game.advance(100);
    tap(40, 295);
    tap(230, 295);
    EXPECT_EQ(barTouches, 0);
    EXPECT_EQ(popupTouches, 2);
}

TEST_F(WindowsCacheTest, DestroyedOnCloseByTheRequestThatBuiltIt) {
    // From the heads-up display: destroyed on close, cleaned up first.
    WindowsCache::showCollections();
    auto first = current();
    game.advance(700);
    log.clear();
    first->window().close();
    EXPECT_THAT(log, ElementsAre("close collections", "resumeTapMeter", "cleanup collections"));
    EXPECT_TRUE(first->group()->removed());

    // A toast's request builds a new one, which stays cached.
    EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::CollectionsView));
    auto second = current();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    game.advance(700);
    second->window().close();
    EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::CollectionsView));
    EXPECT_EQ(current(), second);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "cleanup collections"), 1) << "the first one's only";
}

TEST_F(WindowsCacheTest, RequestsThatShowNothing) {
    // Nothing current: closing all windows does nothing and plays nothing.
    int sounds = 0;
    EventBus::addChangeListener(events::sound, [&](Event&) { ++sounds; });
    EventBus::fireEvent(Event(events::closeAllWindows));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(sounds, 0);

    // A class whose screen cannot be built, an unknown mini-game.
    WindowsCache::registerScreen(ScreenClass::UpgradesView, [] { return nullptr; });
    EXPECT_FALSE(WindowsCache::showUpgrades());
    EventBus::fireEvent(Event(events::openMiniGame).set("name", "chess"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(inputBlocked());
    EXPECT_THAT(game.errors(), testing::HasSubstr("chess"));

    // The screen already current: the request is ignored.
    WindowsCache::showInventory();
    game.advance(700);
    log.clear();
    EXPECT_TRUE(WindowsCache::showInventory());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(current()->group()->isVisible);

    WindowsCache::showGameMenu();
    EXPECT_THAT(log, ElementsAre("mainMenu"));
}

TEST_F(WindowsCacheTest, AWindowThatCannotCloseStaysBeneathTheNextOne) {
    WindowsCache::showInventory();
    auto inventory = current();
    game.advance(700);
    inventory->frame().disableClose();
    WindowsCache::showMap();
    EXPECT_EQ(WindowsCache::getCurMenu(), cache->screens[ScreenClass::LinearMapView]);
    game.advance(700);
    EXPECT_TRUE(inventory->group()->isVisible);
    EXPECT_EQ(std::count(log.begin(), log.end(), "close inventory"), 0);

    // Replaced during its own slide-in: the end of that slide leaves the next
    // screen's slide-in alone, which still rises above the hider at its 360 ms.
    cache->screens[ScreenClass::LinearMapView]->window().close();
    game.advance(700);
    WindowsCache::showInventory();
    game.advance(400);
    WindowsCache::showMap();
    auto map = current();
    game.advance(700);
    EXPECT_EQ(parentOf(map), cache->menuGroup.get());
    EXPECT_TRUE(hiderShown());
    EXPECT_FALSE(inputBlocked());
}

TEST_F(WindowsCacheTest, SubmenusReturnToTheirParentOnce) {
    Log subLog;
    auto invitation = std::make_shared<TestScreen>("invitation", log);
    WindowsCache::showInventory();
    game.advance(700);
    // Opened twice over the kept inventory: its close handler is added once, so one
    // close pops one parent.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EventBus::fireEvent(
            Event(events::showSubmenu).setObject("submenu", std::shared_ptr<CachedWindow>(invitation)));
        EXPECT_EQ(WindowsCache::getCurMenu(), invitation);
        game.advance(700);
        log.clear();
        invitation->window().close();
        EXPECT_THAT(log, ElementsAre("close invitation", "pauseTapMeter", "open inventory"));
        EXPECT_EQ(current()->group(), cache->screens[ScreenClass::InventoryView]->group());
        game.advance(700);
    }

    // Closing all windows with a sub-menu open: the sub-menu, then its parent.
    EventBus::fireEvent(
        Event(events::showSubmenu).setObject("submenu", std::shared_ptr<CachedWindow>(invitation)));
    game.advance(700);
    log.clear();
    EventBus::fireEvent(Event(events::closeAllWindows));
    EXPECT_THAT(log, ElementsAre("close invitation", "pauseTapMeter", "open inventory", "close inventory",
                                 "resumeTapMeter"));
    EXPECT_FALSE(WindowsCache::getCurMenu());
    game.advance(1500);
    EXPECT_FALSE(hiderShown());
    EXPECT_FALSE(inputBlocked());
}

TEST_F(WindowsCacheTest, MiniGamesAndTheRoulette) {
    bool won = false;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EventBus::fireEvent(
            Event(events::openMiniGame).set("name", "matcher").set("victoryHandler", Callback([&] {
                                                                       won = true;
                                                                   })));
        auto matcher = current();
        ASSERT_TRUE(matcher);
        EXPECT_TRUE(cache->minigameActive);
        auto victory = std::get_if<Callback>(&matcher->lastArgs().get("victoryHandler"));
        ASSERT_TRUE(victory && *victory);
        (*victory)();
        game.advance(700);
        matcher->window().close();
        EXPECT_FALSE(cache->minigameActive);
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(cache->screens[ScreenClass::MatcherView]->window().addCloseHandler([](ScreenWindow&) {}), 5)
        << "after the test's own, the cache's, the slide-in's and one mini-game handler";

    // The ordered item is chosen once the roulette has slid in.
    log.clear();
    EventBus::fireEvent(Event(events::openRoulette).set("order", "dynamite"));
    game.advance(590);
    EXPECT_EQ(std::count(log.begin(), log.end(), "select dynamite"), 0);
    game.advance(30);
    EXPECT_THAT(log,
                testing::ElementsAre("pauseTapMeter", "open roulette", "load roulette", "select dynamite"));

    // Asked again while it is in front: nothing slides, the order goes to it at once.
    log.clear();
    EventBus::fireEvent(Event(events::openRoulette).set("order", "rum"));
    EXPECT_THAT(log, testing::ElementsAre("select rum"));
    EventBus::fireEvent(Event(events::openRoulette));
    game.advance(700);
    EXPECT_THAT(log, testing::ElementsAre("select rum"));
}

TEST_F(WindowsCacheTest, OnAnIPhoneTheHiderGoesAtOnce) {
    Device = "iPhone";
    WindowsCache::showInventory();
    game.advance(1200);
    current()->window().close();
    EXPECT_FALSE(hiderShown());
}
