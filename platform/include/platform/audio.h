// Sounds on numbered channels. A play ends on the game's clock, after the sound's
// length times its loop count, so that headless runs hear the same ends as the
// window; the device (or SDL's dummy driver, or silence when neither opens) only
// renders what the clock says is playing. Nothing here ever fails for want of a
// sound card.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform::audio {

// Channels are numbered from 1 to kChannels.
constexpr int kChannels = 32;

// A loaded sound file. A file that could not be read or decoded still gives a
// sound; playing it ends at once as a failure.
class Sound {
  public:
    virtual ~Sound() = default;
    virtual bool ok() const = 0;
    virtual double lengthMs() const = 0;
    virtual const std::string& path() const = 0;
};
using SoundHandle = std::shared_ptr<const Sound>;

SoundHandle loadSound(const std::string& path);
// A long sound, such as music, read from its file as it plays instead of decoded
// whole when loaded. It plays on a channel like any sound, but one stream plays at
// a time: a stream started on another channel ends the earlier one's play there.
SoundHandle loadStream(const std::string& path);

struct PlayEnd {
    int channel = 0;
    bool completed = false;  // false: stopped, taken over, or the sound could not play
};
using PlayEndCallback = std::function<void(const PlayEnd&)>;

struct PlayOptions {
    int channel = 0;  // 0: the first free channel
    int loops = 0;    // how often the play repeats after the first pass; -1 (any negative): for ever
    PlayEndCallback onComplete{};
};

// Plays on a channel and returns it (0 when no channel was free). A play on a busy
// channel ends the earlier play there first, which hears its callback. The callback
// of a play that ends by itself, or fails, runs in the frame of its end; the
// callback of a stopped play runs inside stop().
int play(const SoundHandle& sound, PlayOptions options = {});

// Stops the play on a channel (0: every channel). A no-op for a silent channel.
void stop(int channel);

bool isPlaying(int channel);
// The sound that plays on a channel now, or nothing.
SoundHandle playingSound(int channel);

// Volume of a channel, 0 to 1; it holds for every later play on the channel.
void setVolume(int channel, double volume);
double getVolume(int channel);

// The device in use: an SDL audio driver's name ("pulseaudio", "dummy", ...), or
// "" when the sounds are only timed, not rendered.
std::string driverName();

}  // namespace platform::audio
