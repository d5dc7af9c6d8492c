// The executable: takes the game's own flag (--debug NAME, a developer's entry point
// run in place of the game) and hands the rest of the command line to the platform,
// which runs the launch.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/debugging.h"
#include "app/main.h"
#include "data/dchangetracker.h"
#include "foundation/dmodules.h"
#include "platform/app.h"

namespace {
constexpr const char* kDebugUsage =
    "  --debug NAME       run a developer's entry point in place of the game (--debug help)\n";
}

int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string debug;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--debug") == 0) {
            if (i + 1 >= argc) {
                std::cerr << "--debug needs the name of an entry point\n" << tindora::Debug::help();
                return 2;
            }
            debug = argv[++i];
            continue;
        }
        if (i > 0 && std::strcmp(argv[i], "--help") == 0) {
            std::cout << platform::usage() << kDebugUsage;
            return 0;
        }
        rest.push_back(argv[i]);
    }
    if (debug == "help") {
        std::cout << tindora::Debug::help();
        return 0;
    }
    if (!debug.empty() && !tindora::Debug::exists(debug)) {
        std::cerr << "--debug " << debug << ": no such entry point\n" << tindora::Debug::help();
        return 2;
    }
    rest.push_back(nullptr);
    const int count = static_cast<int>(rest.size()) - 1;
    const int code = platform::runApp(count, rest.data(), [&debug] {
        if (debug.empty()) return tindora::Main::launch();
        return tindora::Main::launch([debug] { tindora::Debug::run(debug); });
    });
    // A use under way when the window closed stays paid.
    tindora::ChangeTracker::storeHeldUse();
    // The game's objects let go of the buses while the buses are still there.
    tindora::Modules::resetAll();
    return code;
}
