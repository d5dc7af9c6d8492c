// The decoration store: the display order of its items and the ordering of one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dstoreinfo.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"

using namespace tindora;

namespace {
// Cost, exp and name are the same for all items, so a difference in order can come only from id,
// level or starmoney cost.
Json item(int id, int level, int star) {
    return {{"id", id}, {"level", level}, {"starmoney_cost", star}, {"cost", 10}, {"exp", 1}, {"name", "x"}};
}
std::vector<int> ids(const Json& list) {
    std::vector<int> out;
    for (const auto& i : list) out.push_back(i["id"]);
    return out;
}
}  // namespace

class StoreInfoTest : public DatabaseFixture {};

TEST_F(StoreInfoTest, SortCases) {
    struct Case {
        const char* name;
        Json items;
        std::vector<int> want;
    };
    // Level alone does not decide: a caps item of level 5 stays ahead of a starmoney item of level
    // 1. Between two items costing 5 starmoney the lower level leads, so ids 1, 2, 3 with levels
    // 3, 1, 2 end as 2, 3, 1.
    const Case cases[] = {
        {"lower level first", {item(1, 5, 0), item(2, 2, 0)}, {2, 1}},
        {"higher level than all before, equal price: last",
         {item(1, 2, 0), item(2, 3, 0), item(3, 9, 0)},
         {1, 2, 3}},
        {"equal levels keep their order", {item(1, 4, 0), item(2, 4, 0)}, {1, 2}},
        {"starmoney items stay behind cheaper ones",
         {item(1, 3, 5), item(2, 1, 0), item(3, 2, 5)},
         {2, 3, 1}},
        {"a caps item does not pass a starmoney item of lower level", {item(1, 1, 5), item(2, 0, 0)}, {2, 1}},
        {"a starmoney item does not pass caps items", {item(1, 5, 0), item(2, 1, 3)}, {1, 2}},
        {"empty", Json::array(), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(StoreInfo::sortItems(c.items)), c.want) << c.name;
}

TEST_F(StoreInfoTest, ShippedCategoriesAreSortedOnceAndOrderingNamesTheObject) {
    const Json& byCategory = StoreInfo::getObjectsByCategory();
    for (const char* key : {"tree", "plant", "decor"}) {
        // Must stop the test on a missing key, because operator[] on a const Json requires the key
        // to exist.
        ASSERT_TRUE(byCategory.contains(key)) << key;
        EXPECT_EQ(StoreInfo::getObjectsInCategory(key), byCategory[key]);
        // Sorting again must change nothing, which shows that the list is handed out already
        // sorted.
        EXPECT_EQ(StoreInfo::sortItems(byCategory[key]), byCategory[key]) << key;
    }
    // An unknown category gives an empty list, not an error.
    EXPECT_TRUE(StoreInfo::getObjectsInCategory("boats").empty());
    Json got;
    // Copies the event's fields out, so they can be checked after orderItem() returns.
    EventBus::addChangeListener("storeItemSelected", [&](Event& e) {
        got = {{"level", e.json("levelDescription")},
               {"store", e.json("storeDescription")},
               {"icon", e.str("iconLoc")}};
    });
    // The item has no slug of its own; the level description supplies it for id 310, so that id
    // must exist in the shipped data.
    const Json fern = item(310, 1, 0);
    StoreInfo::orderItem(fern);
    EXPECT_EQ(got["level"]["id"], 310);
    EXPECT_EQ(got["store"], fern);
    EXPECT_EQ(got["icon"], "zzResources/Objects/" + got["level"]["slug"].get<std::string>() + "_1.png");
    // The store's icon and the one sent with the event must be the same path.
    EXPECT_EQ(StoreInfo::getItemIcon(310), got["icon"]);
}
