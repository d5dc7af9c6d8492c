// Synchronisation, loading and applying a saved state, friends, promo codes, the
// automatic synchronisation and the install ping, against the stand-in server.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/dhomeislandinfo.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "foundation/global.h"
#include "online/saccountutils.h"
#include "online/sfacebookwrapper.h"
#include "online/snativealert.h"
#include "onlinefixture.h"
#include "platform/database.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/webpopup.h"
#include "toolkit/iwindowscache.h"

using namespace tindora;
using nlohmann::json;

namespace {

// The state shared by the tests: `db()` is the process-wide store, `heard` holds the events asked
// for in SetUp, and the two counters run from SetUp on. A test that needs an exact count after
// `logIn()` has to allow for what the login itself triggers.
class SyncTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The tests ask `heardOf` for these four types, often to prove that none came, so a type
        // checked that way belongs in this list.
        hear({events::error, events::dataWipe, events::friendsRetrieved, events::friendHomeIslandRetrieved});
        listeners.add(EventBus::subscribe(events::update_interface, [this](Event&) { ++refreshes; }));
        listeners.add(EventBus::subscribe(events::restartGame, [this](Event&) { ++restarts; }));
    }
    void TearDown() override {
        // Open alerts are reached through static calls, so one left waiting would still be there
        // when the next test counts alerts.
        NativeAlert::reset();
        OnlineTest::TearDown();
    }
    PersistanceManager& db() { return PersistanceManager::instance(); }

    // A failed ASSERT in a helper leaves only the helper, so the calling test would go on without
    // a login. The second wait lets the login's own traffic finish before a test scripts replies
    // or counts envelopes.
    void logIn() {
        FacebookWrapper::instance().login({});
        ASSERT_TRUE(game.advanceUntil([] { return FacebookWrapper::instance().loggedIn; }));
        game.advanceUntil([] { return platform::http::inFlight() == 0; });
    }
    // Fires the request and runs frames until it has ended (or a new alert waits).
    void request(const Event& e) {
        // Alerts already open must not end the wait. With one open beforehand, only a second one
        // does.
        const std::size_t alertsBefore = NativeAlert::openAlerts().size();
        Event copy = e;
        EventBus::fireEvent(copy);
        // The list alone is not enough: a request that asks the player something, such as "Must
        // load state", stays listed until the alert is answered.
        game.advanceUntil([alertsBefore] {
            return AccountUtils::instance().requests->empty() ||
                   NativeAlert::openAlerts().size() > alertsBefore;
        });
        game.advance(100);
    }
    // The callback keeps the raw pointer, so the counter must outlive the request. With null no
    // handler is set on the event at all.
    void sync(int* handled = nullptr) {
        Event e(events::syncRequest);
        if (handled) e.set("handler", Callback([handled] { ++*handled; }));
        request(e);
    }
    // Calls `AccountUtils::load` directly, without the save and alert that precede it in play. The
    // reply has to be scripted before the dispatch. Type 1 is the load request, type 2 the save.
    void load(const json& state, int* handled = nullptr) {
        server.script(1, {StandInServer::Reply::Text, state.dump()});
        auto id = AccountUtils::instance().dispatch([handled](int id) {
            AccountUtils::instance().load(id, [handled] {
                if (handled) ++*handled;
            });
        });
        ASSERT_TRUE(id);
        game.advanceUntil([] { return AccountUtils::instance().requests->empty(); });
        game.advance(100);
    }
    std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& a : NativeAlert::openAlerts()) titles.push_back(a.title);
        return titles;
    }
    // An empty string stands for "no error", which lets the case tables write "". It looks at
    // everything heard since `heard` was last cleared.
    std::string firstError() {
        auto errors = heardOf(events::error);
        return errors.empty() ? "" : errors[0].str("errorType");
    }
    // A state as this game uploads it, with a few marks of progress.
    json progressedState() {
        User::setParameter("money", 4321);
        User::setParameter("experience", 900);
        db().saveTreasure(3, 2, 4);
        // This is a real save, so it raises the save count and uses up a type 2 reply. Script such
        // a reply only after calling this method.
        sync();
        auto saved = server.savedState("4242");
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A missing state comes back as null json.
        EXPECT_TRUE(saved);
        return saved ? *saved : json();
    }

    int refreshes = 0;
    int restarts = 0;
};

TEST_F(SyncTest, TheServersMarkersAnswerASync) {
    logIn();
    struct Case {
        const char* reply;
        const char* error;  // reported, or ""
        std::vector<std::string> alerts;
        bool handled;
    };
    const std::vector<std::string> none, offline{"No internet connection"};
    // Only a reply that parses to a record counts as a successful save. "[1, 2]" is valid JSON and
    // is still treated like a lost connection, while E_SYNCFAIL reports no error and asks the
    // player instead.
    const Case cases[] = {
        {"E_SYNCFAIL", "", {"Must load state"}, false},
        {"E_ERROR", "connectionError", offline, false},
        {"not a reply", "connectionError", offline, false},
        {"[1, 2]", "connectionError", offline, false},
        {"{\"saveCount\": 7}", "", none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // The first case leaves an unanswered alert and its request behind. Without clearing both,
        // the next case would compare the wrong titles and wait on a list that does not empty.
        heard.clear();
        NativeAlert::reset();
        AccountUtils::instance().requests->clear();
        server.script(2, {StandInServer::Reply::Text, c.reply});
        int handled = 0;
        sync(&handled);
        EXPECT_EQ(firstError(), c.error);
        EXPECT_EQ(alertTitles(), c.alerts);
        EXPECT_EQ(handled == 1, c.handled);
        EXPECT_TRUE(heardOf(events::dataWipe).empty());
    }
    // The 7 comes from the last case: the client takes over the count in the server's reply.
    EXPECT_EQ(db().getSaveCount(), 7);
}

TEST_F(SyncTest, MustLoadStateCancelEndsTheRequestAndSyncLoadsThenRunsTheHandler) {
    logIn();
    const json saved = progressedState();
    // Scripted after `progressedState()`, whose own save would otherwise get this refusal.
    server.script(2, {StandInServer::Reply::Text, "E_SYNCFAIL"});
    int handled = 0;
    sync(&handled);
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"Must load state"});
    EXPECT_EQ(NativeAlert::openAlerts()[0].buttons, (std::vector<std::string>{"Cancel", "Sync"}));
    game.advance(100);
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "alert-mustload.png").string()));
    // The number of envelopes must be the same after Cancel, which shows that declining sends
    // nothing further.
    const auto before = server.envelopes().size();
    ASSERT_TRUE(game.answerAlert("Cancel"));
    game.advance(300);
    EXPECT_TRUE(AccountUtils::instance().requests->empty());
    EXPECT_EQ(server.envelopes().size(), before);
    EXPECT_EQ(handled, 0);

    // A local value unlike the saved 4321, so that finding 4321 later proves the server's state
    // was applied. The next sync is expected to meet the E_SYNCFAIL scripted above again.
    User::setParameter("money", 5);
    sync(&handled);
    ASSERT_TRUE(game.answerAlert("Sync"));  // the server's state is loaded
    ASSERT_TRUE(game.advanceUntil([&] { return handled == 1; }));
    // The last request is the load, so the sync's handler runs on the loaded state without another
    // save in between.
    EXPECT_EQ(server.envelopes().back().type, 1);
    EXPECT_EQ(User::getMoney(), 4321);
    EXPECT_TRUE(FacebookWrapper::instance().loggedIn);
}

TEST_F(SyncTest, FbFailLogsInAgainAndSyncs) {
    logIn();
    server.script(2, {StandInServer::Reply::Text, "E_FBFAIL"});
    // Fired directly, since the thing to wait for is the login popup, which `request()` does not
    // look at.
    EventBus::fireEvent(Event(events::syncRequest));
    ASSERT_TRUE(game.advanceUntil([] { return platform::webpopup::showing(); }));
    EXPECT_FALSE(FacebookWrapper::instance().loggedIn);
}

TEST_F(SyncTest, ASecondDeviceMustLoadAndThenHasTheFirstDevicesProgress) {
    logIn();
    const json saved = progressedState();
    ASSERT_EQ(db().getSaveCount(), 1);
    // What a fresh documents folder holds: a new player, logged in as the same one.
    AccountUtils::instance().resetToDefaults();
    // The login is put back both as saved values and as user parameters. The id is the one
    // `progressedState()` finds the saved state under, so the server sees the same player.
    db().saveValue("facebookToken", server.issuedToken());
    db().saveValue("facebookId", "4242");
    User::setParameter("facebookToken", server.issuedToken());
    User::setParameter("facebookId", "4242");
    // Guards the check below: if the default money were 4321, a load that did nothing would pass.
    ASSERT_NE(User::getMoney(), 4321);
    int handled = 0;
    sync(&handled);
    ASSERT_EQ(alertTitles(), std::vector<std::string>{"Must load state"});
    // Buttons are counted from 1, so with {"Cancel", "Sync"} the 2 presses "Sync".
    NativeAlert::press(2);
    ASSERT_TRUE(game.advanceUntil([&] { return handled == 1; }));
    EXPECT_EQ(User::getMoney(), 4321);
    EXPECT_EQ(User::getExperience(), 900);
    // Treasure numbers start at 1 and the array at 0: `saveTreasure(3, 2, 4)` shows up as element
    // 1 of collection 3 with the value 4.
    EXPECT_EQ(db().getCollection(3)[1], 4);
    // The count comes along with the loaded state. Holding 1 like the server, this device may save
    // again, and the next sync makes it 2.
    EXPECT_EQ(db().getSaveCount(), 1);
    EXPECT_EQ(db().loadValue("facebookToken"), json(server.issuedToken()));
    // The next sync uploads over the loaded state.
    sync();
    EXPECT_EQ(db().getSaveCount(), 2);
}

TEST_F(SyncTest, ALoadThatIsNotAStateWithAProfileChangesNothing) {
    logIn();
    User::setParameter("money", 777);
    struct Case {
        const char* what;
        StandInServer::Script reply;
    };
    // A usable state needs a "profile" that is itself a record. Everything else here, from valid
    // JSON without one to a dropped connection, ends in the same error.
    const Case cases[] = {
        {"empty record", {StandInServer::Reply::Text, "{}"}},
        {"no profile", {StandInServer::Reply::Text, R"({"saveCount": 3, "inventory": {}})"}},
        {"profile not a record", {StandInServer::Reply::Text, R"({"profile": 5})"}},
        {"garbage", {StandInServer::Reply::Text, "<html>"}},
        {"empty", {StandInServer::Reply::Empty, ""}},
        {"dropped", {StandInServer::Reply::Dropped, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        server.script(1, c.reply);
        int handled = 0;
        auto id = AccountUtils::instance().dispatch(
            [&handled](int id) { AccountUtils::instance().load(id, [&handled] { ++handled; }); });
        ASSERT_TRUE(id);
        ASSERT_TRUE(game.advanceUntil([] { return AccountUtils::instance().requests->empty(); }));
        EXPECT_EQ(firstError(), "connectionError");
        EXPECT_EQ(handled, 0);
        // No wipe event means the reply is checked before anything is deleted, which is why the
        // 777 survives.
        EXPECT_TRUE(heardOf(events::dataWipe).empty());
        EXPECT_EQ(User::getMoney(), 777);
    }
    EXPECT_EQ(restarts, 0);
}

TEST_F(SyncTest, TheSaveCountSetsTheTutorialFlagsAndTheRefererThePromoFlag) {
    logIn();
    struct Case {
        json saveCount;
        json refererId;  // null: absent
        bool tutorialsDone, promoInputted;
    };
    // A save count of 1 leaves the tutorials open and 2 marks them done, as number or as text. For
    // the referer, only the text "0" leaves the promo flag unset; the number 0 and an absent entry
    // both set it.
    const Case cases[] = {
        {1, "0", false, false},
        {"1", 0, false, true},
        {2, json(), true, true},
        {"2", "0", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveCount.dump() + " " + c.refererId.dump());
        json state = {{"profile", {{"money", 50}}}, {"saveCount", c.saveCount}};
        // The key is left out entirely, since assigning the null would send "refererId": null
        // instead of no entry.
        if (!c.refererId.is_null()) state["refererId"] = c.refererId;
        load(state);
        // The cases run on one database, so each load must also clear what the one before it set.
        // The third sets the promo flag and the fourth expects it gone.
        EXPECT_EQ(!db().loadValue("tutorialComplete").is_null(), c.tutorialsDone);
        EXPECT_EQ(!db().loadValue("digTutorialComplete").is_null(), c.tutorialsDone);
        EXPECT_EQ(!db().loadValue("toolBreakTutorialComplete").is_null(), c.tutorialsDone);
        EXPECT_EQ(!db().loadValue("matcherTutorialShown").is_null(), c.tutorialsDone);
        EXPECT_EQ(db().loadValue("promoCodeInputted") == json(1), c.promoInputted);
        EXPECT_EQ(User::getMoney(), 50);
    }
}

TEST_F(SyncTest, AnAppliedLoadRefreshesThreeTimesRestartsOnceAndKeepsTheLogin) {
    logIn();
    const std::string token = server.issuedToken();
    // The login may refresh the interface too, so counting starts here. `restarts` is not reset,
    // which means the login must not cause one.
    refreshes = 0;
    int handled = 0;
    // The profile carries a foreign token on purpose. The load replaces the money but must keep
    // the token of the player who is logged in.
    load({{"profile", {{"money", 12}, {"facebookToken", "someone-else"}}}, {"saveCount", 4}}, &handled);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(heardOf(events::dataWipe).size(), 1u);
    EXPECT_TRUE(FacebookWrapper::instance().loggedIn);
    EXPECT_EQ(db().loadValue("facebookToken"), json(token));
    EXPECT_EQ(User::getParamByName("facebookToken"), json(token));
    // Printed: the keys, never the token.
    EXPECT_EQ(game.output().find("someone-else"), std::string::npos);
    EXPECT_EQ(game.output().find(token), std::string::npos);
    EXPECT_NE(game.output().find("saveCount: 4"), std::string::npos);
}

TEST_F(SyncTest, AStateOfAnotherVersionIsRefusedWithItsAlert) {
    logIn();
    User::setParameter("money", 321);
    int handled = 0;
    load({{"profile", {{"money", 1}}}, {"version", "2.0.0"}}, &handled);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"Could not sync"});
    // A refused state still restarts the game and runs the handler once, so a caller cannot take
    // the handler as proof that the state was applied. The missing wipe and the unchanged 321 show
    // that it was not.
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(heardOf(events::dataWipe).empty());
    EXPECT_EQ(User::getMoney(), 321);
    NativeAlert::reset();
    // The same shape with the game's own version is accepted, so the refusal above is due to the
    // version alone.
    load({{"profile", {{"money", 2}}}, {"version", getVersion()}});
    EXPECT_EQ(User::getMoney(), 2);
    EXPECT_TRUE(alertTitles().empty());
}

TEST_F(SyncTest, BadEntriesOfALoadedStateAreSkippedAndTheRestApplied) {
    logIn();
    // Each group mixes good and bad entries. Collection "2" has five valid numbers, "x" is no
    // number, "4" holds a negative and "5" is no list; the perks and maps follow the same pattern.
    load({{"profile", {{"money", "lots"}, {"experience", 40}}},
          {"treasures", {{"2", {1, 2, 3, 4, 5}}, {"x", {1}}, {"4", {1, -2, 3, 4, 5}}, {"5", "text"}}},
          {"perks", {{"energy", 2}, {"speed", "fast"}}},
          {"maps", {{"24", {"[1,0,1]", 3}}, {"nowhere", {"[1]", 1}}, {"25", 7}}}});
    EXPECT_EQ(User::getExperience(), 40);
    // The skipped money falls back to the default profile's value, not to what the player had,
    // because the load resets the data before writing the new rows.
    EXPECT_EQ(User::getMoney(), json(UserInfo::getDefaultProfile()["money"]).get<long long>());
    EXPECT_EQ(db().getCollection(2), (std::array<int, 5>{1, 2, 3, 4, 5}));
    // One negative number discards the whole collection: the valid 1, 3, 4 and 5 are not kept
    // either.
    EXPECT_EQ(db().getCollection(4), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(db().getUpgradeLevel("energy"), 2);
    EXPECT_FALSE(db().getUpgradeLevel("speed"));
    EXPECT_NE(game.errors().find("\"money\" skipped"), std::string::npos);
    EXPECT_NE(game.errors().find("collection \"4\" skipped"), std::string::npos);
    EXPECT_NE(game.errors().find("island \"nowhere\" skipped"), std::string::npos);
}

TEST_F(SyncTest, ASaveResponsesBonusAddsStarmoneyWithItsAlertAndKeepsThePromoCode) {
    logIn();
    struct Case {
        int bonus;
        bool alert;
    };
    // The 0 case shows that the field being present is not enough for an alert. The promo code is
    // stored in both cases.
    for (const Case c : {Case{0, false}, Case{10, true}}) {
        SCOPED_TRACE(c.bonus);
        NativeAlert::reset();
        const auto before = User::getStarmoney();
        server.script(2,
                      {StandInServer::Reply::Text,
                       json{{"saveCount", 3}, {"bonusStarMoney", c.bonus}, {"promoCode", "SANDY1"}}.dump()});
        sync();
        EXPECT_EQ(User::getStarmoney() - before, c.bonus);
        EXPECT_EQ(alertTitles() == std::vector<std::string>{"Starmoney bonus"}, c.alert);
        EXPECT_EQ(db().loadValue("promoCode"), json("SANDY1"));
    }
}

TEST_F(SyncTest, FriendsAndTheirIslandsComeFromTheServer) {
    logIn();
    json island = HomeIslandInfo::getDefaultHomeIsland();
    server.addFriend("501", "Coral Reef", island);
    json broken = island;
    // This friend is still in the friends list, and only the request for the island finds the
    // state unusable. That is why two friends are expected below but only one island.
    broken["objects"] = json::array({json::array({0, -1, 0, 0})});
    server.addFriend("502", "Search Spot", broken);
    request(Event(events::friendsRequest));
    ASSERT_EQ(heardOf(events::friendsRetrieved).size(), 1u);
    EXPECT_EQ(heardOf(events::friendsRetrieved)[0].json("friends").size(), 2u);

    for (const char* id : {"501", "502", "999"}) {
        // One request ends before the next is fired, so the three events arrive in the order of
        // the ids and can be checked by index.
        request(Event(events::friendHomeIslandRequest).set("friendId", id));
    }
    const auto islands = heardOf(events::friendHomeIslandRetrieved);
    // An unusable island and an unknown friend are answered too, with a null state and without an
    // error, so whoever waits for the event is not left hanging.
    ASSERT_EQ(islands.size(), 3u);
    EXPECT_EQ(islands[0].json("islandState")["terrain"], island["terrain"]);
    EXPECT_TRUE(islands[1].json("islandState").is_null());  // the search spot is not placed
    EXPECT_TRUE(islands[2].json("islandState").is_null());  // no island
    EXPECT_TRUE(heardOf(events::error).empty());
}

TEST_F(SyncTest, RepliesThatAreNotAFriendsListEndTheRequestWithConnectionError) {
    logIn();
    for (auto kind : {StandInServer::Reply::Empty, StandInServer::Reply::Dropped}) {
        heard.clear();
        server.script(10, {kind, ""});
        request(Event(events::friendsRequest));
        EXPECT_EQ(firstError(), "connectionError");
        EXPECT_TRUE(heardOf(events::friendsRetrieved).empty());
    }
    // The last two parse as JSON but hold no list under "friends", and they are reported like a
    // lost connection.
    for (const char* text : {"garbage", "{}", "{\"friends\": 3}"}) {
        SCOPED_TRACE(text);
        heard.clear();
        server.script(10, {StandInServer::Reply::Text, text});
        request(Event(events::friendsRequest));
        EXPECT_EQ(firstError(), "connectionError");
        EXPECT_TRUE(heardOf(events::friendsRetrieved).empty());
    }
    EXPECT_TRUE(AccountUtils::instance().requests->empty());
}

TEST_F(SyncTest, APromoCodeIsRedeemedOrRefused) {
    struct Case {
        const char* code;
        StandInServer::Script reply;  // Normal: as the stand-in answers
        long long starmoney;
        const char* alert;  // the first alert the player is shown, or ""
        const char* error;
    };
    // A success without an amount gives no starmoney, alert or error and leaves the flag unset. An
    // empty reply counts as offline and shows an alert, while garbage is only reported as a code
    // error.
    const Case cases[] = {
        {"WELCOME", {}, 10, "Success!", ""},
        {"NOPE", {}, 0, "Code error", "promoCodeError"},
        {"X", {StandInServer::Reply::Text, "{\"success\": true}"}, 0, "", ""},
        {"X", {StandInServer::Reply::Empty, ""}, 0, "No internet connection", "connectionError"},
        {"X", {StandInServer::Reply::Text, "garbage"}, 0, "", "promoCodeError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        heard.clear();
        NativeAlert::reset();
        // WELCOME sets this flag to 1, which the following cases would otherwise still see.
        db().saveValue("promoCodeInputted", 0);
        server.script(11, c.reply);
        const auto before = User::getStarmoney();
        int completed = 0;
        request(Event(events::requestPromo)
                    .set("code", c.code)
                    .set("requestCompleteHandler", Callback([&completed] { ++completed; })));
        // Unlike a sync's handler, this one runs exactly once on failure as well as on success.
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(User::getStarmoney() - before, c.starmoney);
        EXPECT_EQ(alertTitles().empty() ? "" : alertTitles()[0], std::string(c.alert));
        EXPECT_EQ(firstError(), c.error);
        EXPECT_EQ(db().loadValue("promoCodeInputted") == json(1), c.starmoney > 0);
        EXPECT_TRUE(AccountUtils::instance().requests->empty());
    }
}

TEST_F(SyncTest, TheAutomaticSyncRunsEveryTenMinutesAndWaitsForAMiniGame) {
    logIn();
    // Counts type 2 envelopes only, since the server also records other requests.
    auto saves = [&] {
        int n = 0;
        for (const auto& e : server.envelopes()) n += e.type == 2;
        return n;
    };
    // Times are in milliseconds: 599 seconds bring no save, and one more second completes the ten
    // minutes.
    game.advance(599'000);
    EXPECT_EQ(saves(), 0);
    game.advance(1'000);
    ASSERT_TRUE(game.advanceUntil([&] { return saves() == 1; }));
    game.advanceUntil([] { return AccountUtils::instance().requests->empty(); });

    auto hud = platform::display::newGroup(tindora::interface.get());
    auto underlay = platform::display::newGroup(hud.get());
    auto cache = WindowsCache::create(*hud, *underlay);
    // Set after the first save, so that the flag is what holds back the second one.
    cache->minigameActive = true;
    game.advance(600'000);  // the second tick is put off
    game.advance(60'000);   // and again, the matcher still open
    EXPECT_EQ(saves(), 1);
    cache->minigameActive = false;
    // A tick that was put off is tried again after a minute, not after another ten, so one more
    // minute is enough once the matcher is closed.
    game.advance(60'000);
    EXPECT_TRUE(game.advanceUntil([&] { return saves() == 2; }));
}

TEST_F(SyncTest, TheInstallPingIsSentUntilOneSucceedsAndNeverAgain) {
    // The launch's ping goes once the frame loop runs; nothing answers it.
    SystemConstants::adNetwork = "http://127.0.0.1:1";
    game.advance(100);
    ASSERT_TRUE(game.advanceUntil([] { return platform::http::inFlight() == 0; }));
    // The mark is written only after an answered ping. If it were set on sending, a first launch
    // without a connection would lose the ping for good.
    EXPECT_TRUE(db().loadStatic("adMobInstalled").is_null());
    SystemConstants::adNetwork = server.origin();
    AccountUtils::instance().installPing();  // the next start
    ASSERT_TRUE(game.advanceUntil([&] { return db().loadStatic("adMobInstalled") == json(1); }));
    AccountUtils::instance().installPing();  // and the one after
    game.advance(200);
    game.advanceUntil([] { return platform::http::inFlight() == 0; });
    int pings = 0;
    for (const auto& p : server.pagesVisited()) {
        // `rfind` with position 0 tests for a prefix, so other pages the server was asked for are
        // passed over.
        if (p.rfind("/f0?", 0) != 0) continue;
        ++pings;
        // Skips the four characters of "isu=". In "/f0?isu=AB&x" the name is found at 4, so the
        // value starts at 8, the '&' is at 10 and two characters are taken.
        const auto at = p.find("isu=") + 4;
        const std::string isu = p.substr(at, p.find('&', at) - at);
        EXPECT_EQ(isu.size(), 32u);
        EXPECT_EQ(isu.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_NE(p.find("&md5=1&app_id=" + SystemConstants::appId), std::string::npos);
    }
    EXPECT_EQ(pings, 1);
}

// A file that cannot be opened gives an empty string, which `json::parse` rejects with an
// exception, so a missing home island fails the test.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The next launch: the real game, for a few frames, on these documents.
bool launchTheGameOn(const std::string& documents) {
    const std::string command = std::string("\"") + TINDORA_BINARY +
                                "\" --headless --frames 30 --resources \"" + TINDORA_TEST_RESOURCE_DIR +
                                "\" --documents \"" + documents + "\" > /dev/null 2>&1";
    // A crash, a failed start or a nonzero exit code all give false. The output is discarded, so
    // the return value is the only result.
    return std::system(command.c_str()) == 0;
}

// Where a process applying a loaded state is killed, and which state the next launch
// must find whole.
enum class Stop { AtTheWipe, BeforeTheCommit, BeforeTheIslandMoves, BeforeTheNoteIsCleared };
// The commit is the dividing line. A process killed before it leaves the old state; one killed
// after it leaves the loaded state, even if the island's file has not been moved yet, because the
// next launch completes the move.
struct KillPoint {
    const char* name;
    Stop stop;
    bool loadedState;  // the loaded state, else the old one
};
// The points that keep the old state come first. The loop's reset does not remove collection 5, so
// an old-state point placed after a loaded one would find that row left over.
const KillPoint kKillPoints[] = {
    {"right after the wipe", Stop::AtTheWipe, false},
    {"after the last table, before the commit", Stop::BeforeTheCommit, false},
    {"after the commit, before the island is put in place", Stop::BeforeTheIslandMoves, true},
    {"after the island is put in place, before its note is cleared", Stop::BeforeTheNoteIsCleared, true},
};

// kill -9 while a loaded state is applied: the game started again on the same
// documents (the real binary) finds the old state or the loaded one, database and
// home island together, never a mix, and nothing left beside the island's file.
TEST_F(SyncTest, AProcessKilledWhileApplyingALoadLeavesOneStateWhole) {
    logIn();
    const std::string documents = game.documentsDirectory();
    const std::string homePath = platform::documentsPath(HomeIslandInfo::kHomeIslandFile);
    const std::string pendingPath = platform::documentsPath(HomeIslandInfo::kPendingHomeIslandFile);
    // Differs from the default island only in having no objects, which is enough to tell the two
    // files apart.
    json other = HomeIslandInfo::getDefaultHomeIsland();
    other["objects"] = json::array();
    // The values are chosen to be told apart from the old state: money 2222 against 1111,
    // collection 5 against 3. The bonus has to be above zero, as its starmoney event is the signal
    // for one of the kill points.
    const json loaded = {{"profile", {{"money", 2222}}},
                         {"treasures", {{"5", {1, 1, 1, 1, 1}}}},
                         {"clothes", {{"male", json::object()}, {"female", json::object()}}},
                         {"home", other},
                         {"saveCount", 3},
                         {"bonusStarMoney", 5}};
    server.script(1, {StandInServer::Reply::Text, loaded.dump()});
    for (const auto& c : kKillPoints) {
        SCOPED_TRACE(c.name);
        // The old state, each time again.
        User::setParameter("money", 1111);
        db().saveTreasure(3, 2, 4);
        HomeIslandInfo::saveHomeIsland(HomeIslandInfo::getDefaultHomeIsland());
        const json homeBefore = json::parse(fileText(homePath));
        ASSERT_NE(homeBefore, other);

        // A fork copies unwritten output buffers, so pending text could appear twice if the child
        // wrote its copy.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // SIGKILL cannot be caught: no destructor, rollback or flush runs, and the files stay
            // as they were at that moment.
            auto die = [] { ::kill(::getpid(), SIGKILL); };
            // Declared outside the branches so that the subscription or override is still in force
            // when the load is applied further down.
            Subscription stopHere;
            Override inPlace;
            if (c.stop == Stop::AtTheWipe) {
                // The tables are dropped by then, and nothing of the state is written.
                stopHere = EventBus::subscribe(events::dataWipe, [die](Event&) { die(); });
            } else if (c.stop == Stop::BeforeTheCommit) {
                // The bonus comes last: after the wipe, every row, the home island and the profile.
                stopHere = EventBus::subscribe(events::starmoneyUpdate, [die](Event&) { die(); });
            } else if (c.stop == Stop::BeforeTheIslandMoves) {
                // Dies instead of moving the file, so the island is still staged although the
                // database is committed. The `false` only satisfies the return type.
                inPlace = HomeIslandInfo::moveIntoPlace().override(
                    [die](const std::string&, const std::string&) { return die(), false; });
            } else {
                // Moves the file first and then dies, leaving a note for a staged file that no
                // longer exists. The next launch has to cope with that.
                inPlace = HomeIslandInfo::moveIntoPlace().override(
                    [die](const std::string& from, const std::string& to) {
                        platform::renameFile(from, to);
                        return die(), true;
                    });
            }
            AccountUtils::instance().dispatch([](int id) { AccountUtils::instance().load(id, nullptr); });
            // The condition is never true, so frames run until the kill or the time limit. `_exit`
            // then ends the child without running the test framework's code a second time.
            game.advanceUntil([] { return false; }, 5000);
            ::_exit(3);  // the applying never came
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Ensures that the child was really killed at its stop. An "exit 3" in the message means
        // the stop was never reached.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        // The recovery is the work of this launch, so the files are examined only after it.
        ASSERT_TRUE(launchTheGameOn(documents));

        // A new connection reads what the other processes left on disk, independent of what this
        // process still holds.
        auto fresh = platform::Database::open(db().db().path());
        ASSERT_TRUE(fresh);
        auto money =
            fresh->query("SELECT parameter_value FROM user_attributes WHERE parameter_name = 'money'");
        ASSERT_EQ(money.size(), 1u);
        EXPECT_EQ(std::get<std::int64_t>(money[0][0]), c.loadedState ? 2222 : 1111);
        EXPECT_EQ(fresh->query("SELECT * FROM collections WHERE id = 3").size(), c.loadedState ? 0u : 1u);
        EXPECT_EQ(fresh->query("SELECT * FROM collections WHERE id = 5").size(), c.loadedState ? 1u : 0u);
        EXPECT_EQ(json::parse(fileText(homePath)), c.loadedState ? other : homeBefore);
        EXPECT_FALSE(platform::fileExists(pendingPath));
        auto note = fresh->query("SELECT value FROM static WHERE name = 'homeIslandStaged'");
        // A note that was never written and one set back to 0 both count as cleared.
        EXPECT_TRUE(note.empty() || std::get<std::int64_t>(note[0][0]) == 0);
    }

    // An island staged for a transaction that never committed is dropped.
    ASSERT_TRUE(platform::writeFile(pendingPath, other.dump()));
    const json homeBefore = json::parse(fileText(homePath));
    ASSERT_TRUE(launchTheGameOn(documents));
    EXPECT_FALSE(platform::fileExists(pendingPath));
    EXPECT_EQ(json::parse(fileText(homePath)), homeBefore);
}

}  // namespace
