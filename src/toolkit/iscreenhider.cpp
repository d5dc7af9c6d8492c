/*
 * Fades one full-screen rectangle in and out and switches another between catching and ignoring
 * touches. Both live in the module state and are replaced by build(); before that, or once they
 * are removed from the display, the operations leave them alone. A nonzero `fadeIn` marks a
 * fade-in under way, and the end of a fade-out consults it before putting the hider away.
 */
#include "toolkit/iscreenhider.h"

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/tween.h"

namespace tindora::ScreenHider {
namespace {
constexpr double kMargin = 100;

struct State {
    std::shared_ptr<platform::Rect> hider;
    std::shared_ptr<platform::Rect> blocker;
    platform::TweenId fadeIn = 0;
};
State& state() { return Modules::state<State>(); }

// Holding the pointer does not keep the object on the display, so both tests are needed.
bool usable(const std::shared_ptr<platform::Rect>& r) { return r && !r->removed(); }

void backToBlack(platform::Rect& hider) {
    hider.isVisible = false;
    hider.setFillColor(0, 0, 0);
}
}  // namespace

void build(platform::Group& hiderParent) {
    using namespace platform::display;
    Global::load();
    State& s = state();
    if (usable(s.hider)) s.hider->removeSelf();
    if (usable(s.blocker)) s.blocker->removeSelf();
    platform::transition::cancel(s.fadeIn);
    // A leftover id would make later fade-outs leave the new hider visible.
    s.fadeIn = 0;

    // Reaches 100 beyond each edge: for a content width of 320 it starts at -100 and is 520 wide.
    s.hider =
        newRect(-kMargin, -kMargin, contentWidth + 2 * kMargin, contentHeight + 2 * kMargin, &hiderParent);
    backToBlack(*s.hider);
    s.hider->addEventListener(platform::events::touch, touchEater);
    s.hider->addEventListener(platform::events::tap, touchEater);

    s.blocker = newRect(-kMargin / 2, -kMargin / 2, contentWidth + kMargin, contentHeight + kMargin,
                        tindora::root.get());
    s.blocker->isVisible = false;
    // The blocker stays invisible throughout; disableInput() and enableInput() only flip this
    // flag.
    s.blocker->isHitTestable = false;
    s.blocker->addEventListener(platform::events::touch, touchEater);
    s.blocker->addEventListener(platform::events::tap, touchEater);
}

bool built() { return usable(state().hider); }

void disableInput() {
    if (usable(state().blocker)) state().blocker->isHitTestable = true;
}

void enableInput() {
    if (usable(state().blocker)) state().blocker->isHitTestable = false;
}

void hideEverything() {
    State& s = state();
    if (!usable(s.hider)) return;
    platform::transition::cancel(s.fadeIn);
    s.hider->isVisible = true;
    s.hider->alpha = 0;
    s.fadeIn = platform::transition::to(
        s.hider, {.time = kFadeMs, .alpha = 1, .onComplete = [] { state().fadeIn = 0; }});
}

void showEverything() {
    State& s = state();
    if (!usable(s.hider)) return;
    std::weak_ptr<platform::Rect> weak = s.hider;
    // Say a fade-out starts at 0 ms and hideEverything() is called at 200 ms. The fade-out ends at
    // 500 while `fadeIn` stays set until 700, so the hider is not put away. The weak pointer
    // covers a hider that is gone by then.
    platform::transition::to(s.hider, {.time = kFadeMs, .alpha = 0, .onComplete = [weak] {
                                           auto hider = weak.lock();
                                           // A fade-in started since wants the hider shown.
                                           if (hider && state().fadeIn == 0) backToBlack(*hider);
                                       }});
}

void cancelHiding() {
    State& s = state();
    platform::transition::cancel(s.fadeIn);
    s.fadeIn = 0;
    if (usable(s.hider)) backToBlack(*s.hider);
}

// The colour lasts until the hider is next put away, which paints it black again.
void colorizeHider(double red, double green, double blue) {
    if (usable(state().hider)) state().hider->setFillColor(red, green, blue);
}

std::shared_ptr<platform::Rect> hider() { return state().hider; }
std::shared_ptr<platform::Rect> inputDisabler() { return state().blocker; }

}  // namespace tindora::ScreenHider
