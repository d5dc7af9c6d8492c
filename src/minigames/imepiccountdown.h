// The 3, 2, 1 before a game begins: each digit falls from three times its size
// to half of it while it fades in, in 950 ms, then gives way to the next. One
// countdown serves the whole run; each start moves it into the group it is given.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "platform/display.h"
#include "platform/tween.h"

namespace tindora {

class EpicCountdown {
  public:
    static constexpr double kDigitMs = 950;
    static constexpr const char* kNumbers = "zzResources/Interface/MiniGames/Numbers/";

    // The one countdown, built at the first call.
    static EpicCountdown& instance();

    // Shows 3, 2, 1 on top of `parent` (the root layer when none is given), then
    // calls `done`. A start while counting restarts from 3, and the earlier
    // start's `done` never runs.
    void start(std::function<void()> done, platform::Group* parent = nullptr);
    bool counting() const { return platform::transition::running(prevTransition); }

    std::shared_ptr<platform::Group> group;
    std::array<std::shared_ptr<platform::Image>, 4> numbers;  // by digit, 1 to 3
    platform::TweenId prevTransition = 0;

  private:
    EpicCountdown();
    void show(int digit, std::function<void()> done);
};

}  // namespace tindora
