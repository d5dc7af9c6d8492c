// The tracing game that guards walls: after the instructions the player has 7.5 s
// to trace one of 19 figures with one finger, segment by segment, never lifting
// it and never straying too far from the segment under way. The result is shown
// on a pop-up, and its OK calls the opening's victory or loss handler.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "minigames/imgameclock.h"
#include "minigames/imrewardpopup.h"
#include "minigames/tracer/imsquigglyview.h"
#include "platform/display.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcounters.h"

namespace tindora {

namespace Tracer {
inline constexpr const char* kPictures = "zzResources/Interface/MiniGames/Tracer/";
inline constexpr double kGameMs = 7500;
inline constexpr double kWarningMs = 3000;
// The game's distances scale with the content width: s = width / 480.
inline constexpr double kScale = platform::display::contentWidth / 480;
inline constexpr double kMaxDistance = 150 * kScale;
inline constexpr double kReachDistance = 60 * kScale;
inline constexpr double kDotRadius = 25 * kScale;
}  // namespace Tracer

class TracingGameView : public CachedWindow,
                        public ScreenWindow,
                        public std::enable_shared_from_this<TracingGameView> {
  public:
    static std::shared_ptr<TracingGameView> create();

    std::shared_ptr<platform::Group> group() override { return group_; }
    ScreenWindow& window() override { return *this; }

    // The window: `args` carries "victoryHandler" and "lossHandler".
    void open(const Event& args) override;
    void close() override;
    int addCloseHandler(CloseHandler handler) override;

    void onOpen(Callback victory, Callback loss);
    void freshProblem(int n);
    void checkTraceBounds(double d);
    void tryToSetNextPoint(double d);
    void showTutorial();
    void reset();
    void resetSquiggly();
    void resetCurPoint();
    void newGame();
    void startOver();
    void victory();
    void timeUp();
    void endGame();

    Callback victoryHandler, lossHandler;
    int curProblemNumber = 0;
    std::unique_ptr<SquigglyView> squiggly;
    double xOffset = 0, yOffset = 0;
    std::optional<platform::Point> curStartPoint, curEndPoint;
    platform::Point prevPoint;
    bool ended = false;
    GameClock clock;
    std::vector<CloseHandler> closeHandlers;

    std::shared_ptr<platform::Group> puzzleGroup;
    std::unique_ptr<ProgressBar> timeCounter;
    std::unique_ptr<ScalingDistanceMeter> distanceMeter;
    std::unique_ptr<RewardPopup> rewardPopup;
    std::shared_ptr<platform::Image> closeButton, instructions;

  private:
    TracingGameView();
    void build();
    bool touched(platform::TouchEvent& event);
    void segmentStep();
    void playing(bool on);

    std::shared_ptr<platform::Group> group_;
};

}  // namespace tindora
