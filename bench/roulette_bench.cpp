// One headless frame of the merchant's shop while its wheel turns: the eight prizes
// placed on the ellipse, scaled and drawn in depth order on every 30 ms tick.
#include <benchmark/benchmark.h>

#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "framerecorder.h"
#include "minigames/events.h"
#include "minigames/roulette/imrouletteview.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"

using namespace tindora;

namespace {

void BM_HeadlessFrameRouletteSpinning(benchmark::State& state) {
    bench::HeadlessGame game("roulette");
    if (!game.launch()) {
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
        state.SkipWithError("the shop did not open");
        return;
    }
    bench::FrameRecorder frames;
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
        frames.step();
    }
    frames.report(state);
}
BENCHMARK(BM_HeadlessFrameRouletteSpinning)->Unit(benchmark::kMillisecond);

}  // namespace
