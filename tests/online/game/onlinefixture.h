// A booted game whose settings point at a stand-in game server on 127.0.0.1.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "foundation/systemconstants.h"
#include "online/events.h"
#include "support/gameharness.h"
#include "support/standinserver.h"
#include "support/wholegamesetup.h"

namespace tindora {

class OnlineTest : public GameTest {
  protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0);
        ASSERT_GT(probePort_, 0);
        SystemConstants::startWithMainMenu = true;  // nothing starts by itself
        ASSERT_TRUE(game.boot());
        pointAt(server);
    }

    // The game at the stand-in, the network probe at this fixture's own listener.
    void pointAt(const StandInServer& s) {
        tindora::pointAt(s);
        SystemConstants::networkProbePort = probePort_;
    }

    // Records every event of these types as it is fired.
    void hear(std::initializer_list<const char*> types) {
        for (const char* t : types)
            listeners.add(EventBus::subscribe(t, [this, t](Event& e) { heard.push_back({t, e}); }));
    }
    std::vector<Event> heardOf(const std::string& type) const {
        std::vector<Event> out;
        for (const auto& [t, e] : heard)
            if (t == type) out.push_back(e);
        return out;
    }

    bool waitForEnvelopes(std::size_t n) {
        return game.advanceUntil([&] { return server.envelopes().size() >= n; });
    }

    static std::filesystem::path screenshotDir() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }

    // The probe's host: a socket on 127.0.0.1 that the kernel completes connections
    // to and nothing reads, so that many probes never wait on the server's workers.
    static int listeningPort(int& fd) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd, 1024) != 0)
            return 0;
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        return ntohs(addr.sin_port);
    }
    // A port on 127.0.0.1 that never answers: its one-place queue is filled by
    // connections nobody takes, so the kernel drops every further attempt.
    int unansweredPort() {
        int port = listeningPort(silentFd_);
        ::listen(silentFd_, 0);
        for (int n = 0; n < 3; ++n) {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<uint16_t>(port));
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            fillers_.push_back(fd);
        }
        ::usleep(50000);
        return port;
    }
    void TearDown() override {
        for (int fd : fillers_) ::close(fd);
        if (silentFd_ >= 0) ::close(silentFd_);
        if (probeFd_ >= 0) ::close(probeFd_);
    }
    int silentFd_ = -1;
    std::vector<int> fillers_;

    int probeFd_ = -1;
    int probePort_ = listeningPort(probeFd_);
    StandInServer server;
    Subscriptions listeners;
    std::vector<std::pair<std::string, Event>> heard;
};

}  // namespace tindora
