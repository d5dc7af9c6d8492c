// The launch to the end of its sequence, from a fresh process state each time
// (the database created anew in an empty documents folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/main.h"
#include "foundation/dmodules.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"

using namespace tindora;

namespace {

void BM_Launch(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tindora-launch-bench-" + std::to_string(::getpid()));
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    std::stringstream sink;
    auto* saved = std::cout.rdbuf(sink.rdbuf());
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Modules::resetAll();
        platform::display::reset();
        platform::clock::reset();
        platform::setDocumentsDirectory((dir / std::to_string(run++)).string());
        sink.str({});
        state.ResumeTiming();
        benchmark::DoNotOptimize(Main::launch());
    }
    std::cout.rdbuf(saved);
    Modules::resetAll();
    platform::display::reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_Launch)->Unit(benchmark::kMillisecond);

}  // namespace
