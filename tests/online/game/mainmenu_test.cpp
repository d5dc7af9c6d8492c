// The launch's main menu against the stand-in server: its Login and Sync buttons
// reach the account services, and its Friends button opens the friends map with the
// stand-in's friends.
#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/dpersistancemanager.h"
#include "foundation/global.h"
#include "online/game/onlinefixture.h"
#include "online/iresponsependingdialogue.h"
#include "online/saccountutils.h"
#include "online/sfacebookwrapper.h"
#include "platform/display.h"
#include "platform/http.h"
#include "screens/if/iffriendsmap.h"
#include "screens/immainmenu.h"
#include "toolkit/iwindowscache.h"

using namespace tindora;

namespace {

// Drives the menu through taps at the buttons' places on screen and waits by advancing the game
// until its work is done. Both tests start with logIn, which taps Login, waits for the login and
// its requests to finish and takes the message off the screen. They then tap a second button and
// check what the server, the save count or the friends map shows.
class MainMenuOnlineTest : public OnlineTest {
  protected:
    void tapButton(int index) {
        auto menu = MainMenu::launchMenu();
        ASSERT_TRUE(menu);
        const auto b = menu->getButton(index).group->contentBounds();
        game.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // The message the menu shows on top of everything goes, as after its OK.
    void closeMessage() {
        ASSERT_FALSE(tindora::root->children().empty());
        tindora::root->children().back()->removeSelf();
        game.advance(100);
    }
    void logIn() {
        tapButton(MainMenu::Login);
        ASSERT_TRUE(game.advanceUntil([&] { return FacebookWrapper::instance().loggedIn && idle(); }));
        closeMessage();  // "Login succesful!"
    }
    // Both halves count: a request may still be queued while no HTTP call is running, or be
    // running after it left the queue.
    bool idle() { return AccountUtils::instance().requests->empty() && platform::http::inFlight() == 0; }
};

TEST_F(MainMenuOnlineTest, LoginThenSyncSaveTheStateOnTheServer) {
    int refreshes = 0;
    listeners.add(EventBus::subscribe(events::update_interface, [&](Event&) { ++refreshes; }));
    logIn();
    ASSERT_TRUE(server.savedState("4242"));  // the login's own sync
    EXPECT_EQ(PersistanceManager::instance().getSaveCount(), 1);

    // Back to zero, so that refreshes from the login cannot satisfy the check below.
    refreshes = 0;
    tapButton(MainMenu::Sync);
    // idle() may still hold just after the tap, and advanceUntil would then end before the sync
    // began.
    game.advance(100);
    ASSERT_TRUE(game.advanceUntil([&] { return idle(); }));
    EXPECT_EQ(PersistanceManager::instance().getSaveCount(), 2);
    EXPECT_GE(refreshes, 1);
    // The panel counts as gone if it has no group, is hidden or hangs under no parent.
    EXPECT_FALSE(ResponsePendingDialogue::instance().group &&
                 ResponsePendingDialogue::instance().group->isVisible &&
                 ResponsePendingDialogue::instance().group->parent());
}

TEST_F(MainMenuOnlineTest, TheFriendsButtonListsTheServersFriends) {
    const Json island = HomeIslandInfo::getDefaultHomeIsland();
    server.addFriend("5151", "Coral Reef", island);
    server.addFriend("5152", "Sea Breeze", island);
    logIn();
    tapButton(MainMenu::Friends);
    // The cast gives null while another menu is in front, so the wait goes on until the map itself
    // is there with its clusters.
    ASSERT_TRUE(game.advanceUntil([&] {
        auto map = std::dynamic_pointer_cast<FriendsMap>(WindowsCache::getCurMenu());
        return map && !map->clusters.empty() && idle();
    }));
    game.advance(700);
    auto map = std::dynamic_pointer_cast<FriendsMap>(WindowsCache::getCurMenu());
    // Both friends share the single cluster.
    ASSERT_EQ(map->clusters.size(), 1u);
    EXPECT_TRUE(map->clusters[0]->getIsland("5151"));
    EXPECT_TRUE(map->clusters[0]->getIsland("5152"));
}

}  // namespace
