// SDL2_mixer behind the channel table. The table, not the mixer, decides when a
// play ends: the mixer's own end notice comes on the audio thread and in real
// time, while the game runs on one thread and, headless, on a virtual clock.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/timer.h"

namespace platform::audio {
namespace {

struct Device {
    bool tried = false;
    bool open = false;
    std::string driver;
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 0;
};

Device& device() {
    static Device d;
    return d;
}

// The sound library beneath SDL (alsa-lib) writes lines of its own to standard
// error while it looks for a card that is not there; SDL reports the failure in
// its error text, which the caller says in one line of the game's. Standard error
// is set aside for the time of the attempt only.
class StandardErrorSetAside {
  public:
    StandardErrorSetAside() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nothing >= 0) ::dup2(nothing, STDERR_FILENO);
        if (nothing >= 0) ::close(nothing);
    }
    ~StandardErrorSetAside() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StandardErrorSetAside(const StandardErrorSetAside&) = delete;
    StandardErrorSetAside& operator=(const StandardErrorSetAside&) = delete;

  private:
    int saved_ = -1;
};

bool tryOpen() {
    StandardErrorSetAside quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Opens the device on first use: the system's driver, else SDL's dummy driver,
// else none (no file can then be decoded: every play ends at once as one that
// could not play, and its callback still comes).
Device& openDevice() {
    Device& d = device();
    if (d.open && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // SDL was shut down under the mixer (the app ends SDL as a whole): start again.
        Mix_CloseAudio();
        d = Device{};
    }
    if (d.tried) return d;
    d.tried = true;
    Mix_Init(MIX_INIT_MP3);
    bool opened = tryOpen();
    if (!opened) {
        std::fprintf(stderr, "audio: no sound device (%s); using the dummy driver\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = tryOpen();
    }
    if (!opened) {
        std::fprintf(stderr, "audio: the dummy driver failed too (%s); sounds stay silent\n", SDL_GetError());
        return d;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&d.frequency, &format, &d.channels);
    d.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kChannels);
    const char* name = SDL_GetCurrentAudioDriver();
    d.driver = name ? name : "";
    d.open = true;
    return d;
}

class MixerSound final : public Sound {
  public:
    MixerSound(std::string path, Mix_Chunk* chunk, double lengthMs)
        : path_(std::move(path)), chunk_(chunk), lengthMs_(lengthMs) {}
    ~MixerSound() override {
        if (chunk_) Mix_FreeChunk(chunk_);
    }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    bool ok() const override { return chunk_ != nullptr; }
    double lengthMs() const override { return lengthMs_; }
    const std::string& path() const override { return path_; }
    Mix_Chunk* chunk() const { return chunk_; }

  private:
    std::string path_;
    Mix_Chunk* chunk_;
    double lengthMs_;
};

// Music read from its file while it plays; the mixer has one such stream.
class MixerStream final : public Sound {
  public:
    MixerStream(std::string path, Mix_Music* music, double lengthMs)
        : path_(std::move(path)), music_(music), lengthMs_(lengthMs) {}
    ~MixerStream() override {
        if (music_) Mix_FreeMusic(music_);
    }
    MixerStream(const MixerStream&) = delete;
    MixerStream& operator=(const MixerStream&) = delete;

    bool ok() const override { return music_ != nullptr; }
    double lengthMs() const override { return lengthMs_; }
    const std::string& path() const override { return path_; }
    Mix_Music* music() const { return music_; }

  private:
    std::string path_;
    Mix_Music* music_;
    double lengthMs_;
};

bool isStream(const SoundHandle& sound) { return dynamic_cast<const MixerStream*>(sound.get()) != nullptr; }

struct Channel {
    bool playing = false;
    double endsAt = 0;  // clock time; infinity for a play that loops for ever
    bool failed = false;
    PlayEndCallback onComplete;
    SoundHandle sound;
    double volume = 1;
};

struct Table {
    std::array<Channel, kChannels + 1> channels{};  // index 0 unused
    bool hooked = false;
};

Table& table() {
    static Table t;
    return t;
}

bool validChannel(int channel) { return channel >= 1 && channel <= kChannels; }

void applyVolume(int channel) {
    if (!device().open) return;
    const Channel& c = table().channels[channel];
    const int volume = static_cast<int>(std::lround(c.volume * MIX_MAX_VOLUME));
    Mix_Volume(channel - 1, volume);
    if (c.playing && isStream(c.sound)) Mix_VolumeMusic(volume);
}

// Ends the play on a channel and hands back its callback, so that the caller can
// run it once the table is consistent again.
PlayEndCallback endPlay(int channel) {
    Channel& c = table().channels[channel];
    if (device().open) {
        if (isStream(c.sound))
            Mix_HaltMusic();
        else
            Mix_HaltChannel(channel - 1);
    }
    c.playing = false;
    c.sound = nullptr;
    return std::exchange(c.onComplete, nullptr);
}

void step(double now) {
    for (int ch = 1; ch <= kChannels; ++ch) {
        Channel& c = table().channels[ch];
        if (!c.playing || c.endsAt > now) continue;
        bool completed = !c.failed;
        auto callback = endPlay(ch);
        if (callback) callback(PlayEnd{ch, completed});
    }
}

void resetAll() {
    for (int ch = 1; ch <= kChannels; ++ch) {
        endPlay(ch);
        table().channels[ch].volume = 1;
        applyVolume(ch);
    }
}

void hookClock() {
    Table& t = table();
    if (t.hooked) return;
    t.hooked = true;
    clock::addEngineHooks({
        .step = step,
        .reset = resetAll,
        .suspend =
            [] {
                if (!device().open) return;
                Mix_Pause(-1);
                Mix_PauseMusic();
            },
        .resume =
            [] {
                if (!device().open) return;
                Mix_Resume(-1);
                Mix_ResumeMusic();
            },
    });
}

}  // namespace

SoundHandle loadSound(const std::string& path) {
    hookClock();
    Device& d = openDevice();
    if (!d.open) return std::make_shared<MixerSound>(path, nullptr, 0.0);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        std::fprintf(stderr, "audio: cannot load %s: %s\n", path.c_str(), Mix_GetError());
        return std::make_shared<MixerSound>(path, nullptr, 0.0);
    }
    double bytesPerMs = d.frequency * d.channels * d.bytesPerSample / 1000.0;
    return std::make_shared<MixerSound>(path, chunk, bytesPerMs > 0 ? chunk->alen / bytesPerMs : 0.0);
}

SoundHandle loadStream(const std::string& path) {
    hookClock();
    Device& d = openDevice();
    if (!d.open) return std::make_shared<MixerStream>(path, nullptr, 0.0);
    // Told by its content, as chunks are, not by its name; the file stays open while it plays.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* music = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    const double seconds = music ? Mix_MusicDuration(music) : -1;
    if (!music || seconds <= 0) {
        std::fprintf(stderr, "audio: cannot load %s: %s\n", path.c_str(),
                     music ? "its length is unknown" : Mix_GetError());
        if (music) Mix_FreeMusic(music);
        return std::make_shared<MixerStream>(path, nullptr, 0.0);
    }
    return std::make_shared<MixerStream>(path, music, seconds * 1000.0);
}

int play(const SoundHandle& sound, PlayOptions options) {
    hookClock();
    openDevice();
    Table& t = table();
    int channel = options.channel;
    if (channel == 0) {
        for (int ch = 1; ch <= kChannels && channel == 0; ++ch) {
            if (!t.channels[ch].playing) channel = ch;
        }
    }
    if (!validChannel(channel)) {
        if (options.channel != 0) std::fprintf(stderr, "audio: no channel %d\n", options.channel);
        return 0;
    }
    if (t.channels[channel].playing) {
        auto earlier = endPlay(channel);
        if (earlier) earlier(PlayEnd{channel, false});
    }

    const auto* mixerSound = dynamic_cast<const MixerSound*>(sound.get());
    const auto* stream = dynamic_cast<const MixerStream*>(sound.get());
    if (stream && stream->ok()) {
        // The mixer's one stream: an earlier stream elsewhere ends first.
        for (int ch = 1; ch <= kChannels; ++ch) {
            if (ch == channel || !t.channels[ch].playing || !isStream(t.channels[ch].sound)) continue;
            auto earlier = endPlay(ch);
            if (earlier) earlier(PlayEnd{ch, false});
        }
    }
    Channel& c = t.channels[channel];
    c.playing = true;
    c.sound = sound;
    c.onComplete = std::move(options.onComplete);
    c.failed = !sound || !sound->ok() || (!mixerSound && !stream);
    const double now = getTimer();
    if (c.failed) {
        c.endsAt = now;  // heard as a failed end at the clock's next step
        return channel;
    }
    const bool forever = options.loops < 0;
    c.endsAt = forever ? INFINITY : now + sound->lengthMs() * (options.loops + 1);
    applyVolume(channel);
    // A stream's count is of passes (0 and 1 both play once); a chunk's of repeats.
    const bool started =
        stream ? Mix_PlayMusic(stream->music(), forever ? -1 : options.loops + 1) == 0
               : Mix_PlayChannel(channel - 1, mixerSound->chunk(), forever ? -1 : options.loops) >= 0;
    if (!started) {
        std::fprintf(stderr, "audio: cannot play %s: %s\n", sound->path().c_str(), Mix_GetError());
        c.failed = true;
        c.endsAt = now;
    }
    return channel;
}

void stop(int channel) {
    if (channel == 0) {
        for (int ch = 1; ch <= kChannels; ++ch) stop(ch);
        return;
    }
    if (!validChannel(channel) || !table().channels[channel].playing) return;
    auto callback = endPlay(channel);
    if (callback) callback(PlayEnd{channel, false});
}

bool isPlaying(int channel) { return validChannel(channel) && table().channels[channel].playing; }

SoundHandle playingSound(int channel) {
    return isPlaying(channel) ? table().channels[channel].sound : nullptr;
}

void setVolume(int channel, double volume) {
    if (!validChannel(channel)) return;
    table().channels[channel].volume = std::clamp(std::isnan(volume) ? 1.0 : volume, 0.0, 1.0);
    applyVolume(channel);
}

double getVolume(int channel) { return validChannel(channel) ? table().channels[channel].volume : 0.0; }

std::string driverName() { return openDevice().driver; }

}  // namespace platform::audio
