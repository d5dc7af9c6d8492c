// The island table: facts, progress, completion, replay and the search spots with
// their regeneration on the virtual clock and their catch-up across restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"

using namespace tindora;

namespace fs = std::filesystem;

namespace {
// SetUp writes this into Bconfig.json as searchRegenTime, so one search spot takes 10 s to come
// back. The tests advance the clock in fractions of it.
constexpr double kRegenSeconds = 10;

// Islands of every size the rules care about; side 4 unless said otherwise.
const char* kIslandFile = R"({"map": [
    {"id": 1, "cells_count": 16, "realSize": 12, "minLevel": 1, "expBonus": 5, "coinBonus": 10, "location": 0},
    {"id": 20, "cells_count": 16, "realSize": 9, "minLevel": "3", "expBonus": 40, "coinBonus": 90, "location": 2},
    {"id": 21, "cells_count": 36, "realSize": 35, "minLevel": 3, "expBonus": 50, "coinBonus": 100, "location": 2},
    {"id": 22, "cells_count": 64, "realSize": 50, "minLevel": 4, "expBonus": 60, "coinBonus": 110, "location": 3},
    {"id": 23, "cells_count": 16, "realSize": 7, "minLevel": 9, "expBonus": 1, "coinBonus": 1, "location": 5},
    {"id": 23, "cells_count": 16, "realSize": 8, "minLevel": 9, "expBonus": 2, "coinBonus": 2, "location": 5}
]})";

// The two members registerTileUse needs from a level. It marks the used cell in mapStatus in
// place, so a test can watch its own copy as well as the database.
struct Level {
    std::string mapId;
    std::vector<int> mapStatus;
};

// Every event of the listed types, in order.
class Recorder {
  public:
    // Each listener captures this object's address, so a Recorder must stay where it was built.
    // handles_ is filled in the order of types_, which the destructor relies on.
    explicit Recorder(std::vector<std::string> types) : types_(std::move(types)) {
        for (const auto& t : types_) {
            handles_.push_back(EventBus::addChangeListener(t, [this](Event& e) { events.push_back(e); }));
        }
    }
    // Pairs each type with the handle of the same index. A listener left behind would write into a
    // destroyed object at the next event of its type.
    ~Recorder() {
        for (size_t i = 0; i < types_.size(); ++i) EventBus::removeChangeListener(types_[i], handles_[i]);
    }
    std::vector<Event> of(const std::string& type) const {
        std::vector<Event> r;
        for (const auto& e : events)
            if (e.type == type) r.push_back(e);
        return r;
    }
    std::vector<Event> events;

  private:
    std::vector<std::string> types_;
    std::vector<ChangeListener> handles_;
};
}  // namespace

class IslandsInfoTest : public DatabaseFixture {
  protected:
    // The resource folder is complete before it is announced, and the wall clock is set before the
    // modules load, so they start from the test table and a known time.
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The real data files, with a table of test islands and a short regeneration.
        resources_ = root_ + "/resources";
        fs::create_directories(resources_);
        for (const auto& entry : fs::directory_iterator(TINDORA_TEST_RESOURCE_DIR)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".json" || ext == ".pms"))
                fs::copy_file(entry.path(), resources_ + "/" + entry.path().filename().string());
        }
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything loads it.
        std::ofstream(resources_ + "/island_info.json", std::ios::trunc) << kIslandFile;
        std::ifstream in(resources_ + "/Bconfig.json");
        // The settings are parsed in full here, so truncating the same file two lines below loses
        // nothing.
        Json settings = Json::parse(in);
        settings["searchRegenTime"] = kRegenSeconds;
        std::ofstream(resources_ + "/Bconfig.json", std::ios::trunc) << settings.dump();
        platform::setResourceDirectory(resources_);

        platform::wallclock::set(kStart);
        ChangeTracker::load();
        IslandsInfo::load();
    }

    PersistanceManager& db() { return PersistanceManager::instance(); }

    // Stores the island's status with its first `used` cells used.
    void storeUsed(int mapId, int side, int used) {
        std::vector<int> status(static_cast<size_t>(side * side), 0);
        for (int i = 0; i < used; ++i) status[static_cast<size_t>(i)] = 1;
        db().saveChangedIslands(Json{{std::to_string(mapId), Json::array({Json(status), 0})}});
    }
    // Writes the row directly, as an earlier run would have left it. regenStart is wall clock time
    // in seconds and may lie in the past or the future.
    void storeSpots(int mapId, int count, std::time_t regenStart) {
        db().saveRow(
            "reusableTiles",
            Json{{"mapId", mapId}, {"regenStart", DateStamp::fromTime(regenStart)}, {"count", count}});
    }
    // Null when the island has no row, which lets a test tell "never stored" from "stored with a
    // count of 0".
    Json spotRow(int mapId) { return db().loadReusableTileData(std::to_string(mapId)); }
    Level levelOf(int mapId) { return {std::to_string(mapId), IslandsInfo::getMapStatus(mapId)}; }
    // Moves only the virtual clock, which takes milliseconds. The wall clock behind the stored
    // stamps stands still until a test moves it itself.
    void advanceSeconds(double s) { platform::clock::advance(s * 1000); }

    // A fixed wall time, so a stored regenStart can be compared to the second.
    static constexpr std::time_t kStart = 1'780'000'000;
    std::string resources_;
};

TEST_F(IslandsInfoTest, IslandFacts) {
    EXPECT_EQ(IslandsInfo::getTileInfo(21).realSize, 35);
    // The side is the root of cells_count, 36 here, while realSize is a separate figure, 35.
    EXPECT_EQ(IslandsInfo::getTileInfo(21).side, 6);
    EXPECT_EQ(IslandsInfo::getTileInfo(23).realSize, 8);  // the later record of an id wins
    EXPECT_EQ(IslandsInfo::getMinLevel(20), Json("3"));
    EXPECT_EQ(IslandsInfo::getIslandCompleteReward(22).xp, 60);
    EXPECT_EQ(IslandsInfo::getIslandCompleteReward(22).money, 110);
    // Without a second argument the cost equals the island's realSize; a given one takes its
    // place.
    EXPECT_EQ(IslandsInfo::getReplayCost(21), 35);
    EXPECT_EQ(IslandsInfo::getReplayCost(21, 7), 7);

    std::vector<int> atThree;
    for (const auto& r : IslandsInfo::getIslandsUnlockedAtLevel(3)) atThree.push_back(r.id);
    EXPECT_EQ(atThree, (std::vector<int>{20, 21}));  // "3" as text counts as 3

    struct Case {
        std::string mapId;
        int index;
    };
    // Island 5 is not in the table and gets 0, the same as island 1, whose location really is 0.
    // The home island has no record either, yet gets 1.
    for (const auto& c : {Case{"homeIsland", 1}, Case{"5", 0}, Case{"1", 0}, Case{"20", 2}, Case{"22", 3}}) {
        SCOPED_TRACE(c.mapId);
        EXPECT_EQ(IslandsInfo::getArchipelagoIndex(c.mapId), c.index);
    }
}

TEST_F(IslandsInfoTest, ProgressFromTheStoredStatus) {
    EXPECT_EQ(IslandsInfo::getUsedTileCount(20), 0);  // no row reads as all zeros
    EXPECT_FALSE(IslandsInfo::isComplete(20));
    EXPECT_EQ(IslandsInfo::countUsedTiles(nullptr), 0);
    // Positions count from 1: the ones at indexes 1 and 3 come back as 2 and 4.
    EXPECT_EQ(IslandsInfo::findUsedTiles({0, 1, 2, 1}), (std::vector<int>{2, 4}));  // only 1 means used

    // Nine of the sixteen cells are enough, because the total is realSize, 9, and not the number
    // of cells.
    storeUsed(20, 4, 9);
    const auto status = IslandsInfo::getIslandStatus(20);
    EXPECT_EQ(status.usedTiles, 9);
    EXPECT_EQ(status.totalTiles, 9);
    EXPECT_TRUE(IslandsInfo::isComplete(20));
    EXPECT_EQ(IslandsInfo::getUsedTilesOnMap(20).size(), 9u);
}

TEST_F(IslandsInfoTest, TileUseIsStoredAndTheLastCellCompletesTheIslandOnce) {
    storeUsed(20, 4, 8);  // realSize - 1 used in an earlier run
    Recorder rec({"use", "islandComplete"});
    Level level = levelOf(20);

    IslandsInfo::registerTileUse(level, 2, 4);  // position 2 + 4 * 3 = 14
    EXPECT_EQ(level.mapStatus[13], 1);
    ASSERT_EQ(rec.of("use").size(), 1u);
    const Event use = rec.of("use")[0];  // a copy: the list is a temporary
    EXPECT_EQ(use.json("mapId"), Json(20));
    EXPECT_EQ(use.num("tileIndex"), 14);
    // Read back from the database, not from the level: the test itself stored only the first eight
    // cells.
    EXPECT_EQ(IslandsInfo::getMapStatus(20)[13], 1);  // stored by the change tracker

    ASSERT_EQ(rec.of("islandComplete").size(), 1u);
    // The reward comes from the table's record for island 20, expBonus 40 and coinBonus 90.
    EXPECT_EQ(rec.of("islandComplete")[0].json("data"), (Json{{"id", 20}, {"xp", 40}, {"money", 90}}));

    // Position 3 + 4 * 3 = 15 is the tenth used cell. The use is still announced, but completion
    // fires on reaching 9, not on every use beyond it.
    IslandsInfo::registerTileUse(level, 3, 4);  // past realSize: nothing more
    EXPECT_EQ(rec.of("islandComplete").size(), 1u);
    EXPECT_EQ(rec.of("use").size(), 2u);
}

TEST_F(IslandsInfoTest, UsesWithinOneRunCountUpToCompletion) {
    Recorder rec({"islandComplete"});
    Level level = levelOf(20);
    // Walks the cells row by row: i = 4 gives (4, 1) and i = 5 gives (1, 2), so eight uses fill
    // the first two rows.
    for (int i = 1; i <= 8; ++i) IslandsInfo::registerTileUse(level, (i - 1) % 4 + 1, (i - 1) / 4 + 1);
    EXPECT_TRUE(rec.events.empty());
    // The ninth cell reaches realSize, with no stored progress from an earlier run to help.
    IslandsInfo::registerTileUse(level, 1, 3);
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(IslandsInfoTest, AReplayedIslandCompletesAgain) {
    storeUsed(20, 4, 8);
    Recorder rec({"islandComplete", "updateIslandStatus"});
    Level level = levelOf(20);
    IslandsInfo::registerTileUse(level, 1, 4);
    ASSERT_EQ(rec.of("islandComplete").size(), 1u);

    // The last argument comes back as archipelagoIndex in the event. The replay clears the stored
    // cells before it returns, as the reads below show.
    IslandsInfo::replayIsland(20, std::nullopt, 2);
    ASSERT_EQ(rec.of("updateIslandStatus").size(), 1u);
    EXPECT_EQ(rec.of("updateIslandStatus")[0].num("id"), 20);
    EXPECT_EQ(rec.of("updateIslandStatus")[0].num("archipelagoIndex"), 2);
    EXPECT_EQ(IslandsInfo::getUsedTileCount(20), 0);
    EXPECT_FALSE(IslandsInfo::isComplete(20));

    Level again = levelOf(20);  // the level is built anew from the cleared status
    // Starting from nothing, all nine uses are needed. The recorder has listened since the start,
    // so the total becomes 2.
    for (int i = 1; i <= 9; ++i) IslandsInfo::registerTileUse(again, (i - 1) % 4 + 1, (i - 1) / 4 + 1);
    EXPECT_EQ(rec.of("islandComplete").size(), 2u);
    EXPECT_TRUE(IslandsInfo::isComplete(20));
}

TEST_F(IslandsInfoTest, HomeIslandUseIsStoredWithoutCompletionAndCellsOffTheListAreRefused) {
    Recorder rec({"use", "islandComplete"});
    Level home{"homeIsland", std::vector<int>(16, 0)};
    IslandsInfo::registerTileUse(home, 1, 1);
    ASSERT_EQ(rec.of("use").size(), 1u);
    // The home island's id stays text in the event, while a numbered island's id is sent as a
    // number.
    EXPECT_EQ(rec.of("use")[0].json("mapId"), Json("homeIsland"));
    EXPECT_TRUE(rec.of("islandComplete").empty());
    // The column has to be checked by itself: 5 + 4 * 0 = 5 is a valid position, that of cell (1,
    // 2), so a test against the length alone would mark the wrong cell.
    IslandsInfo::registerTileUse(home, 5, 1);  // outside the map: refused, nothing written out of bounds
    EXPECT_EQ(rec.of("use").size(), 1u);
    Level damaged{"20", std::vector<int>(8, 0)};  // a side of 3 rounded from 8 entries
    IslandsInfo::registerTileUse(damaged, 3, 3);  // position 9, past the end
    EXPECT_EQ(rec.of("use").size(), 1u);
    // Position 2 + 3 * 2 = 8 is the last entry that exists, so this use is accepted.
    IslandsInfo::registerTileUse(damaged, 2, 3);
    EXPECT_EQ(damaged.mapStatus[7], 1);
    EXPECT_EQ(rec.of("use").size(), 2u);
}

TEST_F(IslandsInfoTest, MaximumSearchSpots) {
    struct Case {
        int realSize, max;
    };
    // The figures are those of a tenth of the size, rounded down and held between 1 and 5: 35
    // gives 3, 49 gives 4, 0 still gives 1 and 400 stops at 5. The given size is used in place of
    // island 20's own 9.
    for (const auto& c :
         {Case{9, 1}, Case{0, 1}, Case{10, 1}, Case{35, 3}, Case{49, 4}, Case{50, 5}, Case{400, 5}}) {
        SCOPED_TRACE(c.realSize);
        EXPECT_EQ(IslandsInfo::getMaxReusableTiles(20, c.realSize), c.max);
    }
    EXPECT_EQ(IslandsInfo::getMaxReusableTiles(21), 3);  // from the table
}

TEST_F(IslandsInfoTest, IncompleteIslandHasNoSpotsAndNoRow) {
    // One cell short of realSize 50. Asking for the count must then neither create a row nor start
    // a timer.
    storeUsed(22, 8, 49);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(22), 0);
    EXPECT_TRUE(spotRow(22).is_null());
    EXPECT_FALSE(IslandsInfo::getNormalizedReusableTileRegenerationTime(22).has_value());
}

TEST_F(IslandsInfoTest, CompleteIslandWithoutRowGetsOneAndRegeneratesOnTheVirtualClock) {
    storeUsed(22, 8, 50);
    Recorder rec({"objectReuseCountUpdate", "reuseTimerUpdate"});
    // The read has side effects: for a complete island without a row it stores a count of 0 and
    // starts the timer. The recorder is set up first so that it catches the start event.
    EXPECT_EQ(IslandsInfo::getReusableTileCount(22), 0);
    ASSERT_FALSE(spotRow(22).is_null());
    EXPECT_EQ(spotRow(22)["count"], 0);
    EXPECT_EQ(IslandsInfo::getNormalizedReusableTileRegenerationTime(22), 0.0);

    // Progress is published from the first tick after a twelfth of the period since
    // the timer started, then at every 100 ms tick.
    ASSERT_EQ(rec.of("reuseTimerUpdate").size(), 1u);  // the start, at 0
    // 10 / 12 is about 0.83 s, so 0.78 s have passed and progress must still read 0. The next step
    // goes to about 1.03 s, past the threshold.
    advanceSeconds(kRegenSeconds / 12 - 0.05);
    EXPECT_EQ(rec.of("reuseTimerUpdate").size(), 1u);
    EXPECT_EQ(IslandsInfo::getNormalizedReusableTileRegenerationTime(22), 0.0);
    advanceSeconds(0.25);
    const auto published = rec.of("reuseTimerUpdate").size();
    EXPECT_GE(published, 2u);
    advanceSeconds(1);
    // One second holds ten ticks of 100 ms; the tolerance covers a tick falling on either edge.
    EXPECT_NEAR(static_cast<double>(rec.of("reuseTimerUpdate").size() - published), 10, 1);

    // The steps so far add up to about 2.03 s, and this one brings the total to 5 s, half the
    // period. A tick is worth 0.01, so 0.02 allows for two.
    advanceSeconds(kRegenSeconds / 2 - kRegenSeconds / 12 - 1.2);
    const double half = *IslandsInfo::getNormalizedReusableTileRegenerationTime(22);
    EXPECT_NEAR(half, 0.5, 0.02);
    EXPECT_TRUE(rec.of("objectReuseCountUpdate").empty());

    // The timer runs on the virtual clock but the row is stamped from the wall clock, so both are
    // moved.
    platform::wallclock::advance(10);
    advanceSeconds(kRegenSeconds / 2 + 0.2);
    ASSERT_EQ(rec.of("objectReuseCountUpdate").size(), 1u);
    EXPECT_EQ(rec.of("objectReuseCountUpdate")[0].num("count"), 1);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(22), 1);
    EXPECT_EQ(spotRow(22)["count"], 1);
    EXPECT_EQ(DateStamp::toTime(spotRow(22)["regenStart"]), kStart + 10);  // restamped at the change

    // Progress is published only once a twelfth of the period has passed, then every tick.
    for (const Event& e : rec.of("reuseTimerUpdate")) EXPECT_EQ(e.num("mapId"), 22);

    // Four more spots need 40 s and 100 s are given, so the count must be held at 5, the maximum
    // for realSize 50.
    advanceSeconds(kRegenSeconds * 10);  // it keeps coming back up to the maximum, then stops
    EXPECT_EQ(IslandsInfo::getReusableTileCount(22), 5);
    EXPECT_EQ(rec.of("objectReuseCountUpdate").size(), 5u);
    const auto updates = rec.of("reuseTimerUpdate").size();
    advanceSeconds(kRegenSeconds * 2);
    EXPECT_EQ(rec.of("reuseTimerUpdate").size(), updates);
}

TEST_F(IslandsInfoTest, CatchUpAfterARestart) {
    struct Case {
        const char* what;
        double periods;
        int stored, want;
        double fraction;  // of the running timer
    };
    // A period counts only once time has gone beyond it: 25 s give two spots and half a timer,
    // exactly 20 s give one spot and a full timer. A stamp 5 s in the future leaves the count
    // alone and gives a fraction of -0.5.
    const Case cases[] = {
        {"two and a half periods", 2.5, 0, 2, 0.5},
        {"exactly two periods", 2.0, 0, 1, 1.0},
        {"less than one period", 0.3, 1, 1, 0.3},
        {"long away: held at the maximum", 400, 1, 5, -1},
        {"clock set back", -0.5, 2, 2, -0.5},
        {"a count below zero climbs the whole way", 400, -2, 5, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case plays a new launch: modules dropped, both clocks put back, the tracker loaded
        // again. The rows must be stored before the first count, since that is when the catch-up
        // is worked out.
        Modules::resetAll();
        platform::clock::reset();
        platform::wallclock::set(kStart);
        ChangeTracker::load();
        storeUsed(22, 8, 50);
        storeSpots(22, c.stored, kStart - static_cast<std::time_t>(c.periods * kRegenSeconds));
        EXPECT_EQ(IslandsInfo::countReusableTiles(22), c.want);
        EXPECT_EQ(spotRow(22)["count"], c.stored);  // the catch-up does not rewrite the row
        // -1 in the table means no timer is expected. The limit lies below -0.5, which is a real
        // fraction in the case of the clock set back.
        if (c.fraction < -0.9) {
            EXPECT_FALSE(IslandsInfo::getNormalizedReusableTileRegenerationTime(22).has_value());
        } else {
            EXPECT_NEAR(*IslandsInfo::getNormalizedReusableTileRegenerationTime(22), c.fraction, 1e-9);
        }
    }
}

TEST_F(IslandsInfoTest, ExactlyTwoPeriodsCompletesAtTheFirstTick) {
    storeUsed(22, 8, 50);
    storeSpots(22, 0, kStart - 2 * static_cast<std::time_t>(kRegenSeconds));
    EXPECT_EQ(IslandsInfo::getReusableTileCount(22), 1);
    // The full timer left by the catch-up needs just one 100 ms tick to give the second spot.
    advanceSeconds(0.1);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(22), 2);
}

TEST_F(IslandsInfoTest, UsingASpotAtTheMaximumRestartsRegeneration) {
    storeUsed(21, 6, 35);
    // Three is the maximum for realSize 35, so the 5 s since the stamp must not turn into a
    // half-run timer.
    storeSpots(21, 3, kStart - 5);
    Recorder rec({"objectReuseCountUpdate", "reuseTimerUpdate"});
    EXPECT_EQ(IslandsInfo::getReusableTileCount(21), 3);
    EXPECT_FALSE(IslandsInfo::getNormalizedReusableTileRegenerationTime(21).has_value());  // no timer at max
    advanceSeconds(kRegenSeconds * 2);
    EXPECT_TRUE(rec.events.empty());

    // A search spot names the island by its level's map id, which is text.
    EventBus::fireEvent(Event("objectReuse").set("mapId", "21").set("countDelta", -1));
    ASSERT_EQ(rec.of("objectReuseCountUpdate").size(), 1u);
    EXPECT_EQ(rec.of("objectReuseCountUpdate")[0].num("mapId"), 21);
    EXPECT_EQ(rec.of("objectReuseCountUpdate")[0].num("count"), 2);
    EXPECT_EQ(spotRow(21)["count"], 2);
    // Stamped anew at the use: the wall clock has not moved, so it reads kStart and not the old
    // kStart - 5.
    EXPECT_EQ(DateStamp::toTime(spotRow(21)["regenStart"]), kStart);
    ASSERT_EQ(rec.of("reuseTimerUpdate").size(), 1u);
    EXPECT_EQ(rec.of("reuseTimerUpdate")[0].num("normalizedTimePassed"), 0);
    advanceSeconds(kRegenSeconds + 0.2);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(21), 3);

    // Without an island id nothing is counted or stored under some other island.
    EventBus::fireEvent(Event("objectReuse").set("countDelta", -1));
    // The two updates are the drop to 2 and the return to 3. The event without an id added none.
    EXPECT_EQ(rec.of("objectReuseCountUpdate").size(), 2u);
    // Island 0 is where a missing id would end up if it were read as a number.
    EXPECT_TRUE(spotRow(0).is_null());
}

TEST_F(IslandsInfoTest, ResetCacheStopsEveryTimer) {
    storeUsed(22, 8, 50);
    storeUsed(21, 6, 35);
    // Asking for the counts starts both timers. The recorder comes afterwards, so their start
    // events are not in its list.
    IslandsInfo::getReusableTileCount(22);
    IslandsInfo::getReusableTileCount(21);
    Recorder rec({"objectReuse", "reuseTimerUpdate"});
    IslandsInfo::resetCache();
    advanceSeconds(kRegenSeconds * 3);
    EXPECT_TRUE(rec.events.empty());
    // Three periods passed without a timer, so the stored count is still the 0 written at the
    // first read.
    EXPECT_EQ(spotRow(22)["count"], 0);
}
