/*
 * Checks the balance settings read from Bconfig.json, the player's on/off options, and the debug
 * flags that change both. The settings tests build a full file with completeSettings(), break one
 * key and pass it either straight to Config::check or, through useResources(), to Config::load()
 * and config(). The option tests switch values through Options and look at the stored value and
 * the event sent. The last test sets the flags in SystemConstants before loading the player, since
 * it looks for their effect in the loaded state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <tuple>

#include "data/dconfig.h"
#include "data/doptions.h"
#include "data/dtoolinfo.h"
#include "foundation/systemconstants.h"
#include "foundation/ufiles.h"
#include "platform/files.h"
#include "playerfixture.h"

using namespace tindora;

namespace {

using SettingsTest = PlayerTest;

// Takes the key list from Config itself, so a newly required key is covered without a change here.
// The value 0.5 merely has to be a number.
Json completeSettings() {
    Json file = Json::object();
    for (const auto& key : Config::keys()) file[key] = 0.5;
    return file;
}

TEST_F(SettingsTest, ShippedBalanceLoadsWithTheAddedValues) {
    const BalanceSettings& c = config();
    // These two need only be positive, so they can be rebalanced freely; the values below are
    // pinned, and changing one means changing this test.
    EXPECT_GT(c.searchRegenTime, 0);
    EXPECT_GT(c.moneyMaxProb, 0);
    EXPECT_EQ(c.traceExpReward, 10);
    EXPECT_EQ(c.traceCoinReward, 20);
    EXPECT_EQ(c.negativeColor.red, 200);
    EXPECT_EQ(c.negativeColor.green, 20);
    EXPECT_EQ(c.positiveColor.green, 10);
}

TEST_F(SettingsTest, CheckNamesTheMissingOrNonNumericKey) {
    // An empty optional means the file is accepted; otherwise the result is the message to show.
    EXPECT_EQ(Config::check(completeSettings()), std::nullopt);
    struct Case {
        const char* key;
        Json value;  // null: the key is removed
        const char* want;
    };
    // A string of digits and a boolean both count as non-numeric. The message prints the value as
    // JSON, so the string "1800" keeps its quotes and true has none.
    const Case cases[] = {
        {"moneyMaxProb", nullptr, "Bconfig.json: the key \"moneyMaxProb\" is missing"},
        {"searchRegenTime", "1800",
         "Bconfig.json: the key \"searchRegenTime\" must be a number, not \"1800\""},
        {"consumableSMCost", true, "Bconfig.json: the key \"consumableSMCost\" must be a number, not true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts again from a full file, so one key is broken per case and the message can concern
        // no other.
        Json file = completeSettings();
        if (c.value.is_null())
            file.erase(c.key);
        else
            file[c.key] = c.value;
        EXPECT_EQ(Config::check(file), std::optional<std::string>(c.want));
    }
    // A document that is not an object yields an error too; its wording is left open.
    EXPECT_TRUE(Config::check(Json::array()).has_value());
}

TEST_F(SettingsTest, ABrokenSettingsFileEndsTheLaunch) {
    Json file = completeSettings();
    file.erase("treasureSearchProb");
    // The directory must be switched before Config::load(), which then reads the broken file.
    useResources({{"Bconfig.json", file}});
    EXPECT_FALSE(Config::load());
    // load() reports failure by its result, but config() ends the process. EXPECT_EXIT runs it in
    // a child process and matches the pattern against what that child writes to stderr.
    EXPECT_EXIT(config(), testing::ExitedWithCode(EXIT_FAILURE), "\"treasureSearchProb\" is missing");
}

TEST_F(SettingsTest, DebugOverrides) {
    struct Case {
        bool treasure, matcher, tileReuse;
    };
    const Case cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    // Read from the file directly, not through config(), so the baseline is free of debug
    // overrides.
    const BalanceSettings shipped = Config::fromJson(*loadInfo("Bconfig.json"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.treasure << c.matcher << c.tileReuse);
        // A new copy per case keeps the overrides of one case out of the next.
        BalanceSettings s = shipped;
        Config::applyDebugOverrides(s, c.treasure, c.matcher, c.tileReuse);
        // With treasure alone, both treasure bounds become 100 while energyGameProb and
        // searchRegenTime keep their shipped values; the first case, with no flag, changes none of
        // them.
        EXPECT_EQ(s.treasureMinProb, c.treasure ? 100 : shipped.treasureMinProb);
        EXPECT_EQ(s.treasureMaxProb, c.treasure ? 100 : shipped.treasureMaxProb);
        EXPECT_EQ(s.energyGameProb, c.matcher ? 100 : shipped.energyGameProb);
        EXPECT_EQ(s.searchRegenTime, c.tileReuse ? 60 : shipped.searchRegenTime);
        EXPECT_EQ(s.moneyMaxProb, shipped.moneyMaxProb);
    }
}

TEST_F(SettingsTest, OptionsReadOnUntilSwitched) {
    EXPECT_EQ(Options::getOptionsMenuItems(),
              (std::vector<std::string>{"Sound", "Music", "Autologin", "Autosync"}));
    for (const auto& name : Options::getOptionsMenuItems()) EXPECT_TRUE(Options::getOption(name)) << name;

    // What a listener of the change sees: the event and the option as already stored.
    std::vector<std::tuple<std::string, bool, bool, Json>> heard;
    // Reading the option and its stored value inside the handler proves the order: setOption must
    // store first and notify afterwards, or the old value would be recorded here.
    EventBus::addChangeListener("optionChanged", [&](Event& e) {
        heard.emplace_back(e.str("name"), e.flag("value"), Options::getOption("Music"),
                           PersistanceManager::instance().loadValue("OPTION_Music"));
    });
    Options::setOption("Music", false);
    EXPECT_FALSE(Options::getOption("Music"));
    EXPECT_TRUE(Options::getOption("Sound"));
    Options::setOption("Music", true);
    using Heard = std::tuple<std::string, bool, bool, Json>;
    // The database holds 0 and 1, not booleans, and the event's flag agrees with them.
    EXPECT_EQ(heard, (std::vector<Heard>{{"Music", false, false, 0}, {"Music", true, true, 1}}));
    EXPECT_TRUE(Options::getOption("Music"));
}

TEST_F(SettingsTest, OptionDefaultsUnderTheDebugFlag) {
    struct Case {
        Json stored;
        bool debug, want;
    };
    // A stored value wins over the flag: 0 reads off and 1 reads on either way. With nothing
    // stored (null) the option is on, unless debug is set.
    const Case cases[] = {{nullptr, false, true}, {nullptr, true, false}, {0, false, false},
                          {0, true, false},       {1, true, true},        {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " debug " << c.debug);
        EXPECT_EQ(Options::readsOn(c.stored, c.debug), c.want);
    }
}

}  // namespace

namespace {

TEST_F(SettingsTest, TheBuildsDebugFlagsReachThePlayer) {
    SystemConstants::load();  // so that the end of the test puts the build's flags back
    // The flags must be set before loadPlayer(), because the balances and settings checked below
    // are established by loading.
    SystemConstants::DEBUG = true;
    SystemConstants::alwaysGiveTreasure = true;
    SystemConstants::debugTileReuse = true;
    SystemConstants::debugToolStates = true;
    loadPlayer();
    EXPECT_EQ(User::getMoney(), 10000);
    EXPECT_EQ(User::getEnergy(), 2);
    // Nothing is stored for "Sound" and DEBUG is on, so it reads off, like the null and true case
    // of the test above.
    EXPECT_FALSE(Options::getOption("Sound"));
    EXPECT_EQ(config().treasureMaxProb, 100);
    EXPECT_EQ(config().searchRegenTime, 60);
    EXPECT_EQ(ToolInfo::toolStates().at("aqualung"), 0);
    EXPECT_EQ(ToolInfo::toolStates().at("axe"), 17);
}

}  // namespace
