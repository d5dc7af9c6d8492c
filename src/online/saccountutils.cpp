/*
 * Carries out the game's requests to its account server: saving and loading the state, friends and
 * their islands, invitations and promo codes. An event or the auto-sync timer leads to dispatch(),
 * which gives the request an id and starts its operation. The operation logs the player in where
 * it must and sends through ServerDataTranslator; a reader then checks the reply and applies it.
 * The id ties these steps together through the shared requests table, where a timeout is marked,
 * and endRequest() forgets it. A loaded state replaces the local one within a single database
 * transaction.
 */
#include "online/saccountutils.h"

#include <cctype>
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dislandsinfo.h"
#include "data/doptions.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "data/duserinfo.h"
#include "data/errors.h"
#include "foundation/deventbus.h"
#include "foundation/dmapid.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "foundation/tanalyticslogtags.h"
#include "foundation/uutilfunctions.h"
#include "online/events.h"
#include "online/sfacebookwrapper.h"
#include "online/snativealert.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/digest.h"
#include "platform/http.h"
#include "platform/timer.h"
#include "toolkit/iwindowscache.h"

namespace tindora {
namespace {

constexpr const char* kLoading = "Loading";
constexpr const char* kSubmitting = "Submitting";

// Ten minutes; the put-off below is therefore 60'000 ms, one minute.
constexpr double kAutoSyncPeriodMs = 600'000;
// A mini-game in front puts an attempt off by a tenth of the period.
constexpr double kAutoSyncPutOffMs = kAutoSyncPeriodMs / 10;

struct State {
    bool loaded = false;
    AccountUtils accounts;
    platform::TimerId autoSyncTimer = 0;
    std::vector<platform::TimerId> putOff;
    // Cancels the auto-sync timers still waiting. Their callbacks go through instance(), which
    // would load everything again if they fired after a reset.
    void release() {
        platform::cancelTimer(autoSyncTimer);
        for (auto id : putOff) platform::cancelTimer(id);
    }
};
State& state() { return Modules::state<State>(); }

void fireError(const char* type, const char* data = nullptr) {
    Event e(events::error);
    e.set("errorType", type);
    if (data) e.set("errorData", Json(data));
    EventBus::fireEvent(e);
}

bool loggedIn() { return FacebookWrapper::instance().loggedIn; }

}  // namespace

AccountUtils& AccountUtils::instance() {
    load();
    return state().accounts;
}

void AccountUtils::load() {
    State& s = state();
    if (s.loaded) return;
    // Set before the work below, so that a call to instance() from within one of these loads
    // returns at once instead of registering the requests and the timer twice.
    s.loaded = true;
    Global::load();
    ServerDataTranslator::load();
    FacebookWrapper::load();
    ResponsePendingDialogue::load();
    s.accounts.registerRequests();
    s.autoSyncTimer = platform::performWithDelay(
        kAutoSyncPeriodMs, [](const platform::TimerEvent&) { instance().autoSync(); }, 0);
    // Once the launch has given the frame loop back.
    platform::performWithDelay(0, [](const platform::TimerEvent&) { instance().installPing(); });
}

void AccountUtils::autoSync() {
    auto cache = WindowsCache::instance();
    // While a mini-game is in front, each attempt only books the next one. If the timer fires at
    // minute 10 and the game ends at 12:30, the attempts at 11 and 12 are put off again and the
    // one at 13 syncs.
    if (cache && cache->minigameActive) {
        state().putOff.push_back(
            platform::performWithDelay(kAutoSyncPutOffMs, [](const platform::TimerEvent&) {
                // All put-offs wait equally long, so the one now firing is the oldest and stands
                // at the front.
                if (!state().putOff.empty()) state().putOff.erase(state().putOff.begin());
                instance().autoSync();
            }));
        return;
    }
    // A background sync must not bother the player: without a login it stops here, where sync()
    // would bring up the login.
    if (!loggedIn() || !Options::getOption("Autosync")) return;
    // dispatch() tests the connection too, but answers a missing one with an error event; testing
    // here first keeps the attempt silent.
    if (!haveNetworkConnection()) return;
    dispatch([](int id) { instance().sync(id, nullptr); });
}

void AccountUtils::installPing() {
    auto& db = PersistanceManager::instance();
    // The ping is sent until it has succeeded once. The mark is written only on a reply without an
    // error, so a failed ping is tried again at the next load.
    if (SystemConstants::adNetwork.empty() || db.loadStatic("adMobInstalled") == Json(1)) return;
    std::string digest = platform::md5Hex(platform::device::id());
    // The digest goes out in capitals: "9e1f" becomes "9E1F". The cast to unsigned char is needed
    // because toupper is undefined for negative values.
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string url =
        SystemConstants::adNetwork + "/f0?isu=" + digest + "&md5=1&app_id=" + SystemConstants::appId;
    platform::http::get(url, [](const platform::http::Response& r) {
        if (!r.isError) PersistanceManager::instance().saveForever("adMobInstalled", 1);
    });
}

void AccountUtils::registerRequests() {
    using EventBus::subscribe;
    listeners_.add(subscribe(events::syncRequest, [](Event& e) {
        // With "needLogin" set and nobody logged in, the request ends here without an error and
        // its handler is not called. Without the flag sync() goes on to the login.
        if (e.flag("needLogin") && !loggedIn()) return;
        // Taken out of the event now, since the server's reply comes long after the event is gone.
        Callback handler = e.callback("handler");
        instance().dispatch([handler](int id) { instance().sync(id, handler); });
    }));
    listeners_.add(subscribe(events::friendsRequest, [](Event&) {
        instance().dispatch([](int id) { instance().getFriends(id); }, kLoading);
    }));
    listeners_.add(subscribe(events::friendHomeIslandRequest, [](Event& e) {
        Json friendId = e.json("friendId");
        instance().dispatch([friendId](int id) { instance().getFriendHomeIsland(id, friendId); }, kLoading);
    }));
    listeners_.add(subscribe(events::friendChoCollected, [](Event& e) {
        // Told at once and forgotten: no probe, no id, no panel, no login.
        ServerDataTranslator::instance().saveCollectedCho(e.json("friendId"));
    }));
    listeners_.add(subscribe(events::inviteFriends, [](Event&) {
        instance().dispatch([](int id) { instance().inviteFriends(id); });
    }));
    listeners_.add(subscribe(events::requestPromo, [](Event& e) {
        const std::string code = e.str("code");
        Callback complete = e.callback("requestCompleteHandler");
        instance().dispatch([code, complete](int id) { instance().requestPromo(id, code, complete); },
                            kSubmitting);
    }));
    listeners_.add(subscribe(events::loginRequest,
                             [](Event&) { instance().dispatch([](int id) { instance().switchUser(id); }); }));
    listeners_.add(subscribe(events::doAutoSync, [](Event&) { instance().autoSync(); }));
    listeners_.add(subscribe(events::resetGame, [](Event&) { instance().resetToDefaults(); }));
}

// Returns the new request's id, or nothing when offline; in that case the operation does not run
// and no entry is made.
std::optional<int> AccountUtils::dispatch(const AccountRequest& operation,
                                          const std::optional<std::string>& panel) {
    if (!haveNetworkConnection()) {
        fireError(errors::connectionError);
        return std::nullopt;
    }
    // Ids run from 1 to 100 and start over: 99 gives 100, and 100 gives 100 % 100 + 1 = 1. The
    // fresh entry assigned below also clears a timeout mark left by an earlier request with the
    // same id.
    requestCounter = requestCounter % 100 + 1;
    const int id = requestCounter;
    ResponsePendingDialogue::open(requests, id, panel, root.get());
    (*requests)[id] = RequestEntry{};
    // Runs last, because an operation may end its request within this very call; an entry made
    // afterwards would stay in the table.
    operation(id);
    return id;
}

void AccountUtils::endRequest(std::optional<int> id) {
    ResponsePendingDialogue::close();
    EventBus::fireEvent(Event(), events::update_interface);
    // Without an id only the panel and the interface are dealt with, and the table stays as it is.
    if (id) requests->erase(*id);
}

bool AccountUtils::isTimedOut(int id) const {
    auto it = requests->find(id);
    // An id that has no entry, such as one already ended, counts as not timed out.
    return it != requests->end() && it->second.timedOut;
}

// Logs in and then calls again, which is the operation itself with the same id. It runs only when
// the login has succeeded, so the operation takes its logged-in path and does not come back here.
// Otherwise the error is fired, and failure.endsRequest decides whether the request ends with it:
// load() asks for that, sync() and save() do not. A cancelled login takes the separate cancel
// path.
void AccountUtils::loginThen(int id, std::function<void()> again, Failure failure, Callback cancel) {
    FacebookWrapper::instance().login(
        [id, again = std::move(again), failure] {
            auto& self = instance();
            if (self.isTimedOut(id)) return;
            if (loggedIn()) {
                again();
                return;
            }
            fireError(failure.errorType, failure.errorData);
            if (failure.endsRequest) self.endRequest(id);
        },
        std::move(cancel));
}

ReplyListener AccountUtils::replyFor(int id, std::function<void(const ServerReply&)> reader) {
    // Wraps a reader so that it sees neither late replies nor failed ones. A reply to a timed-out
    // request is dropped without a word; a failed one ends the request first, so that the pending
    // panel is down before the error is told.
    return [id, reader = std::move(reader)](const ServerReply& reply) {
        // The object is looked up when the reply arrives; a captured this could point to one that
        // a reset has destroyed.
        auto& self = instance();
        if (self.isTimedOut(id)) return;
        if (reply.isError) {
            self.endRequest(id);
            fireError(errors::connectionError);
            return;
        }
        reader(reply);
    };
}

// ---- Operations

void AccountUtils::sync(int id, Callback handler) {
    if (!loggedIn()) {
        loginThen(
            id, [id, handler] { instance().sync(id, handler); },
            {errors::couldNotSync, "(couldn't sync)", false}, [id] { instance().endRequest(id); });
        return;
    }
    ServerDataTranslator::instance().saveCurState(
        replyFor(id, [id, handler](const ServerReply& r) { instance().readSaveReply(id, r, handler); }));
}

void AccountUtils::load(int id, Callback handler) {
    if (!loggedIn()) {
        loginThen(id, [id, handler] { instance().load(id, handler); },
                  {errors::couldNotSync, "(couldn't load)", true});
        return;
    }
    ServerDataTranslator::instance().getGameState(
        replyFor(id, [id, handler](const ServerReply& r) { instance().readLoadReply(id, r, handler); }));
}

void AccountUtils::save(int id, Callback handler) {
    if (!loggedIn()) {
        // After the login the save runs without the caller's handler.
        loginThen(id, [id] { instance().save(id, nullptr); },
                  {errors::couldNotSync, "(couldn't save)", false});
        return;
    }
    ServerDataTranslator::instance().saveCurState(replyFor(id, [id, handler](const ServerReply& r) {
        auto& self = instance();
        // The reader is given no handler; the caller's runs after it, whichever marker or record
        // the reply held. A reply that failed in transit never gets this far.
        self.readSaveReply(id, r, nullptr);
        if (handler) handler();
    }));
}

void AccountUtils::switchUser(int id) {
    // This sync carries no "needLogin", so with nobody logged in it leads on to the login, which
    // is how the next player gets in. It is dispatched as a request of its own, with its own id.
    FacebookWrapper::instance().logout([] { EventBus::fireEvent(Event(events::syncRequest)); },
                                       [id] { instance().endRequest(id); });
}

void AccountUtils::getFriends(int id) {
    if (!loggedIn()) {
        // Without a login the list is fetched by way of sync(), under the same id: the state is
        // saved first, and getFriends() then runs a second time from the handler.
        sync(id, [id] {
            auto& self = instance();
            if (self.isTimedOut(id)) return;
            if (loggedIn()) {
                self.getFriends(id);
            } else {
                fireError(errors::couldNotGetFriends, "(couldn't sync)");
            }
        });
        return;
    }
    ServerDataTranslator::instance().getFriends(
        replyFor(id, [id](const ServerReply& r) { instance().readFriendsReply(id, r); }));
}

void AccountUtils::getFriendHomeIsland(int id, const Json& friendId) {
    if (!loggedIn()) {
        loginThen(id, [id, friendId] { instance().getFriendHomeIsland(id, friendId); },
                  {errors::couldNotGetHomeIsland, "(couldn't sync)", false});
        return;
    }
    ServerDataTranslator::instance().getFriendHomeIsland(
        friendId, replyFor(id, [id, friendId](const ServerReply& r) {
            instance().readFriendIslandReply(id, friendId, r);
        }));
}

void AccountUtils::inviteFriends(int id) {
    if (!loggedIn()) {
        loginThen(id, [id] { instance().inviteFriends(id); },
                  {errors::connectionError, "(couldn't sync)", false});
        return;
    }
    platform::analytics::logEvent(LogTags::FriendsInvite);
    FacebookWrapper::instance().inviteFriends([id] { instance().endRequest(id); });
}

void AccountUtils::requestPromo(int id, const std::string& code, Callback completeHandler) {
    ServerDataTranslator::instance().inputCode(code,
                                               replyFor(id, [id, completeHandler](const ServerReply& r) {
                                                   instance().readPromoReply(id, r, completeHandler);
                                               }));
}

// ---- Readers. Every reply is checked before anything local changes: a reply
// that is neither a marker nor the record its request expects ends the request
// with "connectionError" and calls no handler.

namespace {

bool contains(const std::string& text, const char* marker) { return text.find(marker) != std::string::npos; }

std::optional<Json> decodeObject(const std::string& text) {
    // The last argument turns exceptions off: broken text gives a discarded value instead of a
    // throw. Lists and bare values are refused as well, so callers can look up keys without a
    // further check.
    Json decoded = Json::parse(text, nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object()) return std::nullopt;
    return decoded;
}

// A save count as the server sends it: a whole number, or its decimal text.
std::optional<long long> wholeNumber(const Json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    // 3.0 reads as 3, while 3.5 gives nothing.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d))) return static_cast<long long>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& t = value.get_ref<const std::string&>();
        long long n = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        // The whole text must be used up: "12" gives 12, but "12a", " 12", an empty text and a
        // number too large for the type give nothing.
        if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return n;
    }
    return std::nullopt;
}

void rememberSaveCount(const Json& response) {
    auto it = response.find("saveCount");
    const auto count = it == response.end() ? std::nullopt : wholeNumber(*it);
    // A missing, unreadable or negative count leaves the remembered one as it was.
    if (!count || *count < 0) {
        std::cout << "WARNING! nil save count received from server." << std::endl;
        return;
    }
    PersistanceManager::instance().rememberSaveCount(*count);
}

// Missing, unreadable, zero and negative amounts all come back as nothing, so a caller that gets a
// value may grant it without testing it again.
std::optional<long long> positiveAmount(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    const auto n = wholeNumber(*it);
    if (!n || *n <= 0) return std::nullopt;
    return n;
}

void rememberPromoCode(const Json& record) {
    auto it = record.find("promoCode");
    if (it != record.end() && (it->is_string() || it->is_number_integer()))
        PersistanceManager::instance().saveValue("promoCode", *it);
}

bool isSecretKey(const std::string& key) {
    // Any key with "token" in it counts, in whatever case: "facebookToken" is lowered to
    // "facebooktoken" and hidden.
    std::string lower;
    for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("token") != std::string::npos;
}

// The state's top-level keys; the values of scalars only, and never a token.
void printState(const Json& loaded) {
    for (const auto& [key, value] : loaded.items()) {
        std::cout << key << ": ";
        if (isSecretKey(key))
            std::cout << "(hidden)";
        else if (value.is_structured())
            std::cout << (value.is_array() ? "list of " : "record of ") << value.size();
        else
            std::cout << value.dump();
        std::cout << "\n";
    }
    std::cout.flush();
}

// A table of the server keyed by whole numbers from 1 arrives as a list (null in
// the gaps) or as a record keyed by decimal texts; both become the record.
Json asKeyedRecord(const Json& table) {
    // The list [a, null, b] becomes {"1": a, "3": b}: position 0 is key 1, and the gap gets no
    // key. Anything that is neither a list nor a record gives an empty record.
    if (table.is_object()) return table;
    Json record = Json::object();
    if (!table.is_array()) return record;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!table[i].is_null()) record[std::to_string(i + 1)] = table[i];
    return record;
}

Json checkedPerks(const Json& perks) {
    Json out = Json::object();
    if (!perks.is_object()) {
        if (!perks.is_null()) std::cerr << "load: perks are not a record; none applied\n";
        return out;
    }
    for (const auto& [type, level] : perks.items()) {
        // Levels are stored as numbers even if they came as text, so "3" is saved as 3. Zero is
        // allowed; one bad perk is skipped without losing the others.
        const auto n = wholeNumber(level);
        if (type.empty() || !n || *n < 0) {
            std::cerr << "load: perk \"" << type << "\" skipped: its level is not a whole number\n";
            continue;
        }
        out[type] = *n;
    }
    return out;
}

Json checkedTreasures(const Json& treasures) {
    Json out = Json::object();
    const Json record = asKeyedRecord(treasures);
    for (const auto& [id, counts] : record.items()) {
        const auto key = wholeNumber(Json(id));
        // A collection is taken whole or not at all: [1, 0, 2, 0, 3] under key "4" passes, while
        // four counts, or a -1 among five, drop that collection only.
        bool good = key && *key > 0 && counts.is_array() && counts.size() == 5;
        if (good)
            for (const auto& c : counts) {
                const auto n = wholeNumber(c);
                good = good && n && *n >= 0 && *n <= 1'000'000;
            }
        if (!good) {
            std::cerr << "load: collection \"" << id << "\" skipped: not five whole counts\n";
            continue;
        }
        out[id] = counts;
    }
    return out;
}

Json checkedMaps(const Json& maps) {
    Json out = Json::object();
    const Json record = asKeyedRecord(maps);
    for (const auto& [id, entry] : record.items()) {
        const auto mapId = MapId::parse(id);
        const bool good =
            mapId && mapId->number() && entry.is_array() && !entry.empty() &&
            (entry[0].is_string() || entry[0].is_array()) &&
            (entry.size() < 2 || entry[1].is_null() || entry[1].is_number_integer() || entry[1].is_string());
        if (!good) {
            std::cerr << "load: island \"" << id << "\" skipped: not [status, lastUsedTile]\n";
            continue;
        }
        // A status that came as a list is turned back into its text, so [1,0] is stored as
        // "[1,0]". The stored entry has exactly two elements: a missing tile becomes null, and
        // anything after the second is left out.
        Json status = entry[0].is_array() ? Json(entry[0].dump()) : entry[0];
        out[id] = Json::array({status, entry.size() > 1 ? entry[1] : Json()});
    }
    return out;
}

// Profile fields whose default is a number must stay numbers.
Json checkedProfile(const Json& profile) {
    const Json defaults = UserInfo::getDefaultProfile();
    Json out = Json::object();
    for (const auto& [name, value] : profile.items()) {
        auto d = defaults.find(name);
        // Unlike the counts above, decimal text is not converted: where the default is a number,
        // "5" is skipped and the default set by the wipe stays. Fields the defaults do not know
        // pass unchecked.
        if (d != defaults.end() && d->is_number() && !value.is_number()) {
            std::cerr << "load: profile field \"" << name << "\" skipped: not a number\n";
            continue;
        }
        out[name] = value;
    }
    return out;
}

// Keeps the database's writes of the applying together: all of them, or none.
class Transaction {
  public:
    Transaction() : db_(PersistanceManager::instance().db()) { open_ = db_.run("BEGIN IMMEDIATE"); }
    // Leaving the scope without a commit, by an exception too, undoes the writes made since the
    // start.
    ~Transaction() {
        if (open_) db_.run("ROLLBACK");
    }
    // A copy would roll back or commit the same transaction a second time.
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // A refused commit is rolled back, so nothing of it stays open under later writes.
    bool commit() {
        if (!open_) return false;
        // Cleared before the attempt, so that the destructor does not roll back again, whichever
        // way the commit goes.
        open_ = false;
        if (db_.run("COMMIT")) return true;
        db_.run("ROLLBACK");
        return false;
    }

  private:
    platform::Database& db_;
    bool open_ = false;
};

}  // namespace

void AccountUtils::readSaveReply(int id, const ServerReply& reply, const Callback& handler) {
    const std::string& text = reply.response;
    // The markers are plain text, not records, so they are looked for before the reply is decoded.
    if (contains(text, "E_SYNCFAIL")) {
        NativeAlert::show("Must load state",
                          "If this is not your first time playing, please make sure you've saved your game "
                          "on the device you played on last",
                          {"Cancel", "Sync"}, [id, handler](int button) {
                              // Buttons count from 1, so 2 is "Sync", which replaces the local
                              // state with the server's. The request stays open while the question
                              // is on screen; either button leads to its end.
                              if (button == 2)
                                  instance().load(id, handler);
                              else
                                  instance().endRequest(id);
                          });
        return;
    }
    if (contains(text, "E_FBFAIL")) {
        // Must be cleared before the call: sync() then takes its login path and saves again under
        // the same id and handler. Left set, it would send the same save straight away.
        FacebookWrapper::instance().loggedIn = false;
        sync(id, handler);
        return;
    }
    if (contains(text, "E_ERROR")) {
        endRequest(id);
        fireError(errors::connectionError);
        return;
    }
    auto response = decodeObject(text);
    if (!response) {
        std::cerr << "sync: the server's reply is neither a marker nor a record; nothing applied\n";
        endRequest(id);
        fireError(errors::connectionError);
        return;
    }
    applySaveResponse(id, *response);
    // Runs after applySaveResponse() has ended the request, so a handler finds the pending panel
    // already closed.
    if (handler) handler();
}

void AccountUtils::applySaveResponse(int id, const Json& response) {
    rememberSaveCount(response);
    if (auto bonus = positiveAmount(response, "bonusStarMoney")) {
        User::addBonusStarmoney(*bonus);
        NativeAlert::show("Starmoney bonus",
                          "Thanks to you, our community grows larger and stronger! You've been awarded bonus "
                          "starmoney.",
                          {"Continue"});
    }
    rememberPromoCode(response);
    endRequest(id);
}

void AccountUtils::readLoadReply(int id, const ServerReply& reply, const Callback& handler) {
    auto loaded = decodeObject(reply.response);
    // A state always carries its profile; anything less would wipe the player's
    // progress for nothing.
    if (!loaded || !loaded->contains("profile") || !(*loaded)["profile"].is_object()) {
        std::cerr << "load: the server's reply is not a saved state with a profile; nothing changed\n";
        endRequest(id);
        fireError(errors::connectionError);
        return;
    }
    applyLoadedState(*loaded);
    endRequest(id);
    if (handler) handler();
    // endRequest() has done both of these already; the second round takes in whatever the handler
    // did in between.
    ResponsePendingDialogue::close();
    EventBus::fireEvent(Event(), events::update_interface);
}

void AccountUtils::applyLoadedState(const Json& loaded) {
    // Any version other than the running one is refused before the wipe, and so is one that is not
    // text. A state without a version goes on.
    if (auto v = loaded.find("version"); v != loaded.end() && (!v->is_string() || *v != getVersion())) {
        EventBus::fireEvent(Event(), events::restartGame);
        NativeAlert::show("Could not sync",
                          "You are attempting to load a state from a newer version of Tindora. Please "
                          "update first.",
                          {"OK"});
        return;
    }
    printState(loaded);
    auto& db = PersistanceManager::instance();
    // Read before the wipe, which writes the default profile over the player's fields. The login
    // counts as held only when both the token and the id are there.
    const Json token = db.loadValue("facebookToken");
    const Json userId = db.loadValue("facebookId");
    const bool heldLogin = !token.is_null() && !userId.is_null();
    // A missing key reads as null, so the steps below treat absent and null fields alike.
    auto field = [&loaded](const char* key) {
        auto it = loaded.find(key);
        return it == loaded.end() ? Json() : *it;
    };

    {
        // The wipe and every row of the state are one transaction; the home island is
        // staged beside its file inside it and put in place once it is committed.
        HomeIslandInfo::WriteHold homeIsland;
        // Declared after the hold and therefore destroyed before it: when the hold goes, the
        // commit or the rollback is already over.
        Transaction transaction;
        // Comes before the first write of the loaded state, so that whatever the state lacks stays
        // at its default and not at the old player's value.
        resetToDefaults();
        const auto saveCount = wholeNumber(field("saveCount"));
        // A count of 2 or more belongs to a player who has got past the tutorials. With 0, 1 or no
        // readable count these marks are not set here.
        if (saveCount && *saveCount > 1) {
            db.saveValue("digTutorialComplete", true);
            db.saveValue("tutorialComplete", true);
            db.saveValue("toolBreakTutorialComplete", 1);
            db.saveValue("matcherTutorialShown", 1);
        }
        rememberPromoCode(loaded);
        if (const Json referer = field("refererId"); !(referer.is_string() && referer == "0"))
            db.saveValue("promoCodeInputted", 1);
        rememberSaveCount(loaded);
        db.saveUpgrades(checkedPerks(field("perks")));
        if (const Json inventory = field("inventory"); !inventory.is_null()) {
            if (auto snapshot = InventorySnapshot::fromJson(inventory))
                InventoryInfo::saveInventory(*snapshot);
            else
                std::cerr << "load: the inventory is not a record; none applied\n";
        }
        if (const Json treasures = field("treasures"); treasures.is_null())
            db.saveTreasures(treasures);  // says so
        else
            db.saveTreasures(checkedTreasures(treasures));
        db.saveChangedIslands(checkedMaps(field("maps")));
        if (const Json clothes = field("clothes"); clothes.is_object())
            User::applyClothes(clothes);
        else if (!clothes.is_null())
            std::cerr << "load: the clothes are not a record; none applied\n";
        HomeIslandInfo::saveHomeIsland(field("home"));
        User::update(checkedProfile(field("profile")));
        // Added after the profile, so that a starmoney amount in the profile cannot overwrite the
        // bonus.
        if (auto bonus = positiveAmount(loaded, "bonusStarMoney")) User::addBonusStarmoney(*bonus);
        // The login the player had goes with the rest, so a stop here keeps it too.
        if (heldLogin) {
            db.saveValue("facebookToken", token);
            db.saveValue("facebookId", userId);
        }
        // Needs the island that saveHomeIsland() has supplied above, and must come before the
        // commit.
        homeIsland.stage();
        transaction.commit();
    }
    // Fired outside the block, so that listeners reading the database find the transaction
    // finished.
    EventBus::fireEvent(Event(), events::update_interface);
    EventBus::fireEvent(Event(), events::restartGame);
    if (heldLogin) {
        // Puts the login back into memory as well, now that the wipe and the restart event are
        // past; the rows written within the transaction cover the database only.
        FacebookWrapper::instance().loggedIn = true;
        User::setParameter("facebookToken", token);
        User::setParameter("facebookId", userId);
        db.saveValue("facebookToken", token);
        db.saveValue("facebookId", userId);
    } else {
        FacebookWrapper::instance().loggedIn = false;
    }
}

void AccountUtils::readFriendsReply(int id, const ServerReply& reply) {
    auto decoded = decodeObject(Util::unescapeSymbols(reply.response));
    if (!decoded || !decoded->contains("friends") || !(*decoded)["friends"].is_array()) {
        std::cerr << "friends: the server's reply holds no friends list\n";
        endRequest(id);
        fireError(errors::connectionError);
        return;
    }
    Json friends = Json::array();
    for (const auto& f : (*decoded)["friends"]) {
        // The empty iterator only fills the place for entries that are not records; the test below
        // asks is_object() first and so never compares or follows it.
        auto fbId = f.is_object() ? f.find("facebookId") : Json::const_iterator{};
        if (!f.is_object() || fbId == f.end() || !(fbId->is_string() || fbId->is_number_integer())) {
            std::cerr << "friends: an entry without a facebookId skipped\n";
            continue;
        }
        friends.push_back(f);
    }
    // Listeners can count on a facebookId that is text or a whole number in each entry. The list
    // may be empty, and the event is fired all the same.
    EventBus::fireEvent(Event(events::friendsRetrieved).set("friends", Json(friends)));
    endRequest(id);
}

void AccountUtils::readFriendIslandReply(int id, const Json& friendId, const ServerReply& reply) {
    // The event is fired whatever the reply held. A listener tells a refused or unreadable island
    // by the missing "islandState"; no error event is fired for it.
    Event e(events::friendHomeIslandRetrieved);
    e.set("friendId", Json(friendId));
    auto decoded = decodeObject(Util::unescapeSymbols(reply.response));
    if (decoded && decoded->contains("terrain") && decoded->contains("objects")) {
        // Only these two parts are taken over and checked; anything else in the reply is left
        // behind.
        Json island = Json::object();
        island["terrain"] = (*decoded)["terrain"];
        island["objects"] = (*decoded)["objects"];
        if (auto why = HomeIslandInfo::whyNotPlaceable(island))
            std::cerr << "friend's island refused: " << *why << "\n";
        else
            e.set("islandState", Json(island));
    }
    EventBus::fireEvent(e);
    endRequest(id);
}

void AccountUtils::readPromoReply(int id, const ServerReply& reply, const Callback& completeHandler) {
    if (reply.response.empty()) {
        // Nothing to wait for: the pop-up closes as on a failure.
        endRequest(id);
        fireError(errors::connectionError);
        if (completeHandler) completeHandler();
        return;
    }
    auto decoded = decodeObject(reply.response);
    const bool success = decoded && decoded->value("success", false) == true;
    if (success) {
        // The code is marked as entered only along with a bonus that is granted.
        if (auto bonus = positiveAmount(*decoded, "bonusStarMoney")) {
            NativeAlert::show("Success!",
                              "Welcome to our treasure hunting community! Here's your bonus starmoney for "
                              "entering your promo code.",
                              {"OK"});
            User::addStarmoney(*bonus);
            PersistanceManager::instance().saveValue("promoCodeInputted", 1);
        }
    } else {
        // The error carries the raw reply, and the decoded record too if there was one, so its
        // listener can tell the player what the server said.
        Json data = Json::object();
        data["response"] = reply.response;
        if (decoded) data["decoded"] = *decoded;
        Event e(events::error);
        e.set("errorType", errors::promoCodeError);
        e.set("errorData", Json(data));
        EventBus::fireEvent(e);
    }
    // Runs after a success and after a refused code alike, so whoever waits for it is released
    // either way.
    if (completeHandler) completeHandler();
    endRequest(id);
}

// ---- Reset to defaults

void AccountUtils::resetToDefaults() {
    // Runs by itself on events::resetGame and also within the transaction of applyLoadedState().
    // It must therefore not open a transaction of its own, since SQLite refuses a BEGIN inside
    // another.
    const Json profile = UserInfo::getDefaultProfile();
    for (const auto& [name, value] : profile.items()) User::setParameter(name, value);
    InventoryInfo::saveInventory(InventoryInfo::getDefaultInventory());
    // Follows the profile loop, because the attributes are worked out from the experience that
    // loop has just reset.
    UserInfo::calculateUserAttributes(static_cast<double>(User::getExperience()), User::levelFields());
    HomeIslandInfo::resetHomeIsland();
    PersistanceManager::instance().rememberSaveCount(0);
    IslandsInfo::resetCache();
    // Comes last, so that listeners find every default already in place.
    EventBus::fireEvent(Event(events::dataWipe));
}

}  // namespace tindora
