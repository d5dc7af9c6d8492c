// A booted game whose settings point at a stand-in game server on 127.0.0.1.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "foundation/systemconstants.h"
#include "online/events.h"
#include "support/gameharness.h"
#include "support/standinserver.h"

namespace tindora {

// Runs a booted game against a local server object. SetUp boots the game first and then redirects
// the settings to the server's address and port, so a test begins with requests already aimed
// there. Tests collect fired events with hear and heardOf, and advance the game until enough
// envelopes have arrived.
class OnlineTest : public GameTest {
  protected:
    void SetUp() override {
        // Each address that pointAt builds depends on this port, so the test stops here if the
        // server has none.
        ASSERT_GT(server.port(), 0);
        SystemConstants::startWithMainMenu = true;  // nothing starts by itself
        ASSERT_TRUE(game.boot());
        // Written after boot, so nothing assigned during boot can replace these settings.
        pointAt(server);
    }

    static void pointAt(const StandInServer& s) {
        SystemConstants::gameServer = s.address();
        SystemConstants::loginSite = s.origin() + "/login.php";
        SystemConstants::logoutSite = s.origin() + "/logout.php";
        SystemConstants::friendsInvitationSite = s.origin() + "/invite.php";
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = s.port();
        SystemConstants::networkProbeTimeoutMs = 300;
    }

    // Records every event of these types as it is fired.
    void hear(std::initializer_list<const char*> types) {
        // Each entry pairs the event with the type it was subscribed under, which is the name
        // heardOf filters by.
        for (const char* t : types)
            listeners.add(EventBus::subscribe(t, [this, t](Event& e) { heard.push_back({t, e}); }));
    }
    std::vector<Event> heardOf(const std::string& type) const {
        std::vector<Event> out;
        for (const auto& [t, e] : heard)
            if (t == type) out.push_back(e);
        return out;
    }

    // n is compared with the server's whole list: with 2 already there, waiting for one more means
    // passing 3.
    bool waitForEnvelopes(std::size_t n) {
        return game.advanceUntil([&] { return server.envelopes().size() >= n; });
    }

    static std::filesystem::path screenshotDir() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }

    StandInServer server;
    Subscriptions listeners;
    std::vector<std::pair<std::string, Event>> heard;
};

}  // namespace tindora
