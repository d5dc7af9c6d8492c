// The game's load of every generated sprite sheet: frame data and picture, as the
// sprite grabber reads them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "sprites/uspritegrabber.h"

using namespace tindora;

namespace {

// Every sheet the build wrote, found by its frame file, so that a new sheet is timed too.
std::vector<std::string> everySheet() {
    std::vector<std::string> names;
    const std::string suffix = ".frames.json";
    for (const auto& entry : std::filesystem::directory_iterator(TINDORA_BENCH_RESOURCE_DIR)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void BM_GrabEverySheet(benchmark::State& state) {
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    const std::vector<std::string> sheets = everySheet();
    size_t frames = 0;
    for (auto _ : state) {
        frames = 0;
        for (const std::string& name : sheets) {
            auto sheet = grabSheet(name);
            frames += sheet->frameNames().size();
            benchmark::DoNotOptimize(sheet);
        }
    }
    state.counters["sheets"] = double(sheets.size());
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_GrabEverySheet)->Unit(benchmark::kMillisecond);

}  // namespace
