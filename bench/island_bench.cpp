// The largest island headless: building it from its map file, and one frame of it
// (terrain segments, every object, the dig tiles' layer, the grid) through the
// software renderer, with the scene at the game's scale and scrolled to its middle;
// and that frame set against a bare SDL program drawing the same pictures. No frame
// of these runs may send a draw that lies wholly outside the screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "data/dislandsinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "framerecorder.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/drawrecord.h"
#include "platform/timer.h"
#include "programs/barereplay.h"
#include "world/oisometriclevel.h"

using namespace tindora;

using namespace platform;

namespace {
constexpr const char* kLargestIsland = "39";

class Island {
  public:
    Island() : game_("island") {
        Global::load();
        curGameState = GameState::IslandExplore;
    }
    ~Island() {
        if (level) level->cleanup();
        level.reset();
    }
    std::shared_ptr<tindora::IsometricLevel> enter() {
        if (level) level->cleanup();
        auto built = tindora::IsometricLevel::create(kLargestIsland);
        if (built) {
            scene->insert(built->rootGroup);
            scene->insert(built->lootGroup);
        }
        return built;
    }

  private:
    bench::HeadlessGame game_;
};

void BM_BuildLargestIsland(benchmark::State& state) {
    Island island;
    for (auto _ : state) {
        auto built = island.enter();
        if (!built) state.SkipWithError("the island was not built");
        benchmark::DoNotOptimize(built.get());
    }
}
BENCHMARK(BM_BuildLargestIsland)->Unit(benchmark::kMillisecond);

// The middle of the island on the screen, at a zoom (1 is the game's scale).
void lookAtMiddle(const tindora::IsometricLevel& level, double zoom) {
    scene->xScale = scene->yScale = zoom;
    scene->x = 240;
    scene->y = 160 - 22 * (level.w + 1) * zoom;
}

// Records what the frame sends; false, with the error given to the benchmark, when
// something sent lies wholly outside the screen.
bool stepCheckedFrame(benchmark::State& state) {
    stepFrame();
    if (bare::sentOutside(display::lastFrameDraws()) == 0) return true;
    state.SkipWithError("a draw wholly outside the screen was sent");
    return false;
}

void frameOfLargestIsland(benchmark::State& state, bool withGrid) {
    Island island;
    auto built = island.enter();
    if (!built) {
        state.SkipWithError("the island was not built");
        return;
    }
    if (withGrid) built->showGrid();
    lookAtMiddle(*built, 1);
    display::recordDraws(true);
    stepFrame();  // the first frame makes the textures
    for (auto _ : state)
        if (!stepCheckedFrame(state)) break;
    state.counters["objects"] = built->objects.count();
    state.counters["digTiles"] = static_cast<double>(built->digTiles.size());
    state.counters["sent"] = static_cast<double>(display::lastFrameDraws().sent.size());
    state.counters["leftOut"] = display::lastFrameDraws().leftOut;
    display::recordDraws(false);
}

void BM_HeadlessFrameLargestIsland(benchmark::State& state) { frameOfLargestIsland(state, false); }
BENCHMARK(BM_HeadlessFrameLargestIsland)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameLargestIslandWithGrid(benchmark::State& state) { frameOfLargestIsland(state, true); }
BENCHMARK(BM_HeadlessFrameLargestIslandWithGrid)->Unit(benchmark::kMillisecond);

// The game's whole frame (clock, listeners, the tree drawn) against a bare program
// that reads the pictures the frame sent and draws them with SDL_RenderCopy, the
// fills with SDL_RenderFillRect, on the same kind of surface. Both run turn about in
// one loop, so the machine's load falls on both; each side's figure is its median frame.
void frameAgainstBareSdl(benchmark::State& state, double zoom) {
    constexpr double kMostTimesBare = 1.3;
    Island island;
    auto built = island.enter();
    if (!built) {
        state.SkipWithError("the island was not built");
        return;
    }
    lookAtMiddle(*built, zoom);
    display::recordDraws(true);
    stepFrame();  // the first frame makes the textures
    if (!stepCheckedFrame(state)) return;
    bare::Replay replay(display::lastFrameDraws());
    if (!replay.ok()) {
        state.SkipWithError("the bare program could not read the frame's pictures");
        return;
    }
    replay.drawFrame();
    using Clock = std::chrono::steady_clock;
    std::vector<double> game, bare;
    for (auto _ : state) {
        const auto start = Clock::now();
        stepFrame();
        const auto between = Clock::now();
        replay.drawFrame();
        const auto end = Clock::now();
        game.push_back(std::chrono::duration<double, std::milli>(between - start).count());
        bare.push_back(std::chrono::duration<double, std::milli>(end - between).count());
        state.SetIterationTime(std::chrono::duration<double>(between - start).count());
        if (bare::sentOutside(display::lastFrameDraws()) != 0) {
            state.SkipWithError("a draw wholly outside the screen was sent");
            break;
        }
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double gameMs = median(game), bareMs = median(bare);
    state.counters["gameMs"] = gameMs;
    state.counters["bareMs"] = bareMs;
    state.counters["timesBare"] = gameMs / bareMs;
    state.counters["sent"] = static_cast<double>(display::lastFrameDraws().sent.size());
    state.counters["leftOut"] = display::lastFrameDraws().leftOut;
    state.counters["pictures"] = static_cast<double>(replay.pictures());
    state.counters["textsNotReplayed"] = replay.withoutFile();
    display::recordDraws(false);
    if (gameMs > kMostTimesBare * bareMs) {
        const std::string what =
            "the frame costs " + std::to_string(gameMs / bareMs) + " times the bare program's";
        state.SkipWithError(what.c_str());
    }
}

void BM_FrameLargestIslandAgainstBareSdl(benchmark::State& state) { frameAgainstBareSdl(state, 1); }
BENCHMARK(BM_FrameLargestIslandAgainstBareSdl)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);

void BM_ZoomedInFrameLargestIslandAgainstBareSdl(benchmark::State& state) { frameAgainstBareSdl(state, 1.4); }
BENCHMARK(BM_ZoomedInFrameLargestIslandAgainstBareSdl)
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
