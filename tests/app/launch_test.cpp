// The launch, booted in-process through the game harness.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/analytics.h"
#include "platform/files.h"
#include "screens/immainmenu.h"
#include "support/gameharness.h"

using namespace tindora;

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

const std::vector<std::string> kLaunchLines = {
    "-- Launching Tindora --",      "-- Fixed blurry text --",       "-- Tracking changes --",
    "-- Multitouch activated --",   "-- Initializing promo --",      "-- Showing preloader --",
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
    // The four layers, and the main menu above them.
    EXPECT_EQ(root->numChildren(), 5);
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
    // The launch's main menu takes every touch; the layers beneath are what counts here.
    MainMenu::launchMenu()->group->isVisible = false;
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

namespace {

// Makes a folder or file refuse writes, also to root (which ignores mode bits): the
// immutable flag for root, the mode bits for anyone else. Undone at its end.
class WriteLock {
  public:
    explicit WriteLock(const std::string& path) : path_(path) {
        if (::geteuid() != 0) {
            const auto perms = std::filesystem::is_directory(path) ? std::filesystem::perms(0555)
                                                                   : std::filesystem::perms(0444);
            std::error_code ec;
            std::filesystem::permissions(path, perms, ec);
            locked_ = !ec;
            return;
        }
        flags(true);
    }
    ~WriteLock() {
        if (!locked_) return;
        if (::geteuid() != 0) {
            std::error_code ec;
            std::filesystem::permissions(path_, std::filesystem::perms(0755), ec);
        } else {
            flags(false);
        }
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool locked() const { return locked_; }

  private:
    void flags(bool immutable) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return;
        int attributes = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &attributes) == 0) {
            attributes = immutable ? (attributes | FS_IMMUTABLE_FL) : (attributes & ~FS_IMMUTABLE_FL);
            locked_ = ::ioctl(fd, FS_IOC_SETFLAGS, &attributes) == 0 && immutable;
        }
        ::close(fd);
    }
    std::string path_;
    bool locked_ = false;
};

// What the folder holds, with each file's size and time of change.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> contents(
    const std::string& dir) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        found[entry.path().filename()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                          entry.last_write_time()};
    return found;
}

// A documents folder that cannot keep the game ends the launch with one line naming
// the folder and the fault, before anything in it is opened: an earlier game there
// is neither replaced by a new player nor changed.
TEST_F(LaunchTest, ADocumentsFolderThatCannotBeWrittenEndsTheLaunch) {
    const std::string documents = game.documentsDirectory();
    ASSERT_TRUE(game.boot());  // an earlier game: its database and home island
    game.advance(200);
    Modules::resetAll();
    ASSERT_TRUE(std::filesystem::exists(documents + "/local_storage"));
    ASSERT_TRUE(std::filesystem::exists(documents + "/homeIsland.pms"));

    struct Case {
        const char* name;
        std::string locked;  // what refuses writes
        const char* says;
    };
    const Case cases[] = {
        {"the folder", documents, "no file can be made in it"},
        {"the database", documents + "/local_storage", "its database local_storage cannot be written"},
        {"the home island", documents + "/homeIsland.pms",
         "its home island homeIsland.pms cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLock lock(c.locked);
        if (!lock.locked()) GTEST_SKIP() << "this system lets nothing refuse writes to this user";
        const auto before = contents(documents);
        game.clearOutput();
        EXPECT_FALSE(game.boot());
        const std::string err = game.errors();
        EXPECT_THAT(err, HasSubstr("The documents folder " + documents + " cannot keep the game: " + c.says));
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_THAT(game.outputLines(), Not(Contains("-- Tracking changes --")));
        EXPECT_EQ(contents(documents), before);
        Modules::resetAll();
    }
}

// A documents folder that cannot even be made (its parent is a file) says so.
TEST_F(LaunchTest, ADocumentsFolderThatCannotBeMadeEndsTheLaunch) {
    const std::string parent = game.documentsDirectory() + "/../plainfile";
    std::ofstream(parent) << "not a folder";
    platform::setDocumentsDirectory(parent + "/documents");
    EXPECT_FALSE(game.boot());
    EXPECT_THAT(game.errors(),
                HasSubstr("The documents folder " + parent +
                          "/documents cannot keep the game: it cannot be made (Not a directory)"));
}

// A documents folder whose parent refuses a new folder says why it cannot be made,
// not that it is missing.
TEST_F(LaunchTest, ADocumentsFolderInAFolderThatRefusesWritesSaysWhyItCannotBeMade) {
    const std::string parent = game.documentsDirectory() + "/../locked";
    std::filesystem::create_directories(parent);
    WriteLock lock(parent);
    if (!lock.locked()) GTEST_SKIP() << "this system lets nothing refuse writes to this user";
    platform::setDocumentsDirectory(parent + "/documents");
    EXPECT_FALSE(game.boot());
    const std::string err = game.errors();
    EXPECT_THAT(err, HasSubstr("The documents folder " + parent +
                               "/documents cannot keep the game: it cannot be made ("));
    EXPECT_THAT(err, Not(HasSubstr("No such file")));
    EXPECT_FALSE(std::filesystem::exists(parent + "/documents"));
}

}  // namespace
