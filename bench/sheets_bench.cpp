// The game's load of every generated sprite sheet: frame data and picture, as the
// sprite grabber reads them.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/files.h"
#include "sprites/uspritegrabber.h"

using namespace tindora;

namespace {

const char* const kSheets[] = {"coinbag",
                               "glow",
                               "holywood",
                               "pointingarrow",
                               "spinner",
                               "spritesheet_aqualung",
                               "spritesheet_cloud",
                               "spritesheet_tiles",
                               "treasuremsg",
                               "bear",
                               "crocodile",
                               "fire",
                               "hedgehog",
                               "lion",
                               "monkey",
                               "mosquitoes",
                               "pirate",
                               "redskin",
                               "robinzon",
                               "skunk",
                               "snake",
                               "turtle",
                               "rune_1",
                               "rune_2",
                               "rune_3",
                               "rune_4",
                               "rune_5",
                               "lochness",
                               "octopus",
                               "shark",
                               "whirlpool"};

void BM_GrabEverySheet(benchmark::State& state) {
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    size_t frames = 0;
    for (auto _ : state) {
        frames = 0;
        for (const char* name : kSheets) {
            auto sheet = grabSheet(name);
            frames += sheet->frameNames().size();
            benchmark::DoNotOptimize(sheet);
        }
    }
    state.counters["sheets"] = double(std::size(kSheets));
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_GrabEverySheet)->Unit(benchmark::kMillisecond);

}  // namespace
