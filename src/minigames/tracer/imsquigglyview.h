// One figure of the tracing game on the screen: its picture, the invisible line
// through its points, the dots the finger has earned and the blinking hint that
// shows where to go on.
#pragma once
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"

namespace tindora {

class SquigglyView {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/MiniGames/Tracer/";
    static constexpr int kFigures = 19;
    static constexpr double kBlinkMs = 500;

    // Figure n, its hint in `hintGroup` (the figure's own group when none is given).
    SquigglyView(int n, platform::Group* hintGroup);
    ~SquigglyView();
    SquigglyView(const SquigglyView&) = delete;
    SquigglyView& operator=(const SquigglyView&) = delete;

    struct Interval {
        const platform::Point* start = nullptr;
        const platform::Point* end = nullptr;
    };
    // The points at curPoint and the one after (either absent past the end), and
    // curPoint moves on.
    Interval getNextInterval();
    // A dot of the radius at the start of the segment just finished.
    void trace(double radius);
    void clear();
    void hintPath();
    void hideHint();
    void traceHint();
    void remove();

    int squigglyId;
    std::vector<platform::Point> vector;
    int curPoint = 1;  // counted from 1, as the points are numbered
    std::vector<std::shared_ptr<platform::Circle>> tracedPath;
    std::shared_ptr<platform::Image> startHint;
    platform::Group* hintGroup;
    std::shared_ptr<platform::Group> group, innerGroup, traceGroup;
    std::shared_ptr<platform::Line> spline;
    std::shared_ptr<platform::Image> raster;
    platform::Point traceOffset;

  private:
    void placeHint(const platform::Point& p, double below);
    void stopBlinking();
    platform::TimerId blink_ = 0;
    platform::TweenId blinkTween_ = 0;
};

// The tracing game's distance alert: the closer to the segment, the larger.
class ScalingDistanceMeter {
  public:
    explicit ScalingDistanceMeter(double maxDistance);
    void setDistance(double d);

    double maxDistance;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> alert;
};

// A colour meter of the distance, black on the line to orange at the limit, with
// an exclamation mark from three quarters of it on. Nothing in the game uses it.
class DistanceMeter {
  public:
    explicit DistanceMeter(double maxDistance);
    void setDistance(double d);

    double maxDistance;
    platform::Color curColor{0, 0, 0, 255};
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Rect> meter;
    std::shared_ptr<platform::Image> exclamation;
};

}  // namespace tindora
