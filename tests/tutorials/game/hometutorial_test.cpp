// The home-island tutorial played from the launch menu's Play, past the dig
// tutorial, by taps on what the arrow shows: the merchant's gamble, the friends map
// from the main menu, Jones's island and his bonus, home by the island switch, the
// world map and away. A restart in each step begins that step again; every swapped
// operation is the game's own again at the end.
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/dcollectionsinfo.h"
#include "data/dequipmentinfo.h"
#include "data/dfriends.h"
#include "data/duser.h"
#include "data/events.h"
#include "digarrowfixture.h"
#include "foundation/tconstants.h"
#include "foundation/ufiles.h"
#include "minigames/roulette/imrouletteview.h"
#include "platform/analytics.h"
#include "popups/imessagecloud.h"
#include "popups/ipcollectionassembled.h"
#include "screens/idigui.h"
#include "screens/if/iffriendsmap.h"
#include "screens/worldmap/iisland.h"
#include "screens/worldmap/ilinearmapview.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwpopupwindow.h"
#include "tutorials/events.h"
#include "tutorials/thomeislandtutorial.h"
#include "tutorials/ttutoriallevel.h"
#include "world/aactor.h"
#include "world/avatar/awearablesstate.h"
#include "world/lgamemanager.h"
#include "world/ocustomsceneobjects.h"
#include "world/ofriendhomeisland.h"
#include "world/oisometriclevel.h"
#include "world/oitemproductioninfo.h"
#include "world/onewlootgenerator.h"
#include "world/osceneobject.h"

namespace tindora {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

using Step = HomeIslandTutorial::Step;

// The whole road of a new player (at the end) follows the dig tutorial's arrow first.
class HomeTutorialTest : public DigArrowTest {
  protected:
    static std::shared_ptr<HomeIslandTutorial> tutorial() { return HomeIslandTutorial::current(); }
    // The step running now: the one stored as last started.
    static int step() { return tutorial() ? tutorial()->curHint() - 1 : 0; }

    // A documents folder in which the dig tutorial is done and its collection traded.
    void enterPastTheDigTutorial(long long caps = 1000) {
        auto menu = bootToMenu();
        ASSERT_TRUE(menu);
        pastTheDigTutorial(caps);
        pressPlay();
    }
    static void pastTheDigTutorial(long long caps) {
        auto& db = PersistanceManager::instance();
        db.saveValue("digTutorialComplete", true);
        db.saveValue("totalAssembledCollections", 1);
        User::addMoney(caps - User::getMoney());
    }
    void pressPlay() {
        auto menu = launchMenu();
        ASSERT_TRUE(menu);
        hearErrors();
        tapOn(*menu->getButton(MainMenu::Play).group);
        game.advance(300);
    }
    // A restart of the game from what it stored, through the launch menu's Play.
    void restart() {
        ASSERT_TRUE(game.restart());
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = 9;
        game.advance(100);
        entered_.clear();
        enteredListener_ = EventBus::subscribe(events::homeIslandEntered, [this](Event& e) {
            entered_.push_back(e.has("userId") ? idText(e.json("userId")) : "own");
        });
        pressPlay();
    }
    void hearErrors() {
        errors_.clear();
        errorListener_ =
            EventBus::subscribe(events::error, [this](Event& e) { errors_.push_back(e.str("errorType")); });
    }

    // Moves the scene so that the object stands in the middle of the screen.
    void panTo(const platform::DisplayObject& object) {
        const auto b = object.contentBounds();
        scene->x += platform::display::contentWidth / 2 - (b.xMin + b.xMax) / 2;
        scene->y += platform::display::contentHeight / 2 - (b.yMin + b.yMax) / 2;
    }
    static std::shared_ptr<SceneObject> merchant() {
        return std::dynamic_pointer_cast<SceneObject>(CustomSceneObjects::getCustomObject("merchant"));
    }
    static std::shared_ptr<RouletteView> roulette() {
        auto cache = WindowsCache::instance();
        if (!cache) return nullptr;
        auto it = cache->screens.find(ScreenClass::RouletteView);
        return it == cache->screens.end() ? nullptr : std::dynamic_pointer_cast<RouletteView>(it->second);
    }
    static std::shared_ptr<FriendsMap> friendsMap() {
        auto cache = WindowsCache::instance();
        auto it = cache ? cache->screens.find(ScreenClass::FriendsMap) : decltype(cache->screens.end()){};
        return cache && it != cache->screens.end() ? std::dynamic_pointer_cast<FriendsMap>(it->second)
                                                   : nullptr;
    }
    // The arrow is shown and lies over (or inside) the object.
    static bool arrowIn(const platform::DisplayObject& object) {
        auto t = tutorial();
        if (!t || !t->hintPointer() || !t->hintPointer()->isVisible) return false;
        for (auto* p = t->hintPointer()->parent(); p; p = p->parent())
            if (p == &object) return true;
        return false;
    }

    // Step 1, as the player plays it: the merchant, dynamite, the gamble, the prize
    // and the close icon.
    void tapTheMerchant() {
        auto m = merchant();
        ASSERT_TRUE(m && m->group);
        panTo(*m->group);
        const auto at = m->group->localToContent(0, -10);
        game.tap(at.x, at.y);
        game.advance(700);
    }
    void selectAndGamble() {
        auto view = roulette();
        ASSERT_TRUE(view);
        tapOn(*view->orderButtonsById.at("dynamite").group);
        game.advance(600);
        tapOn(*view->rouletteArea->gambleButton);
    }
    void playTheMerchant() {
        tapTheMerchant();
        selectAndGamble();
        game.advance(9000);
        tapOn(*roulette()->frame().closeIcon);
        game.advance(1000);  // the window slides up, the screen hider fades out
    }
    // Step 2: the menu icon, Friends, Jones's island.
    void openTheMainMenu() {
        tapOn(*DigUI::getIcon(DigUI::MainMenu).active);
        game.advance(100);
    }
    void tapFriends() {
        auto menu = MainMenu::instance();
        ASSERT_TRUE(menu);
        tapOn(*menu->getButton(MainMenu::Friends).group);
        game.advance(800);
    }
    void tapJonesIsland() {
        auto map = friendsMap();
        ASSERT_TRUE(map && map->getJohnsIsland());
        tapOn(*map->getJohnsIsland()->group);
        game.advance(800);
    }
    void playTheFriendsStep() {
        openTheMainMenu();
        tapFriends();
        tapJonesIsland();
    }
    // Step 3: the bonus cloud over Jones.
    static std::shared_ptr<ItemProductionInfo> jonesCloud() {
        if (!curHomeIslandInfo || !curHomeIslandInfo->friendAvatar) return nullptr;
        return curHomeIslandInfo->friendAvatar->bonusInfo;
    }
    void takeTheBonus() {
        auto cloud = jonesCloud();
        ASSERT_TRUE(cloud);
        const auto b = cloud->background->contentBounds();
        if (b.xMin < 0 || b.yMin < 0 || b.xMax > platform::display::contentWidth || b.yMax > 260)
            panTo(*cloud->group);
        tapOn(*cloud->background);
        game.advance(700);
    }
    // Step 4: the island switch's Home.
    void tapHome() {
        tapOn(*DigUI::islandSwitch().states[0]);
        game.advance(500);
    }
    // Step 5: the Map icon, and island 11.
    std::shared_ptr<LinearMapView> openTheWorldMap() {
        tapOn(*DigUI::getIcon(DigUI::Map).active);
        game.advance(2000);
        auto cache = WindowsCache::instance();
        auto it = cache->screens.find(ScreenClass::LinearMapView);
        return it == cache->screens.end() ? nullptr : std::dynamic_pointer_cast<LinearMapView>(it->second);
    }
    void travelToIsland11() {
        auto map = openTheWorldMap();
        ASSERT_TRUE(map);
        ASSERT_TRUE(map->islandsById.count(11));
        tapOn(*map->islandsById.at(11)->picture);
        game.advance(800);
    }
    // Plays the steps before `until` from wherever the tutorial stands.
    void playUpTo(int until) {
        while (tutorial() && step() < until) {
            const int before = step();
            switch (before) {
                case Step::Merchant:
                    playTheMerchant();
                    break;
                case Step::Friends:
                    playTheFriendsStep();
                    break;
                case Step::FriendBonus:
                    takeTheBonus();
                    break;
                case Step::HomeButton:
                    tapHome();
                    break;
                case Step::Map:
                    travelToIsland11();
                    break;
                default:
                    return;
            }
            ASSERT_NE(step(), before) << "step " << before << " did not end";
        }
    }

    // Every operation the tutorial swaps, as the game has it now.
    void expectTheGamesOwnOperations() {
        EXPECT_FALSE(Friends::getFriends.isSwapped());
        EXPECT_FALSE(Friends::getBonusItemStatus.isSwapped());
        EXPECT_FALSE(Friends::getFriendData.isSwapped());
        EXPECT_FALSE(Friends::collectCho.isSwapped());
        EXPECT_FALSE(WindowsCache::showGameMenu.isSwapped());
        EXPECT_FALSE(LootGenerator::createLoot().isSwapped());
        if (auto view = roulette()) {
            EXPECT_FALSE(view->selectItem.isSwapped());
            EXPECT_FALSE(view->order.isSwapped());
            EXPECT_FALSE(view->buyInstantly.isSwapped());
            EXPECT_FALSE(view->chooseItem.isSwapped());
            EXPECT_FALSE(view->award.isSwapped());
            EXPECT_FALSE(view->frame().closeHandler.isSwapped());
        }
        if (auto map = friendsMap()) {
            if (auto island = map->getJohnsIsland()) {
                EXPECT_FALSE(island->selectHandler.isSwapped());
            }
            EXPECT_TRUE(map->contents->window->closeable);
        }
        if (auto m = merchant()) {
            EXPECT_FALSE(m->customBehaviourFunction.isSwapped());
        }
        if (auto cloud = jonesCloud()) {
            EXPECT_FALSE(cloud->acquireItem.isSwapped());
        }
        if (auto t = tutorial()) {
            EXPECT_FALSE(t->holdsSwaps());
        }
    }

    std::vector<std::string> errors_;
    Subscription errorListener_;
    std::vector<std::string> entered_;  // the home islands entered since the restart
    Subscription enteredListener_;
};

TEST_F(HomeTutorialTest, FiveStepsFromTheMerchantToIsland11) {
    enterPastTheDigTutorial();
    ASSERT_TRUE(tutorial());
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->ownerId.is_null()) << "the player's own home island";
    EXPECT_EQ(step(), Step::Merchant);
    EXPECT_EQ(value("homeTutorialStatus"), 1);
    EXPECT_EQ(tutorial()->message(), Constants::Tutorial::Merchant);
    EXPECT_TRUE(DigUI::getIcon(DigUI::Inventory).inactive->isVisible) << "the bar is greyed";

    // 1. The merchant: only dynamite, no closing before the prize, entry 1 paid.
    auto m = merchant();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->customBehaviourFunction.isSwapped());
    EXPECT_TRUE(arrowIn(*scene));
    tapTheMerchant();
    auto view = roulette();
    ASSERT_TRUE(view);
    ASSERT_EQ(WindowsCache::getCurMenu(), view);
    EXPECT_FALSE(m->customBehaviourFunction.isSwapped());
    EXPECT_TRUE(arrowIn(*view->group()));
    tapOn(*view->frame().closeIcon);
    game.advance(600);
    EXPECT_EQ(WindowsCache::getCurMenu(), view) << "the roulette cannot be closed yet";
    tapOn(*view->orderButtonsById.at("vegetables").group);
    game.advance(600);
    EXPECT_FALSE(view->selectedItem) << "only dynamite can be chosen";
    // Dynamite, once chosen, stays chosen.
    tapOn(*view->orderButtonsById.at("dynamite").group);
    game.advance(600);
    tapOn(*view->orderButtonsById.at("dynamite").group);
    game.advance(600);
    ASSERT_TRUE(view->selectedItem);
    EXPECT_EQ(view->selectedItem->id, "dynamite");
    const int dynamite = EquipmentInfo::getEquipmentCount("dynamite");
    const long long caps = User::getMoney();
    tapOn(*view->rouletteArea->buyButtons.front());
    game.advance(600);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite) << "no instant purchase";
    EXPECT_EQ(User::getMoney(), caps);
    selectAndGamble();
    ASSERT_TRUE(view->orderPlaced);
    EXPECT_FALSE(tutorial()->hintPointer()->isVisible);
    EXPECT_EQ(User::getMoney(), caps - 200);
    game.advance(9000);
    EXPECT_FALSE(view->orderPlaced);
    EXPECT_EQ(view->awardedItemNumber, 1);
    const double qty = view->RouletteData->entries.front().qty;
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite + static_cast<int>(qty));
    EXPECT_TRUE(arrowIn(*view->group()));
    EXPECT_EQ(tutorial()->hintPointer()->yScale, -1) << "upside down, at the close icon";
    game.advance(1000);
    screenshot("tutorial-merchant.png");
    tapOn(*view->frame().closeIcon);
    game.advance(500);
    EXPECT_FALSE(WindowsCache::getCurMenu());
    EXPECT_FALSE(view->order.isSwapped());
    EXPECT_FALSE(view->frame().closeHandler.isSwapped());

    // 2. The main menu with only Friends, the friends map with Jones alone.
    EXPECT_EQ(step(), Step::Friends);
    EXPECT_EQ(tutorial()->message(), Constants::Tutorial::Friends);
    EXPECT_TRUE(DigUI::getIcon(DigUI::MainMenu).active->isVisible);
    EXPECT_TRUE(arrowIn(*DigUI::getIconGroup()));
    EXPECT_TRUE(Friends::getFriends.isSwapped());
    openTheMainMenu();
    auto menu = MainMenu::instance();
    ASSERT_TRUE(menu && !menu->closed());
    EXPECT_FALSE(WindowsCache::showGameMenu.isSwapped());
    for (int b : {MainMenu::Play, MainMenu::Options, MainMenu::Sync, MainMenu::Login}) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(menu->getButton(b).disabled);
    }
    EXPECT_DOUBLE_EQ(menu->getButton(MainMenu::Friends).group->alpha, 1);
    EXPECT_TRUE(arrowIn(*menu->group));
    tapOn(*menu->getButton(MainMenu::Play).group);
    game.advance(100);
    EXPECT_FALSE(menu->closed()) << "Play does nothing";
    tapFriends();
    EXPECT_TRUE(menu->closed());
    auto map = friendsMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(WindowsCache::getCurMenu(), map);
    ASSERT_EQ(map->friends.get().size(), 1u);
    EXPECT_EQ(map->friends.get()[0]["name"], "Jones");
    auto jones = map->getJohnsIsland();
    ASSERT_TRUE(jones);
    EXPECT_TRUE(arrowIn(*jones->group));
    tapOn(*map->contents->window->closeIcon);
    game.advance(600);
    EXPECT_EQ(WindowsCache::getCurMenu(), map) << "the map cannot be closed yet";
    screenshot("tutorial-friends.png");
    const int vegetables = EquipmentInfo::getEquipmentCount("vegetables");
    tapJonesIsland();

    // 3. Jones's island and his vegetables.
    EXPECT_EQ(step(), Step::FriendBonus);
    EXPECT_EQ(tutorial()->message(), Constants::Tutorial::FriendBonus);
    EXPECT_FALSE(WindowsCache::getCurMenu());
    EXPECT_FALSE(jones->selectHandler.isSwapped());
    EXPECT_EQ(level->ownerId, 0);
    auto cloud = jonesCloud();
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(arrowIn(*cloud->group));
    EXPECT_TRUE(cloud->curProducedItem) << "one piece of vegetables, ready";
    game.advance(100);
    screenshot("tutorial-jones.png");
    takeTheBonus();
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("vegetables"), vegetables + 1);
    EXPECT_FALSE(Friends::getFriendData.isSwapped());
    EXPECT_FALSE(Friends::collectCho.isSwapped());

    // 4. Home by the island switch.
    EXPECT_EQ(step(), Step::HomeButton);
    EXPECT_EQ(tutorial()->message(), Constants::Tutorial::GoBackHome);
    EXPECT_TRUE(DigUI::islandSwitch().states[0]->isVisible);
    tapHome();
    EXPECT_TRUE(level->ownerId.is_null());

    // 5. The world map, and away to island 11.
    EXPECT_EQ(step(), Step::Map);
    EXPECT_EQ(tutorial()->message(), Constants::Tutorial::WorldMap);
    EXPECT_TRUE(DigUI::getIcon(DigUI::Map).active->isVisible);
    EXPECT_TRUE(arrowIn(*DigUI::getIcon(DigUI::Map).group));
    game.advance(100);
    screenshot("tutorial-map.png");
    auto bubble = tutorial()->messageBox();
    travelToIsland11();
    EXPECT_EQ(level->mapId, "11");
    EXPECT_FALSE(tutorial());
    EXPECT_EQ(value("tutorialComplete"), 1);
    EXPECT_EQ(value("homeTutorialStatus"), 6);
    EXPECT_THAT(platform::analytics::loggedEvents(), Contains("Tutorial Complete"));
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->group->parent()) << "the bubble is gone";
    EXPECT_THAT(errors_, IsEmpty());
    expectTheGamesOwnOperations();

    // The next time, the friends map asks for the real list.
    EXPECT_TRUE(Friends::defaultGetFriends().is_null());
}

// A restart in each step begins that step again: during the visit the player is
// taken home first, then to Jones. The tutorial then goes on to its end.
class HomeTutorialRestart : public HomeTutorialTest, public testing::WithParamInterface<int> {};

TEST_P(HomeTutorialRestart, BeginsTheStepAgain) {
    const int at = GetParam();
    enterPastTheDigTutorial();
    playUpTo(at);
    ASSERT_EQ(step(), at);
    // Half-way through the step.
    switch (at) {
        case Step::Merchant:
            tapTheMerchant();
            break;
        case Step::Friends:
            openTheMainMenu();
            break;
        default:
            break;
    }
    restart();
    ASSERT_TRUE(tutorial());
    EXPECT_EQ(step(), at);
    EXPECT_EQ(tutorial()->message(), HomeIslandTutorial::stepText(at));
    EXPECT_FALSE(WindowsCache::getCurMenu());
    if (at == Step::FriendBonus) {
        EXPECT_EQ(level->ownerId, 0);
        EXPECT_EQ(entered_, (std::vector<std::string>{"own", "0"})) << "home first, then Jones";
        EXPECT_TRUE(Friends::getFriendData.isSwapped());
    } else {
        EXPECT_TRUE(level->ownerId.is_null());
    }
    if (at == Step::Merchant) {
        EXPECT_TRUE(merchant()->customBehaviourFunction.isSwapped());
    }
    if (at == Step::Friends) {
        EXPECT_TRUE(WindowsCache::showGameMenu.isSwapped());
    }
    playUpTo(Step::Done);
    EXPECT_FALSE(tutorial());
    EXPECT_EQ(value("tutorialComplete"), 1);
    EXPECT_THAT(errors_, IsEmpty());
    expectTheGamesOwnOperations();
}

INSTANTIATE_TEST_SUITE_P(InEachStep, HomeTutorialRestart,
                         testing::Values(Step::Merchant, Step::Friends, Step::FriendBonus, Step::HomeButton,
                                         Step::Map));

// With fewer than 200 caps the gamble is refused: the arrow stays, the roulette can
// be closed, and the step begins again at the merchant.
TEST_F(HomeTutorialTest, TooFewCapsDoNotLockTheRoulette) {
    enterPastTheDigTutorial(150);
    tapTheMerchant();
    auto view = roulette();
    ASSERT_TRUE(view);
    selectAndGamble();
    game.advance(100);
    EXPECT_FALSE(view->orderPlaced);
    EXPECT_EQ(User::getMoney(), 150);
    EXPECT_THAT(errors_, Contains("notEnoughMoney"));
    EXPECT_TRUE(tutorial()->hintPointer()->isVisible);
    EXPECT_FALSE(view->frame().closeHandler.isSwapped());
    // The need-caps pop-up over it is tapped away by its dim area; then the close icon.
    game.advance(400);
    game.tap(6, 6);
    game.advance(600);
    tapOn(*view->frame().closeIcon);
    game.advance(1000);
    EXPECT_NE(WindowsCache::getCurMenu(), view) << "the roulette closes";
    EXPECT_FALSE(view->order.isSwapped());
    EXPECT_EQ(step(), Step::Merchant);
    EXPECT_TRUE(merchant()->customBehaviourFunction.isSwapped()) << "back at the merchant";
    EXPECT_TRUE(arrowIn(*scene));

    // With the caps, the same gamble goes through.
    User::addMoney(1000);
    playTheMerchant();
    EXPECT_EQ(step(), Step::Friends);
}

// The tutorial's prize is entry 1's quantity of dynamite, whatever the entry holds;
// less than one piece adds nothing, and no caps are paid.
TEST_F(HomeTutorialTest, TheGamblePaysEntry1sQuantityOfDynamite) {
    struct Case {
        const char* item;
        double qty;
        int dynamite;
    };
    const Case kCases[] = {
        {"Consumable", 2, 2}, {"Coins", 3, 3}, {"Empty", 4, 4}, {"Consumable", 0.5, 0}, {"Coins", 0, 0},
    };
    enterPastTheDigTutorial();
    bool first = true;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.qty);
        if (!first) {
            // The merchant's step again, after a restart.
            PersistanceManager::instance().saveValue("homeTutorialStatus", 1);
            restart();
        }
        first = false;
        ASSERT_EQ(step(), Step::Merchant);
        tapTheMerchant();
        auto view = roulette();
        ASSERT_TRUE(view);
        Json list = Json::array({{{"item", c.item}, {"qty", c.qty}, {"freq", 1}}});
        for (int i = 2; i <= Roulette::kPlaces; ++i)
            list.push_back({{"item", "Empty"}, {"qty", 0}, {"freq", 1}});
        std::string why;
        view->RouletteData = Roulette::readTable(list, why);
        ASSERT_TRUE(view->RouletteData) << why;
        const int dynamite = EquipmentInfo::getEquipmentCount("dynamite");
        const long long caps = User::getMoney();
        selectAndGamble();
        game.advance(9000);
        EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite + c.dynamite);
        EXPECT_EQ(User::getMoney(), caps - 200);
        EXPECT_TRUE(tutorial()->hintPointer()->isVisible) << "at the close icon";
    }
}

// Entering a friend's island during step 4 does not end it; the player's own does.
TEST_F(HomeTutorialTest, AnotherFriendsIslandDoesNotEndTheWayHome) {
    enterPastTheDigTutorial();
    playUpTo(Step::HomeButton);
    ASSERT_EQ(step(), Step::HomeButton);
    const Json clothes = {{"male", WearablesState::create("male").serialize()["male"]}};
    const Json coral = {{"facebookId", 7},  {"id", 7},     {"name", "Coral Reef"},
                        {"gender", "male"}, {"hasCho", 0}, {"clothes", clothes}};
    EventBus::fireEvent(Event(events::friendsRetrieved).set("friends", Json(Json::array({coral}))));
    EventBus::fireEvent(
        Event(events::friendHomeIslandRetrieved).set("friendId", 7).set("islandState", Json(Json())));
    setHomeIsland(7);
    game.advance(500);
    ASSERT_EQ(level->ownerId, 7);
    EXPECT_EQ(step(), Step::HomeButton);
    EXPECT_TRUE(tutorial()->holdsSwaps());
    tapHome();
    EXPECT_EQ(step(), Step::Map);
}

// The entering with a collection never assembled (the dig tutorial skipped): the
// missing treasures of collection 30 are given, each told, and the collection is whole.
TEST_F(HomeTutorialTest, TheTutorialCollectionIsMadeWholeWhenNoneWasAssembled) {
    ASSERT_TRUE(bootToMenu());
    pastTheDigTutorial(1000);
    PersistanceManager::instance().saveValue("totalAssembledCollections", 0);
    CollectionsInfo::addTreasure(30, 2, 0, 1);
    auto told = record({events::treasureAddUpdate});
    pressPlay();
    EXPECT_EQ(told->size(), 4u);
    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(30),
              (CollectionsInfo::Counts{1, 1, 1, 1, 1}));
    EXPECT_EQ(step(), Step::Merchant);
}

// A state from the server enters the game again: the tutorial running ends with
// everything put back, and the entering begins the stored step again.
TEST_F(HomeTutorialTest, ARestartOfTheGameFromTheServerBeginsTheStepAgain) {
    enterPastTheDigTutorial();
    playUpTo(Step::Friends);
    auto before = tutorial();
    ASSERT_TRUE(before && WindowsCache::showGameMenu.isSwapped());
    EventBus::fireEvent(Event(events::restartGame));
    EXPECT_FALSE(before->holdsSwaps());
    EXPECT_FALSE(WindowsCache::showGameMenu.isSwapped());
    game.advance(300);
    ASSERT_TRUE(tutorial());
    EXPECT_NE(tutorial(), before);
    EXPECT_EQ(step(), Step::Friends);
    EXPECT_TRUE(WindowsCache::showGameMenu.isSwapped());
}

// Leaving the island mid-step (here a request from elsewhere during the merchant
// step) puts back everything the step swapped; the next entering begins it again.
TEST_F(HomeTutorialTest, LeavingTheIslandMidStepPutsTheSwapsBack) {
    enterPastTheDigTutorial();
    auto m = merchant();
    ASSERT_TRUE(m);
    tapTheMerchant();
    auto view = roulette();
    ASSERT_TRUE(view && view->order.isSwapped());
    EventBus::fireEvent(Event(events::closeAllWindows));
    setLevel(11);
    game.advance(500);
    EXPECT_FALSE(tutorial());
    EXPECT_FALSE(view->order.isSwapped());
    EXPECT_FALSE(view->frame().closeHandler.isSwapped());
    EXPECT_EQ(value("homeTutorialStatus"), 1);
    EXPECT_TRUE(value("tutorialComplete").is_null());
    EXPECT_TRUE(DigUI::getIcon(DigUI::Inventory).active->isVisible);
}

}  // namespace
}  // namespace tindora

namespace tindora {
namespace {

// The whole road of a new player, from a fresh documents folder: the launch menu,
// Play, island 1 dug along the arrow with every pickup tapped, the collection
// traded, the wood and the boat; then the home-island tutorial to island 11.
class WholeTutorialTest : public HomeTutorialTest {
  protected:
    static std::shared_ptr<TutorialLevel> dig() { return TutorialLevel::current(); }

    void playTheDigTutorial() {
        for (int i = 0; i < 90 && dig() && dig()->message() != Constants::Tutorial::WaitingForWoodHint; ++i) {
            followArrow();
            finishMatcher();
        }
        auto t = dig();
        ASSERT_TRUE(t);
        // The shovel's first damage is told in a pop-up: the player closes it by its X.
        game.tap(411, 62);
        ASSERT_TRUE(game.advanceUntil([&] { return t->completePopup() != nullptr; }, 30000));
        game.advance(500);
        tapOn(*t->completePopup()->window->okButton);
        game.advance(200);
        ASSERT_TRUE(level && level->boat && t->tilePointer()->parent() == level->boat->group.get());
        panTo(*level->boat->group);
        tapOn(*level->boat->group);
        game.advance(500);
    }
};

TEST_F(WholeTutorialTest, FromTheLaunchMenuThroughBothTutorialsToIsland11) {
    ASSERT_TRUE(bootToMenu());
    const long long caps = User::getMoney(), experience = User::getExperience();
    const int dynamite = EquipmentInfo::getEquipmentCount("dynamite");
    const int vegetables = EquipmentInfo::getEquipmentCount("vegetables");
    auto games = record({events::openMiniGame});
    pressPlay();
    ASSERT_TRUE(dig());
    EXPECT_EQ(level->mapId, "1");
    playTheDigTutorial();
    EXPECT_FALSE(dig());
    EXPECT_FALSE(value("digTutorialComplete").is_null());
    const Json collection = CollectionsInfo::getCollectionById(30);
    EXPECT_EQ(User::getMoney() - caps, 80 + collection.value("coins", 0));
    EXPECT_EQ(User::getExperience() - experience, 20 + collection.value("experience", 0));
    EXPECT_EQ(*games, std::vector<std::string>{"openMiniGame"}) << "one energy game";
    EXPECT_FALSE(value("totalAssembledCollections").is_null()) << "the five treasures made the collection";

    // The boat took the player home, where the bubble and the arrow go on.
    ASSERT_TRUE(tutorial());
    EXPECT_TRUE(level->ownerId.is_null());
    EXPECT_EQ(step(), Step::Merchant);
    EXPECT_EQ(tutorial()->messageBox()->group->parent(), controlledCharacter->group.get());
    const long long home = User::getMoney();
    playUpTo(Step::Done);
    EXPECT_FALSE(tutorial());
    EXPECT_EQ(level->mapId, "11");
    EXPECT_EQ(value("tutorialComplete"), 1);
    EXPECT_EQ(User::getMoney(), home - 200) << "one gamble";
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite + 2);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("vegetables"), vegetables + 1);
    EXPECT_THAT(platform::analytics::loggedEvents(), Contains("Tutorial Complete"));
    EXPECT_THAT(errors_, IsEmpty());
    EXPECT_FALSE(CollectionAssembled::creation().isSwapped());
    expectTheGamesOwnOperations();
}

}  // namespace
}  // namespace tindora
