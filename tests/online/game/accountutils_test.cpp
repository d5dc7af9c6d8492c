// The dispatcher: request ids, the connectivity probe, the waiting panel and its
// time-out mark, the login first, the bus requests.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "foundation/global.h"
#include "online/icloseablewebpopup.h"
#include "online/iresponsependingdialogue.h"
#include "online/saccountutils.h"
#include "online/sfacebookwrapper.h"
#include "onlinefixture.h"
#include "platform/display.h"
#include "platform/http.h"
#include "platform/timer.h"
#include "platform/webpopup.h"

using namespace tindora;

namespace {

// A port on 127.0.0.1 that refuses connections.
int closedPort() {
    // Binding to port 0, left by the zeroed address, makes the system pick a free port. The socket
    // never listens and is closed again, so a later connection is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The system fills in the port in network byte order, while the probe port setting is a plain
    // number.
    return ntohs(addr.sin_port);
}

// Records the bus events that the dispatcher answers with and counts interface refreshes, which
// mark the end of a request. The dispatcher and the waiting panel are reached as shared instances,
// so a request is started by firing its event and judged by the panel, the request table and what
// the server received.
class AccountUtilsTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        hear({events::error, events::syncRequest, events::resetGame, events::dataWipe});
        listeners.add(EventBus::subscribe(events::update_interface, [this](Event&) { ++refreshes; }));
    }
    AccountUtils& accounts() { return AccountUtils::instance(); }
    ResponsePendingDialogue& dialogue() { return ResponsePendingDialogue::instance(); }
    // Visibility alone is not enough: the panel counts as shown only while it also hangs on this
    // test's root.
    bool panelShown() { return dialogue().group->isVisible && dialogue().group->parent() == root.get(); }

    // Logs in with the stand-in's own pages, as a player would.
    void logIn() {
        FacebookWrapper::instance().login({});
        ASSERT_TRUE(game.advanceUntil([] { return FacebookWrapper::instance().loggedIn; }));
        // Lets the remaining login traffic finish, so that later waits and counts concern the
        // test's own request.
        game.advanceUntil([] { return platform::http::inFlight() == 0; });
    }
    void tapClose() {
        // The icon's position is taken at the time of the tap, so the panel has to be open
        // already.
        const auto at = dialogue().closeIcon->localToContent(0, 0);
        game.tap(at.x, at.y);
        game.advance(200);
    }

    int refreshes = 0;
};

TEST_F(AccountUtilsTest, RequestIdsRunFromTwoToAHundredThenOneAndTwo) {
    std::vector<int> ids;
    for (int n = 0; n < 101; ++n) {
        auto id = accounts().dispatch([&](int given) { ids.push_back(given); });
        ASSERT_TRUE(id);
        ASSERT_EQ(*id, ids.back());
    }
    // The counter starts at 1 and is raised before use. The first 99 dispatches get 2 to 100, the
    // next wraps to 1, and the last gets 2 again.
    EXPECT_EQ(ids.front(), 2);
    EXPECT_EQ(ids[98], 100);
    EXPECT_EQ(ids[99], 1);
    EXPECT_EQ(ids[100], 2);
    EXPECT_EQ(accounts().requests->size(), 100u);  // id 2's entry replaced
}

TEST_F(AccountUtilsTest, OfflineARequestGivesConnectionErrorAtOnceWithoutStallingTheFrame) {
    struct Case {
        const char* what;
        int port;
    };
    // A refused connection fails immediately, while an unanswered one keeps the probe waiting for
    // its whole time-out. Both have to end in the same error.
    const Case cases[] = {{"refused", closedPort()}, {"never answered", unansweredPort()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        SystemConstants::networkProbePort = c.port;
        EventBus::fireEvent(Event(events::syncRequest));
        ASSERT_EQ(heardOf(events::error).size(), 1u);  // at once, in the same frame
        // The handler-less request still reports its failure, through the error event.
        EXPECT_EQ(heardOf(events::error)[0].str("errorType"), "connectionError");
        // The frame that probes waits no longer than the probe's time-out.
        const auto start = std::chrono::steady_clock::now();
        EventBus::fireEvent(Event(events::friendsRequest));
        game.advance(platform::clock::kFrameMs);
        // Measured on the steady clock, because a blocking probe costs real time that the game's
        // own clock does not show.
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(SystemConstants::networkProbeTimeoutMs + 100));
        EXPECT_EQ(heardOf(events::error).size(), 2u);
        EXPECT_FALSE(panelShown());
        // The probe comes before the id is taken, so a failed one leaves the counter and the panel
        // untouched.
        EXPECT_EQ(accounts().requestCounter, 1);  // no id taken
    }
    EXPECT_TRUE(server.envelopes().empty());
}

TEST_F(AccountUtilsTest, ASyncThatNeedsALoginDoesNothingForALoggedOutPlayer) {
    SystemConstants::networkProbePort = closedPort();  // a probe would say so
    EventBus::fireEvent(Event(events::syncRequest).set("needLogin", true));
    game.advance(100);
    // The closed port would have produced an error, so silence shows that the login check comes
    // before the probe.
    EXPECT_TRUE(heardOf(events::error).empty());
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(platform::webpopup::showing());
}

TEST_F(AccountUtilsTest, ASyncOfALoggedInPlayerUploadsAndEndsItsRequest) {
    logIn();
    int handled = 0;
    EventBus::fireEvent(Event(events::syncRequest).set("handler", Callback([&] { ++handled; })));
    EXPECT_TRUE(panelShown());
    ASSERT_TRUE(game.advanceUntil([&] { return handled == 1; }));
    EXPECT_FALSE(panelShown());
    // Finishing a request hides the panel, refreshes the interface once and removes the entry from
    // the table.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(accounts().requests->empty());
    ASSERT_EQ(server.envelopes().size(), 1u);
    EXPECT_EQ(server.envelopes()[0].type, 2);
    EXPECT_TRUE(server.savedState("4242"));
}

TEST_F(AccountUtilsTest, ClosingTheWaitingPanelMakesTheLateReplyDoNothing) {
    logIn();
    // The reply is held back long enough for the panel to be closed first.
    server.script(2, {StandInServer::Reply::Normal, "", 400});
    int handled = 0;
    EventBus::fireEvent(Event(events::syncRequest).set("handler", Callback([&] { ++handled; })));
    ASSERT_TRUE(panelShown());
    // Read before closing, while the panel still belongs to this request.
    const int id = dialogue().requestId;
    tapClose();
    EXPECT_FALSE(panelShown());
    // Closing marks the entry instead of removing it. The late reply finds the mark and skips both
    // the handler and the refresh.
    EXPECT_TRUE(accounts().isTimedOut(id));
    ASSERT_TRUE(game.advanceUntil([] { return platform::http::inFlight() == 0; }));
    // Gives a reply that has already arrived time to be handled, so the zero counts below mean it
    // was ignored.
    game.advance(100);
    EXPECT_EQ(server.envelopes().size(), 1u);  // the reply came
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(accounts().isTimedOut(id));  // kept until the id comes up again
    EXPECT_TRUE(heardOf(events::error).empty());
}

TEST_F(AccountUtilsTest, ARequestWhoseReplyNeverComesWaitsUntilThePlayerStopsWaiting) {
    logIn();
    server.script(2, {StandInServer::Reply::Silent, ""});
    EventBus::fireEvent(Event(events::syncRequest));
    ASSERT_TRUE(waitForEnvelopes(1));
    game.advance(60000);  // no timer limits the wait
    EXPECT_TRUE(panelShown());
    const int id = dialogue().requestId;
    tapClose();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(accounts().isTimedOut(id));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(AccountUtilsTest, ANetworkFailureEndsTheRequestWithConnectionError) {
    logIn();
    server.script(2, {StandInServer::Reply::Dropped, ""});
    EventBus::fireEvent(Event(events::syncRequest));
    ASSERT_TRUE(game.advanceUntil([&] { return !heardOf(events::error).empty(); }));
    EXPECT_EQ(heardOf(events::error)[0].str("errorType"), "connectionError");
    EXPECT_FALSE(panelShown());
    // A failed request is ended like a successful one, with a refresh and its table entry removed,
    // so the player is not left waiting.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(accounts().requests->empty());
}

TEST_F(AccountUtilsTest, ClosingTheLoginPageOfASyncEndsTheRequest) {
    // The login page completes by itself once loaded, so the delay keeps it open long enough to be
    // closed by hand.
    server.setPageDelay(2000);
    EventBus::fireEvent(Event(events::syncRequest));
    EXPECT_TRUE(panelShown());
    ASSERT_TRUE(platform::webpopup::showing());
    // The player closes the login page with its button.
    const auto button = CloseableWebPopup::newPopup(SystemConstants::loginSite, {}).closeButton;
    EXPECT_TRUE(platform::webpopup::showing());
    EventBus::fireEvent(Event(events::syncRequest));  // the page again, with the sync's cancel handler
    const auto at = button->localToContent(0, 0);
    game.tap(at.x, at.y);
    game.advance(200);
    EXPECT_FALSE(platform::webpopup::showing());
    EXPECT_FALSE(panelShown());
    // Cancelling the login ends the request as a finished one would, but nothing has been
    // uploaded.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(server.envelopes().empty());
}

TEST_F(AccountUtilsTest, ASyncWhileLoggedOutLogsInThenUploads) {
    int handled = 0;
    EventBus::fireEvent(Event(events::syncRequest).set("handler", Callback([&] { ++handled; })));
    ASSERT_TRUE(game.advanceUntil([&] { return handled == 1; }));
    EXPECT_TRUE(FacebookWrapper::instance().loggedIn);
    ASSERT_EQ(server.envelopes().size(), 1u);
    // The upload carries the token issued during this login, so it was put together after the
    // login had finished.
    EXPECT_EQ(server.envelopes()[0].credentials[1], server.issuedToken());
    EXPECT_FALSE(panelShown());
}

TEST_F(AccountUtilsTest, TheLoginRequestLogsOutResetsTheGameAndAsksForASync) {
    logIn();
    // A nonzero count, so that the 0 expected below can come only from the reset.
    PersistanceManager::instance().saveValue("saveCount", 5);
    EventBus::fireEvent(Event(events::loginRequest));
    ASSERT_TRUE(game.advanceUntil([&] { return !heardOf(events::syncRequest).empty(); }));
    EXPECT_EQ(heardOf(events::resetGame).size(), 1u);
    EXPECT_EQ(heardOf(events::dataWipe).size(), 1u);
    // Checked as soon as the sync request is heard, before the login it leads to can complete.
    EXPECT_FALSE(FacebookWrapper::instance().loggedIn);
    EXPECT_TRUE(PersistanceManager::instance().loadValue("facebookToken").is_null());
    EXPECT_EQ(PersistanceManager::instance().getSaveCount(), 0);
}

TEST_F(AccountUtilsTest, TheFriendBonusIsToldAtOnceWithoutProbeOrPanel) {
    // The probe would fail on this port and raise an error. The message still reaches the server,
    // which shows that this request skips the probe.
    SystemConstants::networkProbePort = closedPort();
    EventBus::fireEvent(Event(events::friendChoCollected).set("friendId", "77"));
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(waitForEnvelopes(1));
    EXPECT_EQ(server.envelopes()[0].type, 4);
    EXPECT_TRUE(heardOf(events::error).empty());
}

TEST_F(AccountUtilsTest, TheWaitingPanelMarksOnlyTheRequestItWasLastOpenedFor) {
    // A table of its own, so the panel is tested without the dispatcher and the two ids can be
    // told apart.
    auto table = std::make_shared<RequestTable>();
    (*table)[5] = {};
    (*table)[6] = {};
    ResponsePendingDialogue::open(table, 5, "Loading", root.get());
    auto loading = dialogue().pendingPanels.at("Loading");
    // Without a label the panel falls back to "Synchronizing" and hides the one shown before.
    ResponsePendingDialogue::open(table, 6, std::nullopt, root.get());
    EXPECT_EQ(dialogue().currentPanel, "Synchronizing");
    EXPECT_FALSE(loading->isVisible);
    ResponsePendingDialogue::open(table, 6, "Loading", root.get());
    // Panels are kept by label, so reopening one gives the same object again.
    EXPECT_EQ(dialogue().pendingPanels.at("Loading"), loading);  // made once
    ResponsePendingDialogue::open(table, 6, std::nullopt, root.get());
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "waiting-synchronizing.png").string()));
    tapClose();
    // Each opening replaces the request the panel stands for. Closing it therefore marks 6, the
    // last one, and request 5 goes on waiting.
    EXPECT_FALSE((*table)[5].timedOut);
    EXPECT_TRUE((*table)[6].timedOut);
}

}  // namespace
