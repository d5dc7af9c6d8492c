// The sound manager: "sound" requests played from the sound table on the channels
// of the game (1 music, 2 the tracing sound, 3 to 15 in rotation).
#include "foundation/ssoundmanager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/doptions.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "support/gameharness.h"
#include "support/scratchdir.h"
#include "support/testsound.h"

using namespace tindora;

namespace fs = std::filesystem;
using platform::audio::isPlaying;
using platform::audio::playingSound;

namespace {

// Drives the sound manager through events and looks at the result on the mixer's channels. The
// fixture writes this table and silent sound files into a scratch directory, makes that the
// resource directory, and then SoundManager::load() reads them. After that, tests send requests
// with request(), switch options with option(), and ask fileOn() or isPlaying() what each channel
// holds. Time passes only when a test advances the platform clock, so a sound stays on its channel
// until then. The last test leaves the scratch table aside and loads the shipped one.
const char* kTable = R"([
  {"event": "S_MAIN_THEME", "filename": "music", "loop": -1, "volume": 0.5},
  {"event": "S_DRAW_PLAY", "filename": "drawplay", "loop": -1},
  {"event": "S_COLLECT_CAPS", "filename": "caps", "volume": "loud"},
  {"event": "S_TOOL_BROKEN", "filename": "caps"},
  {"event": "S_TOOL_BROKEN", "filename": "broken"},
  {"filename": "nameless"},
  {"event": "S_E1", "filename": "fx"}, {"event": "S_E2", "filename": "fx"}, {"event": "S_E3", "filename": "fx"},
  {"event": "S_E4", "filename": "fx"}, {"event": "S_E5", "filename": "fx"}, {"event": "S_E6", "filename": "fx"},
  {"event": "S_E7", "filename": "fx"}, {"event": "S_E8", "filename": "fx"}, {"event": "S_E9", "filename": "fx"},
  {"event": "S_E10", "filename": "fx"}, {"event": "S_E11", "filename": "fx"}, {"event": "S_E12", "filename": "fx"},
  {"event": "S_E13", "filename": "fx"}, {"event": "S_E14", "filename": "fx"}
])";

// The "stop" key is added only for a stop request, so a plain request reaches the manager without
// it.
void request(const std::string& id, bool stop = false) {
    Event e("sound");
    e.set("id", id);
    if (stop) e.set("stop", true);
    EventBus::fireEvent(e);
}

// Announces a change without going through Options::setOption, so these tests exercise the
// manager's listener alone. LoadFollowsTheStoredOptions covers the stored values.
void option(const std::string& name, bool value) {
    EventBus::fireEvent(Event("optionChanged").set("name", name).set("value", value));
}

// Reduces the path of the playing sound to its bare name, so "/x/caps.mp3" gives "caps" and can be
// compared with the table's "filename". A channel with no sound gives an empty text.
std::string fileOn(int channel) {
    auto sound = playingSound(channel);
    return sound ? fs::path(sound->path()).stem().string() : "";
}

}  // namespace

// The harness gives a fresh documents directory (the options live in the database)
// and forgets every module; the sounds come from a table of the test's own.
class SoundManagerTest : public GameTest {
  protected:
    void SetUp() override {
        std::ofstream(dir_ / "Ssound.json") << kTable;
        // The names end in .mp3 although the helper writes wave data. At 2000 ms these sounds
        // outlast every test that does not advance the clock.
        for (const char* name : {"music", "drawplay", "broken", "fx"}) {
            testsupport::writeSilentWav((dir_ / (std::string(name) + ".mp3")).string(), 2000);
        }
        // Shorter than the rest, so that advancing 400 ms in AnIdPlaysOnceAtATime ends this sound.
        testsupport::writeSilentWav((dir_ / "caps.mp3").string(), 300);
        scratch_.useAsResources();
    }

    // Must stay above dir_, which is initialised from it: members are built in the order of their
    // declaration.
    testsupport::ScratchDir scratch_{"sounds"};
    const fs::path dir_ = scratch_.path();
};

// Loading sits in a fixture of its own so that a test on the base fixture can store options before
// the manager first reads them.
class LoadedSoundManagerTest : public SoundManagerTest {
  protected:
    // The files must be in place first, because load() reads the table and starts the music at
    // once.
    void SetUp() override {
        SoundManagerTest::SetUp();
        SoundManager::load();
    }
};

TEST_F(LoadedSoundManagerTest, LoadStartsTheMusicOnItsChannelAtItsVolume) {
    EXPECT_TRUE(SoundManager::isMusicOn());
    EXPECT_EQ(fileOn(1), "music");
    EXPECT_DOUBLE_EQ(platform::audio::getVolume(1), 0.5);
    // 60000 ms is thirty times the length of the music file, so only a looping play can still be
    // there.
    platform::clock::advance(60000);
    EXPECT_EQ(fileOn(1), "music") << "the theme loops for ever";
}

TEST_F(LoadedSoundManagerTest, EffectsRotateOverThirteenChannels) {
    // Collects channels in the order they are first seen playing. Each request starts one sound,
    // so this order is the order of the rotation.
    std::vector<int> channels;
    for (int i = 1; i <= 14; ++i) {
        request("S_E" + std::to_string(i));
        for (int ch = 3; ch <= 15; ++ch) {
            if (isPlaying(ch) && std::find(channels.begin(), channels.end(), ch) == channels.end())
                channels.push_back(ch);
        }
    }
    // Each step goes four channels on and wraps within 3 to 15: after 14 comes 18 - 13 = 5, after
    // 13 comes 4. Four and thirteen share no factor, so all thirteen channels are used before 15
    // leads to 19 - 13 = 6 again. The fourteenth request therefore adds nothing to the list.
    EXPECT_EQ(channels, (std::vector<int>{6, 10, 14, 5, 9, 13, 4, 8, 12, 3, 7, 11, 15}));
    // The fourteenth took channel 6 over from the first, whose id may play again.
    request("S_E1");
    EXPECT_EQ(fileOn(10), "fx");
    EXPECT_TRUE(isPlaying(14));
}

TEST_F(LoadedSoundManagerTest, AnIdPlaysOnceAtATime) {
    request("S_COLLECT_CAPS");
    request("S_COLLECT_CAPS");
    EXPECT_EQ(fileOn(6), "caps");
    EXPECT_FALSE(isPlaying(10)) << "the second request is dropped";
    EXPECT_DOUBLE_EQ(platform::audio::getVolume(6), 1) << "a volume that is no number counts as 1";

    platform::clock::advance(400);  // the first play ends
    EXPECT_FALSE(isPlaying(6));
    request("S_COLLECT_CAPS");
    // The rotation moves on to 10 although 6 is free again: it follows the turn, not the first
    // idle channel.
    EXPECT_EQ(fileOn(10), "caps");
}

TEST_F(LoadedSoundManagerTest, TableRecordsAndUnknownIds) {
    request("S_TOOL_BROKEN");
    EXPECT_EQ(fileOn(6), "broken") << "a later record of an id replaces the earlier";
    request("S_NOT_IN_TABLE");
    request("S_COLLECT_CAPS", /*stop=*/true);
    request("S_TOOL_BROKEN", /*stop=*/true);
    // Neither the unknown id nor the stop request started anything on 10, the channel whose turn
    // is next.
    EXPECT_FALSE(isPlaying(10));
    EXPECT_EQ(fileOn(6), "broken") << "only the tracing sound stops on request";
}

TEST_F(LoadedSoundManagerTest, TheTracingSoundStopsEvenWhileSoundIsOff) {
    request("S_DRAW_PLAY");
    EXPECT_EQ(fileOn(2), "drawplay");
    option("Sound", false);
    EXPECT_FALSE(SoundManager::isSoundEnabled());
    EXPECT_TRUE(isPlaying(2)) << "switching Sound off stops nothing";
    request("S_COLLECT_CAPS");
    EXPECT_FALSE(isPlaying(6)) << "no new sound while Sound is off";

    request("S_DRAW_PLAY", /*stop=*/true);
    // The stop must get through although Sound is off. Otherwise a looping tracing sound could not
    // be ended until the option came back.
    EXPECT_FALSE(isPlaying(2));
    EXPECT_EQ(fileOn(1), "music") << "the option Sound leaves the music alone";

    option("Sound", true);
    request("S_DRAW_PLAY");
    EXPECT_EQ(fileOn(2), "drawplay") << "the stopped play no longer counts as playing";
}

TEST_F(LoadedSoundManagerTest, MusicOffAndOnStartsTheThemeAgain) {
    platform::clock::advance(1500);
    option("Music", false);
    EXPECT_FALSE(SoundManager::isMusicOn());
    EXPECT_FALSE(isPlaying(1));
    request("S_COLLECT_CAPS");
    EXPECT_EQ(fileOn(6), "caps") << "the option Music leaves the effects alone";

    option("Music", true);
    EXPECT_EQ(fileOn(1), "music");
    // A second start must leave the running theme in place.
    SoundManager::startMusic();  // already on: nothing
    platform::clock::advance(1000);
    EXPECT_EQ(fileOn(1), "music");
}

TEST_F(SoundManagerTest, LoadFollowsTheStoredOptions) {
    // Stored before load(), so the manager has to read the options itself; no change made
    // afterwards tells it.
    Options::setOption("Music", false);
    Options::setOption("Sound", false);
    SoundManager::load();
    EXPECT_FALSE(SoundManager::isMusicOn());
    EXPECT_FALSE(isPlaying(1));
    request("S_COLLECT_CAPS");
    EXPECT_FALSE(isPlaying(6));

    Options::setOption("Music", true);  // the options announce the change
    EXPECT_EQ(fileOn(1), "music");
    Options::setOption("Sound", true);
    request("S_COLLECT_CAPS");
    // Channel 6 is the first of the rotation, so the request refused while Sound was off did not
    // use up a turn.
    EXPECT_EQ(fileOn(6), "caps");
}

// The shipped table against the shipped sounds: every record names a sound the
// mixer can decode, and loading the manager starts the theme on channel 1.
TEST(ShippedSounds, EveryRecordHasADecodableSound) {
    GameHarness game;
    auto table = loadInfo("Ssound.json");
    // A fatal check, since the loop below dereferences the table and walks it as an array.
    ASSERT_TRUE(table && table->is_array());
    for (const auto& record : *table) {
        const std::string file = record.value("filename", "");
        SCOPED_TRACE(file);
        auto sound = platform::audio::loadSound(platform::resourcePath(file + ".mp3"));
        EXPECT_TRUE(sound->ok());
        EXPECT_GT(sound->lengthMs(), 0);
    }
    SoundManager::load();
    EXPECT_EQ(fileOn(1), "music");
}
