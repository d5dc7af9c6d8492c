// tindora_standin: the tests' stand-in game server, run by hand so that a person can
// log in, synchronise and visit a friend with the real game.
//
//   build/<preset>/tools/standin/tindora_standin [--port N] [--signature abc] [--resources DIR]
//
// It prints the settings to put into a copy of the resource directory's
// settings.json, then serves until Ctrl-C. It listens on 127.0.0.1 only.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "support/standinserver.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void onStop(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 8089;
    std::string signature = "tnd";
    std::string resources = TINDORA_STANDIN_RESOURCE_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--port") {
            port = std::atoi(argv[i + 1]);
        } else if (flag == "--signature") {
            signature = argv[i + 1];
        } else if (flag == "--resources") {
            resources = argv[i + 1];
        } else {
            std::cerr << "Usage: tindora_standin [--port N] [--signature abc] [--resources DIR]\n";
            return 2;
        }
    }
    tindora::StandInServer server(signature, port);
    if (server.port() <= 0) {
        std::cerr << "Port " << port << " on 127.0.0.1 is taken\n";
        return 1;
    }
    // The friend lives on the game's default home island.
    std::ifstream file(resources + "/MhomeIsland.pms");
    std::stringstream text;
    text << file.rdbuf();
    auto island = nlohmann::json::parse(text.str(), nullptr, false);
    if (island.is_discarded() || !island.contains("terrain")) {
        std::cerr << "No home island in " << resources << " (--resources DIR): the friend has none\n";
        island = {{"terrain", nlohmann::json::array()}, {"objects", nlohmann::json::array()}};
    }
    server.addFriend(
        "5151", "Coral Reef",
        {{"terrain", island["terrain"]}, {"objects", island.value("objects", nlohmann::json::array())}});
    const std::string o = server.origin();
    std::cout << "Stand-in game server on " << o << "\nIn settings.json:\n"
              << "  \"gameServer\": \"" << o << "/\",\n  \"signature\": \"" << signature << "\",\n"
              << "  \"loginSite\": \"" << o << "/login.php\",\n  \"logoutSite\": \"" << o
              << "/logout.php\",\n"
              << "  \"friendsInvitationSite\": \"" << o << "/invite.php\",\n"
              << "  \"adNetwork\": \"" << o << "\",\n"
              << "  \"networkProbe\": {\"host\": \"127.0.0.1\", \"port\": " << server.port()
              << ", \"timeoutMs\": 300}\n";
    std::signal(SIGINT, onStop);
    std::signal(SIGTERM, onStop);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::cout << server.envelopes().size() << " requests served\n";
    return 0;
}
