// Frames of the mini-games headless through the software renderer: a matcher round
// of nine cards while the old set leaves and the new one flies in, and the tracing
// game while a finger traces its figure and the dots are drawn. The counter
// maxFrameMs is the slowest frame seen, to hold against the 33 ms of a frame.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data/dpersistancemanager.h"
#include "data/dupgradesinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "framerecorder.h"
#include "minigames/matcher/immatcherview.h"
#include "minigames/tracer/imtracinggameview.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"

using namespace tindora;

using namespace platform;

namespace {

// The game headless, with the matcher's rules read and its hardest level bought.
class Headless {
  public:
    Headless() : game_("minigames") {
        Global::load();
        PersistanceManager::load();
        PersistanceManager::instance().saveValue("matcherTutorialShown", 1);
        PersistanceManager::instance().saveUpgrades({{"matchgame", 3}});
    }

  private:
    bench::HeadlessGame game_;
};

void BM_MatcherRoundChangeFrame(benchmark::State& state) {
    Headless app;
    auto view = MatcherView::create();
    root->insert(view->group());
    view->window().open(Event());
    view->difficultySelector->select(4);
    for (int i = 0; i < 120; ++i) stepFrame();  // 3, 2, 1
    bench::FrameRecorder frames;
    int frame = 0;
    for (auto _ : state) {
        // A round every 18 frames: 250 ms out, 250 ms in, and some play between.
        if (frame++ % 18 == 0) {
            view->curRound = 1;
            view->roundsFinished = 0;
            view->clock.timeLeft = Matcher::kGameMs;
            view->newRound();
        }
        state.SetIterationTime(frames.step() / 1000);
    }
    frames.report(state);
}
BENCHMARK(BM_MatcherRoundChangeFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TracingFrame(benchmark::State& state) {
    Headless app;
    auto view = TracingGameView::create();
    root->insert(view->group());
    view->open(Event());
    input::injectMouseDown(240, 160);  // the instructions away
    input::injectMouseUp(240, 160);
    bench::FrameRecorder frames;
    std::size_t next = 1;
    double step = 0;
    for (auto _ : state) {
        // Follow the figure a few pixels a frame; from its start again once traced.
        if (view->ended || !view->squiggly) {
            view->freshProblem(15);
            view->ended = false;
            view->clock.start();
            next = 1;
            step = 0;
        }
        const auto& pts = view->squiggly->vector;
        if (step == 0) {
            input::injectMouseUp(0, 0);
            input::injectMouseDown(pts[0].x + view->xOffset, pts[0].y + view->yOffset);
        }
        const Point& a = pts[next - 1];
        const Point& b = pts[next];
        step += 0.25;
        input::injectMouseMove(a.x + (b.x - a.x) * step + view->xOffset,
                               a.y + (b.y - a.y) * step + view->yOffset);
        if (step >= 1) {
            // On to the next segment; past the last one, the finger lifts and starts again.
            ++next;
            step = next < pts.size() ? 1e-9 : 0;
            if (next >= pts.size()) next = 1;
        }
        state.SetIterationTime(frames.step() / 1000);
    }
    frames.report(state);
}
BENCHMARK(BM_TracingFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
