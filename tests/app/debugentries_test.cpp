// Every developer entry point through the real binary: headless for 120 frames, it
// ends well and writes nothing to standard error. The online ones talk to the
// stand-in server, which a copy of the resource directory's settings points at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/debugging.h"
#include "support/scratchdir.h"
#include "support/standinserver.h"

using namespace tindora;
namespace fs = std::filesystem;

#ifdef TINDORA_BINARY
namespace {

// The resource directory again, every entry a link but the settings, which name
// the stand-in for every address.
void linkResources(const fs::path& into, const StandInServer& server) {
    for (const auto& entry : fs::directory_iterator(TINDORA_TEST_RESOURCE_DIR))
        if (entry.path().filename() != "settings.json")
            fs::create_symlink(entry.path(), into / entry.path().filename());
    nlohmann::json settings =
        nlohmann::json::parse(std::ifstream(fs::path(TINDORA_TEST_RESOURCE_DIR) / "settings.json"));
    const std::string o = server.origin();
    settings["gameServer"] = server.address();
    settings["loginSite"] = o + "/login.php";
    settings["logoutSite"] = o + "/logout.php";
    settings["friendsInvitationSite"] = o + "/invite.php";
    settings["debugIdentity"]["pictureUrl"] = o + "/debug-player.png";
    settings["networkProbe"] = {{"host", "127.0.0.1"}, {"port", server.port()}, {"timeoutMs", 300}};
    std::ofstream(into / "settings.json") << settings.dump(2);
}

struct Run {
    int status = -1;
    std::string out, err;
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(DebugEntries, EachRunsHeadlessFor120FramesWithoutAWordOnStandardError) {
    StandInServer server;
    testsupport::ScratchDir scratch("debug-entries");
    const fs::path resources = scratch.path() / "resources";
    fs::create_directories(resources);
    linkResources(resources, server);
    for (const auto& entry : Debug::entryPoints()) {
        SCOPED_TRACE(entry.name);
        const fs::path documents = scratch.path() / ("documents-" + entry.name);
        const fs::path out = scratch.path() / (entry.name + ".out"),
                       err = scratch.path() / (entry.name + ".err");
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY \"" + std::string(TINDORA_BINARY) +
                                    "\" --headless --frames 120 --debug " + entry.name + " --resources \"" +
                                    resources.string() + "\" --documents \"" + documents.string() +
                                    "\" > \"" + out.string() + "\" 2> \"" + err.string() + "\"";
        EXPECT_EQ(std::system(command.c_str()), 0) << readAll(err);
        EXPECT_EQ(readAll(err), "");
        const std::string said = readAll(out);
        EXPECT_THAT(said, testing::HasSubstr("-- Initialization Complete --"));
        if (entry.run) {
            EXPECT_THAT(said, testing::Not(testing::HasSubstr("nothing done"))) << said;
        }
    }
    // The online entry points reached the stand-in, and only it.
    EXPECT_FALSE(server.envelopes().empty());
}
#endif
