// One headless frame with twenty avatars walking: their tweens step and the whole
// tree is drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "foundation/dmodules.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "world/avatar/ajsonavatargraphics.h"
#include "world/avatar/awearablesstate.h"

using namespace tindora;

using namespace platform;

namespace {

// Twenty avatars are dressed and set walking once, before the timed loop, so that a measured frame
// holds only the stepping and drawing. The teardown below puts clock, display and modules back for
// whichever benchmark runs next in the process.
void BM_HeadlessFrame20WalkingAvatars(benchmark::State& state) {
    clock::reset();
    AppOptions o;
    o.headless = true;
    o.frames = 0;
    o.resources = TINDORA_BENCH_RESOURCE_DIR;
    initApp(o);
    Modules::resetAll();
    auto ground = display::newRect(0, 0, 480, 320);
    ground->setFillColor(242, 213, 138);
    const WearablesState clothes =
        WearablesState::deserialize(Json{{"male", Json(WearablesState::defaults("male"))},
                                         {"female", Json(WearablesState::defaults("female"))}});
    std::vector<std::unique_ptr<tindora::JSONAvatarGraphics>> avatars;
    for (int i = 0; i < 20; ++i) {
        const char* gender = i % 2 ? "female" : "male";
        // Gender follows i % 2 and facing i % 4, so each four neighbours cover both genders seen
        // from both sides: 0 and 1 face down, 2 and 3 face up.
        const bool away = i % 4 >= 2;
        auto a = std::make_unique<tindora::JSONAvatarGraphics>(away ? "up" : "down", gender,
                                                               display::stage().get());
        if (away) {
            // An avatar seen from behind is passed as the second graphics, beside a front one that
            // serves just this call and ends with the block.
            tindora::JSONAvatarGraphics front("down", gender);
            clothes.assignToGraphics(gender, front, a.get());
        } else {
            clothes.assignToGraphics(gender, *a);
        }
        // Two rows of ten: avatar 19 lands at x = 30 + 9 * 46 = 444, y = 120 + 130 = 250, inside
        // the 480 x 320 ground.
        a->group->x = 30 + (i % 10) * 46;
        a->group->y = 120 + (i / 10) * 130;
        a->setDirection(i % 3 ? "right" : "left");
        a->loopAnimation("walk", 0);
        avatars.push_back(std::move(a));
    }
    for (auto _ : state) stepFrame();
    // The avatars go first, while the app and the display they were built on still stand.
    avatars.clear();
    shutdownApp();
    display::reset();
    clock::reset();
    Modules::resetAll();
}
BENCHMARK(BM_HeadlessFrame20WalkingAvatars)->Unit(benchmark::kMillisecond);

}  // namespace
