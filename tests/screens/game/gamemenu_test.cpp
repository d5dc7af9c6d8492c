// The game menu, opened through "showMenu": its four buttons and the requests they fire.
#include <gmock/gmock.h>

#include "online/events.h"
#include "platform/alert.h"
#include "screens/events.h"
#include "screens/if/iffriendsmap.h"
#include "screens/igamemenu.h"
#include "support/windowedgame.h"

using namespace tindora;

namespace {

class GameMenuTest : public WindowedGameTest {
  protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        for (const char* type :
             {events::showMenu, events::loginRequest, events::syncRequest, events::mainMenu})
            subs.add(EventBus::subscribe(type, [this](Event& e) { requests.push_back(e); }));
    }
    std::shared_ptr<GameMenu> open() {
        EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::GameMenu));
        game.advance(650);
        requests.clear();
        return std::dynamic_pointer_cast<GameMenu>(WindowsCache::getCurMenu());
    }
    Subscriptions subs;
    std::vector<Event> requests;
};

TEST_F(GameMenuTest, EachButtonFiresItsRequestAndNothingElse) {
    auto menu = open();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "gamemenu.png").string()));
    EXPECT_EQ(menu->getButton(0), nullptr);
    EXPECT_EQ(menu->getButton(5), nullptr);
    // "Main menu" opens the main menu above this one: it goes last, on a menu shown again.
    struct Case {
        int index;
        const char* type;
    };
    const Case cases[] = {
        {2, events::loginRequest}, {3, events::syncRequest}, {1, events::showMenu}, {4, events::mainMenu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.index == 4) menu = open();
        ASSERT_TRUE(menu);
        requests.clear();
        ASSERT_TRUE(menu->getButton(c.index));
        // Offline, the login before says so in an alert: the player answers it first.
        for (const auto& alert : platform::alert::openAlerts()) platform::alert::press(alert.id, 1);
        tapOn(menu->getButton(c.index)->group);
        game.advance(100);
        ASSERT_FALSE(requests.empty());
        const Event& e = requests.front();
        EXPECT_EQ(e.type, c.type);
        EXPECT_FALSE(e.has("needLogin"));
        EXPECT_FALSE(e.has("handler"));
        if (c.index == 1) {
            EXPECT_EQ(e.str("menu"), ScreenClass::FriendsMap);
            game.advance(700);
            EXPECT_TRUE(std::dynamic_pointer_cast<FriendsMap>(WindowsCache::getCurMenu()));
        }
    }
}

}  // namespace
