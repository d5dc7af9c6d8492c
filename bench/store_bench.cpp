// The decoration store opened on the home island of the real game, headless on the
// virtual clock: every frame's wall time (timers, tweens and the software draw)
// while the store slides in, builds its first category behind the spinner and
// then builds its largest one; and the virtual time from the request to each full
// list. No frame may take longer than one frame of a 30 Hz screen (33 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/main.h"
#include "data/dstoreinfo.h"
#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "screens/store/instoreview.h"
#include "toolkit/iwindowscache.h"

using namespace tindora;

namespace {

std::string largestCategory() {
    std::string best;
    std::size_t most = 0;
    for (const auto& [name, items] : StoreInfo::getObjectsByCategory().items()) {
        if (items.size() > most) {
            most = items.size();
            best = name;
        }
    }
    return best;
}

void BM_StoreSlidesInAndLoadsItsLargestCategory(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tindora-store-bench-" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    std::stringstream sink;
    auto* saved = std::cout.rdbuf(sink.rdbuf());
    platform::AppOptions o;
    o.headless = true;
    o.frames = 0;
    o.resources = TINDORA_BENCH_RESOURCE_DIR;
    o.documents = (dir / "documents").string();
    fs::create_directories(o.documents);
    Modules::resetAll();
    platform::clock::reset();
    platform::initApp(o);
    // Straight into the game, past the tutorial: the home island under the heads-up display.
    SystemConstants::startWithMainMenu = false;
    SystemConstants::skipTutorial = true;
    Main::launch();
    SystemConstants::networkProbeHost = "127.0.0.1";  // nothing leaves this machine
    SystemConstants::networkProbePort = 9;
    for (int i = 0; i < 20; ++i) platform::stepFrame();
    if (!WindowsCache::instance()) state.SkipWithError("the game has no windows cache");
    const std::string largest = largestCategory();

    double slowest = 0, openToList = 0, categoryToList = 0;
    // One frame of the loop, its wall time kept.
    auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        platform::stepFrame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
    };
    auto frameUntil = [&](auto done) {
        const double from = platform::getTimer();
        for (int i = 0; i < 300 && !done(); ++i) frame();
        return platform::getTimer() - from;
    };
    for (auto _ : state) {
        WindowsCache::showDecorationStore();
        auto store = std::dynamic_pointer_cast<StoreView>(WindowsCache::getCurMenu());
        if (!store) {
            state.SkipWithError("the store did not open");
            break;
        }
        openToList = frameUntil([&] { return !store->items.empty() && !store->loading; });
        store->setCategory(largest);
        categoryToList = frameUntil([&] { return !store->loading; });
        WindowsCache::closeCurWindow();
        store.reset();
        for (int i = 0; i < 20; ++i) frame();
    }
    state.counters["slowestFrameMs"] = slowest;
    state.counters["openToFullListMs"] = openToList;
    state.counters["categoryToFullListMs"] = categoryToList;
    if (slowest > platform::clock::kFrameMs) state.SkipWithError("a frame took longer than 33 ms");

    std::cout.rdbuf(saved);
    Modules::resetAll();
    platform::shutdownApp();
    platform::display::reset();
    platform::clock::reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreSlidesInAndLoadsItsLargestCategory)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
