// The largest island headless: building it from its map file, and one frame of it
// (terrain segments, every object, the dig tiles' layer, the grid) through the
// software renderer, with the scene at the game's scale and scrolled to its middle.
#include <benchmark/benchmark.h>

#include "data/dislandsinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "framerecorder.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/timer.h"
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

void frameOfLargestIsland(benchmark::State& state, bool withGrid) {
    Island island;
    auto built = island.enter();
    if (!built) {
        state.SkipWithError("the island was not built");
        return;
    }
    if (withGrid) built->showGrid();
    // The middle of the island, at the game's scale.
    scene->x = 240;
    scene->y = 160 - 22 * (built->w + 1);
    stepFrame();  // the first frame makes the textures
    for (auto _ : state) stepFrame();
    state.counters["objects"] = built->objects.count();
    state.counters["digTiles"] = static_cast<double>(built->digTiles.size());
}

void BM_HeadlessFrameLargestIsland(benchmark::State& state) { frameOfLargestIsland(state, false); }
BENCHMARK(BM_HeadlessFrameLargestIsland)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameLargestIslandWithGrid(benchmark::State& state) { frameOfLargestIsland(state, true); }
BENCHMARK(BM_HeadlessFrameLargestIslandWithGrid)->Unit(benchmark::kMillisecond);

}  // namespace
