// The friends cache: requests, answers, the bonus items and the swap of operations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dfrienddescriptor.h"
#include "data/dfriends.h"
#include "data/dhomeislandinfo.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"

using namespace tindora;

// Exercises the friends cache by playing the server's part: a getter that finds nothing returns
// null and fires a request event, and the test then fires the matching "retrieved" event to fill
// the cache. Friend ids may come as numbers or as text and must reach the same record either way.
// Setup logs the outgoing events in order, so a test can tell a cached read, which adds no entry,
// from one that asks again.
class FriendsTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        ChangeTracker::load();
        // Each entry is the type, a colon and the id as JSON. Text keeps its quotes and a missing
        // id reads null, so a request for "55" and one for 55 leave different entries.
        for (const char* type :
             {"friendsRequest", "friendHomeIslandRequest", "friendChoCollected", "friendsUpdate"})
            EventBus::addChangeListener(
                type, [this](Event& e) { fired.push_back(e.type + ":" + e.json("friendId").dump()); });
    }
    void answer(const Json& friends) {
        EventBus::fireEvent(Event("friendsRetrieved").set("friends", jsonField(friends)));
    }
    std::vector<std::string> fired;
};

TEST_F(FriendsTest, FriendsListIsRequestedThenCachedByIdAsText) {
    EXPECT_TRUE(Friends::getFriends().is_null());
    EXPECT_EQ(fired, (std::vector<std::string>{"friendsRequest:null"}));
    answer(
        {{{"facebookId", 1001}, {"name", "Ann"}, {"hasCho", 1}}, {{"facebookId", "1002"}, {"name", "Bo"}}});
    const Json friends = Friends::getFriends();
    ASSERT_TRUE(friends.is_object());
    EXPECT_EQ(friends["1001"]["name"], "Ann");
    EXPECT_EQ(friends["1001"]["id"], 1001);
    EXPECT_EQ(Friends::getFriendData("1002")["name"], "Bo");
    EXPECT_EQ(Friends::getFriendData(1002)["name"], "Bo");
    EXPECT_TRUE(Friends::getFriendData(7).is_null());
    // The update is still the last entry, so none of the reads above fired a second request.
    EXPECT_EQ(fired.back(), "friendsUpdate:null");
}

TEST_F(FriendsTest, BonusItems) {
    struct Case {
        Json id;
        const char* item;
    };
    // The whole-number rows agree with the remainder after dividing by 4: 12 gives 0, vegetables;
    // 13 gives 1, dynamite; 10 gives 2, wrench; 15 gives 3, meat. The row for -1 gives meat, so a
    // negative id must wrap to 3. At the size of 10153956342156791 a double holds only even
    // numbers, so going through one would lose the remainder 3.
    const Case cases[] = {{10, "wrench"},
                          {"12", "vegetables"},
                          {13, "dynamite"},
                          {"15", "meat"},
                          {"100001234567890", "wrench"},
                          // Ids past a double's precision: a number offers what its text offers.
                          {"10153956342156791", "meat"},
                          {Json(10153956342156791LL), "meat"},
                          {-1, "meat"},
                          // Not a whole number: no bonus item.
                          {"12abc", ""},
                          {"coral", ""},
                          {"", ""},
                          {Json(), ""}};
    for (const auto& c : cases) EXPECT_EQ(Friends::getBonusItemStatus(c.id).itemId, c.item) << c.id;
    for (int id = 0; id < 40; ++id) EXPECT_NE(Friends::getBonusItemFor(id), "rum");
    answer({{{"facebookId", 10}, {"hasCho", 1}}, {{"facebookId", 11}, {"hasCho", 0}}, {{"facebookId", 12}}});
    struct Ready {
        Json id;
        bool ready;
    };
    // Friend 12 came without hasCho and 99 is not in the list; both count as not ready, yet the
    // amount is 1 for them too.
    const Ready ready[] = {{"10", true}, {11, false}, {12, false}, {99, false}};
    for (const auto& r : ready) {
        const auto status = Friends::getBonusItemStatus(r.id);
        EXPECT_EQ(status.ready, r.ready) << r.id;
        EXPECT_EQ(status.amount, 1);
    }
    Friends::collectCho("10");
    EXPECT_FALSE(Friends::getBonusItemStatus(10).ready);
    // The event carries the id in the form the caller passed, here text, although the readiness
    // was read back with a number.
    EXPECT_EQ(fired.back(), "friendChoCollected:\"10\"");
}

TEST_F(FriendsTest, HomeIslandArrivesThroughTheLastPendingCallback) {
    int first = 0, second = 0;
    Json got;
    EXPECT_TRUE(HomeIslandInfo::loadFriendHomeIsland("55", [&](const Json&) { ++first; }).is_null());
    EXPECT_TRUE(
        Friends::getFriendHomeIsland(55, [&](const Json& island) { ++second, got = island; }).is_null());
    EXPECT_EQ(fired,
              (std::vector<std::string>{"friendHomeIslandRequest:\"55\"", "friendHomeIslandRequest:55"}));
    // An answer without islandState gives the default island.
    EventBus::fireEvent(Event("friendHomeIslandRetrieved").set("friendId", "55"));
    // Only one callback is kept, so the second request replaced the first, whose caller is never
    // told.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(got, HomeIslandInfo::getDefaultHomeIsland());
    const Json island = {{"terrain", {1, 1, 1, 1}}, {"objects", Json::array()}};
    // Friend 56 was not asked for, but the island is cached all the same and later read with the
    // id as text.
    EventBus::fireEvent(
        Event("friendHomeIslandRetrieved").set("friendId", 56).set("islandState", jsonField(island)));
    EXPECT_EQ(second, 1);  // the callback was cleared
    fired.clear();
    EXPECT_EQ(Friends::getFriendHomeIsland("56", nullptr), island);
    EXPECT_TRUE(fired.empty());
}

TEST_F(FriendsTest, DataWipeForgetsThePreviousAccount) {
    answer({{{"facebookId", 1}, {"hasCho", 1}}});
    EventBus::fireEvent(Event("friendHomeIslandRetrieved")
                            .set("friendId", 1)
                            .set("islandState", jsonField({{"terrain", {1}}, {"objects", Json::array()}})));
    // This leaves a third kind of state for the wipe to clear: a request still waiting, beside the
    // friends list and the cached island of friend 1.
    int calls = 0;
    Friends::getFriendHomeIsland(2, [&](const Json&) { ++calls; });
    EventBus::fireEvent(Event("dataWipe"));
    fired.clear();
    EXPECT_TRUE(Friends::getFriends().is_null());
    EXPECT_TRUE(Friends::getFriendData(1).is_null());
    EXPECT_FALSE(Friends::getBonusItemStatus(1).ready);
    EXPECT_TRUE(Friends::getFriendHomeIsland(1, nullptr).is_null());
    EventBus::fireEvent(Event("friendHomeIslandRetrieved").set("friendId", 2));
    EXPECT_EQ(calls, 0);  // the pending callback of the old account is gone
    EXPECT_EQ(fired.front(), "friendsRequest:null");
}

TEST_F(FriendsTest, ATutorialSwapsOperationsAndPutsThemBack) {
    // The replacement lasts as long as this object holds it; after reset the real operation runs,
    // finds no list and fires its one request.
    Override swap = Friends::getFriends.override([] { return Json{{"0", {{"name", "Jones"}}}}; });
    EXPECT_EQ(Friends::getFriends()["0"]["name"], "Jones");
    EXPECT_TRUE(fired.empty());
    swap.reset();
    EXPECT_TRUE(Friends::getFriends().is_null());
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(FriendsTest, PlaceholderFriendRecord) {
    const auto f = FriendDescriptor::create(7, "Jones", 120);
    // The avatar is compared with the record's own value, so this check does not pin which one was
    // given.
    EXPECT_EQ(f.makePackable(), (Json{{"id", 7},
                                      {"money", 200},
                                      {"experience", 120},
                                      {"name", "Jones"},
                                      {"avatar", f.avatar},
                                      {"clothes", {1, 2, 3}},
                                      {"availables", {1, 0}}}));
    EXPECT_EQ(f.level, 5);
    EXPECT_EQ(f.getBonusEnergy(), 10);
    auto avatar = f.getAvatar();
    EXPECT_EQ(avatar->width(), 50);
    EXPECT_EQ(avatar->fillColor.a, 70);
    // The fixture's teardown resets the modules and clocks but makes no display call, so the test
    // clears the display itself.
    platform::display::reset();
}
