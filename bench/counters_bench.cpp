// One headless frame while 60 counters count at once, each text drawn anew as it changes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "toolkit/iwcounters.h"

using namespace tindora;

using namespace platform;

namespace {

// Measures frames in which the counters are on the move: whenever a count has run out, a new one
// is started off the clock, so idle frames don't lower the mean.
void BM_HeadlessFrame60CountersCounting(benchmark::State& state) {
    AppOptions o;
    o.headless = true;
    o.frames = 0;
    o.resources = TINDORA_BENCH_RESOURCE_DIR;
    clock::reset();
    initApp(o);
    Global::load();
    std::vector<std::unique_ptr<tindora::NumberWithIcon>> counters;
    for (int i = 0; i < 60; ++i) {
        auto c = std::make_unique<tindora::NumberWithIcon>(0.0, IconsLoc + "Money.png",
                                                           tindora::NumberWithIcon::Options{.textSize = 14});
        // Six columns by ten rows: counter 59 stands at x = 20 + 5 * 75 = 395, y = 20 + 9 * 30 =
        // 290.
        c->group->x = 20 + (i % 6) * 75;
        c->group->y = 20 + (i / 6) * 30;
        counters.push_back(std::move(c));
    }
    double target = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Keep every counter counting: a fresh count whenever the last one ended.
        if (!counters.front()->counting()) {
            // The first counter can answer for the rest, as all get the same target in the same
            // pass. Raising it by 100000 gives each round a new value to count to.
            target += 100000;
            for (auto& c : counters) c->setValue(target);
        }
        state.ResumeTiming();
        stepFrame();
    }
    // Releases the counters before the modules, the app and the display they were made on are
    // taken down.
    counters.clear();
    Modules::resetAll();
    shutdownApp();
    display::reset();
    clock::reset();
}
BENCHMARK(BM_HeadlessFrame60CountersCounting)->Unit(benchmark::kMillisecond);

}  // namespace
