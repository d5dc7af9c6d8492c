// The headless frame with the island's moving parts: 200 animated sprites of one
// sheet and 50 tweens running at once, stepped and drawn.
#include <benchmark/benchmark.h>

#include <cmath>

#include "foundation/dmodules.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "sprites/uspritegrabber.h"

using namespace tindora;

using namespace platform;

namespace {

// A tween that starts over when it ends, so that 50 run in every frame.
void keepTweening(const std::shared_ptr<DisplayObject>& object, int i) {
    // The callback holds the object weakly, so a waiting tween doesn't keep it alive through its
    // own callback; once the object is gone the chain ends.
    std::weak_ptr<DisplayObject> weak = object;
    // The index spreads durations and targets: i = 7 runs 600 ms to x 17 (497 mod 480) and y 301.
    transition::to(object, {.time = 400.0 + (i % 5) * 100,
                            .x = std::fmod(i * 71.0, 480),
                            .y = std::fmod(i * 43.0, 320),
                            .rotation = object->rotation + 90,
                            .easing = i % 2 ? easing::inOutQuad : easing::outBack,
                            .onComplete = [weak, i] {
                                if (auto o = weak.lock()) keepTweening(o, i + 1);
                            }});
}

void BM_HeadlessFrame200SpritesAnd50Tweens(benchmark::State& state) {
    AppOptions o;
    o.headless = true;
    o.frames = 0;
    o.resources = TINDORA_BENCH_RESOURCE_DIR;
    // The clock and modules are global to the process, so they are reset before the start and
    // again at the end.
    clock::reset();
    Modules::resetAll();
    if (!initApp(o)) {
        state.SkipWithError("no resource directory");
        return;
    }
    auto sheet = grabSheet("hedgehog");
    auto group = display::newGroup();
    std::vector<std::shared_ptr<GrabbedSprite>> sprites;
    for (int i = 0; i < 200; ++i) {
        auto s = sheet->grabSprite("", true, {{"walk", {1, 30, 1000, 0}}});
        if (!s) {
            state.SkipWithError("the hedgehog sheet is missing: build the assets first");
            // Leaves the loop instead of returning, so that the shutdown and resets below still
            // run.
            break;
        }
        group->insert(s);
        s->show((i * 37) % 480, (i * 53) % 320);
        s->playClip("walk");
        // Starts the sprites at different frames, 1 to 30, so they don't all show the same one: i
        // = 29 gives 30, i = 30 gives 1 again.
        s->setFrame(1 + i % 30);
        sprites.push_back(s);
        if (i < 50) keepTweening(s, i);
    }
    for (auto _ : state) stepFrame();
    // Read before the shutdown and resets, while the tweens are still running.
    state.counters["tweens"] = static_cast<double>(transition::count());
    shutdownApp();
    display::reset();
    clock::reset();
    Modules::resetAll();
}
BENCHMARK(BM_HeadlessFrame200SpritesAnd50Tweens)->Unit(benchmark::kMillisecond);

}  // namespace
