// The home-island file: created from the default, changed by the object events,
// rewritten whole and safely, never lost to a bad file.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/dhomeislandproductioninfo.h"
#include "data/dpersistancemanager.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"
#include "foundation/ufiles.h"

using namespace tindora;

class HomeIslandTest : public DatabaseFixture {
  protected:
    // Loading the tracker comes after the database is ready. By the time a test body runs, the
    // default island is already on disk: FirstStartWritesTheDefaultIsland reads it without any
    // further call.
    void SetUp() override {
        DatabaseFixture::SetUp();
        ChangeTracker::load();
    }
    std::string file() const { return documents_ + "/homeIsland.pms"; }
    // Reads the file afresh on each call, so the tests compare what was really saved. The state in
    // memory is asked separately through getHomeIslandState, and the two can differ after a failed
    // write.
    Json stored() const { return Json::parse(*platform::readFile(file())); }
    Json storedObjects() const { return stored()["objects"]; }
};

TEST_F(HomeIslandTest, FirstStartWritesTheDefaultIsland) {
    const Json def = *loadInfo("MhomeIsland.pms");
    EXPECT_EQ(stored(), def);
    EXPECT_EQ(HomeIslandInfo::getHomeIslandSize(), 12);
    // The terrain is a flat square, 12 x 12 = 144 cells, and the island's size is the root of that
    // count.
    EXPECT_EQ(def["terrain"].size(), 144u);
    // The default island holds the boat, the bay, the supplies and the merchant.
    std::set<int> ids;
    // A stored object is an array of cell, id, quadrant and flip, so the id is entry 1.
    for (const auto& o : def["objects"]) ids.insert(o[1].get<int>());
    for (int id : {52, 154, 168, 174}) EXPECT_TRUE(ids.count(id)) << id;
    // The island is first written to this temporary file, which must not be left behind after a
    // good write.
    EXPECT_FALSE(platform::fileExists(file() + ".tmp"));
}

TEST_F(HomeIslandTest, BuyMoveAndSell) {
    const Json before = storedObjects();
    const Json fir = {{"id", 300}, {"x", 4}, {"y", 21}, {"flip", true}};  // cell (2, 11), Right quadrant
    EventBus::fireEvent(Event("objectBuy").set("object", jsonField(fir)));
    Json objects = storedObjects();
    // Subcells count from 1 and two of them span a cell. x = 4 is the second subcell of column 1,
    // y = 21 the first of row 10, both counted from 0, so the cell is 10 * 12 + 1 = 121 and the
    // quadrant is 1.
    EXPECT_EQ(objects.back(), (Json{10 * 12 + 1, 300, 1, 1}));
    EventBus::fireEvent(Event("objectSell").set("object", jsonField(fir)));
    EXPECT_EQ(storedObjects(), before);  // the same objects, in the same order

    // Moving puts the object last, once.
    const Json first = before.front();
    // The way back from a stored record to subcells, which the move event needs to find the
    // object. It takes the island's size because a cell number means nothing without the row
    // length.
    auto [x, y] = HomeIslandInfo::getObjectCoordinates(first[0], first[2], 12);
    const Json moved = {{"id", first[1]}, {"x", 3}, {"y", 4}, {"flip", false}};
    // oldX and oldY say which object to lift; the new place and flip come from the object itself.
    // Here (3, 4) is column 1, row 1, lower half, which gives cell 13 and quadrant 3.
    EventBus::fireEvent(Event("objectMove").set("object", jsonField(moved)).set("oldX", x).set("oldY", y));
    objects = storedObjects();
    EXPECT_EQ(objects.size(), before.size());
    EXPECT_EQ(objects.back(), (Json{12 + 1, first[1], 3, 0}));
    // The old record must be gone, or the move would have made a copy.
    EXPECT_EQ(std::count(objects.begin(), objects.end(), first), 0);
    EXPECT_EQ(HomeIslandInfo::getHomeIslandState()["objects"], objects);
}

TEST_F(HomeIslandTest, SellingOnASharedSubcellRemovesTheFirst) {
    const Json a = {{"id", 320}, {"x", 7}, {"y", 7}, {"flip", false}};
    const Json b = {{"id", 324}, {"x", 7}, {"y", 7}, {"flip", true}};
    EventBus::fireEvent(Event("objectBuy").set("object", jsonField(a)));
    EventBus::fireEvent(Event("objectBuy").set("object", jsonField(b)));
    // The event names object 324, but the sale goes by subcell alone and removes the first match,
    // 320. The 324 bought later stays.
    EventBus::fireEvent(Event("objectSell").set("object", jsonField(b)));
    const Json objects = storedObjects();
    EXPECT_EQ(objects.back(), (Json{3 * 12 + 3, 324, 0, 1}));
    // Subcell (7, 7) lies in cell 3 * 12 + 3 = 39, so one record there means that one of the two
    // was removed, not both.
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](const Json& o) { return o[0] == 39; }), 1);
    // Selling where nothing stands only rewrites the file.
    EventBus::fireEvent(Event("objectSell").set("object", jsonField(Json{{"x", 23}, {"y", 23}})));
    EXPECT_EQ(storedObjects(), objects);
}

TEST_F(HomeIslandTest, UnreadableFileIsKeptAsBadAndReplaced) {
    const Json def = HomeIslandInfo::getDefaultHomeIsland();
    struct Case {
        const char* name;
        std::string text;
    };
    // Half of a valid dump is broken JSON, while the other two cases parse but fail the check of
    // their contents: no terrain, and three cells that form no square.
    const std::string whole = def.dump();
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"no terrain", R"({"objects": []})"},
        {"terrain not square", R"({"terrain": [1, 1, 1], "objects": []})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the island held in memory, so that loadHomeIsland has to read the file written
        // next.
        restart();
        ASSERT_TRUE(platform::writeFile(file(), c.text));
        testing::internal::CaptureStderr();
        const Json island = HomeIslandInfo::loadHomeIsland();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("homeIsland.pms.bad"), std::string::npos) << err;
        // The caller gets the default island, the main file is replaced by it, and the bad text is
        // kept unchanged beside it, so a player's data can still be recovered.
        EXPECT_EQ(island, def);
        EXPECT_EQ(stored(), def);
        EXPECT_EQ(*platform::readFile(file() + ".bad"), c.text);
    }
    // A good file is read as it is, and a missing one leaves no ".bad" behind.
    restart();
    // Left over from the loop above; if it stayed, the last check of this test could not tell
    // whether a missing file had made one.
    std::filesystem::remove(file() + ".bad");
    Json mine = def;
    // One extra object makes this island differ from the default, so the check shows that the file
    // was read and not replaced.
    mine["objects"].push_back({0, 320, 0, 0});
    ASSERT_TRUE(platform::writeFile(file(), mine.dump()));
    EXPECT_EQ(HomeIslandInfo::loadHomeIsland(), mine);
    restart();
    std::filesystem::remove(file());
    EXPECT_EQ(HomeIslandInfo::loadHomeIsland(), def);
    EXPECT_FALSE(platform::fileExists(file() + ".bad"));
}

TEST_F(HomeIslandTest, StateFromTheServerAndOrders) {
    // A null state stands for no island at all and gives the default one, unlike the malformed
    // states in the next test, which are refused.
    HomeIslandInfo::saveHomeIsland(nullptr);
    EXPECT_EQ(stored(), HomeIslandInfo::getDefaultHomeIsland());
    const Json server = {{"terrain", {1, 1, 1, 2, 2, 2, 0, 0, 0}}, {"objects", {{4, 320, 0, 0}}}};
    HomeIslandInfo::saveHomeIsland(server);
    // Nine terrain cells give size 3, so the size follows the saved island and is not fixed at 12.
    EXPECT_EQ(HomeIslandInfo::getHomeIslandSize(), 3);
    EXPECT_EQ(stored(), server);
    EXPECT_TRUE(HomeIslandInfo::loadSuppliesState().is_null());
    const Json order = {
        {"amount", 3}, {"buildTimeInSeconds", 60}, {"startTime", DateStamp::now()}, {"ready", false}};
    HomeIslandInfo::setSuppliesState(order);
    // After the restart both the order and the island must come from storage, as nothing in memory
    // is left.
    restart();
    EXPECT_EQ(HomeIslandInfo::loadSuppliesState(), order);
    EXPECT_EQ(HomeIslandInfo::getHomeIslandSize(), 3);
}

TEST_F(HomeIslandTest, AStateThatIsNoIslandIsRefusedAndTheIslandKept) {
    const Json before = stored();
    // Null is absent because it is accepted above. Each case breaks one rule, and the last has
    // four cells, a proper square, so only the text "1" among the numbers can be the cause.
    const Json cases[] = {
        42,
        "homeIsland",
        Json::array({1, 1, 1, 1}),
        Json::object(),
        {{"objects", Json::array()}},
        {{"terrain", {1, 1, 1, 1}}, {"objects", 5}},
        {{"terrain", {1, "1", 1, 1}}, {"objects", Json::array()}},
    };
    for (const Json& state : cases) {
        SCOPED_TRACE(state.dump());
        testing::internal::CaptureStderr();
        HomeIslandInfo::saveHomeIsland(state);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("not an island"), std::string::npos) << err;
        EXPECT_EQ(stored(), before);
        // File and memory are both checked: a state refused only on writing would leave a wrong
        // island in the running game.
        EXPECT_EQ(HomeIslandInfo::getHomeIslandState(), before);
        EXPECT_EQ(HomeIslandInfo::getHomeIslandSize(), 12);
    }
    // Object changes go on on the kept island.
    EventBus::fireEvent(Event("objectBuy").set("object", jsonField(Json{{"id", 320}, {"x", 5}, {"y", 5}})));
    EXPECT_EQ(storedObjects().size(), before["objects"].size() + 1);
}

TEST_F(HomeIslandTest, DemonstrationFriendNeverCallsBack) {
    const Json jones = *loadInfo("Mjones.pms");
    // An id may arrive as text or as a number, and -1 and 0 both mean the demonstration friend.
    // The island is the return value, so a caller that waits for the callback would wait in vain.
    for (const Json& id : {Json("-1"), Json(-1), Json("0"), Json(0)}) {
        int calls = 0;
        EXPECT_EQ(HomeIslandInfo::loadFriendHomeIsland(id, [&](const Json&) { ++calls; }), jones) << id;
        EXPECT_EQ(calls, 0);
    }
    // Makes sure the comparison above means something: if the two islands were equal, a fallback
    // to the default would pass.
    EXPECT_NE(jones, HomeIslandInfo::getDefaultHomeIsland());
}

TEST_F(HomeIslandTest, ProductionIcons) {
    EXPECT_EQ(HomeIslandProductionInfo::getProducedEquipmentIconLoc("rum"),
              "zzResources/Interface/Equipment/rum.png");
    EXPECT_EQ(HomeIslandProductionInfo::getIconByIndex(1), "zzResources/Interface/Equipment/dynamite.png");
    EXPECT_EQ(HomeIslandProductionInfo::getIconByIndex(5), "zzResources/Interface/Equipment/rum.png");
    // Indexes start at 1 and 5 is the last with an icon; past it the answer is an empty string,
    // not an error.
    EXPECT_EQ(HomeIslandProductionInfo::getIconByIndex(6), "");
    EXPECT_EQ(HomeIslandProductionInfo::getOfferByIndex(4)["currency"], "starmoney");
    EXPECT_EQ(HomeIslandProductionInfo::getOfferByIndex(2)["cost"], 450);
}

TEST_F(HomeIslandTest, AFailedWriteKeepsTheOldFileAndTheChange) {
    const Json before = stored();
    // The temporary file cannot be made: the write fails and says so.
    std::filesystem::create_directory(file() + ".tmp");
    testing::internal::CaptureStderr();
    EventBus::fireEvent(Event("objectBuy").set("object", jsonField(Json{{"id", 320}, {"x", 5}, {"y", 5}})));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("homeIsland.pms"), std::string::npos) << err;
    EXPECT_EQ(stored(), before);  // the old island is whole
    // The purchase stays in memory although it was not saved. Each write covers the whole island,
    // so the next one that works brings the file up to date, as the sale below does.
    EXPECT_EQ(HomeIslandInfo::getHomeIslandState()["objects"].size(), before["objects"].size() + 1);
    std::filesystem::remove(file() + ".tmp");
    EventBus::fireEvent(Event("objectSell").set("object", jsonField(Json{{"id", 320}, {"x", 5}, {"y", 5}})));
    EXPECT_EQ(stored(), before);
    // Events without a usable object change nothing.
    testing::internal::CaptureStderr();
    EventBus::fireEvent(Event("objectBuy"));
    // The x is text and there is no y, so no subcell can be worked out and nothing may be removed.
    EventBus::fireEvent(Event("objectSell").set("object", jsonField(Json{{"x", "5"}})));
    const Json boat = before["objects"][0];
    auto [bx, by] = HomeIslandInfo::getObjectCoordinates(boat[0], boat[2], 12);
    // The old place is valid here. If the object were lifted before the new one is checked, it
    // would be lost.
    EventBus::fireEvent(Event("objectMove").set("oldX", bx).set("oldY", by));  // no object to put down
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(HomeIslandInfo::getHomeIslandState()["objects"], before["objects"]);
}

// An island staged with a database transaction goes with it: put in place when the
// transaction commits, dropped (the old island kept and shown) when it rolls back.
TEST_F(HomeIslandTest, AStagedIslandFollowsItsTransaction) {
    Json other = HomeIslandInfo::getDefaultHomeIsland();
    // An island without objects is sure to differ from the default one, so each check can tell
    // which of the two it sees.
    other["objects"] = Json::array();
    const std::string pending = documents_ + "/" + HomeIslandInfo::kPendingHomeIslandFile;
    auto& db = PersistanceManager::instance().db();
    // The rollback has to come first: it leaves the old island in place for the second pass. After
    // a commit the stored island equals the new one, and the ASSERT_NE below would fail.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        const Json before = stored();
        ASSERT_NE(before, other);
        {
            // The inner block ends the hold after the transaction is decided and before the
            // results are checked. While it lives, a save changes no file.
            HomeIslandInfo::WriteHold hold;
            ASSERT_TRUE(db.run("BEGIN IMMEDIATE"));
            HomeIslandInfo::saveHomeIsland(other);
            EXPECT_EQ(stored(), before) << "nothing written while held";
            // Writes the island to the pending file only. It must come before the COMMIT, so that
            // the mark it leaves in the database belongs to the same transaction.
            ASSERT_TRUE(hold.stage());
            EXPECT_TRUE(platform::fileExists(pending));
            EXPECT_EQ(stored(), before);
            ASSERT_TRUE(db.run(commit ? "COMMIT" : "ROLLBACK"));
        }
        EXPECT_FALSE(platform::fileExists(pending));
        EXPECT_EQ(stored(), commit ? other : before);
        // After a rollback the memory must return to the old island too, although saveHomeIsland
        // had been given the new one.
        EXPECT_EQ(HomeIslandInfo::getHomeIslandState(), stored());
        // The mark shares the transaction's fate: a rollback leaves no value, read as null, and
        // after a commit it is back at 0 once the pending file is in place.
        EXPECT_EQ(PersistanceManager::instance().loadStatic("homeIslandStaged"), commit ? Json(0) : Json());
    }
}
