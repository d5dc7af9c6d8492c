// The friends roll-out and the friends view, built directly (nothing in the game
// opens them): the handle rolls it out, the close button rolls it in, an entry
// chosen twice visits; the view shows nothing at all.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "foundation/dsubscription.h"
#include "screens/events.h"
#include "screens/if/iffriendsrollout.h"
#include "screens/if/iffriendsview.h"
#include "support/windowedgame.h"

using namespace tindora;

namespace {

// Each test starts with a rolled-in panel of two entries, 601 and 602, whose ids match the friends
// list fired in SetUp. Visit requests are collected in visited, in the order they arrive.
class FriendsRolloutTest : public WindowedGameTest {
  protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        panel = FriendsRollout::create(
            {FriendDescriptor::create("601", "Coral", 120), FriendDescriptor::create("602", "Reef", 340)});
        tindora::interface->insert(panel->group);
        panel->group->x = 130;
        // Rolled in, the group rests at y = 40 - height, so a strip of 40 units stays below y = 0:
        // a height of 300 would give -260.
        panel->close();
        // The friends the server sent, as the friends cache keeps them.
        Json friends = Json::array({{{"facebookId", "601"},
                                     {"name", "Coral"},
                                     {"gender", "female"},
                                     {"clothes", User::getSerializedClothes()}},
                                    {{"facebookId", "602"},
                                     {"name", "Reef"},
                                     {"gender", "male"},
                                     {"clothes", User::getSerializedClothes()}}});
        EventBus::fireEvent(Event(events::friendsRetrieved).set("friends", Json(friends)));
        visits = EventBus::subscribe(events::friendHomeIslandRequest, [this](Event& e) {
            visited.push_back(e.json("friendId").get<std::string>());
        });
    }
    // Unlike a plain tap, the touch may end at another point than it began. The game runs for 50
    // after the press, so the press is handled before the move and the release arrive.
    void press(double x, double y, double toX, double toY) {
        platform::input::injectMouseDown(x, y);
        game.advance(50);
        platform::input::injectMouseMove(toX, toY);
        platform::input::injectMouseUp(toX, toY);
        game.advance(50);
    }
    std::shared_ptr<FriendsRollout> panel;
    Subscription visits;
    std::vector<std::string> visited;
};

TEST_F(FriendsRolloutTest, TheHandleRollsItOutOnlyWhenTheTouchEndsOnIt) {
    EXPECT_DOUBLE_EQ(panel->group->y, 40 - panel->height);
    // The bounds are read while the panel is rolled in. They still hold for the second press
    // because the first one leaves the panel where it was.
    const auto b = panel->handle->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    press(x, y, x, y + 120);  // ends below the strip
    game.advance(1200);
    EXPECT_DOUBLE_EQ(panel->group->y, 40 - panel->height);
    // The touch may wander a little: ending 10 units to the side is still on the handle and rolls
    // the panel out.
    press(x, y, x + 10, y);
    // The checks compare exact end values, so the movement must have finished by then.
    game.advance(1200);
    EXPECT_DOUBLE_EQ(panel->group->y, -5);
    EXPECT_TRUE(panel->friendsList->group->isVisible);
    EXPECT_DOUBLE_EQ(panel->snippets[0]->group->alpha, 1);
    ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "friends-rollout.png").string()));

    tapOn(panel->closeButton);
    game.advance(900);
    EXPECT_DOUBLE_EQ(panel->group->y, 40 - panel->height);
    EXPECT_DOUBLE_EQ(panel->snippets[0]->group->alpha, 0);
}

TEST_F(FriendsRolloutTest, AnEntryChosenOnceIsSelectedAndChosenAgainVisits) {
    auto& first = *panel->snippets[0];
    auto& second = *panel->snippets[1];
    // choose() is called directly, without a touch, so the entries can be tested while the panel
    // is still rolled in.
    first.choose();
    EXPECT_EQ(first.selectHighlight->fillColor.a, 70);
    EXPECT_TRUE(visited.empty());
    second.choose();
    // Only one entry is selected at a time: choosing the second takes the first one's highlight
    // alpha from 70 back to 0.
    EXPECT_EQ(first.selectHighlight->fillColor.a, 0);
    EXPECT_EQ(second.selectHighlight->fillColor.a, 70);
    second.choose();
    game.advance(100);
    // Comparing the whole list also rules out a request for 601 and a second one for 602.
    EXPECT_EQ(visited, std::vector<std::string>{"602"}) << game.errors();
}

// The view is empty: building it puts nothing on the screen and asks for nothing.
TEST_F(FriendsRolloutTest, TheFriendsViewBuildsNothing) {
    // The counts are taken before the view is built, so whatever the game had already put on
    // screen does not matter.
    const auto rootChildren = tindora::root->numChildren();
    const auto interfaceChildren = tindora::interface->numChildren();
    heard.clear();
    auto view = FriendsView::create();
    game.advance(100);
    EXPECT_TRUE(view);
    EXPECT_EQ(tindora::root->numChildren(), rootChildren);
    EXPECT_EQ(tindora::interface->numChildren(), interfaceChildren);
    EXPECT_FALSE(WindowsCache::getCurMenu());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
