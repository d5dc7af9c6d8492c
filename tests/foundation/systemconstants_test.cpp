// Build settings, the settings file and the data-file reader.
#include "foundation/systemconstants.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/files.h"

using namespace tindora;

using testing::HasSubstr;

namespace {

// Checks the settings fixed by the build, those read from the settings file, and how loadInfo()
// deals with bad files. buildSettingsFor() returns a plain set of values for either position of
// the master switch, so both variants are tested in one build. The service settings are globals
// filled by SystemConstants::load() and emptied by Modules::resetAll(). The resource directory is
// global as well, so each test that reads files sets it first.
TEST(BuildSettings, ShippedAndWithTheMasterSwitch) {
    const auto shipped = SystemConstants::buildSettingsFor(false);
    const bool debugFlags[] = {shipped.DEBUG,
                               shipped.deleteDatabaseOnLaunch,
                               shipped.skipTutorial,
                               shipped.skipIslandTutorial,
                               shipped.useDebugLogin,
                               shipped.randomDid,
                               shipped.alwaysGiveTreasure,
                               shipped.alwaysGiveMatcher,
                               shipped.clearPromoFlagAtLaunch,
                               shipped.forceRatingToBePossible,
                               shipped.clearPromoCodeEnteredAtLaunch,
                               shipped.debugToolStates,
                               shipped.debugTileReuse};
    for (bool flag : debugFlags) EXPECT_FALSE(flag);
    EXPECT_TRUE(shipped.debugAndroid);
    EXPECT_TRUE(shipped.debugAppStore);
    EXPECT_TRUE(shipped.syncAtGameStart);
    EXPECT_TRUE(shipped.startWithMainMenu);
    EXPECT_EQ(shipped.maxPromoCodeOfferCloses, 4);

    // The master switch turns on the four flags checked here and turns the main menu off at the
    // start. syncAtGameStart is the same in both variants.
    const auto debug = SystemConstants::buildSettingsFor(true);
    EXPECT_TRUE(debug.DEBUG);
    EXPECT_TRUE(debug.skipTutorial);
    EXPECT_TRUE(debug.useDebugLogin);
    EXPECT_TRUE(debug.alwaysGiveTreasure);
    EXPECT_FALSE(debug.startWithMainMenu);
    EXPECT_TRUE(debug.syncAtGameStart);
    // These stay off even with the master switch on, so a debug build does not, for example,
    // delete the database at launch unless its flag is set separately.
    const bool stillOff[] = {debug.deleteDatabaseOnLaunch,
                             debug.skipIslandTutorial,
                             debug.randomDid,
                             debug.alwaysGiveMatcher,
                             debug.clearPromoFlagAtLaunch,
                             debug.forceRatingToBePossible,
                             debug.clearPromoCodeEnteredAtLaunch,
                             debug.debugToolStates,
                             debug.debugTileReuse};
    for (bool flag : stillOff) EXPECT_FALSE(flag);

#ifndef TINDORA_DEBUG_SWITCH
    // This build is the shipped one, and the globals hold its values.
    EXPECT_FALSE(SystemConstants::DEBUG);
    EXPECT_TRUE(SystemConstants::startWithMainMenu);
    EXPECT_FALSE(SystemConstants::skipTutorial);
#endif
    EXPECT_EQ(getVersion(), "1.0.0");
}

TEST(BuildSettings, ServiceSettingsComeFromTheFileAndPointNowhereReal) {
    // Clears whatever an earlier test loaded, so the values checked below can only come from this
    // load.
    Modules::resetAll();
    platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    // Fatal, since after a failed load the checks below would only report empty settings.
    ASSERT_TRUE(SystemConstants::load());
    // The addresses that carry the login token are https.
    for (const std::string* site : {&SystemConstants::gameServer, &SystemConstants::loginSite,
                                    &SystemConstants::logoutSite, &SystemConstants::friendsInvitationSite}) {
        // The .example domain is reserved and belongs to no real service, so a test run with these
        // settings cannot reach one.
        EXPECT_THAT(*site, HasSubstr(".example/"));
        EXPECT_THAT(*site, testing::StartsWith("https://"));
    }
    // MatchesRegex has to match the whole text, so exactly three small letters pass and a fourth
    // would fail.
    EXPECT_THAT(SystemConstants::signature, testing::MatchesRegex("[a-z]{3}"));
    EXPECT_GT(SystemConstants::networkProbeTimeoutMs, 0);
    // Keeps the wait of a connectivity probe within two seconds. The check above rules out zero
    // and negative times.
    EXPECT_LE(SystemConstants::networkProbeTimeoutMs, 2000);
    EXPECT_THAT(SystemConstants::loginSite, testing::EndsWith("/login.php"));
    EXPECT_EQ(SystemConstants::appId.size(), 15u);
    EXPECT_EQ(SystemConstants::flurryAppKey.size(), 20u);
    EXPECT_THAT(SystemConstants::networkProbeHost, testing::EndsWith(".example"));
    Modules::resetAll();
    // After the reset the values are gone and loaded() is false again, so the settings must be
    // loaded anew before use.
    EXPECT_TRUE(SystemConstants::appId.empty());
    EXPECT_FALSE(SystemConstants::loaded());
}

TEST(LoadInfo, MissingAndInvalidFilesGiveNothing) {
    // A writable array and not a pointer to a literal, because mkdtemp puts the name it chose in
    // place of the six X's.
    char pattern[] = "/tmp/tindora-info-XXXXXX";
    std::string dir = mkdtemp(pattern);
    platform::setResourceDirectory(dir);
    // The text breaks off inside the array, so the file opens but cannot be parsed. This separates
    // the broken case from the absent one.
    std::ofstream(dir + "/broken.json") << "{\"a\": [1, 2";
    std::ofstream(dir + "/good.json") << "{\"a\": [1, 2]}";

    // Capture starts before both loads and ends after them, so the messages of the two failures
    // are collected in one text.
    testing::internal::CaptureStderr();
    auto missing = loadInfo("absent.json");
    auto broken = loadInfo("broken.json");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(missing.has_value());
    EXPECT_FALSE(broken.has_value());
    // An empty result alone does not tell the caller what went wrong, so each message has to name
    // its file. For the broken one it also has to say that parsing failed.
    EXPECT_THAT(err, HasSubstr("absent.json"));
    EXPECT_THAT(err, HasSubstr("broken.json"));
    EXPECT_THAT(err, HasSubstr("parse error"));
    EXPECT_EQ((*loadInfo("good.json"))["a"][1], 2);

    // Points the global setting back at the shared test resources before the directory is deleted.
    // Otherwise later tests in the same process would look in a folder that no longer exists.
    platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    std::filesystem::remove_all(dir);
}

}  // namespace
