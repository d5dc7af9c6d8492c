// The tap meter rewards quick collecting: every loot pickup the player taps counts
// one tap, taps that follow each other within a window build a combo through five
// levels, and each level reached pays bonus caps, thrown out of the player as caps
// pickups ("generateLoot"). The window shrinks as the level rises; the meter flashes
// faster and faster while it runs out, and disappears when it has.
//
// Windows and pop-ups fire "pauseTapMeter" when they open and "resumeTapMeter" when
// they close; the combo's clock stands still in between.
#pragma once
#include <array>
#include <memory>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class TapMeter {
  public:
    static constexpr int kLevels = 5;
    // Level n is reached when the count is at least the n-th threshold.
    static constexpr std::array<int, kLevels> kThresholds{0, 6, 16, 33, 63};
    static constexpr std::array<double, kLevels> kWindowsMs{6500, 5500, 5000, 4500, 4000};
    static constexpr std::array<int, kLevels> kBonuses{0, 10, 20, 40, 100};
    static constexpr double kStepMs = 10;
    static constexpr int kMaxBonusDelayMs = 200;
    static constexpr double kLeft = 53, kTop = 32, kTopOnIpad = 12;
    static constexpr const char* kPictures = "zzResources/Interface/TapMeter/";

    // Builds the meter hidden, with tapLevel 0, and starts hearing the pause events.
    TapMeter();
    ~TapMeter();
    TapMeter(const TapMeter&) = delete;
    TapMeter& operator=(const TapMeter&) = delete;

    // Counts one pickup collected by a tap.
    void tap();
    void pause();
    // The clock runs again from now: the paused time is not counted. A meter
    // that is not paused goes on as it was.
    void resume();

    // The combo level (1 to 5) of a tap count; 0 for no taps.
    static int levelOf(int count);
    // The taps of the combo under way (shared by every meter; there is only one).
    static int count();

    std::shared_ptr<platform::Group> group;
    int tapLevel = 0;
    double time = 0;      // ms left of the current window
    double prevTime = 0;  // the clock at the last countdown step
    bool sapping = false;
    bool paused = false;

    std::shared_ptr<platform::Image> backgroundFlasher, background, meterFlasher, bar, meter;
    std::shared_ptr<platform::Group> tapMeter;  // the bar with its fill
    std::array<std::shared_ptr<platform::Image>, kLevels> badges;
    std::unique_ptr<NumberWithIcon> rewardCounter;
    std::shared_ptr<platform::Group> rewardAnimateGroup;

    void setTapLevel(int level);
    void setFlashSize(double xScale, double yScale, double alpha);

  private:
    void timeSap();
    void payBonus(int level);
    void setFill();
    void endCombo();

    platform::TimerId countdown_ = 0;
    Subscriptions listeners_;
};

}  // namespace tindora
