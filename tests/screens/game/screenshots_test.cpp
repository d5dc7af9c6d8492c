// Pictures of the interface for people to look at, written to
// build/<preset>/screenshots/: the main menu, the options screen, the heads-up
// display over an exploration island, the home island and a friend's island, and
// a level-up mid-fireworks.
#include <gtest/gtest.h>

#include "data/dfriends.h"
#include "data/duser.h"
#include "data/duserinfo.h"
#include "foundation/ufiles.h"
#include "hudfixture.h"
#include "screens/events.h"
#include "screens/idigui.h"
#include "world/avatar/awearablesstate.h"
#include "world/lgamemanager.h"

using namespace tindora;

namespace {

class InterfaceScreenshots : public HudTest {};

TEST_F(InterfaceScreenshots, MainMenuAndOptions) {
    auto menu = bootToMenu();
    ASSERT_TRUE(menu);
    game.advance(500);
    screenshot("menu.png");
    tapOn(*menu->getButton(MainMenu::Options).group);
    game.advance(500);
    ASSERT_TRUE(menu->options);
    screenshot("options.png");
}

TEST_F(InterfaceScreenshots, HudOverTheIslands) {
    enterGame();
    // A player who has read the worn-tool lesson already: the display is not covered.
    PersistanceManager::instance().saveValue("toolBreakTutorialComplete", 1);
    // Two worn tools in the column at the right.
    EventBus::fireEvent(Event(events::toolStatus).set("id", "shovel").set("newStatus", "Used"));
    EventBus::fireEvent(Event(events::toolStatus).set("id", "axe").set("newStatus", "Damaged"));
    game.advance(2500);
    screenshot("hud-explore.png");

    setLevel(24);
    setHomeIsland();
    game.advance(1500);
    screenshot("hud-home.png");

    Friends::getFriendData = [](const Json& id) {
        return idText(id) == "0"
                   ? Json{{"id", 0},         {"facebookId", 0},
                          {"name", "Jones"}, {"gender", "female"},
                          {"hasCho", 1},     {"clothes", WearablesState::create("female").serialize()}}
                   : Friends::defaultGetFriendData(id);
    };
    setHomeIsland(0);
    game.advance(1500);
    screenshot("hud-friend.png");
}

TEST_F(InterfaceScreenshots, LevelUpMidFireworks) {
    enterGame();
    game.advance(1000);
    const auto [from, to] = UserInfo::getLevelUpXpRequirements(User::getLevel());
    const long long span = to - from - User::getCurLevelExperience();
    User::addXp(span);
    EventBus::fireEvent(Event(events::experienceUpdate).set("amount", span));
    game.advance(1750);  // the second burst spreads, the third rocket rises
    screenshot("levelup.png");
}

}  // namespace
