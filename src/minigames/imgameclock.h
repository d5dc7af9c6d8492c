// The clock of the timed mini-games: a repeating 30 ms timer that takes the real
// time elapsed between its ticks off the time left, so that late ticks cost what
// they took. It asks once a game for the warning sound when little time is left,
// and runs the game's time-out when none is.
#pragma once
#include <functional>
#include <string>

#include "platform/timer.h"

namespace tindora {

class GameClock {
  public:
    static constexpr double kTickMs = 30;

    struct Settings {
        double totalMs;
        double warningBelowMs;
        std::string warningSound;
    };
    // `ended` tells whether the game is over: a tick that finds it so only stops
    // the timer. `show` hears the time left at every other tick; `timeUp` runs
    // once, when it reaches 0.
    GameClock(Settings settings, std::function<bool()> ended, std::function<void(double)> show,
              std::function<void()> timeUp);
    ~GameClock();
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;

    // From the whole game's time, counted from now; a clock already running is
    // stopped first, so that only one ever runs.
    void start();
    // Stops the ticks and lets a new game ask for the warning again.
    void stop();
    bool running() const { return platform::timerActive(timer_); }

    const Settings settings;
    double timeLeft;
    double lastTime = 0;
    bool timeupSoundPlaying = false;

  private:
    void tick(const platform::TimerEvent& event);

    std::function<bool()> ended_;
    std::function<void(double)> show_;
    std::function<void()> timeUp_;
    platform::TimerId timer_ = 0;
};

}  // namespace tindora
