/*
 * Turns each server operation into one JSON array and posts it. The public requests differ in
 * their type and extras and all go through post, which has buildEnvelope assemble the array; a
 * save first gathers the player's data with packGameState. The device id is kept in the module
 * state between requests. A reply goes to the listener as it came, without being parsed here.
 */
#include "online/sserverdatatranslator.h"

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "foundation/urandom.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/timer.h"
#include "platform/wallclock.h"

namespace tindora {
namespace {

struct State {
    bool loaded = false;
    std::optional<std::string> deviceId;  // read once per process life
    ServerDataTranslator translator;
};
State& state() { return Modules::state<State>(); }

// The whole text must be a number of at least 1: "12" gives 12, while "0", "-3", "1a", an empty
// text and a number too large for long long give nothing.
std::optional<long long> wholeKey(const std::string& key) {
    long long n = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (ec != std::errc() || end != key.data() + key.size() || n < 1) return std::nullopt;
    return n;
}

// A record whose keys are all whole numbers from 1 is written by the number rule;
// any other record stays a record.
Json asServerTable(const Json& record) {
    if (!record.is_object()) return record;
    std::map<long long, Json> table;
    for (const auto& [key, value] : record.items()) {
        auto n = wholeKey(key);
        // One key of another kind is enough to send the whole record back as it came, including
        // the entries already copied.
        if (!n) return record;
        table[*n] = value;
    }
    return ServerDataTranslator::writeNumberKeyedTable(table);
}

// Every empty table is written as an empty list, as the server's reader expects.
void emptyTablesAsLists(Json& j) {
    // Replaced in place and at any depth: {"a": {}} becomes {"a": []}, while the outer object,
    // which has an entry, stays an object.
    if (j.is_object() && j.empty()) {
        j = Json::array();
        return;
    }
    if (j.is_structured())
        for (auto& child : j) emptyTablesAsLists(child);
}

std::string idAsText(const Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    if (id.is_number()) {
        const double d = id.get<double>();
        // A whole number held as a double is written without its fraction: 1234.0 becomes "1234",
        // while 1.5 is left to dump.
        if (d == static_cast<double>(static_cast<long long>(d)))
            return std::to_string(static_cast<long long>(d));
    }
    return id.is_null() ? "Not logged in" : id.dump();
}

}  // namespace

ServerDataTranslator& ServerDataTranslator::instance() {
    load();
    return state().translator;
}

void ServerDataTranslator::load() {
    State& s = state();
    if (s.loaded) return;
    // Set before the loading below, so a call that came back here meanwhile would return at once.
    s.loaded = true;
    PersistanceManager::load();
}

Json ServerDataTranslator::writeNumberKeyedTable(const std::map<long long, Json>& table) {
    if (table.empty()) return Json::array();
    // The map is ordered, so its last key is the largest; the empty table must have returned
    // before this.
    const long long largest = table.rbegin()->first;
    const auto count = static_cast<long long>(table.size());
    // Keys 1, 2 and 12 make a record, as 12 is above both 10 and 2 * 3. Keys 1 to 5 and 10 make a
    // list of ten with nulls at 6 to 9, as 10 is not above 10.
    if (largest > 10 && largest > 2 * count) {
        Json record = Json::object();
        for (const auto& [key, value] : table) record[std::to_string(key)] = value;
        return record;
    }
    Json list = Json::array();
    // Counting starts at 1, so a key below 1 would be dropped from a list; wholeKey lets none
    // through.
    for (long long k = 1; k <= largest; ++k) {
        auto it = table.find(k);
        list.push_back(it == table.end() ? Json() : it->second);
    }
    return list;
}

Json ServerDataTranslator::packGameState() {
    // The upload tells what the player has now: a use under way has been paid.
    ChangeTracker::storeHeldUse();
    auto& db = PersistanceManager::instance();
    const Json home = HomeIslandInfo::loadHomeIsland();
    Json profile = User::profile();
    profile["packedData"] = "";
    Json packed = {
        {"home",
         {{"terrain", home.value("terrain", Json::array())},
          {"objects", home.value("objects", Json::array())}}},
        {"profile", profile},
        {"clothes", User::getSerializedClothes()},
        {"inventory", InventoryInfo::getInventory().toJson()},
        {"treasures", asServerTable(db.getTreasures())},
        {"maps", asServerTable(db.getUnsavedChangedIslands())},
        {"perks", db.getUpgrades()},
    };
    // Runs once the tree is complete, so that empty tables from all the modules above are caught.
    emptyTablesAsLists(packed);
    return packed;
}

Json ServerDataTranslator::buildEnvelope(RequestType type, const Json& extras) {
    State& s = state();
    auto& db = PersistanceManager::instance();
    // One list holds the user id, the token when one is stored, then the extras. Without a token
    // the extras move up one place: a friend's id is third with a token, second without.
    Json credentials = Json::array({idAsText(User::getParamByName("facebookId"))});
    if (Json token = db.loadValue("facebookToken"); !token.is_null()) credentials.push_back(token);
    for (const auto& extra : extras) credentials.push_back(extra);

    if (!s.deviceId) s.deviceId = platform::device::id();
    std::string deviceId = *s.deviceId;
    // The suffix goes onto the local copy, so the kept id stays as it was and the next request
    // draws again.
    if (SystemConstants::DEBUG && SystemConstants::randomDid)
        deviceId += std::to_string(Random::range(1, 10000));

    // The order is fixed, and the type goes out as its enum number (SaveState as 2), so
    // renumbering RequestType changes what is sent.
    return Json::array({static_cast<int>(type), credentials, deviceId, SystemConstants::signature,
                        getVersion(), static_cast<long long>(platform::wallclock::now())});
}

void ServerDataTranslator::post(RequestType type, const Json& extras, ReplyListener listener) {
    const std::string body = buildEnvelope(type, extras).dump();
    const std::string& address = SystemConstants::gameServer;
    // The envelope carries the login token: it travels encrypted, or stays on this machine.
    if (!platform::http::isSecureOrLoopback(address)) {
        std::cerr << "Game server " << platform::http::withoutQuery(address)
                  << " refused: an address outside this machine must use https\n";
        // The listener hears of a refusal as a network failure with an empty reply, by way of a
        // timer instead of a direct call from here.
        platform::performWithDelay(0, [listener](const platform::TimerEvent&) {
            if (listener) listener({true, ""});
        });
        return;
    }
    // The lambda holds its own copy of the listener, since the reply can come after post has
    // returned.
    platform::http::post(address, body, [listener](const platform::http::Response& r) {
        if (listener) listener({r.isError, r.response});
    });
}

void ServerDataTranslator::saveCurState(ReplyListener listener) {
    // The state is packed now: what the player does while the request is under way is not in it.
    // Packing also stores a held use, so a save is not a pure read.
    const Json extras = Json::array({packGameState(), PersistanceManager::instance().getSaveCount()});
    post(RequestType::SaveState, extras, std::move(listener));
}

void ServerDataTranslator::getGameState(ReplyListener listener) {
    post(RequestType::LoadState, Json::array(), std::move(listener));
}

void ServerDataTranslator::getFriends(ReplyListener listener) {
    post(RequestType::FetchFriends, Json::array(), std::move(listener));
}

void ServerDataTranslator::getFriendHomeIsland(const Json& friendId, ReplyListener listener) {
    post(RequestType::FetchFriendIsland, Json::array({friendId}), std::move(listener));
}

void ServerDataTranslator::saveCollectedCho(const Json& friendId, ReplyListener listener) {
    post(RequestType::FriendBonusCollected, Json::array({friendId, 1}), std::move(listener));
}

void ServerDataTranslator::inputCode(const std::string& code, ReplyListener listener) {
    post(RequestType::RedeemPromoCode, Json::array({code}), std::move(listener));
}

}  // namespace tindora
