// One headless frame of the merchant's shop while its wheel turns: the eight prizes
// placed on the ellipse, scaled and drawn in depth order on every 30 ms tick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/main.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "minigames/events.h"
#include "minigames/roulette/imrouletteview.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"

using namespace tindora;

namespace {

void BM_HeadlessFrameRouletteSpinning(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tindora-roulette-bench-" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    platform::AppOptions o;
    o.headless = true;
    o.frames = 0;
    o.resources = TINDORA_BENCH_RESOURCE_DIR;
    platform::clock::reset();
    platform::initApp(o);
    platform::setDocumentsDirectory((dir / "documents").string());
    std::stringstream sink;
    auto* saved = std::cout.rdbuf(sink.rdbuf());
    if (!Main::launch()) {
        std::cout.rdbuf(saved);
        state.SkipWithError("the game did not launch");
        return;
    }
    auto hud = platform::display::newGroup(interface.get());
    auto slideIn = platform::display::newGroup(hud.get());
    ScreenHider::build(*hud);
    WindowsCache::create(*hud, *slideIn);
    EventBus::fireEvent(Event(events::openRoulette).set("order", "dynamite"));
    for (int i = 0; i < 40; ++i) platform::stepFrame();
    auto view = std::dynamic_pointer_cast<RouletteView>(WindowsCache::getCurMenu());
    if (!view) {
        std::cout.rdbuf(saved);
        state.SkipWithError("the shop did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Keep the wheel turning: a fresh gamble whenever the last one is over.
        if (!view->orderPlaced) {
            User::addMoney(200);
            if (!view->selectedItem) view->selectItem("dynamite");
            view->order("dynamite");
            for (int i = 0; i < 31; ++i) platform::stepFrame();  // past the 900 ms fade-in
        }
        state.ResumeTiming();
        platform::stepFrame();
    }
    std::cout.rdbuf(saved);
    view.reset();
    Modules::resetAll();
    platform::shutdownApp();
    platform::display::reset();
    platform::clock::reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessFrameRouletteSpinning)->Unit(benchmark::kMillisecond);

}  // namespace
