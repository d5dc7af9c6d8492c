/*
 * Runs the parts of a drag that depend on ids: a screen listener, a glide timer and a spring-back
 * tween, each replaced or refused when a second one is started. A box listens from press to
 * release, then starts a glide or a spring-back; each timer tick comes back through glideStep,
 * which calls the box to move. Speed and clock stay with the caller and are passed by reference,
 * so drag moves and glide steps measure time from the same point.
 */
#include "toolkit/iwscrolldrag.h"

#include <cmath>

#include "foundation/global.h"
#include "toolkit/iwscrollbox.h"

namespace tindora {

double advanceScrollDragClock(double& clock, double now) {
    const double dt = now - clock;
    clock = now;
    // With the clock at 500, a call at 516 gives 16, and a second one at 516 gives 1 instead of 0.
    return dt == 0 ? 1 : dt;
}

std::shared_ptr<platform::Image> centredPicture(const std::string& path, platform::Group& parent) {
    auto image = createIcon(path);
    parent.insert(image);
    image->x = 0;
    image->y = 0;
    return image;
}

void takeScrollPresses(platform::DisplayObject& background, platform::DisplayObject& content,
                       const std::function<bool(platform::TouchEvent&)>& press) {
    for (platform::DisplayObject* target : {&background, &content}) {
        target->addEventListener(platform::events::touch, [press](platform::TouchEvent& e) {
            return e.phase == platform::TouchPhase::Began && press(e);
        });
    }
}

ScrollDrag::~ScrollDrag() { stopAll(); }

void ScrollDrag::listenToScreen(std::function<bool(platform::TouchEvent&)> onScreen) {
    // A call while a listener is held keeps the old one and drops the new callback.
    if (screenListener == 0 && tindora::screen) {
        screenListener = tindora::screen->addEventListener(platform::events::touch, std::move(onScreen));
    }
}

void ScrollDrag::stopListening() {
    if (screenListener != 0 && tindora::screen) tindora::screen->removeEventListener(screenListener);
    screenListener = 0;
}

void ScrollDrag::stopAll() {
    stopListening();
    platform::cancelTimer(inertia);
    platform::transition::cancel(snapTransition);
}

void ScrollDrag::startGlide(std::function<void(const platform::TimerEvent&)> step) {
    platform::cancelTimer(inertia);
    inertia = platform::performWithDelay(ScrollBox::kGlideStepMs, std::move(step), 0);
}

void ScrollDrag::glideStep(double& speed, double& clock, double time,
                           const std::function<bool(double distance, double dt)>& move) {
    // Checked before moving, so a step that hit an end and zeroed the speed ends the timer on the
    // next tick.
    if (std::abs(speed) < ScrollBox::kGlideStopSpeed) {
        platform::cancelTimer(inertia);
        inertia = 0;
        return;
    }
    const double dt = advanceScrollDragClock(clock, time);
    // Copied because move may write to the same speed variable, as VerticalScrollBox::scroll does.
    const double current = speed;
    const bool free = move(current * dt, dt);
    speed = free ? current * (1 - ScrollBox::kGlideDecay) : 0;
}

void ScrollDrag::springBack(double from, double target, double time, std::function<void(double)> set,
                            std::function<void()> onComplete,
                            const std::shared_ptr<platform::DisplayObject>& owner) {
    platform::transition::cancel(snapTransition);
    snapTransition = 0;
    // Comes after the cancel, so an earlier tween stops even when there is no way to go;
    // onComplete is not called then.
    if (from == target) return;
    snapTransition = platform::transition::value(
        from, target, std::move(set),
        {.time = time, .easing = platform::easing::outExpo, .onComplete = std::move(onComplete)}, owner);
}

bool ScrollDrag::gliding() const { return platform::timerActive(inertia); }
bool ScrollDrag::springingBack() const { return platform::transition::running(snapTransition); }

}  // namespace tindora
