/*
 * Caches friend records and home islands that arrive as bus events. getFriends() and
 * getFriendHomeIsland() answer from the cache, or fire a request and return null; the listeners
 * registered by load() store the answer when it comes. Ids pass through idText() before they serve
 * as keys, so lookups and stored entries agree. Four operations are replaceable objects that start
 * out bound to the default functions, and releasing the state binds them to those again.
 */
#include "data/dfriends.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"

namespace tindora {

namespace Friends {
namespace {

struct State {
    bool loaded = false;
    Json friendsById = Json::object();
    // Null means no list has arrived, while an empty object means one arrived without usable
    // friends. Lookups of a single friend use friendsById instead.
    Json cachedFriends;  // null until the first list
    Json cachedHomeIslands = Json::object();
    std::function<void(const Json&)> homeIslandRetrievedListener;

    void release();
};

State& state() { return Modules::state<State>(); }

// The flag may come in several forms: 1, true and "1" count as set; 0, false, "0", null and a
// missing key do not.
bool hasCho(const Json& record) {
    if (!record.is_object() || !record.contains("hasCho")) return false;
    const Json& v = record["hasCho"];
    if (v.is_null()) return false;
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) return v != "0";
    return true;
}

// After a logout and another login the previous account's friends must not show.
void forgetAll() {
    state().friendsById = Json::object();
    state().cachedFriends = nullptr;
    state().cachedHomeIslands = Json::object();
    state().homeIslandRetrievedListener = nullptr;
}

void putBackOperations() {
    // Fresh operations: swaps still held elsewhere no longer reach them.
    getFriends = Replaceable<Json()>(defaultGetFriends);
    getBonusItemStatus = Replaceable<BonusItemStatus(const Json&)>(defaultGetBonusItemStatus);
    getFriendData = Replaceable<Json(const Json&)>(defaultGetFriendData);
    collectCho = Replaceable<void(const Json&)>(defaultCollectCho);
}

// A tutorial may have swapped the operations; a reset puts the game's own back.
void State::release() { putBackOperations(); }

void onFriendsRetrieved(Event& e) {
    const Json friends = e.json("friends");
    if (friends.is_array()) {
        // Each record is a copy, so the added "id" reaches the caches while the event below
        // carries the records as they were received.
        for (Json record : friends) {
            if (!record.is_object() || !record.contains("facebookId")) continue;
            record["id"] = record["facebookId"];
            state().friendsById[idText(record["facebookId"])] = record;
        }
    }
    // Runs even when the answer was no array. The cache is then no longer null, and getFriends()
    // stops sending requests.
    state().cachedFriends = state().friendsById;
    Event update(events::friendsUpdate);
    update.set("friends", Json(friends.is_array() ? friends : Json::array()));
    EventBus::fireEvent(update);
}

void onHomeIslandRetrieved(Event& e) {
    Json island = e.json("islandState");
    // An answer without terrain or objects is replaced by the default island, which is cached like
    // a real one, so this friend is not requested again.
    if (!island.is_object() || !island.contains("terrain") || !island.contains("objects"))
        island = HomeIslandInfo::getDefaultHomeIsland();
    state().cachedHomeIslands[idText(e.json("friendId"))] = island;
    // The callback is moved out and its slot cleared before the call. It can then ask for another
    // island and register a new callback without that one being wiped afterwards.
    if (auto pending = std::move(state().homeIslandRetrievedListener)) {
        state().homeIslandRetrievedListener = nullptr;
        pending(island);
    }
}

}  // namespace

Replaceable<Json()> getFriends{defaultGetFriends};
Replaceable<BonusItemStatus(const Json&)> getBonusItemStatus{defaultGetBonusItemStatus};
Replaceable<Json(const Json&)> getFriendData{defaultGetFriendData};
Replaceable<void(const Json&)> collectCho{defaultCollectCho};

void load() {
    if (state().loaded) return;
    // A data wipe leaves this flag set, so the listeners are not registered a second time.
    state().loaded = true;
    EventBus::addChangeListener(events::friendsRetrieved, onFriendsRetrieved);
    EventBus::addChangeListener(events::friendHomeIslandRetrieved, onHomeIslandRetrieved);
    EventBus::addChangeListener(events::dataWipe, [](Event&) { forgetAll(); });
}

const std::vector<std::string>& bonusItems() {
    static const std::vector<std::string> items = {"vegetables", "dynamite", "wrench", "meat", "rum"};
    return items;
}

std::string getBonusItemFor(const Json& friendId) {
    long long n = 0;
    if (friendId.is_number_integer()) {
        n = friendId.get<std::int64_t>();  // exact: ids run past what a double holds
    } else if (friendId.is_number_float()) {
        const double d = friendId.get<double>();
        // The cast to long long is undefined for infinity, NaN and values out of its range, so
        // these are refused first.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return {};
        n = static_cast<long long>(d);
    } else if (friendId.is_string()) {
        // An id that is no whole number offers nothing.
        const std::string& t = friendId.get_ref<const std::string&>();
        // The whole text must be consumed: "12" parses, "12a" stops early and is refused, and a
        // number too large sets the error code.
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return {};
    } else {
        return {};
    }
    // The remainder keeps the sign in C++, so -3 % 4 is -3; adding 4 and reducing again gives 1,
    // dynamite. An id of 10 gives 2, wrench.
    const long long index = ((n % 4) + 4) % 4;
    return bonusItems()[static_cast<std::size_t>(index)];
}

Json defaultGetFriends() {
    load();
    if (state().cachedFriends.is_null()) {
        // Null is returned even if a listener answers during this call; the next call then finds
        // the list.
        EventBus::fireEvent(Event(events::friendsRequest));
        return nullptr;
    }
    return state().cachedFriends;
}

Json defaultGetFriendData(const Json& friendId) {
    load();
    const std::string id = idText(friendId);
    // Checked first because operator[] on a missing key would insert a null entry into the stored
    // map.
    if (!state().friendsById.contains(id)) return nullptr;
    return state().friendsById[id];
}

BonusItemStatus defaultGetBonusItemStatus(const Json& friendId) {
    load();
    const std::string id = idText(friendId);
    std::string item = getBonusItemFor(friendId);
    // Worked out before the return statement moves the item away. It takes a usable id, a known
    // friend and a set flag together.
    const bool ready = !item.empty() && state().friendsById.contains(id) && hasCho(state().friendsById[id]);
    return {std::move(item), 1, ready};
}

void defaultCollectCho(const Json& friendId) {
    load();
    const std::string id = idText(friendId);
    // The two caches are separate copies, so the flag is cleared in both; otherwise getFriends()
    // and getBonusItemStatus() would disagree. The event follows, so its listeners already see the
    // bonus as not ready, and it fires for an unknown friend too.
    if (state().friendsById.contains(id)) state().friendsById[id]["hasCho"] = 0;
    if (state().cachedFriends.is_object() && state().cachedFriends.contains(id))
        state().cachedFriends[id]["hasCho"] = 0;
    Event e(events::friendChoCollected);
    e.set("friendId", Json(friendId));
    EventBus::fireEvent(e);
}

Json getFriendHomeIsland(const Json& friendId, std::function<void(const Json& island)> arrival) {
    load();
    const std::string id = idText(friendId);
    // On a hit the island is returned directly and the callback is neither called nor kept.
    if (state().cachedHomeIslands.contains(id)) return state().cachedHomeIslands[id];
    // Stored before the request fires, so an answer that arrives during the call still finds it.
    state().homeIslandRetrievedListener = std::move(arrival);
    Event e(events::friendHomeIslandRequest);
    e.set("friendId", Json(friendId));
    EventBus::fireEvent(e);
    return nullptr;
}

const Json& friendsById() { return state().friendsById; }
// Leaves friendsById alone, so after a null getFriendData() still finds the friends known so far.
void setCachedFriends(const Json& friends) { state().cachedFriends = friends; }
const Json& cachedHomeIslands() { return state().cachedHomeIslands; }

}  // namespace Friends

}  // namespace tindora
