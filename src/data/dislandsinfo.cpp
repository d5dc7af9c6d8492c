/*
 * Answers questions about islands from a table read once and about their used cells from the
 * database, and regenerates reusable search spots over time. registerTileUse marks a cell,
 * publishes the status and fires islandComplete when the count meets realSize. Spots run in a
 * loop: countReusableTiles works out what the time since the stored row has brought,
 * tryToStartObjectReuseRegeneration runs a timer for the map, and its end fires objectReuse, whose
 * listener raises and stores the count and starts the next timer. That listener exists once load
 * has run.
 */
#include "data/dislandsinfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dconfig.h"
#include "data/dhomeislandinfo.h"
#include "data/dpersistancemanager.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmapid.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/timer.h"

namespace tindora {

namespace IslandsInfo {
namespace {
constexpr int kMaxReusableTiles = 5;
constexpr int kCellsPerReusableTile = 10;
constexpr double kRegenTickMs = 100;
// A period of 0 or less would never end the catch-up nor the timer.
constexpr double kMinRegenSeconds = 1;

struct UsedCount {
    int used = 0;
    int realSize = 0;
};

struct State {
    bool loaded = false;
    std::map<int, IslandRecord> islands;
    std::map<int, int> reusableCounts;
    // At most one entry per map; an entry means the regeneration is running, so it must go when
    // its timer ends.
    std::map<int, platform::TimerId> timers;
    std::map<int, double> fractions;
    std::map<std::string, UsedCount> usedCounts;
    ChangeListener onObjectReuse;

    // A tick reaches back into state(), so running timers are cancelled here.
    void release() {
        for (auto& [id, timer] : timers) platform::cancelTimer(timer);
    }
};

State& state() { return Modules::state<State>(); }

std::optional<int> numericMapId(const std::string& mapId) {
    const auto id = MapId::parse(mapId);
    return id ? id->number() : std::nullopt;
}

// The map id as the events and the database carry it: a number when it is one.
Json mapIdJson(const std::string& mapId) {
    if (auto id = MapId::parse(mapId)) return id->toJson();
    return mapId;
}

std::optional<double> numberOf(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        if (ec == std::errc() && end == s.data() + s.size()) return d;
    }
    return std::nullopt;
}

int intField(const Json& record, const char* name) {
    auto it = record.find(name);
    if (it == record.end()) return 0;
    return static_cast<int>(numberOf(*it).value_or(0));
}

void readIslandFile() {
    auto info = loadTable("island_info.json", TableShape::object, TableNeed::required,
                          [](const Json& table) -> std::optional<std::string> {
                              if (table.contains("map") && table["map"].is_array()) return std::nullopt;
                              return "has no list `map` of island records";
                          });
    if (!info) return;
    for (const Json& r : (*info)["map"]) {
        if (!r.is_object() || !r.contains("id") || !numberOf(r["id"])) {
            std::cerr << "island_info.json: a record without a numeric id is skipped\n";
            continue;
        }
        IslandRecord rec;
        rec.id = intField(r, "id");
        rec.cellsCount = intField(r, "cells_count");
        rec.realSize = intField(r, "realSize");
        rec.minLevel = r.value("minLevel", Json());
        // The raw minLevel is kept beside its number, because an unreadable one becomes 0 here and
        // getIslandsUnlockedAtLevel has to tell it from a real 0.
        rec.minLevelNumber = numberOf(rec.minLevel).value_or(0);
        rec.expBonus = intField(r, "expBonus");
        rec.coinBonus = intField(r, "coinBonus");
        rec.location = intField(r, "location");
        state().islands[rec.id] = rec;  // a later record of the same id replaces the earlier one
    }
}

double regenPeriodSeconds() { return std::max(config().searchRegenTime, kMinRegenSeconds); }

// Stamps the row with the present time, so a stored count is the count at regenStart and
// countReusableTiles can add the periods since then.
void writeReusableRow(int mapId, int count) {
    PersistanceManager::instance().saveRow(
        "reusableTiles", Json{{"mapId", mapId}, {"regenStart", DateStamp::now()}, {"count", count}});
}

void fireReuseTimerUpdate(int mapId, double fraction) {
    EventBus::fireEvent(Event(events::reuseTimerUpdate)
                            .set("mapId", mapId)
                            .set("normalizedTimePassed", Event::Value(fraction)));
}

// A level carries its map id as text; the search spots take it as the number it is.
std::optional<int> eventMapId(const Event& e) {
    const auto id = MapId::fromJson(e.json("mapId"));
    return id ? id->number() : std::nullopt;
}

void onObjectReuse(Event& e) {
    const auto id = eventMapId(e);
    if (!id) {
        std::cerr << "objectReuse: no island map id\n";
        return;
    }
    const int mapId = *id;
    const int count = getReusableTileCount(mapId) + static_cast<int>(e.num("countDelta"));
    // The cache and the row are updated before the event, so a listener that asks for the count
    // gets the new one.
    state().reusableCounts[mapId] = count;
    writeReusableRow(mapId, count);
    EventBus::fireEvent(Event(events::objectReuseCountUpdate).set("mapId", mapId).set("count", count));
    tryToStartObjectReuseRegeneration(mapId, 0);
}

void cancelTimers() {
    for (auto& [id, timer] : state().timers) platform::cancelTimer(timer);
    // Clearing matters as much as cancelling: an entry left behind would keep
    // tryToStartObjectReuseRegeneration from starting a new timer.
    state().timers.clear();
}
}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    HomeIslandInfo::load();
    PersistanceManager::load();
    Config::load();
    readIslandFile();
    s.onObjectReuse = EventBus::addChangeListener(events::objectReuse, onObjectReuse);
}

const std::map<int, IslandRecord>& islands() {
    load();
    return state().islands;
}

const IslandRecord* findIsland(int mapId) {
    const auto& all = islands();
    auto it = all.find(mapId);
    return it == all.end() ? nullptr : &it->second;
}

IslandSize getTileInfo(int mapId) {
    const IslandRecord* r = findIsland(mapId);
    if (!r) return {};
    return {r->realSize, static_cast<int>(std::lround(std::sqrt(static_cast<double>(r->cellsCount))))};
}

Json getMinLevel(int mapId) {
    const IslandRecord* r = findIsland(mapId);
    return r ? r->minLevel.get() : Json();
}

std::vector<IslandRecord> getIslandsUnlockedAtLevel(double level) {
    std::vector<IslandRecord> result;
    for (const auto& [id, r] : islands()) {
        if (numberOf(r.minLevel) && r.minLevelNumber == level) result.push_back(r);
    }
    return result;
}

Reward getIslandCompleteReward(int mapId) {
    const IslandRecord* r = findIsland(mapId);
    return r ? Reward{r->expBonus, r->coinBonus} : Reward{};
}

int getArchipelagoIndex(const std::string& mapId) {
    const auto id = MapId::parse(mapId);
    if (!id) return 0;
    // Has to precede the line below, which dereferences a number that a home island does not have.
    if (id->isHomeIsland()) return 1;
    return getArchipelagoIndex(*id->number());
}

int getArchipelagoIndex(int mapId) {
    if (mapId < 11) return 0;
    const IslandRecord* r = findIsland(mapId);
    return r ? r->location : 0;
}

Json getHomeIsland() { return getHomeIsland(nullptr); }

Json getHomeIsland(const Json& friendId, std::function<void(const Json& island)> arrival) {
    load();
    if (friendId.is_null()) return HomeIslandInfo::loadHomeIsland();
    return HomeIslandInfo::loadFriendHomeIsland(friendId, std::move(arrival));
}

std::vector<int> getMapStatus(int mapId, std::optional<int> side) {
    load();
    const int s = side ? *side : getTileInfo(mapId).side;
    return PersistanceManager::instance().getMapStatus(std::to_string(mapId), s).status;
}

int countUsedTiles(const std::vector<int>* status) { return status ? countUsedTiles(*status) : 0; }

int countUsedTiles(const std::vector<int>& status) {
    return static_cast<int>(std::count(status.begin(), status.end(), 1));
}

int getUsedTileCount(int mapId, std::optional<int> side) { return countUsedTiles(getMapStatus(mapId, side)); }

std::vector<int> findUsedTiles(const std::vector<int>& status) {
    std::vector<int> positions;
    for (size_t i = 0; i < status.size(); ++i) {
        // Positions count from 1, like tileIndex in registerTileUse: the status {0, 1, 1} gives
        // {2, 3}.
        if (status[i] == 1) positions.push_back(static_cast<int>(i) + 1);
    }
    return positions;
}

std::vector<int> getUsedTilesOnMap(int mapId, std::optional<int> side) {
    return findUsedTiles(getMapStatus(mapId, side));
}

IslandStatus getIslandStatus(int mapId) {
    const IslandRecord* r = findIsland(mapId);
    IslandStatus st;
    st.id = mapId;
    st.usedTiles = getUsedTileCount(mapId);
    st.totalTiles = r ? r->realSize : 0;
    st.minLevel = r ? r->minLevel.get() : Json();
    return st;
}

// An id outside the table has a total of 0 and so counts as complete.
bool isComplete(int mapId) {
    const IslandStatus st = getIslandStatus(mapId);
    return st.usedTiles >= st.totalTiles;
}

void registerTileUse(const std::string& mapId, std::vector<int>& mapStatus, int x, int y) {
    load();
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(mapStatus.size()))));
    // Cells run row by row from 1: with side 10, cell (3, 2) is 3 + 10 * 1 = 13 and is stored at
    // index 12.
    const int position = x + side * (y - 1);
    // A stored status that is not side x side long (damaged, or of an older map)
    // rounds its side: a cell past its end is as far outside as one off the map.
    if (x < 1 || y < 1 || x > side || y > side || static_cast<size_t>(position) > mapStatus.size()) {
        std::cerr << "registerTileUse: cell (" << x << ", " << y << ") is outside map " << mapId << "\n";
        return;
    }
    mapStatus[static_cast<size_t>(position - 1)] = 1;

    // The change tracker hears the channel and stores the row before this goes on.
    EventBus::fireEvent(Event(events::use)
                            .set("mapId", mapIdJson(mapId))
                            .set("status", Json(mapStatus))
                            .set("x", x)
                            .set("y", y)
                            .set("tileIndex", position),
                        events::map_status);

    // Only the islands of the table can be completed; a home island has no size.
    const auto numericId = numericMapId(mapId);
    const IslandRecord* record = numericId ? findIsland(*numericId) : nullptr;
    if (!record) return;
    auto& counts = state().usedCounts;
    auto it = counts.find(mapId);
    if (it == counts.end()) {
        // On the first use the stored status already holds the cell marked above, so it is counted
        // without adding one. Later uses add one per call without looking at the cell, so pass
        // only cells that were still unused.
        const auto stored = PersistanceManager::instance().getMapStatus(mapId, side).status;
        it = counts.emplace(mapId, UsedCount{countUsedTiles(stored), record->realSize}).first;
    } else {
        ++it->second.used;
    }
    // Equality, not >=, fires islandComplete on the use that meets realSize and not on later ones.
    if (it->second.used == it->second.realSize) {
        EventBus::fireEvent(
            Event(events::islandComplete)
                .set("data",
                     Json{{"id", record->id}, {"xp", record->expBonus}, {"money", record->coinBonus}}));
    }
}

int getMaxReusableTiles(int mapId, std::optional<int> realSize) {
    const int size = realSize ? *realSize : getTileInfo(mapId).realSize;
    // Floored division: a negative size still gives one spot.
    const int perTen = static_cast<int>(std::floor(size / static_cast<double>(kCellsPerReusableTile)));
    // A real size of 7 gives 0 and is raised to 1, 25 gives 2, and 80 gives 8 and is cut to 5.
    return std::min(kMaxReusableTiles, std::max(1, perTen));
}

// Not a plain read: the first call for a map works the count out, which may write a row and start
// a timer.
int getReusableTileCount(int mapId) {
    load();
    auto it = state().reusableCounts.find(mapId);
    if (it != state().reusableCounts.end()) return it->second;
    return countReusableTiles(mapId);
}

int countReusableTiles(int mapId) {
    load();
    // Not cached, so that a later call counts afresh once the island is complete.
    if (!isComplete(mapId)) return 0;
    const Json row = PersistanceManager::instance().loadReusableTileData(std::to_string(mapId));
    if (row.is_null()) {
        writeReusableRow(mapId, 0);
        state().reusableCounts[mapId] = 0;
        tryToStartObjectReuseRegeneration(mapId, 0);
        return 0;
    }
    const double period = regenPeriodSeconds();
    double elapsed = 0;
    if (auto stamp = DateStamp::decode(row.value("regenStart", Json()))) {
        elapsed = static_cast<double>(DateStamp::secondsSince(*stamp));
    }
    int count = static_cast<int>(numberOf(row.value("count", Json())).value_or(0));
    // Whole periods past the first: exactly k periods give k - 1 spots and leave a
    // full period, which the timer then completes at its first tick.
    if (elapsed - period > 0) {
        // With a period of 60 s, 150 s give ceil(2.5) - 1 = 2 spots and leave 30 s; 120 s give 1
        // spot and leave 60 s.
        double k = std::ceil(elapsed / period) - 1;
        // The two corrections undo a rounding error of the division, so that the remainder stays
        // above 0 and at most one period.
        if (elapsed - k * period > period) ++k;
        if (k > 0 && elapsed - (k - 1) * period <= period) --k;
        // Spots past the maximum are dropped below anyway; keep the sum small, but
        // let a count below zero climb the whole way.
        const int room = std::max(0, getMaxReusableTiles(mapId) - count);
        // With a maximum of 5 and a stored count of -2 the room is 7, so k = 10 adds 7 and ends at
        // 5.
        count += static_cast<int>(std::min<double>(k, room));
        elapsed -= k * period;
    }
    count = std::min(count, getMaxReusableTiles(mapId));
    // The cache is filled before the next call, which reads it through getReusableTileCount and
    // would otherwise come back into this function. The row is left as stored: counting again from
    // it gives the same result plus the time passed since.
    state().reusableCounts[mapId] = count;
    tryToStartObjectReuseRegeneration(mapId, elapsed * 1000);
    return count;
}

// Starts a timer unless one runs for the map or the map is full. initialMs is the part of the
// period already behind, such as the remainder countReusableTiles passes on.
void tryToStartObjectReuseRegeneration(int mapId, double initialMs) {
    load();
    State& s = state();
    if (s.timers.count(mapId)) return;
    if (getReusableTileCount(mapId) >= getMaxReusableTiles(mapId)) return;
    // The count above may have started a timer of its own (a first count).
    if (s.timers.count(mapId)) return;

    const double period = regenPeriodSeconds() * 1000;
    struct Progress {
        double passed, publishedSinceStart, clock;
    };
    // Shared because the callback outlives this function and keeps its sums from tick to tick.
    // clock is the time of the last tick, so passed grows by measured time and not by the nominal
    // 100 ms.
    auto progress = std::make_shared<Progress>(Progress{initialMs, 0, platform::getTimer()});
    fireReuseTimerUpdate(mapId, progress->passed / period);
    s.fractions[mapId] = progress->passed / period;
    s.timers[mapId] = platform::performWithDelay(
        kRegenTickMs,
        [mapId, period, progress](const platform::TimerEvent& tick) {
            const double now = platform::getTimer();
            const double d = now - progress->clock;
            progress->passed += d;
            progress->clock = now;
            progress->publishedSinceStart += d;
            // This sum runs on from the start, so the first twelfth of a period passes without
            // updates, and after it each tick publishes: with 60 s, from just past 5 s on.
            if (progress->publishedSinceStart > period / 12) {
                state().fractions[mapId] = progress->passed / period;
                fireReuseTimerUpdate(mapId, progress->passed / period);
            }
            if (progress->passed > period) {
                progress->passed = 0;
                // Cancelling and erasing come before the event, because onObjectReuse starts the
                // timer for the next spot and would get none if this map still had an entry.
                platform::cancelTimer(tick.source);
                state().timers.erase(mapId);
                EventBus::fireEvent(Event(events::objectReuse).set("mapId", mapId).set("countDelta", 1));
            }
        },
        0);
}

// The last published fraction, not a live reading. Nothing until a timer was first started for the
// map; the value stays after the timer ends.
std::optional<double> getNormalizedReusableTileRegenerationTime(int mapId) {
    auto it = state().fractions.find(mapId);
    if (it == state().fractions.end()) return std::nullopt;
    return it->second;
}

int getReplayCost(int mapId, std::optional<int> realSize) {
    return realSize ? *realSize : getTileInfo(mapId).realSize;
}

void replayIsland(int mapId, std::optional<int> side, int archipelagoIndex) {
    load();
    const int s = side ? *side : getTileInfo(mapId).side;
    PersistanceManager::instance().clearMapStatus(std::to_string(mapId), s);
    // The run's used count would go on from its old value and never meet realSize
    // again: forget it, so the next use takes it afresh from the cleared status.
    state().usedCounts.erase(std::to_string(mapId));
    EventBus::fireEvent(
        Event(events::updateIslandStatus).set("id", mapId).set("archipelagoIndex", archipelagoIndex));
}

// Drops what was worked out from the database, so the next question reads it afresh. Timers go
// too, since a running one would add its spot to counts of the old state.
void resetCache() {
    state().reusableCounts.clear();
    state().usedCounts.clear();
    cancelTimers();
}

}  // namespace IslandsInfo

}  // namespace tindora
