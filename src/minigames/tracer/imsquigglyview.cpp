/*
 * Shows one tracing figure and keeps the player's place along its points, together with two meters
 * that display a distance. The place is curPoint, which getNextInterval moves on; trace and
 * traceHint then work on the point before it, the start of the interval last handed out. A caller
 * therefore fetches an interval first and calls trace for it before fetching the next. clear goes
 * back to the first point and starts the hint blinking.
 */
#include "minigames/tracer/imsquigglyview.h"

#include <algorithm>
#include <string>

#include "minigames/tracer/imsvgpathparser.h"

namespace tindora {
namespace {
using namespace platform::display;
constexpr platform::Color kDotColour{143, 255, 255, 255};
}  // namespace

SquigglyView::SquigglyView(int n, platform::Group* hint) : squigglyId(n) {
    const std::string number = std::to_string(n);
    vector = SvgPathParser::parse(std::string(kFolder) + "VectorSquigglies/" + number + ".svg");
    group = newGroup();
    hintGroup = hint ? hint : group.get();
    innerGroup = newGroup(group.get());
    spline = SvgPathParser::createSpline(vector);
    if (spline) {
        innerGroup->insert(spline);
        spline->isVisible = false;
    }
    traceGroup = newGroup(innerGroup.get());
    raster = newImage(std::string(kFolder) + "RasterSquigglies/" + number + ".png",
                      platform::BaseDirectory::Resource, 0, 0, group.get());
    // Measured while the spline is the only thing in innerGroup, before dots can widen it. On a
    // screen 480 wide, a figure 200 wide gets x = 140 + 7 = 147.
    traceOffset = {(contentWidth - innerGroup->width()) / 2 + 7,
                   (contentHeight - innerGroup->height()) / 2 + 6};
    innerGroup->x = traceOffset.x;
    innerGroup->y = traceOffset.y;
}

SquigglyView::~SquigglyView() { stopBlinking(); }

// With three points the calls give (1, 2), (2, 3), (3, none) and then nothing at either end. The
// pointers lead into `vector` and hold only as long as it is not changed.
SquigglyView::Interval SquigglyView::getNextInterval() {
    Interval interval;
    const int n = static_cast<int>(vector.size());
    if (curPoint >= 1 && curPoint <= n) interval.start = &vector[static_cast<std::size_t>(curPoint - 1)];
    if (curPoint + 1 >= 1 && curPoint + 1 <= n) interval.end = &vector[static_cast<std::size_t>(curPoint)];
    ++curPoint;
    return interval;
}

void SquigglyView::trace(double radius) {
    traceHint();
    // Before the first interval is fetched curPoint is 1, so `at` is 0 and no dot is drawn.
    const int at = curPoint - 1;
    if (at < 1 || at > static_cast<int>(vector.size())) return;
    const platform::Point& p = vector[static_cast<std::size_t>(at - 1)];
    auto dot = newCircle(p.x, p.y, radius, traceGroup.get());
    dot->fillColor = kDotColour;
    tracedPath.push_back(dot);
}

void SquigglyView::clear() {
    for (auto& dot : tracedPath) dot->removeSelf();
    tracedPath.clear();
    curPoint = 1;
    hintPath();
}

// For a hint 40 wide and 20 high at the point (100, 50) with `below` 10, the place before the
// offset is (135, 70).
void SquigglyView::placeHint(const platform::Point& p, double below) {
    // The hint lies in the game's group, in screen coordinates: it follows the figure.
    const platform::Point offset = hintGroup == group.get() ? platform::Point{} : traceOffset;
    startHint->x = offset.x + p.x + startHint->width() - 5;
    startHint->y = offset.y + p.y + startHint->height() / 2 + below;
}

void SquigglyView::stopBlinking() {
    platform::cancelTimer(blink_);
    platform::transition::cancel(blinkTween_);
    blink_ = 0;
    blinkTween_ = 0;
}

void SquigglyView::hintPath() {
    if (!startHint || startHint->removed())
        startHint = newImage(std::string(kFolder) + "Start.png", platform::BaseDirectory::Resource, 0, 0);
    hintGroup->insert(startHint);
    startHint->isVisible = true;
    if (!vector.empty()) placeHint(vector.front(), 10);
    stopBlinking();
    // Each tick fades towards the other end: from full alpha to 0.4, then 0.8, then 0.4 again. The
    // callback holds a bare `this`, so the timer has to be cancelled before the figure goes, as
    // the destructor does.
    blink_ = platform::performWithDelay(
        kBlinkMs,
        [this](const platform::TimerEvent&) {
            platform::transition::cancel(blinkTween_);
            blinkTween_ = platform::transition::to(
                startHint, {.time = kBlinkMs, .alpha = startHint->alpha < 0.5 ? 0.8 : 0.4});
        },
        0);
}

void SquigglyView::hideHint() {
    if (startHint) startHint->isVisible = false;
    stopBlinking();
}

// With ten points the hint vanishes once curPoint is 10, when the interval from 9 to 10 has been
// handed out.
void SquigglyView::traceHint() {
    if (curPoint > static_cast<int>(vector.size()) - 1) {
        hideHint();
        return;
    }
    const int at = curPoint - 1;
    if (startHint && at >= 1) placeHint(vector[static_cast<std::size_t>(at - 1)], 5);
}

// The hint is removed on its own because it may lie in a group other than the figure's. A later
// hintPath notices the removal and makes a new one.
void SquigglyView::remove() {
    stopBlinking();
    if (startHint) startHint->removeSelf();
    group->removeSelf();
}

ScalingDistanceMeter::ScalingDistanceMeter(double max) : maxDistance(max) {
    group = newGroup();
    alert = newImage(std::string(SquigglyView::kFolder) + "Alert.png", platform::BaseDirectory::Resource, 0,
                     0, group.get());
    alert->x = contentWidth / 2;
    alert->y = contentHeight / 2;
}

// The scale falls in a straight line: 1.6 at distance 0, 1.275 at half of maxDistance and 0.95 at
// the limit. maxDistance is a divisor and must not be zero.
void ScalingDistanceMeter::setDistance(double d) {
    alert->xScale = alert->yScale = 1.6 - 0.65 * d / maxDistance;
}

DistanceMeter::DistanceMeter(double max) : maxDistance(max) {
    group = newGroup();
    meter = newRect(0, 0, 38, 43, group.get());
    meter->fillColor = curColor;
    exclamation = newImage(std::string(SquigglyView::kFolder) + "Exclamation.png",
                           platform::BaseDirectory::Resource, 0, 0, group.get());
    exclamation->x = meter->x;
    exclamation->y = meter->y;
    exclamation->isVisible = false;
}

void DistanceMeter::setDistance(double d) {
    // The cap holds the colour at (255, 100, 0) beyond the limit; half the distance gives (127.5,
    // 50, 0).
    const double r = std::min(d / maxDistance, 1.0);
    curColor = {255 * r, 100 * r, 0, 255};
    meter->fillColor = curColor;
    exclamation->isVisible = d / maxDistance >= 0.75;
}

}  // namespace tindora
