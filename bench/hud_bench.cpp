// The heads-up display's share of a frame: the real game entered headless, on the
// largest island (39), one frame drawn with the interface over the island against
// the same frame with the interface layer hidden. The interface should cost at most
// a fifth of the island's frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/main.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "screens/idigui.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"

using namespace tindora;
namespace fs = std::filesystem;

namespace {

class EnteredGame {
  public:
    EnteredGame() {
        dir_ = fs::temp_directory_path() / ("tindora-hud-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "documents");
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        saved_ = std::cout.rdbuf(sink_.rdbuf());
        platform::AppOptions o;
        o.headless = true;
        o.frames = 0;
        o.resources = TINDORA_BENCH_RESOURCE_DIR;
        o.documents = (dir_ / "documents").string();
        platform::clock::reset();
        platform::initApp(o);
        SystemConstants::startWithMainMenu = false;
        ok_ = Main::launch();
        for (int i = 0; i < 10; ++i) platform::stepFrame();  // the game is entered
        setLevel(39);
        for (int i = 0; i < 60; ++i) platform::stepFrame();  // the tools and the landing settle
        ok_ = ok_ && level && level->mapId == "39" && DigUI::getInstance();
    }
    ~EnteredGame() {
        Modules::resetAll();
        platform::shutdownApp();
        platform::display::reset();
        platform::clock::reset();
        std::cout.rdbuf(saved_);
        fs::remove_all(dir_);
    }
    bool ok() const { return ok_; }

  private:
    fs::path dir_;
    std::stringstream sink_;
    std::streambuf* saved_ = nullptr;
    bool ok_ = false;
};

void frameOfIsland39(benchmark::State& state, bool withHud) {
    EnteredGame game;
    if (!game.ok()) {
        state.SkipWithError("the game did not reach island 39");
        return;
    }
    interface->isVisible = withHud;
    platform::stepFrame();
    for (auto _ : state) platform::stepFrame();
}

void BM_HeadlessFrameIsland39WithHud(benchmark::State& state) { frameOfIsland39(state, true); }
BENCHMARK(BM_HeadlessFrameIsland39WithHud)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameIsland39WithoutHud(benchmark::State& state) { frameOfIsland39(state, false); }
BENCHMARK(BM_HeadlessFrameIsland39WithoutHud)->Unit(benchmark::kMillisecond);

}  // namespace
