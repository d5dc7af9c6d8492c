// A stand-in for the game server, on 127.0.0.1 at a free port, for tests and for a
// person trying the online side by hand (tools/standin).
//
// It speaks the game server's protocol: every POST to "/" is a request envelope,
// recorded with what is wrong with its six elements (its signature and version
// included), and answered as the server would (saved states kept per player in
// memory, friends, islands, promo codes) unless the test scripted another reply for
// its request type. It also serves the login, logout and invitation pages (plain
// redirects, no typed input), the players' pictures and the install ping.
//
//   StandInServer server;                          // listening when built
//   SystemConstants::gameServer = server.address();
//   server.script(2, {StandInServer::Reply::Text, "E_SYNCFAIL"});
//   ... game.advanceUntil([&] { return server.envelopes().size() == 1; });
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tindora {

class StandInServer {
  public:
    enum class Reply {
        Normal,   // as the game server answers
        Text,     // `body` as it stands (JSON, a marker such as "E_SYNCFAIL", garbage)
        Empty,    // a reply without a body
        Dropped,  // the connection is cut before a reply
        Silent,   // no reply at all, until the server ends
    };
    struct Script {
        Reply kind = Reply::Normal;
        std::string body;
        int delayMs = 0;  // the reply waits this long
    };

    struct Envelope {
        int type = 0;
        nlohmann::json credentials;  // the whole list
        std::string deviceId, signature, version;
        long long time = 0;
        nlohmann::json raw;
        std::vector<std::string> problems;               // empty for a well-formed envelope
        std::chrono::steady_clock::time_point answered;  // when its reply was handed over
    };

    // The identity the login page hands back.
    struct Identity {
        std::string uid = "4242";
        std::string name = "Sandy Shore";
    };

    explicit StandInServer(std::string signature = "tnd", int port = 0);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string origin() const;
    // The game server's address, its root path.
    std::string address() const { return origin() + "/"; }

    // Every later request of this type gets this reply.
    void script(int requestType, Script reply);
    // Each redirect of the pages waits this long before it is answered.
    void setPageDelay(int ms) { pageDelayMs_ = ms; }
    void setIdentity(Identity identity);
    // A friend of every player, with a home island (for the friends list and visits).
    void addFriend(const std::string& uid, const std::string& name, nlohmann::json island);

    std::vector<Envelope> envelopes() const;
    // Path and query of every page, picture and ping request, in order.
    std::vector<std::string> pagesVisited() const;
    // The last token the login page handed out.
    std::string issuedToken() const;
    std::optional<nlohmann::json> savedState(const std::string& uid) const;

    // Ends the silent replies and the server (the destructor does too).
    void stop();

  private:
    void routes();
    std::string answer(const Envelope& e);
    void hold();

    std::string signature_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> pageDelayMs_{0};
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<int, Script> scripts_;
    std::vector<Envelope> envelopes_;
    std::vector<std::string> pages_;
    Identity identity_;
    std::string token_;
    std::map<std::string, nlohmann::json> states_;  // by player id
    std::map<std::string, int> saveCounts_;
    struct Friend {
        std::string name;
        nlohmann::json island;
    };
    std::map<std::string, Friend> friends_;
};

// Replaces the characters the game server escapes in its island and friends
// replies (the inverse of the game's un-escaping).
std::string escapeForGame(const std::string& json);

}  // namespace tindora
