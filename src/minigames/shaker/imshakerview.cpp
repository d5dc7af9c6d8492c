/*
 * Runs one round of the shaking game, from opening the view to calling its close handlers. Shakes
 * from the accelerometer raise shakeValue and a repeating timer drains it; after either change
 * tryToEndGame looks whether the value has entered the band and starts the victory countdown. A
 * win, an overfilled gauge and a close during play all meet in endGame, which stops the timers and
 * goes on to close. The `playing` flag tells a running round from a finished one, so late shakes
 * and drains change nothing.
 */
#include "minigames/shaker/imshakerview.h"

#include <algorithm>
#include <cmath>

#include "foundation/global.h"
#include "foundation/urandom.h"

namespace tindora {
namespace {
using namespace platform::display;

std::string pictureOf(const std::string& name) { return std::string(Shaker::kPictures) + name + ".png"; }
}  // namespace

// Building is a second step because weak_from_this yields an empty pointer until a shared_ptr owns
// the view. Were build called from the constructor, the pause button's handler could never lock
// its pointer and would do nothing.
std::shared_ptr<ShakerView> ShakerView::create() {
    std::shared_ptr<ShakerView> view(new ShakerView());
    view->build();
    return view;
}

ShakerView::~ShakerView() {
    platform::cancelTimer(drainTimer_);
    platform::cancelTimer(victoryCountdown_);
    listen(false);
}

void ShakerView::build() {
    holder = newGroup();
    holder->isVisible = false;
    group_ = newGroup(holder.get());
    auto background =
        newImage(pictureOf("Background"), platform::BaseDirectory::Resource, 0, 0, group_.get());
    background->addEventListener(platform::events::touch, touchEater);
    background->addEventListener(platform::events::tap, touchEater);
    const double w = background->width(), h = background->height();
    auto god = newImage(pictureOf("God"), platform::BaseDirectory::Resource, 0, 0, group_.get());
    god->x = w * 0.4;
    god->y = h * 0.5;
    shakeMeter =
        std::make_unique<VerticalProgressBar>(pictureOf("ProgressBar"), pictureOf("ProgressMeter"), 0, 1);
    // The frame is the gauge's track: beneath the meter, which fills it from below.
    auto frame = newImage(pictureOf("ProgressBarFrame"), platform::BaseDirectory::Resource, 0, 0);
    shakeMeter->group->insert(1, frame);
    frame->x = 0;
    frame->y = 0;
    group_->insert(shakeMeter->group);
    shakeMeter->group->x = w * 0.82;
    shakeMeter->group->y = h * 0.5;
    pauseButton = std::make_unique<PushButton>(pictureOf("Pause"), pictureOf("Play"));
    group_->insert(pauseButton->group);
    pauseButton->group->x = w - 34;
    pauseButton->group->y = h - 34;
    std::weak_ptr<ShakerView> weak = weak_from_this();
    pauseButton->addStateChangeHandler([weak](bool pushed) {
        auto self = weak.lock();
        if (!self) return;
        if (pushed)
            self->pause();
        else
            self->resume();
    });
    closeButton = newImage(pictureOf("Close"), platform::BaseDirectory::Resource, 0, 0, group_.get());
    closeButton->x = w - 30;
    closeButton->y = 30;
    closeButton->isVisible = false;
    // Laid out upright: turned a quarter to the left, the background's width high.
    group_->rotation = -90;
    // With the quarter turn, a point (x, y) of the game lands at (y - 1, w - x) in the holder. The
    // shift by w brings the turned picture back into positive y; without it the game would lie
    // above the holder's origin.
    group_->x = -1;
    group_->y = w;
}

void ShakerView::open(const Event&) {
    holder->isVisible = true;
    holder->alpha = 1;
    onOpen();
}

void ShakerView::onOpen() {
    listen(true);
    newGame();
}

// A nonzero listener_ means subscribed, so repeated calls with the same value do nothing, and a
// shake is never counted twice through two listeners. The callback's weak pointer keeps the
// subscription from holding the view alive.
void ShakerView::listen(bool on) {
    if (on && !listener_) {
        std::weak_ptr<ShakerView> weak = weak_from_this();
        listener_ = platform::accelerometer::addListener(
            [weak](const platform::accelerometer::AccelerometerEvent& e) {
                if (auto self = weak.lock(); self && e.isShake) self->shake();
            });
    } else if (!on && listener_) {
        platform::accelerometer::removeListener(listener_);
        listener_ = 0;
    }
}

void ShakerView::newGame() {
    platform::accelerometer::setSamplingRate(Shaker::kPlayingRate);
    // A draw of 15 gives a target of 0.75, which the gauge meets strictly between 0.65 and 0.85.
    targetValue = (Random::range(1, 30) + 60) / 100.0;
    shakeValue = 0;
    playing = true;
    countingDownToVictory = false;
    pauseButton->setState(false);
    show();
    shakeMeter->setTarget(pictureOf("TargetMark"), targetValue);
    platform::cancelTimer(drainTimer_);
    std::weak_ptr<ShakerView> weak = weak_from_this();
    drainTimer_ = platform::performWithDelay(
        Shaker::kDrainMs,
        [weak](const platform::TimerEvent&) {
            if (auto self = weak.lock()) self->drain();
        },
        0);
}

void ShakerView::show() { shakeMeter->setValue(shakeValue); }

// A value of 0.96 becomes 1.04 with one shake: the gauge is shown full at 1 and the round is lost
// with an excess of 0.04. Landing on 1 exactly is not yet a loss. The early return matters, since
// the round is already over by then and must not be judged again.
void ShakerView::shake() {
    if (!playing) return;
    shakeValue += Shaker::kShakeStep;
    if (shakeValue > 1) {
        const double excess = shakeValue - 1;
        shakeValue = 1;
        show();
        maxValuePassed(excess);
        return;
    }
    show();
    tryToEndGame();
}

// Each step takes 0.005 every 160 ms, about 0.03 a second, so one shake of 0.08 lasts 16 steps or
// roughly 2.6 s. Draining can also bring a value from above the band into it, hence the check here
// too.
void ShakerView::drain() {
    if (!playing) return;
    shakeValue = std::max(0.0, shakeValue - Shaker::kDrainStep);
    show();
    tryToEndGame();
}

void ShakerView::maxValuePassed(double) { lose(); }

bool ShakerView::isTargetReached() const { return std::abs(shakeValue - targetValue) < Shaker::kBand; }

// Once a countdown runs, further shakes and drains inside the band must not start it again, or the
// three seconds would begin anew with each of them.
void ShakerView::tryToEndGame() {
    if (!playing || countingDownToVictory || !isTargetReached()) return;
    startVictoryCountdown();
}

void ShakerView::startVictoryCountdown() {
    countingDownToVictory = true;
    timeLeftToVictory = Shaker::kVictoryMs;
    runVictoryTimer();
}

// The time is measured from the clock, not counted in ticks, so late ticks do not lengthen the
// countdown. Taking prevTime afresh here leaves a pause out of the sum: with 1200 ms left at the
// pause, 1200 ms are left on resuming. The band is checked before time is taken off, so a tick
// outside it cannot win.
void ShakerView::runVictoryTimer() {
    prevTime = platform::getTimer();
    platform::cancelTimer(victoryCountdown_);
    std::weak_ptr<ShakerView> weak = weak_from_this();
    victoryCountdown_ = platform::performWithDelay(
        Shaker::kTickMs,
        [weak](const platform::TimerEvent& e) {
            auto self = weak.lock();
            if (!self) return;
            if (!self->isTargetReached()) {
                self->cancelVictoryCountdown();
                return;
            }
            self->timeLeftToVictory -= e.time - self->prevTime;
            self->prevTime = e.time;
            if (self->timeLeftToVictory <= 0) self->victory();
        },
        0);
}

void ShakerView::cancelVictoryCountdown() {
    platform::cancelTimer(victoryCountdown_);
    victoryCountdown_ = 0;
    countingDownToVictory = false;
}

void ShakerView::victory() { endGame(); }
void ShakerView::lose() { endGame(); }

// `playing` must be cleared before close is called, because close calls back here while it is set
// and the two would recurse without end.
void ShakerView::endGame() {
    playing = false;
    platform::accelerometer::setSamplingRate(Shaker::kIdleRate);
    cancelVictoryCountdown();
    platform::cancelTimer(drainTimer_);
    drainTimer_ = 0;
    close();
}

void ShakerView::close() {
    // Closed from outside during a game: the game ends with it, unjudged.
    if (playing) {
        endGame();
        return;
    }
    holder->isVisible = false;
    listen(false);
    // The loop runs over a copy, so a handler may add another one without upsetting the iteration;
    // the new one is first called at the next close.
    auto handlers = closeHandlers;
    for (auto& handler : handlers) handler(*this);
}

int ShakerView::addCloseHandler(CloseHandler handler) {
    closeHandlers.push_back(std::move(handler));
    return static_cast<int>(closeHandlers.size());
}

// Leaves `playing`, countingDownToVictory and timeLeftToVictory as they are, since resume reads
// them to decide what to start again.
void ShakerView::pause() {
    platform::cancelTimer(victoryCountdown_);
    victoryCountdown_ = 0;
    platform::cancelTimer(drainTimer_);
    drainTimer_ = 0;
    listen(false);
}

void ShakerView::resume() {
    if (!playing) return;
    if (countingDownToVictory) runVictoryTimer();
    std::weak_ptr<ShakerView> weak = weak_from_this();
    platform::cancelTimer(drainTimer_);
    drainTimer_ = platform::performWithDelay(
        Shaker::kDrainMs,
        [weak](const platform::TimerEvent&) {
            if (auto self = weak.lock()) self->drain();
        },
        0);
    listen(true);
}

}  // namespace tindora
