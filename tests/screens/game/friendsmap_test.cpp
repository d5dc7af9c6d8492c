// The friends map, opened as the main menu's Friends button opens it: its pages of
// friend islands and the invite island, the bonus items, and a visit on a tap.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <set>

#include "data/dfriends.h"
#include "data/dpersistancemanager.h"
#include "foundation/systemconstants.h"
#include "foundation/urandom.h"
#include "screens/events.h"
#include "screens/if/iffriendsmap.h"
#include "support/windowedgame.h"
#include "world/lgamemanager.h"

using namespace tindora;
using nlohmann::json;

namespace {

// Ids run from "501" and hasCho is i % 2, so odd friends have a bonus and even ones have none:
// friendsList(2) gives 501 with 1 and 502 with 0. The tests below rely on both.
json friendsList(int n) {
    // Starting from an explicit array makes friendsList(0) an empty list instead of a JSON null.
    json list = json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"facebookId", std::to_string(500 + i)},
                        {"name", "Friend " + std::to_string(i)},
                        {"xp", 100 * i},
                        {"hasCho", i % 2}});
    return list;
}

class FriendsMapTest : public WindowedGameTest {
  protected:
    // The list has to be fired before the menu is requested, since an open map ignores later
    // lists. The cast yields null when another menu, or none, is in front, so callers assert the
    // result before using it.
    std::shared_ptr<FriendsMap> open(int friends) {
        // The account services' answer, as the cache hears it.
        EventBus::fireEvent(Event(events::friendsRetrieved).set("friends", Json(friendsList(friends))));
        EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::FriendsMap));
        game.advance(650);
        return std::dynamic_pointer_cast<FriendsMap>(WindowsCache::getCurMenu());
    }
};

TEST_F(FriendsMapTest, EveryFriendIsOnExactlyOnePageWithAnInviteIslandOnEach) {
    // The counts lie around the four friends a page can hold: 0 and 3 give one page, 4 and 5 give
    // two, 11 gives three. Exactly 4 friends already get a second page.
    for (int n : {0, 3, 4, 5, 11}) {
        SCOPED_TRACE(n);
        Random::script({});
        json friends = friendsList(n);
        // A multiset keeps repeats, so a friend placed on two pages counts 2 below; a plain set
        // would hide it.
        std::multiset<std::string> shown;
        const int pages = FriendsMap::pageCount(n);
        EXPECT_EQ(pages, n / 4 + 1);
        for (int p = 1; p <= pages; ++p) {
            auto cluster = ClusterOfFriends::create(friends, p, n);
            EXPECT_TRUE(cluster->inviteIsland);
            EXPECT_LE(cluster->islandsByFriendId.size(), 4u);
            for (const auto& [id, island] : cluster->islandsByFriendId) shown.insert(id);
        }
        // A total of n, together with one hit for each id, leaves no room for an unknown id.
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(n));
        for (const auto& f : friends) EXPECT_EQ(shown.count(f["facebookId"].get<std::string>()), 1u);
    }
}

TEST_F(FriendsMapTest, TheFriendsButtonsMapShowsTheFriendsAndATapVisits) {
    auto map = open(5);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->clusters.size(), 2u);
    EXPECT_EQ(map->clusters[0]->islandsByFriendId.size(), 4u);
    auto island = map->clusters[0]->getIsland("501");
    ASSERT_TRUE(island);
    ASSERT_TRUE(island->cho);
    EXPECT_DOUBLE_EQ(island->cho->alpha, 1);  // 501 has its bonus ready
    EXPECT_DOUBLE_EQ(map->clusters[0]->getIsland("502")->cho->alpha, 0.4);
    ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "friendsmap.png").string()));

    // A later list leaves the map as it is; a collected bonus dims the item.
    EventBus::fireEvent(Event(events::friendsUpdate).set("friends", Json(friendsList(1))));
    // A map rebuilt for one friend would have 1 / 4 + 1 = 1 page, so two clusters show that it was
    // kept.
    EXPECT_EQ(map->clusters.size(), 2u);
    EventBus::fireEvent(Event(events::friendChoCollected).set("friendId", "501"));
    EXPECT_DOUBLE_EQ(island->cho->alpha, 0.4);

    int selected = 0;
    island->setSelectHandler([&] { ++selected; });
    tapOn(island->group);
    game.advance(100);
    EXPECT_EQ(selected, 1);
    // Clearing the handler drops the reference to the local counter, and the next tap takes the
    // island's own path.
    island->setSelectHandler(nullptr);

    // Without a network connection after the tutorial: "connectionError", and the map stays.
    PersistanceManager::instance().saveValue("tutorialComplete", 1);
    SystemConstants::networkProbeHost = "127.0.0.1";
    SystemConstants::networkProbePort = 1;
    // Earlier events are dropped so that back() below is one that followed this tap.
    heard.clear();
    tapOn(island->group);
    game.advance(100);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().str("errorType"), "connectionError");
    EXPECT_EQ(WindowsCache::getCurMenu(), map);
}

TEST_F(FriendsMapTest, TheInviteIslandAsksForTheEarnStarmoneyPopup) {
    auto map = open(0);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->clusters.size(), 1u);
    EXPECT_TRUE(map->clusters[0]->islandsByFriendId.empty());
    int asked = 0;
    auto sub = EventBus::subscribe(events::showPromoCodeWindow, [&](Event&) { ++asked; });
    tapOn(map->clusters[0]->inviteIsland->group);
    game.advance(100);
    EXPECT_EQ(asked, 1);
}

}  // namespace
