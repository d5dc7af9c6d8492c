// The launch, booted in-process through the game harness.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/analytics.h"
#include "platform/files.h"
#include "support/gameharness.h"

using namespace tindora;

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

const std::vector<std::string> kLaunchLines = {
    "-- Launching Tindora --",  "-- Fixed blurry text --",     "-- Tracking changes --",
    "-- Multitouch activated --", "-- Initializing promo --",  "-- Showing preloader --",
    "-- Initializing analytics --", "-- Initialization Complete --",
};

class LaunchTest : public GameTest {};

TEST_F(LaunchTest, LogsItsStepsInOrderAndBuildsTheLayers) {
    ASSERT_TRUE(game.boot());
    std::vector<std::string> launchLines;
    for (const auto& line : game.outputLines())
        if (line.starts_with("-- ")) launchLines.push_back(line);
    EXPECT_EQ(launchLines, kLaunchLines);

    ASSERT_TRUE(Global::loaded());
    EXPECT_TRUE(platform::analytics::initialized());
    EXPECT_TRUE(SystemConstants::loaded());
    EXPECT_EQ(root->numChildren(), 4);
}

TEST_F(LaunchTest, WithTheMainMenuTheGameWaitsForIt) {
    SystemConstants::startWithMainMenu = true;  // the shipped value
    ASSERT_TRUE(game.boot());
    game.advance(2000);
    EXPECT_THAT(game.outputLines(), Not(Contains("-- Starting game --")));
}

TEST_F(LaunchTest, WithoutTheMainMenuTheGameStarts30msLater) {
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(game.boot());
    EXPECT_THAT(game.outputLines(), Not(Contains("-- Starting game --")));
    game.advance(20);
    EXPECT_THAT(game.outputLines(), Not(Contains("-- Starting game --")));
    game.advance(20);  // the first frame at or after 30 ms
    EXPECT_EQ(game.outputLines().back(), "-- Starting game --");
}

TEST_F(LaunchTest, ResetRestoresTheBuildSettings) {
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(game.boot());
    Modules::resetAll();
    EXPECT_EQ(SystemConstants::startWithMainMenu, SystemConstants::thisBuild().startWithMainMenu);
}

// Every module registers how to forget itself once: launching again after each reset
// leaves the list as long as one launch made it.
TEST_F(LaunchTest, LaunchingAgainAfterAResetRegistersNoFurtherResets) {
    ASSERT_TRUE(game.boot());
    game.advance(200);
    const std::size_t once = Modules::registeredResets();
    for (int i = 0; i < 3; ++i) {
        Modules::resetAll();
        ASSERT_TRUE(game.boot());
        game.advance(200);
    }
    EXPECT_EQ(Modules::registeredResets(), once);
}

// The settings file is part of the resources: without it, or with a broken one,
// the launch stops with one line naming it.
class LaunchSettingsTest : public GameTest {
protected:
    void useResources(const std::string* settingsText) {
        dir_ = game.documentsDirectory() + "/../resources";
        std::filesystem::create_directories(dir_);
        if (settingsText) std::ofstream(dir_ + "/settings.json") << *settingsText;
        platform::setResourceDirectory(dir_);
    }
    std::string dir_;
};

TEST_F(LaunchSettingsTest, MissingOrBrokenSettingsFileStopsTheLaunch) {
    struct Case {
        const char* name;
        bool present;
        std::string text;
        const char* says;
    };
    const std::string full = *platform::readFile(std::string(TINDORA_TEST_RESOURCE_DIR) + "/settings.json");
    std::string noKey = full;
    noKey.replace(noKey.find("\"flurryAppKey\""), 14, "\"flurryKey\"");
    const Case cases[] = {
        {"missing", false, "", "Missing settings file"},
        {"not JSON", true, "{ appId: ", "not a JSON object"},
        {"a key missing", true, noKey, "flurryAppKey"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Modules::resetAll();
        std::filesystem::remove_all(game.documentsDirectory() + "/../resources");
        useResources(c.present ? &c.text : nullptr);
        game.clearOutput();
        EXPECT_FALSE(game.boot());
        std::string err = game.errors();
        EXPECT_THAT(err, HasSubstr("settings.json"));
        EXPECT_THAT(err, HasSubstr(c.says));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_THAT(game.outputLines(), Not(Contains("-- Tracking changes --")));
    }
}

}  // namespace

namespace {

// Touches on the interface go no further down; elsewhere they reach the scene.
TEST_F(LaunchTest, InterfaceSwallowsTouchesAboveTheScene) {
    ASSERT_TRUE(game.boot());
    auto ground = platform::display::newRect(0, 0, 480, 320, scene.get());
    int touches = 0;
    ground->addEventListener("touch", [&](platform::TouchEvent&) {
        ++touches;
        return true;
    });
    platform::display::newRect(0, 0, 100, 100, interface.get());

    game.tap(50, 50);
    game.advance(100);
    EXPECT_EQ(touches, 0);
    game.tap(300, 200);
    game.advance(100);
    EXPECT_EQ(touches, 2);  // its press and its release
}

}  // namespace
