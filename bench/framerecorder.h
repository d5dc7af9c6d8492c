// What the frame benchmarks share: the game headless in a folder of its own (its
// documents and settings there, the launch's lines kept off the output), and a
// recorder that times each frame of the engine and keeps the slowest, to hold
// against the 33 ms of a frame at 30 a second.
#pragma once
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/main.h"
#include "foundation/dmodules.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/timer.h"

namespace tindora::bench {

constexpr double kFrameBudgetMs = 33;

class HeadlessGame {
  public:
    // `name` names the folder: "tindora-<name>-bench-<pid>" in the temporary directory.
    explicit HeadlessGame(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("tindora-" + name + "-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "documents");
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        platform::AppOptions o;
        o.headless = true;
        o.frames = 0;
        o.resources = TINDORA_BENCH_RESOURCE_DIR;
        o.documents = (dir_ / "documents").string();
        platform::clock::reset();
        platform::initApp(o);
    }
    ~HeadlessGame() {
        if (saved_) std::cout.rdbuf(saved_);
        Modules::resetAll();
        platform::shutdownApp();
        platform::display::reset();
        platform::clock::reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // The game's launch, as the program makes it; its lines go nowhere from now on.
    bool launch() {
        if (!saved_) saved_ = std::cout.rdbuf(sink_.rdbuf());
        return Main::launch();
    }
    // The last line the game has printed since its launch: in a scripted run, the step under way.
    std::string lastLine() const {
        const std::string all = sink_.str();
        const auto end = all.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        const auto start = all.rfind('\n', end);
        const auto from = start == std::string::npos ? 0 : start + 1;
        return all.substr(from, end + 1 - from);
    }

  private:
    std::filesystem::path dir_;
    std::stringstream sink_;
    std::streambuf* saved_ = nullptr;
};

class FrameRecorder {
  public:
    // One frame of the engine; answers how long it took, in ms.
    double step() {
        const auto start = std::chrono::steady_clock::now();
        platform::stepFrame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++frames_;
        if (ms > slowest_) slowest_ = ms, slowestFrame_ = frames_;
        return ms;
    }
    double slowest() const { return slowest_; }
    // The slowest frame's number, counted from 1 over every step so far.
    long slowestFrame() const { return slowestFrame_; }

    // The slowest frame as the counter `name`; with `failOverBudget`, a frame over
    // 33 ms fails the benchmark.
    void report(benchmark::State& state, const char* name = "maxFrameMs", bool failOverBudget = false) const {
        state.counters[name] = slowest_;
        if (failOverBudget && slowest_ > kFrameBudgetMs)
            state.SkipWithError("a frame took longer than 33 ms");
    }

  private:
    double slowest_ = 0;
    long frames_ = 0, slowestFrame_ = 0;
};

}  // namespace tindora::bench
