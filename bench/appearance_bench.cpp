// Headless frames of the appearance screen while it builds the garment list of the
// category with the most garments (four buttons every 30 ms behind the spinner): each
// frame must stay within the 33 ms of a frame at 30 a second.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/global.h"
#include "framerecorder.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "screens/avatar/iaavatarcustomizingview.h"
#include "screens/avatar/iagarmentcategoryicons.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"
#include "world/avatar/agarmentinfo.h"

using namespace tindora;

namespace {

// The category of the player's gender with the most garments.
std::string largestCategory(const std::string& gender) {
    std::string best;
    int most = -1;
    const auto& set = Icons().at(gender);
    for (const auto* row : {&set.top, &set.bottom}) {
        for (const auto& category : *row) {
            const int n = GarmentInfo::getItemCategoryCount(gender, category);
            if (n > most) most = n, best = category;
        }
    }
    return best;
}

void BM_AppearanceFrameWhileAGarmentCategoryLoads(benchmark::State& state) {
    bench::HeadlessGame game("appearance");
    game.launch();
    for (int i = 0; i < 10; ++i) platform::stepFrame();
    // The windows cache of the heads-up display, or a stand-in with its layers.
    if (!WindowsCache::instance()) {
        auto hud = platform::display::newGroup(tindora::interface.get());
        auto underlay = platform::display::newGroup(hud.get());
        ScreenHider::build(*hud);
        WindowsCache::create(*hud, *underlay);
    }
    WindowsCache::showAppearance();
    auto view = std::dynamic_pointer_cast<AvatarCustomizingView>(WindowsCache::getCurMenu());
    for (int i = 0; i < 30; ++i) platform::stepFrame();  // slid in, "Shirts" loaded
    if (!view) {
        state.SkipWithError("the appearance screen did not open");
        return;
    }
    const std::string category = largestCategory(view->gender);
    bench::FrameRecorder frames;
    long loads = 0;
    for (auto _ : state) {
        if (!view->loading) {
            state.PauseTiming();
            view->categorySelector->setSelected(category);
            ++loads;
            state.ResumeTiming();
        }
        frames.step();
    }
    frames.report(state, "slowestFrameMs", true);
    state.counters["loads"] = static_cast<double>(loads);
}
BENCHMARK(BM_AppearanceFrameWhileAGarmentCategoryLoads)->Unit(benchmark::kMillisecond);

}  // namespace
