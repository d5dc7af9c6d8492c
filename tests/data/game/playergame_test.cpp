// The player in the real game, booted headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/doptions.h"
#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/ssoundmanager.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/wallclock.h"
#include "support/gameharness.h"

using namespace tindora;

namespace {

class PlayerGameTest : public GameTest {
  protected:
    // Quits and starts the game again over the same documents.
    void relaunch(std::time_t closedSeconds = 0) {
        // The modules are dropped first, so what the next boot knows must come from the saved
        // documents. The wall clock is moved on rather than reset, which is how the game learns
        // how long it was closed.
        Modules::resetAll();
        platform::display::reset();
        platform::clock::reset();
        platform::wallclock::advance(closedSeconds);
        // A failure here leaves only relaunch, not the calling test, whose later checks still run.
        ASSERT_TRUE(game.boot());
        game.advance(200);  // the player's first catch-up
    }
};

TEST_F(PlayerGameTest, CapsExperienceAndLevelComeBack) {
    ASSERT_TRUE(game.boot());
    game.advance(200);
    ASSERT_TRUE(User::tryToSpendMoney(700));
    User::addXp(260);
    ASSERT_EQ(User::getLevel(), 3);

    relaunch();
    // 2300 left after spending 700 means the player began with 3000, so a launch that fell back to
    // the starting amount would show.
    EXPECT_EQ(User::getMoney(), 2300);
    EXPECT_EQ(User::getExperience(), 260);
    EXPECT_EQ(User::getLevel(), 3);
}

TEST_F(PlayerGameTest, EnergyComesBackWhileRunningSuspendedAndClosed) {
    ASSERT_TRUE(game.boot());
    game.advance(200);
    ASSERT_TRUE(User::tryToSpendEnergy(20));
    EXPECT_EQ(User::getEnergyCountdownSeconds(), 90);
    // One period of 90 s in game time plus about a second for the tick: 30 becomes 31.
    game.advance(90000 + 1100);  // the harness keeps the wall clock still: the stamp stays
    EXPECT_EQ(User::getEnergy(), 31);

    // Minimised for 300 s: the clock stands still, the resume catches up.
    platform::clock::suspend();
    // 300 s hold three whole periods of 90 s, so 31 becomes 34, and 30 s are left over.
    platform::wallclock::advance(300);
    platform::clock::resume();
    EXPECT_EQ(User::getEnergy(), 34);

    // Closed for four periods.
    relaunch(4 * 90);
    // The 360 s closed and the 30 s left over make 390 s, which is still four periods: 34 becomes
    // 38.
    EXPECT_EQ(User::getEnergy(), 38);
    EXPECT_TRUE(User::isRegenerating());
}

TEST_F(PlayerGameTest, MusicFollowsTheOption) {
    ASSERT_TRUE(game.boot());
    EXPECT_TRUE(SoundManager::isMusicOn());
    Options::setOption("Music", false);
    EXPECT_FALSE(SoundManager::isMusicOn());

    relaunch();
    // The option is read back from the documents, and the boot must respect it instead of starting
    // the music.
    EXPECT_FALSE(Options::getOption("Music"));
    EXPECT_FALSE(SoundManager::isMusicOn());
    Options::setOption("Music", true);
    EXPECT_TRUE(SoundManager::isMusicOn());
}

TEST_F(PlayerGameTest, ABrokenBalanceFileStopsTheLaunch) {
    const std::string dir = game.documentsDirectory() + "/../resources";
    std::filesystem::create_directories(dir);
    // The files are copied, not linked, so that Bconfig.json can be replaced without touching the
    // shipped one. Directories are skipped because copy_file fails on them.
    for (const auto& entry : std::filesystem::directory_iterator(TINDORA_TEST_RESOURCE_DIR))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
    // Valid JSON with a key missing, so it is the check of the keys that stops the launch, not the
    // parser.
    ASSERT_TRUE(platform::writeFile(dir + "/Bconfig.json", R"({"searchRegenTime": 1800})"));
    platform::setResourceDirectory(dir);
    EXPECT_FALSE(game.boot());
    EXPECT_NE(game.errors().find("Bconfig.json: the key \"searchEnergyUse\" is missing"), std::string::npos)
        << game.errors();
    // The launch must stop before change tracking starts, so this line may not appear in the
    // output.
    EXPECT_EQ(game.output().find("-- Tracking changes --"), std::string::npos);
}

}  // namespace
