// The whole game played by its script, headless, against the stand-in server: every
// frame's time over both parts of the run (median, p99, max) and the peak memory
// of the run; and, as processes of the real binary, the launch to the main menu and
// Play to the first island frame, each against the bare engine start (--help).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main.h"
#include "app/scriptedrun.h"
#include "framerecorder.h"
#include "platform/app.h"
#include "platform/http.h"
#include "platform/timer.h"
#include "platform/wallclock.h"
#include "support/standinserver.h"
#include "support/wholegamesetup.h"

using namespace tindora;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// The resident set's peak since the last reset, in MB.
double peakMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Plays one part to its end, frame by frame; each frame's time is kept.
// Each frame's time is kept, and the script's step under way at the slowest so far.
bool playPart(ScriptedRun& run, ScriptedRun::Part part, bench::FrameRecorder& recorder,
              std::vector<double>& frames, const bench::HeadlessGame& game, std::string& slowestStep) {
    run.start(part);
    const auto deadline = Clock::now() + std::chrono::minutes(3);
    while (!run.finished() && !run.failed() && Clock::now() < deadline) {
        platform::http::waitForActivity(5);  // the stand-in's replies, outside the frame's time
        const std::string step = game.lastLine();
        frames.push_back(recorder.step());
        if (recorder.slowestFrame() == static_cast<long>(frames.size())) slowestStep = step;
    }
    return run.finished();
}

void BM_WholeRunFrames(benchmark::State& state) {
    std::vector<double> frames;
    bench::FrameRecorder recorder;
    double peak = 0;
    std::string slowestStep;
    for (auto _ : state) {
        bench::HeadlessGame game("whole");
        platform::wallclock::set(1767268800);  // the same run every time
        resetPeak();
        StandInServer server;
        bool played = game.launch();
        pointAt(server);
        addTheRunsFriend(server);
        {
            ScriptedRun script;
            played = played &&
                     playPart(script, ScriptedRun::Part::FirstLaunch, recorder, frames, game, slowestStep);
        }
        // The window closed and the game launched again on the same folder.
        closeTheGame();
        played = played && game.launch();
        pointAt(server);
        {
            ScriptedRun script;
            played = played &&
                     playPart(script, ScriptedRun::Part::AfterRestart, recorder, frames, game, slowestStep);
        }
        peak = std::max(peak, peakMb());
        if (!played) state.SkipWithError("the whole-game script did not play to its end");
    }
    platform::wallclock::set(std::nullopt);
    state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    recorder.report(state, "max_ms");
    state.counters["max_frame"] = static_cast<double>(recorder.slowestFrame());
    state.counters["peak_MB"] = peak;
    std::cerr << "The slowest frame, number " << recorder.slowestFrame()
              << " of both iterations, came during \"" << slowestStep << "\"\n";
}
BENCHMARK(BM_WholeRunFrames)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- the real binary as a player starts it

// One run of the binary headless on a fresh documents folder, in ms of wall time.
double runBinary(const std::string& arguments) {
    const fs::path documents =
        fs::temp_directory_path() / ("tindora-start-bench-" + std::to_string(::getpid()));
    fs::remove_all(documents);
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"" +
        std::string(TINDORA_BINARY) + "\" " + arguments + " --resources \"" + TINDORA_BENCH_RESOURCE_DIR +
        "\" --documents \"" + documents.string() + "\" > /dev/null 2>&1";
    const auto t = Clock::now();
    const int status = std::system(command.c_str());
    const double ms = msSince(t);
    fs::remove_all(documents);
    return status == 0 ? ms : -1;
}

// The bare engine start, measured once for the ratios.
double bareStartMs() {
    static const double ms = [] {
        std::vector<double> runs;
        for (int i = 0; i < 7; ++i) runs.push_back(runBinary("--help"));
        return percentile(runs, 0.5);
    }();
    return ms;
}

void measureStart(benchmark::State& state, const std::string& arguments) {
    std::vector<double> runs;
    for (auto _ : state) {
        const double ms = runBinary(arguments);
        if (ms < 0) {
            state.SkipWithError("the binary did not end well");
            break;
        }
        state.SetIterationTime(ms / 1000);
        runs.push_back(ms);
    }
    state.counters["median_ms"] = percentile(runs, 0.5);
    state.counters["bare_start_ms"] = bareStartMs();
    state.counters["x_bare_start"] = percentile(runs, 0.5) / bareStartMs();
}

void BM_BareEngineStart(benchmark::State& state) { measureStart(state, "--help"); }
BENCHMARK(BM_BareEngineStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The first frame shows the main menu.
void BM_LaunchToMainMenu(benchmark::State& state) { measureStart(state, "--headless --frames 1"); }
BENCHMARK(BM_LaunchToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// What Play runs (`--debug tutorial` is the game's start in place of the menu): the
// loading screen, the heads-up display and the first island, drawn by frame 6.
void BM_PlayToFirstIslandFrame(benchmark::State& state) {
    measureStart(state, "--headless --frames 6 --debug tutorial");
}
BENCHMARK(BM_PlayToFirstIslandFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
