// The change tracker: every change event becomes its stored row, first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/dobjectinfo.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"

using namespace tindora;

namespace {

// Returns the first column of the first row. A missing row gives the text "no row" and an SQL NULL
// gives a JSON null, so a test can tell the two apart.
Json cell(platform::Database& db, const std::string& sql) {
    auto rows = db.query(sql);
    if (rows.empty()) return "no row";
    const auto& v = rows[0][0];
    if (auto n = std::get_if<std::int64_t>(&v)) return *n;
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto d = std::get_if<double>(&v)) return *d;
    return nullptr;
}

}  // namespace

class ChangeTrackerTest : public DatabaseFixture {
  protected:
    // The tracker loads before a test adds listeners of its own, so on a shared channel its
    // listeners were registered first; the tile-use test depends on that.
    void SetUp() override {
        DatabaseFixture::SetUp();
        ChangeTracker::load();
    }
    platform::Database& sql() { return PersistanceManager::instance().db(); }
};

TEST_F(ChangeTrackerTest, EveryListenerWritesItsRow) {
    // The wall clock stands still for the whole test, so the stamps written when the events fire
    // equal the DateStamp::now() values put into the table beforehand.
    platform::wallclock::set(1'800'000'000);
    struct Case {
        Event event;
        std::string channel, query;
        Json want;
    };
    std::vector<Case> cases;
    cases.push_back({Event("money").set("value", 250), "user_attributes",
                     "SELECT parameter_value FROM user_attributes WHERE parameter_name = 'money'", 250});
    cases.push_back({Event("clothingApply")
                         .set("gender", "male")
                         .set("wearables", jsonField(Json{{"male", {{"hat", 4}}}})),
                     "", "SELECT itemId FROM maleCloth WHERE category = 'hat'", 4});
    // Four columns are joined into one text so that a single cell checks them all: the status as
    // compact JSON, then lastUsedTile 2 from tileIndex, saved 0 and opened 1.
    cases.push_back({Event("use")
                         .set("mapId", 3)
                         .set("status", jsonField(Json::array({0, 1, 0, 0})))
                         .set("x", 2)
                         .set("y", 1)
                         .set("tileIndex", 2),
                     "map_status",
                     "SELECT status || '/' || lastUsedTile || '/' || saved || '/' || opened FROM map_status",
                     "[0,1,0,0]/2/0/1"});
    cases.push_back({Event("bonusActivated").set("description", jsonField(Json{{"name", "doubleExp"}})), "",
                     "SELECT json_extract(startTime, '$.year') FROM bonuses WHERE name = 'doubleExp'",
                     DateStamp::now()["year"]});
    cases.push_back({Event("foodQuantityChange").set("id", 7).set("newAmount", 3), "",
                     "SELECT amount FROM food WHERE id = 7", 3});
    // The treasure id picks the column: id 3 with amount 2 fills item3 and leaves the others at 0,
    // which joined together read "00200".
    cases.push_back({Event("treasureAdd").set("collectionId", 5).set("treasureId", 3).set("newAmount", 2), "",
                     "SELECT item1 || item2 || item3 || item4 || item5 FROM collections WHERE id = 5",
                     "00200"});
    cases.push_back({Event("regenerationTimestamp"), "",
                     "SELECT json_extract(value, '$.sec') FROM gameValues WHERE name = 'regenTime'",
                     DateStamp::now()["sec"]});
    cases.push_back({Event("toolUsed").set("id", "shovel").set("usesLeft", 41), "",
                     "SELECT usesLeft FROM toolsStatus WHERE id = 'shovel'", 41});
    // The use count lands in the same column that toolUsed writes; the new status is not looked at
    // here.
    cases.push_back({Event("toolStatus").set("id", "axe").set("usesLeft", 0).set("newStatus", 4), "",
                     "SELECT usesLeft FROM toolsStatus WHERE id = 'axe'", 0});
    cases.push_back({Event("equipment").set("id", "rum").set("count", 2), "",
                     "SELECT count FROM equipment WHERE id = 'rum'", 2});
    cases.push_back({Event("upgrade").set("id", "energy").set("level", 3), "",
                     "SELECT level FROM upgrades WHERE type = 'energy'", 3});
    for (auto& c : cases) {
        SCOPED_TRACE(c.event.type);
        EventBus::fireEvent(c.event, c.channel);
        EXPECT_EQ(cell(sql(), c.query), c.want);
    }
    // No wall time has passed since the stamps were written, so the difference is exactly 0.
    EXPECT_EQ(PersistanceManager::instance().getSecondsSinceLastGame(), 0);
}

TEST_F(ChangeTrackerTest, EventsThatWriteNothing) {
    // An empty tool id is no tool, so neither event may leave a row keyed by an empty string.
    EventBus::fireEvent(Event("toolUsed").set("id", "").set("usesLeft", 3));
    EventBus::fireEvent(Event("toolStatus").set("id", "").set("usesLeft", 3));
    EXPECT_EQ(cell(sql(), "SELECT count(*) FROM toolsStatus"), 0);
    // A positional write without its value is refused.
    testing::internal::CaptureStderr();
    EventBus::fireEvent(Event("foodQuantityChange").set("id", 7));
    // The text is thrown away, but the capture has to be ended: googletest allows one stderr
    // capture at a time and another one starts below.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cell(sql(), "SELECT count(*) FROM food"), 0);
    // A named write without a field stores NULL.
    EventBus::fireEvent(Event("equipment").set("id", "meat"));
    // IS NULL is evaluated in SQL and gives 1 only if the row exists with no count; a missing row
    // would come back as "no row".
    EXPECT_EQ(cell(sql(), "SELECT count IS NULL FROM equipment WHERE id = 'meat'"), 1);
    // ... but without its key there is no row to write: no NULL-keyed row appears.
    testing::internal::CaptureStderr();
    EventBus::fireEvent(Event("equipment").set("count", 2));
    EventBus::fireEvent(Event("upgrade").set("level", 3));
    EventBus::fireEvent(Event("bonusActivated").set("description", jsonField(Json{{"price", 5}})));
    // The one row is "meat" from above; the event without an id added none.
    EXPECT_EQ(cell(sql(), "SELECT count(*) FROM equipment"), 1);
    EXPECT_EQ(cell(sql(), "SELECT count(*) FROM upgrades"), 0);
    EXPECT_EQ(cell(sql(), "SELECT count(*) FROM bonuses"), 0);
    // A treasure event without its count keeps the stored count (a short positional row).
    PersistanceManager::instance().saveTreasure(5, 3, 2);
    // Item 3 already holds 2. The first event lacks the amount and the second lacks the treasure
    // id, so neither may change the collection.
    EventBus::fireEvent(Event("treasureAdd").set("collectionId", 5).set("treasureId", 3));
    EventBus::fireEvent(Event("treasureAdd").set("collectionId", 5).set("newAmount", 4));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("equipment"), std::string::npos) << err;
    // The 2 is still in place and the 4 has landed nowhere.
    EXPECT_EQ(PersistanceManager::instance().getCollection(5), (std::array<int, 5>{0, 0, 2, 0, 0}));
}

TEST_F(ChangeTrackerTest, FemaleClothesTouchOnlyTheFemaleTable) {
    EventBus::fireEvent(Event("clothingApply")
                            .set("gender", "male")
                            .set("wearables", jsonField(Json{{"male", {{"hat", 1}}}})));
    // The payload carries male clothes too, with values of 9 that differ from the stored hat 1, so
    // a write to the wrong table would show up as 9 or as an extra shirt.
    const Json both = {{"male", {{"hat", 9}, {"shirt", 9}}}, {"female", {{"hat", 2}, {"skirt", 3}}}};
    EventBus::fireEvent(Event("clothingApply").set("gender", "female").set("wearables", jsonField(both)));
    Json male = Json::object(), female = Json::object();
    PersistanceManager::instance().loadCloth(male, "male");
    PersistanceManager::instance().loadCloth(female, "female");
    EXPECT_EQ(male, (Json{{"hat", 1}}));
    EXPECT_EQ(female, (Json{{"hat", 2}, {"skirt", 3}}));
}

TEST_F(ChangeTrackerTest, TileUseResetsOutOfEnergyFlagBeforeLaterListeners) {
    auto& db = PersistanceManager::instance();
    // Both values are read inside the listener, not after fireEvent() returns, which is what
    // proves that the tracker had already written when a later listener ran.
    Json seenStatus, seenFlag;
    EventBus::addChangeListener("map_status", [&](Event&) {
        seenStatus = db.getUnsavedChangedIslands();
        seenFlag = db.loadValue("outOfEnergyPopupShown");
    });
    // The map id is sent as text here and as a number further down; both have to reach the same
    // island "12".
    EventBus::fireEvent(Event("use")
                            .set("mapId", "12")
                            .set("status", jsonField(Json::array({1, 0, 0, 0})))
                            .set("tileIndex", 1),
                        "map_status");
    // The inner braces make a two-element array of the status text and 1, not an object, because
    // their elements are not key and value pairs.
    EXPECT_EQ(seenStatus, (Json{{"12", {"[1,0,0,0]", 1}}}));
    EXPECT_EQ(seenFlag, 0);  // set even though it was never set before
    // Raised to 1 so that the next use has something to reset; if it did not, the listener would
    // read 1.
    db.saveValue("outOfEnergyPopupShown", 1);
    EventBus::fireEvent(
        Event("use").set("mapId", 12).set("status", jsonField(Json::array({1, 1, 0, 0}))).set("tileIndex", 2),
        "map_status");
    EXPECT_EQ(seenFlag, 0);
    // The event carried no x or y, so the pair (2, 1) is worked out from tile index 2.
    EXPECT_EQ(db.getMapStatus("12", 2).lastUsedTile, std::make_pair(2, 1));
}

TEST_F(ChangeTrackerTest, ParameterChannelStoresTheTokenSealed) {
    // The quote, semicolon and dashes would break an SQL statement with the value pasted into it,
    // so the token also checks that it is stored as data.
    EventBus::fireEvent(Event("facebookToken").set("value", "tok'en;--"), ParametersEventKey);
    // A missing row would differ from the token as well; the read through loadUserParams() below
    // shows that it really is stored and comes back whole.
    EXPECT_NE(
        cell(sql(), "SELECT parameter_value FROM user_attributes WHERE parameter_name = 'facebookToken'"),
        "tok'en;--");
    Json got;
    PersistanceManager::instance().loadUserParams([&](const std::string& n, const Json& v) {
        if (n == "facebookToken") got = v;
    });
    EXPECT_EQ(got, "tok'en;--");
}

// Local calendar time: stamps across a New Year and the two daylight-saving changes.
class DateStampTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied into a string because the pointer from getenv() may no longer be valid once
        // setenv() changes the variable.
        oldTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        // A POSIX rule: CET is one hour ahead of UTC despite the minus sign, and summer time runs
        // from the last Sunday of March at 02:00 to the last Sunday of October at 03:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // central Europe, no zone files needed
        // Makes the C library take up the new zone; changing the variable alone need not affect
        // later local time conversions.
        tzset();
    }
    void TearDown() override {
        // An unset variable is restored as unset and not as an empty one, since the two can select
        // different zones.
        if (oldTz_)
            setenv("TZ", oldTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        DatabaseFixture::TearDown();
    }
    std::optional<std::string> oldTz_;
};

TEST_F(DateStampTest, MeasuresAcrossNewYearAndDaylightSaving) {
    struct Case {
        const char* name;
        std::time_t start;
        int later;
        bool dstBefore, dstAfter;
    };
    // 2026-12-31 23:59:59 CET; 2027-03-28 01:59:59 CET (then 03:00 CEST); 2027-10-31 02:30 CEST (then 02:30
    // CET).
    const Case cases[] = {
        {"new year", 1798757999, 1, false, false},
        {"spring forward", 1806195599, 1, false, true},
        {"fall back", 1824942600, 3600, true, false},
    };
    // The expected value is the real time passed, not the difference of the clock faces. In spring
    // one second moves 01:59:59 to 03:00:00, which plain subtraction would call 3601; in autumn an
    // hour leads from 02:30 to 02:30, which it would call 0. Only the stored isdst tells those two
    // apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::wallclock::set(c.start);
        const Json stamp = DateStamp::now();
        EXPECT_EQ(stamp["isdst"], c.dstBefore);
        platform::wallclock::advance(c.later);
        EXPECT_EQ(DateStamp::now()["isdst"], c.dstAfter);
        // Through the stored text, as the game reads it back.
        auto decoded = DateStamp::decode(Json(stamp.dump()));
        // Asserted because the next line dereferences the optional, which is empty when decoding
        // fails.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(DateStamp::secondsSince(*decoded), c.later);
    }
    platform::wallclock::set(1798757999);
    const Json eve = DateStamp::now();
    // The fields count from 1, unlike those of the C struct tm: December is 12 and not 11,
    // Thursday is 5 with Sunday as 1, and the last day of a common year is 365.
    EXPECT_EQ(eve, (Json{{"year", 2026},
                         {"month", 12},
                         {"day", 31},
                         {"hour", 23},
                         {"min", 59},
                         {"sec", 59},
                         {"wday", 5},
                         {"yday", 365},
                         {"isdst", false}}));
}

// What a use spends is held until the record of that use, which stores it with the
// used cell; the record of another object's use does not, a refusal or the end of
// the hold stores it at once, and a wipe forgets it.
TEST_F(ChangeTrackerTest, AUsesSpendingIsStoredWithItsRecord) {
    const auto energy = [&] {
        return cell(sql(), "SELECT parameter_value FROM user_attributes WHERE parameter_name = 'energy'");
    };
    const auto tool = [&] { return cell(sql(), "SELECT usesLeft FROM toolsStatus WHERE id = 'shovel'"); };
    const auto pick = [&] { return cell(sql(), "SELECT count FROM equipment WHERE id = 'dynamite'"); };
    // Fires the three events that make up the cost of one use, each of which ends in a different
    // table.
    const auto spend = [](int energyLeft, int usesLeft, int count) {
        EventBus::fireEvent(Event("energy").set("value", energyLeft), "user_attributes");
        EventBus::fireEvent(Event("toolUsed").set("id", "shovel").set("usesLeft", usesLeft));
        EventBus::fireEvent(Event("equipment").set("id", "dynamite").set("count", count));
    };
    const auto recordCell = [] {
        EventBus::fireEvent(Event("use")
                                .set("mapId", 3)
                                .set("status", jsonField(Json::array({1, 0, 0, 0})))
                                .set("tileIndex", 1),
                            "map_status");
    };
    // A hold belongs to one object, told apart by its address, so two plain objects are enough to
    // play the used one and a stranger.
    UsableObject used, other;
    // With no hold in force the spending is stored at once; 40, 9 and 3 are the values that must
    // survive while the next use is held.
    spend(40, 9, 3);

    ChangeTracker::holdUse(&used);
    spend(30, 8, 2);
    // Marks the end of the use's own spending. The hold itself stays, but events after this point,
    // such as the money below, are stored directly.
    ChangeTracker::useSpent();
    EventBus::fireEvent(Event("money").set("value", 99), "user_attributes");
    EXPECT_EQ(cell(sql(), "SELECT parameter_value FROM user_attributes WHERE parameter_name = 'money'"), 99)
        << "nothing else is held";
    EXPECT_EQ(energy(), 40);
    EXPECT_EQ(tool(), 9);
    EXPECT_EQ(pick(), 3);
    ChangeTracker::storeUse(&other, [] {});
    EXPECT_EQ(energy(), 40) << "another object's record leaves the use held";
    // The callback writes the used cell, and the held spending is stored in the same call, so
    // energy, tool, equipment and map status all show the use afterwards.
    ChangeTracker::storeUse(&used, recordCell);
    EXPECT_FALSE(ChangeTracker::useHeld());
    EXPECT_EQ(energy(), 30);
    EXPECT_EQ(tool(), 8);
    EXPECT_EQ(pick(), 2);
    EXPECT_EQ(cell(sql(), "SELECT status FROM map_status WHERE mapId = 3"), "[1,0,0,0]");

    // A use that ends without its record (refused, the tracing game) is stored at once.
    ChangeTracker::holdUse(&used);
    spend(20, 7, 1);
    // Stores the spending without any record, and works even though useSpent() was not called for
    // this use.
    ChangeTracker::storeHeldUse();
    EXPECT_EQ(energy(), 20);
    EXPECT_EQ(tool(), 7);

    // A new use stores the one before; a wipe forgets what is held.
    ChangeTracker::holdUse(&used);
    spend(10, 6, 0);
    // Starting a hold for another object first stores the one still open, so energy reads 10 and
    // not the earlier 20.
    ChangeTracker::holdUse(&other);
    EXPECT_EQ(energy(), 10);
    // This spending is held for the second object, so the stored energy stays at 10 until the
    // wipe.
    spend(5, 5, 0);
    EventBus::fireEvent(Event("dataWipe"));
    EXPECT_FALSE(ChangeTracker::useHeld());
    // The wipe removes the stored 10, and the held 5 must not be written after it, which would
    // bring a row back into the emptied table.
    EXPECT_EQ(energy(), "no row");
}
