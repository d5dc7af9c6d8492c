/*
 * Looks up treasure collections, tracks how many of each one's five treasures the player has, and
 * handles completing and trading a set. Stored counts change through the treasureAdd event, whose
 * listener writes the row; shown counts live in memory and change through treasureAddUpdate. A
 * full grant therefore needs both events: addTreasure() fires only the first,
 * tradeCollectionForReward() fires both. The test for a complete set after an update uses the
 * shown counts, which are rebuilt from storage after a wipe or restart.
 */
#include "data/dcollectionsinfo.h"

#include <cmath>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "data/dworldmapinfo.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/events.h"
#include "foundation/ufiles.h"
#include "foundation/urandom.h"

namespace tindora {

namespace CollectionsInfo {
namespace {

struct State {
    bool loaded = false;
    // Archipelago index as text, such as "3", to the list of collection records there.
    Json byArchipelago = Json::object();
    std::map<int, Counts> shown;
};

State& state() { return Modules::state<State>(); }

// Numbers of the collections file and the stored counts, also as decimal text.
int number(const Json& v, int fallback = 0) {
    const std::optional<double> d = dataNumber(v);
    // Converting a double outside int's range is undefined, so infinities, NaN and sizes from 2e9
    // up take the fallback. Fractions are cut: 3.7 gives 3.
    return d && std::isfinite(*d) && std::fabs(*d) < 2e9 ? static_cast<int>(*d) : fallback;
}

// The shown counts follow the stored ones whenever the stored ones are replaced
// wholesale: after a wipe and after a state from the server has been applied.
void reloadShownCounts() {
    state().shown.clear();
    const Json stored = PersistanceManager::instance().getTreasures();
    for (const auto& [id, counts] : stored.items()) {
        Counts c{};
        // A short row leaves the remaining counts at zero, and values past the fifth are ignored.
        for (std::size_t i = 0; i < 5 && i < counts.size(); ++i) c[i] = number(counts[i]);
        state().shown[number(Json(id))] = c;
    }
}

void fireJson(const std::string& type, const char* field, const Json& value) {
    Event e(type);
    e.set(field, Json(value));
    EventBus::fireEvent(e);
}

// Adds a difference to the shown count, where treasureAdd carries a new total for the stored one.
// Treasures are numbered 1 to 5 and kept in slots 0 to 4.
void onTreasureAddUpdate(Event& e) {
    const int id = static_cast<int>(e.num("collectionId"));
    const int treasure = static_cast<int>(e.num("treasureId"));
    if (treasure < 1 || treasure > 5) return;
    Counts& counts = state().shown[id];  // five zeros for a collection seen the first time
    counts[static_cast<std::size_t>(treasure - 1)] += static_cast<int>(e.num("addedAmount"));
    // The set is judged as it stands after the addition: {1,1,1,0,1} plus one of treasure 4
    // passes, and so does a later addition while all five stay at 1 or more.
    if (e.flag("ignoreAssembledCollection") || !isAssembled(counts)) return;
    auto& db = PersistanceManager::instance();
    db.saveValue("totalAssembledCollections", number(db.loadValue("totalAssembledCollections")) + 1);
    EventBus::fireEvent(Event(events::sound).set("id", "S_COLLECTION_COMPLETE"));
    // For an id missing from the table the event carries null.
    fireJson(events::collectionAssembled, "collection", getCollectionById(id));
}

}  // namespace

void load() {
    // Without this guard a second call would register the listeners again, and each treasure would
    // be counted twice.
    if (state().loaded) return;
    state().loaded = true;
    if (auto file = loadTable("collections.json", TableShape::object)) {
        // Without the file the table stays an empty object, so lookups give null or an empty list
        // while the counts still work.
        state().byArchipelago = *file;
        // A record says where it is hidden by the archipelago it is listed under.
        for (auto& [key, list] : state().byArchipelago.items()) {
            if (!list.is_array()) continue;
            for (auto& record : list)
                if (record.is_object() && !record.contains("locationIndex"))
                    record["locationIndex"] = number(Json(key));
        }
    }
    reloadShownCounts();
    EventBus::addChangeListener(events::treasureAddUpdate, onTreasureAddUpdate);
    EventBus::addChangeListener(events::dataWipe, [](Event&) { reloadShownCounts(); });
    EventBus::addChangeListener(events::restartGame, [](Event&) { reloadShownCounts(); });
}

// Searches every archipelago and returns a copy of the first match, or null.
Json getCollectionById(int id) {
    load();
    for (const auto& [index, list] : state().byArchipelago.items()) {
        if (!list.is_array()) continue;
        for (const auto& c : list)
            if (c.is_object() && number(c.value("id", Json())) == id) return c;
    }
    return nullptr;
}

Json getCollectionsOnArchipelago(int index) {
    load();
    const std::string key = std::to_string(index);
    if (!state().byArchipelago.contains(key) || !state().byArchipelago[key].is_array()) return Json::array();
    return state().byArchipelago[key];
}

Json getCollectionsForDisplay(int level) {
    Json list = Json::array();
    // Reaches one archipelago past the highest index for the level: if that is 2, lists 1 to 3 are
    // shown.
    const int last = WorldMapInfo::getMaxArchipelagoIndex(level) + 1;
    for (int i = 1; i <= last; ++i)
        for (const auto& c : getCollectionsOnArchipelago(i)) list.push_back(c);
    return list;
}

Json getCollectionsForDisplay() { return getCollectionsForDisplay(User::getLevel()); }

// Reads the stored counts, which can differ from getShownCounts() between the two events of a
// grant.
Counts getOwnedItemsFromCollectionCount(int id) { return PersistanceManager::instance().getCollection(id); }

Counts getShownCounts(int id) {
    load();
    // find() rather than operator[], so that asking about an unknown collection adds no entry.
    auto it = state().shown.find(id);
    return it == state().shown.end() ? Counts{} : it->second;
}

bool isAssembled(const Counts& counts) {
    for (int c : counts)
        if (c < 1) return false;
    return true;
}

void addTreasure(int collectionId, int treasure, std::optional<int> current, int amount) {
    if (treasure < 1 || treasure > 5) return;
    // A caller that already knows the count passes it and spares the database read. The event
    // carries the resulting total: current 3 with amount -1 sends 2.
    const int base = current ? *current : getOwnedItemsFromCollectionCount(collectionId)[treasure - 1];
    EventBus::fireEvent(Event(events::treasureAdd)
                            .set("collectionId", collectionId)
                            .set("treasureId", treasure)
                            .set("newAmount", base + amount));
}

std::optional<Counts> tradeCollectionForReward(const Json& collection, std::optional<Counts> counts) {
    load();
    if (!collection.is_object()) return std::nullopt;
    const int id = number(collection.value("id", Json()));
    const Counts before = counts ? *counts : getOwnedItemsFromCollectionCount(id);
    // Refuses before anything is changed, so an incomplete set loses no treasure and earns
    // nothing.
    if (!isAssembled(before)) return std::nullopt;
    // Each new total comes from the snapshot taken before the loop. From {2,2,2,2,2}, testing at
    // every step would count a complete set five times on the way to {1,1,1,1,1}; testing at the
    // last counts it once.
    for (int t = 1; t <= 5; ++t) {
        addTreasure(id, t, before[static_cast<std::size_t>(t - 1)], -1);
        // Only the last treasure tests the set again.
        EventBus::fireEvent(Event(events::treasureAddUpdate)
                                .set("collectionId", id)
                                .set("treasureId", t)
                                .set("addedAmount", -1)
                                .set("ignoreAssembledCollection", t < 5));
    }
    // A reward the record lacks counts as 0.
    const int xp = number(collection.value("experience", Json()));
    const int coins = number(collection.value("coins", Json()));
    User::addXp(xp);
    User::addMoney(coins);
    User::addCrystals(number(collection.value("numGems", Json())));
    EventBus::fireEvent(Event(events::experienceUpdate).set("amount", xp));
    EventBus::fireEvent(Event(events::moneyUpdate).set("amount", coins));
    return before;
}

std::optional<std::pair<int, int>> getRandomTreasure(const std::string& mapId,
                                                     std::optional<int> archipelagoIndex) {
    // The map id is looked up only when no index is given.
    const int index = archipelagoIndex ? *archipelagoIndex : IslandsInfo::getArchipelagoIndex(mapId);
    const Json list = getCollectionsOnArchipelago(index);
    if (list.empty()) return std::nullopt;  // an archipelago without collections yields no treasure
    // The draw counts from 1, the list from 0. Each collection is equally likely, whatever the
    // player already owns.
    const Json& c = list[static_cast<std::size_t>(Random::range(1, static_cast<int>(list.size())) - 1)];
    return std::make_pair(number(c.value("id", Json())), Random::range(1, 5));
}

// The factors multiply, so 1 on either side leaves the other unchanged and 0 gives 0.
double getFindProbabilityModifier(const std::string& instrument, int archipelagoIndex) {
    return ToolInfo::getTreasureProbFindModifier(instrument) *
           WorldMapInfo::getTreasureFindProbabilityModifier(archipelagoIndex);
}

// An id for getCollectionById(), which gives null if the table has no such record.
int getTutorialCollectionId() { return 30; }

}  // namespace CollectionsInfo

}  // namespace tindora
