/*
 * Plays sounds in answer to events. load() reads the table, registers both listeners and starts
 * the music; after that a sound event is looked up by id and passed to playRecord(), which loads
 * the file on first use, picks a channel and marks the id as playing until the completion callback
 * removes the mark. The music skips the event path and goes straight to playRecord(), so the Sound
 * option does not gate it. An option reader must be installed before load() to affect the start;
 * later changes arrive as option events.
 */
#include "foundation/ssoundmanager.h"

#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/events.h"
#include "foundation/systemconstants.h"
#include "foundation/ufiles.h"
#include "platform/audio.h"
#include "platform/files.h"

namespace tindora {

namespace SoundManager {
namespace {

constexpr int kMusicChannel = 1;
constexpr int kDrawPlayChannel = 2;
constexpr int kFirstEffectChannel = 3;
constexpr int kEffectChannels = 13;  // 3 to 15
const std::string kMusicFile = "music";
const std::string kMusicId = "S_MAIN_THEME";
const std::string kDrawPlayId = "S_DRAW_PLAY";

struct Record {
    std::string id;
    std::string filename;
    int loops = 0;  // the platform's default: play once
    double volume = 1;
};

struct State {
    bool loaded = false;
    std::map<std::string, Record> records;
    std::map<std::string, platform::audio::SoundHandle> sounds;  // by file name, kept for good
    std::set<std::string> playing;
    int rotation = 2;
    bool musicOn = false;
    bool soundEnabled = true;
    ChangeListener onSound;
    ChangeListener onOption;
};

// Shared with the completion callbacks of plays, which may outlive a reset.
struct Holder {
    std::shared_ptr<State> current = std::make_shared<State>();

    // The listeners are empty when load() never ran, hence the two tests.
    void release() {
        if (current->onSound) EventBus::removeChangeListener(events::sound, current->onSound);
        if (current->onOption) EventBus::removeChangeListener(events::optionChanged, current->onOption);
        platform::audio::stop(0);
    }
};

std::shared_ptr<State>& state() { return Modules::state<Holder>().current; }

// Held apart from State, so a reader can be installed before the manager is loaded. An empty
// function brings the default back.
struct OptionReader {
    std::function<bool(const std::string&)> read;
};

// The player's options, read in this one place.
bool optionOn(const std::string& name) {
    const auto& reader = Modules::state<OptionReader>().read;
    return reader ? reader(name) : !SystemConstants::DEBUG;
}

// A missing or malformed table gives an empty map, and requests then find no record and are
// dropped. A bad record costs only itself; the message counts records from 1.
std::map<std::string, Record> readTable() {
    std::map<std::string, Record> records;
    auto table = loadInfo("Ssound.json");
    if (!table) return records;
    if (!table->is_array()) {
        std::cerr << "SoundManager: Ssound.json is not a list of sounds\n";
        return records;
    }
    for (std::size_t i = 0; i < table->size(); ++i) {
        const Json& r = (*table)[i];
        if (!r.is_object() || !r.contains("event") || !r["event"].is_string() || !r.contains("filename") ||
            !r["filename"].is_string()) {
            std::cerr << "SoundManager: Ssound.json record " << i + 1 << " lacks a text event or filename\n";
            continue;
        }
        Record rec;
        rec.id = r["event"].get<std::string>();
        rec.filename = r["filename"].get<std::string>();
        if (r.contains("loop") && r["loop"].is_number())
            rec.loops = static_cast<int>(r["loop"].get<double>());
        if (r.contains("volume") && r["volume"].is_number()) rec.volume = r["volume"].get<double>();
        records[rec.id] = rec;  // a later record of one id replaces the earlier
    }
    return records;
}

// The pointer leads into the map, so it is good only while `records` is not replaced and the state
// lives.
const Record* lookUp(const std::string& id) {
    auto& records = state()->records;
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

// The music is recognised by its file name, the drawing sound by its id; only the other sounds
// move the rotation on.
int chooseChannel(State& s, const Record& rec) {
    if (rec.filename == kMusicFile) return kMusicChannel;
    if (rec.id == kDrawPlayId) return kDrawPlayChannel;
    // Adding the first channel each time makes the rotation step by four: from the initial 2 it
    // gives 6, 10, 14, 5, 9, 13, 4, 8, 12, 3, 7, 11, 15 and then 6 again. All 13 channels are used
    // before one repeats.
    s.rotation = (s.rotation + 1) % kEffectChannels + kFirstEffectChannel;
    return s.rotation;
}

void playRecord(const Record& rec) {
    auto& s = state();
    if (s->playing.count(rec.id)) return;
    // Creates an empty handle for a new file name. Ids that share a file share the handle, and one
    // that stays empty is loaded again at the next play.
    auto& sound = s->sounds[rec.filename];
    if (!sound) {
        // The music is long: it streams from its file instead of being decoded whole.
        const std::string path = platform::resourcePath(rec.filename + ".mp3");
        sound =
            rec.filename == kMusicFile ? platform::audio::loadStream(path) : platform::audio::loadSound(path);
    }
    const int channel = chooseChannel(*s, rec);
    // Marked before the play starts: if the completion came during the call, a later mark would
    // never be removed and the id would stay silent.
    s->playing.insert(rec.id);
    // Effect channels are reused, so the volume is set for each play; otherwise a sound would
    // inherit that of the one before.
    platform::audio::setVolume(channel, rec.volume);
    // A strong pointer in the callback would keep a dropped state alive until the sound ended. The
    // id is copied for the same reason: the record may be gone by then.
    std::weak_ptr<State> owner = s;
    platform::audio::play(sound, {.channel = channel,
                                  .loops = rec.loops,
                                  .onComplete = [owner, id = rec.id](const platform::audio::PlayEnd&) {
                                      if (auto st = owner.lock()) st->playing.erase(id);
                                  }});
}

void onSound(Event& e) {
    const bool stop = e.flag("stop");
    // A stop always goes through: a looping sound started before Sound went off
    // would otherwise play on with no way to end it.
    if (!stop && !state()->soundEnabled) return;
    const Record* rec = lookUp(e.str("id"));
    if (!rec) return;
    if (stop) {
        if (rec->id == kDrawPlayId) platform::audio::stop(kDrawPlayChannel);
        return;
    }
    playRecord(*rec);
}

// Turning Sound off only blocks new requests; effects already playing run to their end. Other
// option names are ignored.
void onOption(Event& e) {
    const std::string name = e.str("name");
    if (name == "Music") {
        if (e.flag("value")) {
            startMusic();
        } else {
            stopMusic();
        }
    } else if (name == "Sound") {
        state()->soundEnabled = e.flag("value");
    }
}

}  // namespace

void setOptionReader(std::function<bool(const std::string&)> reader) {
    Modules::state<OptionReader>().read = std::move(reader);
}

void load() {
    auto& s = state();
    if (s->loaded) return;
    s->loaded = true;
    // The records must be there before startMusic(), which looks its record up in them.
    s->records = readTable();
    s->onSound = EventBus::addChangeListener(events::sound, onSound);
    s->onOption = EventBus::addChangeListener(events::optionChanged, onOption);
    if (optionOn("Music")) startMusic();
    s->soundEnabled = optionOn("Sound");
}

void startMusic() {
    auto& s = state();
    if (s->musicOn) return;
    if (const Record* rec = lookUp(kMusicId)) playRecord(*rec);
    // Set even when the table has no music record, so the flag tells that the music was switched
    // on, not that it is heard.
    s->musicOn = true;
}

void stopMusic() {
    auto& s = state();
    if (!s->musicOn) return;
    platform::audio::stop(kMusicChannel);
    s->musicOn = false;
}

bool isMusicOn() { return state()->musicOn; }

bool isSoundEnabled() { return state()->soundEnabled; }

}  // namespace SoundManager

}  // namespace tindora
