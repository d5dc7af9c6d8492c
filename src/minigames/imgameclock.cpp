/*
 * start() arms a repeating timer whose tick() measures the time since the previous one, updates
 * timeLeft and reports through the callbacks. stop() disarms it, leaves timeLeft as it was and
 * clears the warning flag, which start() alone does not.
 */
#include "minigames/imgameclock.h"

#include "foundation/deventbus.h"
#include "minigames/events.h"

namespace tindora {

GameClock::GameClock(Settings settings, std::function<bool()> ended, std::function<void(double)> show,
                     std::function<void()> timeUp)
    : settings(std::move(settings)),
      timeLeft(this->settings.totalMs),
      ended_(std::move(ended)),
      show_(std::move(show)),
      timeUp_(std::move(timeUp)) {}

GameClock::~GameClock() { platform::cancelTimer(timer_); }

void GameClock::start() {
    platform::cancelTimer(timer_);
    timeLeft = settings.totalMs;
    lastTime = platform::getTimer();
    timer_ = platform::performWithDelay(
        kTickMs, [this](const platform::TimerEvent& e) { tick(e); }, 0);
}

void GameClock::stop() {
    platform::cancelTimer(timer_);
    timer_ = 0;
    timeupSoundPlaying = false;
}

void GameClock::tick(const platform::TimerEvent& event) {
    if (ended_()) {
        platform::cancelTimer(event.source);
        return;
    }
    // Ticks at 1000 and 1075 ms take 75 ms off, not 30.
    timeLeft -= event.time - lastTime;
    lastTime = event.time;
    if (timeLeft < settings.warningBelowMs && !timeupSoundPlaying) {
        timeupSoundPlaying = true;
        EventBus::fireEvent(Event(events::sound).set("id", settings.warningSound));
    }
    const bool out = timeLeft <= 0;
    if (out) {
        platform::cancelTimer(event.source);
        timeLeft = 0;
    }
    show_(timeLeft);
    // Last, with the timer already cancelled, so that the callback may call stop() or start()
    // itself.
    if (out) timeUp_();
}

}  // namespace tindora
