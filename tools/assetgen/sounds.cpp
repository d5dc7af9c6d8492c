// Sounds: short tones, chirps, noise bursts and a looping tune, synthesised from the
// manifest and encoded to MP3 by Debian's `lame` (run directly, no shell).
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assetgen.h"

// Passed to posix_spawnp, so lame runs with this process's environment.
extern char** environ;

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Times are in seconds and pitches in hertz, gliding from `f` to `f2`. readNotes fills `f2` on
// both of its paths, with `f` itself when there is no glide.
struct Note {
    double at = 0, d = 0.1, f = 440, f2 = 0, vol = 0.5, decay = 0, attack = 0.004, lp = 0;
    std::string wave = "sine";
};

double pitchOf(const std::string& token) {
    // "C5", "F#4", "Bb3"
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (token.empty() || token[0] < 'A' || token[0] > 'G') throw GenError("bad note '" + token + "'");
    int s = semis[token[0] - 'A'];
    size_t i = 1;
    if (i < token.size() && token[i] == '#')
        ++s, ++i;
    else if (i < token.size() && token[i] == 'b')
        --s, ++i;
    int octave = std::stoi(token.substr(i));
    // MIDI numbering: "C5" gives (5 + 1) * 12 + 0 = 72, and "A4" gives 69, the 440 Hz reference
    // below. A flat C or sharp B crosses into the next octave by plain arithmetic.
    int midi = (octave + 1) * 12 + s;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<Note> readNotes(const Json& s) {
    std::vector<Note> notes;
    for (const auto& n : s.value("notes", Json::array())) {
        Note x;
        x.at = n.value("at", 0.0);
        x.d = n.value("d", 0.1);
        x.f = n.value("f", 440.0);
        x.f2 = n.value("f2", x.f);
        x.vol = n.value("vol", 0.5);
        x.decay = n.value("decay", 0.0);
        x.attack = n.value("attack", 0.004);
        x.lp = n.value("lp", 0.0);
        x.wave = n.value("wave", std::string("sine"));
        notes.push_back(x);
    }
    // tracks of a tune: "pitch:beats" tokens, "R" for a rest
    for (const auto& t : s.value("tracks", Json::array())) {
        double beat = 60.0 / t.value("bpm", 120.0);
        // Declared outside the repeat loop, so each repetition continues where the last one ended.
        double at = t.value("at", 0.0);
        int repeat = t.value("repeat", 1);
        for (int r = 0; r < repeat; ++r) {
            std::istringstream in(t.at("score").get<std::string>());
            std::string tok;
            while (in >> tok) {
                auto colon = tok.find(':');
                double beats = colon == std::string::npos ? 1.0 : std::stod(tok.substr(colon + 1));
                std::string pitch = tok.substr(0, colon);
                if (pitch != "R") {
                    Note x;
                    x.at = at;
                    // A note sounds for less than its slot, which separates repeated pitches: at
                    // 120 bpm "C5:2" takes 1 s and sounds for 0.9 s.
                    x.d = beats * beat * t.value("legato", 0.9);
                    x.f = x.f2 = pitchOf(pitch);
                    x.vol = t.value("vol", 0.3);
                    x.decay = t.value("decay", 0.0);
                    x.wave = t.value("wave", std::string("tri"));
                    notes.push_back(x);
                }
                // Rests advance the time too, and by the full length, without legato.
                at += beats * beat;
            }
        }
    }
    return notes;
}

// Adds the notes into one mono buffer. `length` is a minimum: the buffer grows to hold the last
// note plus 0.02 s.
std::vector<float> synthesise(const std::vector<Note>& notes, int rate, double length) {
    double end = length;
    for (const auto& n : notes) end = std::max(end, n.at + n.d + 0.02);
    std::vector<float> pcm(size_t(std::ceil(end * rate)), 0.0f);
    // The fixed seed makes noise the same on each run.
    uint32_t noise = 22222u;
    for (const auto& n : notes) {
        size_t start = size_t(n.at * rate), len = size_t(n.d * rate);
        double phase = 0, low = 0;
        // Without a decay of its own, a note falls to exp(-2.5), about 0.08, by its end.
        double decay = n.decay > 0 ? n.decay : n.d / 2.5;
        for (size_t i = 0; i < len && start + i < pcm.size(); ++i) {
            double t = double(i) / rate;
            // The glide moves by equal ratios in equal times: from 400 to 1600 Hz it passes 800
            // halfway.
            double f = n.f * std::pow(n.f2 / n.f, t / n.d);
            // Phase is summed step by step, so a changing frequency causes no jump in the wave.
            phase += f / rate;
            double p = phase - std::floor(phase), v = 0;
            if (n.wave == "sine")
                v = std::sin(2 * kPi * p);
            else if (n.wave == "square")
                v = p < 0.5 ? 0.6 : -0.6;
            else if (n.wave == "tri")
                v = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
            else if (n.wave == "saw")
                v = 2 * p - 1;
            else if (n.wave == "noise") {
                // Unsigned overflow wraps here by design; the upper 24 bits are then scaled to the
                // range from -1 up to just below 1.
                noise = noise * 1664525u + 1013904223u;
                v = double(noise >> 8) / double(1u << 23) - 1.0;
            } else
                throw GenError("unknown wave '" + n.wave + "'");
            if (n.lp > 0) {
                // One-pole low-pass: 1 leaves the wave unchanged, and smaller values dull it more.
                low += (v - low) * n.lp;
                v = low;
            }
            double env = std::min(1.0, t / std::max(n.attack, 1e-4)) * std::exp(-t / decay);
            double tail = n.d - t;
            // The last 10 ms fade to zero, so the cut does not click.
            if (tail < 0.01) env *= tail / 0.01;
            pcm[start + i] += float(v * env * n.vol);
        }
    }
    for (auto& x : pcm) x = std::tanh(x);  // soft limit where notes overlap
    return pcm;
}

void writeWav(const std::string& path, const std::vector<float>& pcm, int rate) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header counts as 36.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float x : pcm) {
        // Scaling by 32000 stays under the 16-bit limit of 32767.
        auto s = int16_t(std::lround(std::max(-1.0f, std::min(1.0f, x)) * 32000));
        u16(uint16_t(s));
    }
    // A stream keeps its failure state, so this also catches a failed open.
    if (!f) throw GenError("cannot write " + path);
}

void encodeMp3(const std::string& wav, const std::string& mp3, int bitrate) {
    std::string br = std::to_string(bitrate);
    std::vector<std::string> args{"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", br, wav, mp3};
    std::vector<char*> argv;
    // These pointers lead into `args`, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0)
        throw GenError("cannot run lame (install Debian's lame)");
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw GenError("lame failed on " + wav);
}

}  // namespace

void addSoundJobs(const Json& manifest, Output& out, std::vector<Job>& jobs,
                  const std::function<bool(const std::string&)>& wanted) {
    int rate = manifest.value("rate", 22050);
    for (const auto& s : manifest.at("sounds")) {
        std::string file = s.at("file").get<std::string>();
        if (!wanted(file)) continue;
        // `s` refers into the manifest, so the manifest and `out` must outlive the jobs.
        jobs.push_back([&s, &out, file, rate] {
            try {
                auto pcm = synthesise(readNotes(s), rate, s.value("length", 0.0));
                std::string wav = out.dir + "/" + file + ".tmp.wav";
                writeWav(wav, pcm, rate);
                encodeMp3(wav, out.dir + "/" + file + ".mp3", s.value("bitrate", 48));
                std::filesystem::remove(wav);
            } catch (const std::exception& e) {
                throw GenError("sound " + file + ": " + e.what());
            }
        });
    }
}

}  // namespace assetgen
