// Audio: plays end on the game clock; stopped, taken-over and failed plays are
// heard as ends too.
#include "platform/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/timer.h"
#include "support/scratchdir.h"
#include "support/testsound.h"

using namespace platform;
namespace fs = std::filesystem;

// Plays generated silent sound files and advances the game clock by hand, so the end of a play is
// seen without waiting for it in real time. Callbacks from record() append to ends_, and the tests
// compare its size and last entry after an advance, a stop or a competing play. Resetting the
// clock also silences the channels and restores their volumes, which keeps the tests apart.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock::reset();
        // The file has to be on disk before loadSound opens it. Its 300 ms are the base of the
        // timings in the tests below.
        testsupport::writeSilentWav((dir_ / "short.wav").string(), 300);
        shortSound_ = audio::loadSound((dir_ / "short.wav").string());
    }
    void TearDown() override { clock::reset(); }

    // The callback writes through this, so it must not be called once the fixture is gone.
    audio::PlayEndCallback record() {
        return [this](const audio::PlayEnd& e) { ends_.push_back(e); };
    }

    testsupport::ScratchDir scratch_{"audio"};
    // Initialised from scratch_, which therefore has to be declared first.
    const fs::path dir_ = scratch_.path();
    audio::SoundHandle shortSound_;
    std::vector<audio::PlayEnd> ends_;
};

TEST_F(AudioTest, OpensADeviceWithoutASoundCard) {
    EXPECT_FALSE(audio::driverName().empty());
    ASSERT_TRUE(shortSound_->ok());
    EXPECT_NEAR(shortSound_->lengthMs(), 300, 1);
}

TEST_F(AudioTest, PlayEndsAfterItsPassesOnTheClock) {
    // loops counts the repeats after the first pass: 2 gives three passes of 300 ms, 900 ms in
    // all. The play is still running at 880 and has ended by 950.
    ASSERT_EQ(audio::play(shortSound_, {.channel = 4, .loops = 2, .onComplete = record()}), 4);
    EXPECT_TRUE(audio::isPlaying(4));
    EXPECT_EQ(audio::playingSound(4), shortSound_);
    clock::advance(880);
    EXPECT_TRUE(ends_.empty());
    clock::advance(70);
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].channel, 4);
    EXPECT_TRUE(ends_[0].completed);
    EXPECT_FALSE(audio::isPlaying(4));
}

TEST_F(AudioTest, StopAndTakeOverEndTheEarlierPlayAtOnce) {
    // -1 repeats without end, so only a stop or another play on the channel finishes it.
    audio::play(shortSound_, {.channel = 3, .loops = -1, .onComplete = record()});
    clock::advance(10000);
    EXPECT_TRUE(ends_.empty()) << "a play for ever never ends by itself";

    // Taking over the channel reports the earlier play's end inside this call, with no clock
    // advance needed.
    audio::play(shortSound_, {.channel = 3, .loops = 0, .onComplete = record()});
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_FALSE(ends_[0].completed);
    EXPECT_TRUE(audio::isPlaying(3));

    audio::stop(3);
    ASSERT_EQ(ends_.size(), 2u);
    EXPECT_FALSE(ends_[1].completed);
    EXPECT_FALSE(audio::isPlaying(3));
    audio::stop(3);  // a silent channel: nothing more
    // Runs well past the sound's 300 ms, to show that a stopped play does not report its natural
    // end as well.
    clock::advance(1000);
    EXPECT_EQ(ends_.size(), 2u);
}

TEST_F(AudioTest, ASoundThatCannotLoadStillEndsItsPlay) {
    auto missing = audio::loadSound((dir_ / "missing.mp3").string());
    EXPECT_FALSE(missing->ok());
    // play still returns the channel for a sound that failed to load, so a caller waiting for the
    // end is not left hanging.
    ASSERT_EQ(audio::play(missing, {.channel = 5, .onComplete = record()}), 5);
    clock::advance(clock::kFrameMs);
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].channel, 5);
    EXPECT_FALSE(ends_[0].completed);
}

TEST_F(AudioTest, FreeChannelAndVolumes) {
    audio::play(shortSound_, {.channel = 1});
    EXPECT_EQ(audio::play(shortSound_, {}), 2) << "channel 0 takes the first free one";
    // A channel above the last one is refused with 0, which is never the number of a real channel.
    EXPECT_EQ(audio::play(shortSound_, {.channel = audio::kChannels + 1}), 0);

    audio::setVolume(7, 0.25);
    EXPECT_DOUBLE_EQ(audio::getVolume(7), 0.25);
    audio::setVolume(7, 3);
    EXPECT_DOUBLE_EQ(audio::getVolume(7), 1);
    // Moved away from 1 first, so that the 1 read after the reset comes from the reset and not
    // from the clamping above.
    audio::setVolume(7, 0.5);
    clock::reset();
    EXPECT_DOUBLE_EQ(audio::getVolume(7), 1);
    EXPECT_FALSE(audio::isPlaying(1));
}

TEST_F(AudioTest, StartsAgainAfterSdlWasShutDown) {
    SDL_Quit();  // as the app does at its end, under whatever still plays
    // Loaded afresh after the shutdown; the sound from SetUp belongs to the device that was
    // closed.
    auto sound = audio::loadSound((dir_ / "short.wav").string());
    EXPECT_TRUE(sound->ok());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device is open again, so plays are heard";
    audio::play(sound, {.channel = 2, .loops = 0, .onComplete = record()});
    clock::advance(400);
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_TRUE(ends_[0].completed);
}

// The music streams from its file: it is timed like a chunk, and the mixer's one
// stream means a second stream ends the first wherever it plays.
TEST_F(AudioTest, AStreamPlaysOnTheClockAndASecondStreamEndsTheFirst) {
    // Both files hold WAV data under an .mp3 name, and loading them has to succeed all the same.
    testsupport::writeSilentWav((dir_ / "theme.mp3").string(), 400);
    testsupport::writeSilentWav((dir_ / "other.mp3").string(), 400);
    auto theme = audio::loadStream((dir_ / "theme.mp3").string());
    auto other = audio::loadStream((dir_ / "other.mp3").string());
    ASSERT_TRUE(theme->ok());
    EXPECT_NEAR(theme->lengthMs(), 400, 5);

    // One repeat makes two passes of 400 ms, 800 in all. At 790 only the 300 ms chunk on channel 2
    // has ended; at 830 the stream has too.
    audio::play(theme, {.channel = 1, .loops = 1, .onComplete = record()});
    audio::play(shortSound_, {.channel = 2, .onComplete = record()});  // chunks play beside it
    clock::advance(790);
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0].channel, 2);
    clock::advance(40);
    ASSERT_EQ(ends_.size(), 2u);
    EXPECT_EQ(ends_[1].channel, 1);
    EXPECT_TRUE(ends_[1].completed);

    audio::play(theme, {.channel = 1, .loops = -1, .onComplete = record()});
    // Goes to channel 5, yet ends the stream on channel 1 at once, because the two compete for the
    // one stream and not for a channel.
    audio::play(other, {.channel = 5, .onComplete = record()});
    ASSERT_EQ(ends_.size(), 3u);
    EXPECT_EQ(ends_[2].channel, 1);
    EXPECT_FALSE(ends_[2].completed);
    EXPECT_TRUE(audio::isPlaying(5));

    auto missing = audio::loadStream((dir_ / "missing.mp3").string());
    EXPECT_FALSE(missing->ok());
    audio::play(missing, {.channel = 6, .onComplete = record()});
    // Far shorter than the other stream's 400 ms, so channel 5 must still be playing afterwards.
    clock::advance(40);
    ASSERT_EQ(ends_.size(), 4u);
    EXPECT_EQ(ends_[3].channel, 6);
    EXPECT_FALSE(ends_[3].completed);
    EXPECT_TRUE(audio::isPlaying(5)) << "a stream that cannot play leaves the one that plays";
}

// With no sound card, SDL's audio driver (alsa-lib) writes its own lines to standard
// error while it searches; the player's terminal shows only the game's line. The
// device is opened in a program of its own (this one again, with no driver forced),
// since this process may have opened it already.
TEST(AudioDevice, OpeningWithoutASoundCardPrintsOnlyTheGamesLine) {
    // True only in the child process started below; returning here keeps it from starting a child
    // of its own.
    if (std::getenv("TINDORA_AUDIO_PROBE")) {
        std::printf("driver: %s\n", platform::audio::driverName().c_str());
        return;
    }
    // The path names this process by its number because /proc/self would mean whichever process of
    // the shell command reads it. 2>&1 puts the child's standard error into the pipe as well.
    const std::string command =
        "env -u SDL_AUDIODRIVER TINDORA_AUDIO_PROBE=1 /proc/" + std::to_string(::getpid()) +
        "/exe --gtest_filter=AudioDevice.OpeningWithoutASoundCardPrintsOnlyTheGamesLine 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    // Reads to the end of the output before pclose waits for the child, which could otherwise
    // block on a full pipe.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << output;
    // Proves that the child reached the probe; without it, the check for absent ALSA lines would
    // also pass on empty output.
    EXPECT_NE(output.find("driver: "), std::string::npos) << output;
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
}
