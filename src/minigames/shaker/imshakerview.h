// The totem shaking game, laid out for a device held upright: every shake fills
// the totem's gauge a little, the gauge drains slowly, and keeping it within a
// band around the target for three seconds wins; overfilling it loses. Nothing
// in the game opens it yet; the windows cache knows it as "totem".
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/accelerometer.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcounters.h"

namespace tindora {

namespace Shaker {
inline constexpr const char* kPictures = "zzResources/Interface/MiniGames/Totem/";
inline constexpr double kShakeStep = 0.08;
inline constexpr double kDrainStep = 0.005;
inline constexpr double kDrainMs = 160;
inline constexpr double kBand = 0.1;
inline constexpr double kVictoryMs = 3000;
inline constexpr double kTickMs = 30;
inline constexpr double kPlayingRate = 100;
inline constexpr double kIdleRate = 10;
}  // namespace Shaker

class ShakerView : public CachedWindow, public ScreenWindow, public std::enable_shared_from_this<ShakerView> {
  public:
    static std::shared_ptr<ShakerView> create();
    ~ShakerView() override;

    // The cache slides `holder`, an upright group around the turned game.
    std::shared_ptr<platform::Group> group() override { return holder; }
    ScreenWindow& window() override { return *this; }
    void open(const Event& args) override;
    void close() override;
    int addCloseHandler(CloseHandler handler) override;

    void onOpen();
    void newGame();
    void shake();
    void drain();
    void maxValuePassed(double excess);
    void startVictoryCountdown();
    void tryToEndGame();
    bool isTargetReached() const;
    void victory();
    void lose();
    void endGame();
    void cancelVictoryCountdown();
    void pause();
    void resume();

    std::shared_ptr<platform::Group> holder, group_;
    std::unique_ptr<VerticalProgressBar> shakeMeter;
    std::unique_ptr<PushButton> pauseButton;
    std::shared_ptr<platform::Image> closeButton;
    double shakeValue = 0, targetValue = 0.75;
    bool countingDownToVictory = false;
    double timeLeftToVictory = 0, prevTime = 0;
    bool playing = false;
    std::vector<CloseHandler> closeHandlers;

  private:
    ShakerView() = default;
    void build();
    void show();
    void listen(bool on);
    void runVictoryTimer();

    platform::TimerId drainTimer_ = 0, victoryCountdown_ = 0;
    platform::accelerometer::ListenerId listener_ = 0;
};

}  // namespace tindora
