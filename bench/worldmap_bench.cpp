// Frames of the island map while it matters that they stay short: the first build
// of eight island groups (one page every 100 ms behind the spinner), and a page drag
// with the sea creatures of the locked page playing. Each reports its longest frame
// ("worstMs"), which must stay under a frame at 30 a second (33 ms).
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
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "screens/worldmap/ilinearmapview.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"

using namespace tindora;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game launched headless at a level, the windows cache in place, the map asked for.
class MapSession {
  public:
    MapSession(int level, int run) {
        dir_ = fs::temp_directory_path() / ("tindora-map-bench-" + std::to_string(::getpid()));
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        saved_ = std::cout.rdbuf(sink_.rdbuf());
        platform::AppOptions o;
        o.headless = true;
        o.frames = 0;
        o.resources = TINDORA_BENCH_RESOURCE_DIR;
        o.documents = (dir_ / std::to_string(run)).string();
        platform::clock::reset();
        platform::initApp(o);
        platform::setDocumentsDirectory(o.documents);
        Main::launch();
        User::setParameter("level", level, true);
        hud_ = platform::display::newGroup(tindora::interface.get());
        auto underlay = platform::display::newGroup(hud_.get());
        ScreenHider::build(*hud_);
        cache_ = WindowsCache::create(*hud_, *underlay);
        EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::LinearMapView));
    }
    ~MapSession() {
        cache_.reset();
        hud_.reset();
        Modules::resetAll();
        platform::shutdownApp();
        platform::display::reset();
        platform::clock::reset();
        std::cout.rdbuf(saved_);
        fs::remove_all(dir_);
    }
    std::shared_ptr<LinearMapView> map() const {
        return std::dynamic_pointer_cast<LinearMapView>(cache_->screens.at(ScreenClass::LinearMapView));
    }
    // One frame; its wall time in ms.
    static double frame() {
        const auto start = Clock::now();
        platform::stepFrame();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

  private:
    fs::path dir_;
    std::stringstream sink_;
    std::streambuf* saved_ = nullptr;
    std::shared_ptr<platform::Group> hud_;
    std::shared_ptr<WindowsCache> cache_;
};

// From the request to the last page: the slide-in, the eight pages, the counters.
void BM_WorldMapFirstBuildOfEightGroups(benchmark::State& state) {
    int run = 0;
    double worst = 0;
    int frames = 0;
    // Manual time: only the longest frame of each build counts.
    for (auto _ : state) {
        MapSession session(24, run++);
        auto map = session.map();
        double longest = 0;
        while (!map->ready()) {
            longest = std::max(longest, MapSession::frame());
            ++frames;
        }
        state.SetIterationTime(longest / 1000);
        worst = std::max(worst, longest);
    }
    state.counters["worstMs"] = worst;
    state.counters["framesPerBuild"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldMapFirstBuildOfEightGroups)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Back and forth over the pages, one move a frame, the locked page's creatures playing.
void BM_WorldMapPageDragFrame(benchmark::State& state) {
    MapSession session(18, 0);
    auto map = session.map();
    while (!map->ready()) MapSession::frame();
    platform::input::injectMouseDown(240, 175);
    double x = 240, dx = -12, worst = 0;
    for (auto _ : state) {
        x += dx;
        if (x < 80 || x > 400) dx = -dx;
        platform::input::injectMouseMove(x, 175);
        const double ms = MapSession::frame();
        worst = std::max(worst, ms);
    }
    platform::input::injectMouseUp(x, 175);
    state.counters["worstMs"] = worst;
}
BENCHMARK(BM_WorldMapPageDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
