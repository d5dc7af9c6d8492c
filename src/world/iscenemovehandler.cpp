/*
 * Pans and zooms the scene with the fingers, then lets it glide or spring back on release. onTouch
 * records each finger's latest event; move compares the fingers' centroid and spread with the
 * previous ones, and release chooses between spring and glide. All of them share one State, where
 * the last pan step doubles as the glide's starting speed. Positions are held against bounds(),
 * which depends on the current scale. init must run before touches have any effect.
 */
#include "world/iscenemovehandler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "platform/tween.h"
#include "world/isometry.h"

namespace tindora::SceneMoveHandler {
namespace {

using platform::TouchEvent;
using platform::TouchPhase;

// A drag may pass the bounds by this much; release then springs the scene back.
constexpr double kOvershoot = 100;
constexpr double kGlideTickMs = 30;
constexpr double kGlideMinIntervalMs = 30, kGlideMaxIntervalMs = 90;
constexpr double kGlideWindowMs = 90;
constexpr double kDamping = 0.9;
constexpr double kStopSpeed = 1.5;
// These limits are tested before a zoom step, so one step may end slightly past them; after that
// only the opposite direction works.
constexpr double kMinZoom = 0.4, kMaxZoom = 1.4, kMaxZoomIPad = 1;

struct State {
    bool enabled = false;
    // The latest event of each finger of the gesture.
    std::map<std::uint64_t, TouchEvent> touches;
    std::optional<platform::Point> previousCentroid;
    std::optional<double> previousSpread;
    double dx = 0, dy = 0;  // the last pan step
    double lastMoveTime = 0;
    // False while the scroller holds the input focus, which resetCamera then gives back.
    bool focusToTake = true;
    std::weak_ptr<platform::DisplayObject> listenedOn;
    std::optional<double> margin;
    // What moves the scene between touches, so that `stop` can end it.
    std::vector<platform::TimerId> glides;
    std::vector<platform::TweenId> springs;
};

State& state() { return Modules::state<State>(); }

// One cell's step right on the isometric grid, taken once.
double margin() {
    auto& s = state();
    if (!s.margin) s.margin = Isometry::getIsometricCoordinates(1, 0).x * cellHalfWidth;
    return *s.margin;
}

double maxZoom() { return Device == "iPad" ? kMaxZoomIPad : kMaxZoom; }

void resetCamera() {
    auto& s = state();
    s.previousCentroid.reset();
    s.previousSpread.reset();
    // Every finger is forgotten, even those still down. One that stays is treated as new at its
    // next event, so the scene does not jump.
    s.touches.clear();
    if (!s.focusToTake) platform::input::setFocus(nullptr);
    s.focusToTake = true;
}

void move() {
    auto& s = state();
    double cx = 0, cy = 0;
    for (const auto& [id, e] : s.touches) {
        cx += e.x;
        cy += e.y;
    }
    // Never zero, because onTouch stores the finger before it calls move.
    const double n = static_cast<double>(s.touches.size());
    cx /= n;
    cy /= n;

    // The first movement after a reset only records the centroid, as there is nothing yet to
    // measure a step from.
    if (s.previousCentroid) {
        s.dx = cx - s.previousCentroid->x;
        s.dy = cy - s.previousCentroid->y;
        const Bounds b = bounds();
        scene->x = std::clamp(scene->x + s.dx, b.xMin - kOvershoot, b.xMax + kOvershoot);
        scene->y = std::clamp(scene->y + s.dy, b.yMin - kOvershoot, b.yMax + kOvershoot);
        s.lastMoveTime = platform::getTimer();
    }
    s.previousCentroid = platform::Point{cx, cy};

    if (s.touches.size() < 2) return;
    double spread = 0;
    for (const auto& [id, e] : s.touches) spread += std::hypot(e.x - cx, e.y - cy);
    spread /= n;
    if (s.previousSpread) {
        const double change = spread - *s.previousSpread;
        // Returning here keeps the old spread, so after pinching beyond the limit the fingers must
        // open past that spread before the zoom reverses.
        if ((scene->xScale < kMinZoom && change < 0) || (scene->xScale > maxZoom() && change > 0)) return;
        // Fingers at x 100 and 300 on one height have centroid 200 and spread 100. Moving the
        // second to 320 gives spread 110, a change of 10, and on a content width of 1000 a factor
        // of 1.02.
        const double k = 1 + 2 * change / platform::display::contentWidth;
        scene->xScale *= k;
        scene->yScale *= k;
        // The point under the centroid stays where it is.
        scene->x = cx - (cx - scene->x) * k;
        scene->y = cy - (cy - scene->y) * k;
    }
    s.previousSpread = spread;
}

void glideTick(const platform::TimerEvent& e) {
    auto& s = state();
    if (!scene) {
        platform::cancelTimer(e.source);
        return;
    }
    const double interval = std::clamp(e.time - s.lastMoveTime, kGlideMinIntervalMs, kGlideMaxIntervalMs);
    s.lastMoveTime = e.time;
    // The factor runs from 1 to 3, and a late tick slows the glide more: at 30 ms the speed is
    // multiplied by 0.9, at 60 ms by 0.45.
    const double factor = interval / kGlideTickMs;
    const Bounds b = bounds();
    double x = scene->x + s.dx, y = scene->y + s.dy;
    // Reaching an edge stops this axis alone; the other keeps gliding.
    if (x < b.xMin || x > b.xMax) {
        x = std::clamp(x, b.xMin, b.xMax);
        s.dx = 0;
    }
    if (y < b.yMin || y > b.yMax) {
        y = std::clamp(y, b.yMin, b.yMax);
        s.dy = 0;
    }
    scene->x = x;
    scene->y = y;
    s.dx *= kDamping / factor;
    s.dy *= kDamping / factor;
    // With on-time ticks, a step of 2 shrinks to 1.8, 1.62 and 1.458, so the third tick ends the
    // timer.
    if (std::abs(s.dx) < kStopSpeed && std::abs(s.dy) < kStopSpeed) platform::cancelTimer(e.source);
}

void release() {
    auto& s = state();
    // Only those still under way are kept.
    std::erase_if(s.glides, [](platform::TimerId id) { return !platform::timerActive(id); });
    std::erase_if(s.springs, [](platform::TweenId id) { return !platform::transition::running(id); });
    const Bounds b = bounds();
    bool snapping = false;
    // Each axis outside its range gets its own tween to the nearer edge: with xMax 500, a scene
    // let go at 560 returns to 500.
    auto snap = [&](double position, double low, double high, bool horizontal) {
        if (position >= low && position <= high) return;
        const double to = position < low ? low : high;
        platform::TweenParams params;
        (horizontal ? params.x : params.y) = to;
        params.easing = platform::easing::outExpo;
        s.springs.push_back(platform::transition::to(scene, params));
        snapping = true;
    };
    snap(scene->x, b.xMin, b.xMax, true);
    snap(scene->y, b.yMin, b.yMax, false);
    if (snapping) return;
    // A finger that rested for 90 ms or longer before lifting starts no glide. The timer runs
    // until glideTick cancels it.
    if (platform::getTimer() - s.lastMoveTime < kGlideWindowMs)
        s.glides.push_back(platform::performWithDelay(kGlideTickMs, glideTick, 0));
}

bool onTouch(TouchEvent& e) {
    auto& s = state();
    if (!s.enabled || !scene) return false;
    // Focus is taken at the first movement, not at the press, so a plain tap never claims it.
    if (s.focusToTake && e.phase == TouchPhase::Moved) {
        platform::input::setFocus(sceneScroller);
        s.focusToTake = false;
    }
    // A new finger shifts the centroid and spread by itself; measured against the old values, that
    // would make the scene leap.
    if (!s.touches.count(e.id)) {
        s.previousCentroid.reset();
        s.previousSpread.reset();
    }
    s.touches[e.id] = e;
    // A cancelled finger counts as lifted: kept, it would pull every later centroid
    // towards the point where it was lost.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) resetCamera();
    if (e.phase == TouchPhase::Moved) {
        move();
    } else if (s.touches.empty()) {
        release();
    }
    return false;
}

}  // namespace

void init() {
    Global::load();
    auto& s = state();
    s.enabled = true;
    // Calling init again for the same scroller must not add a second listener, or every pan step
    // would be applied twice.
    if (s.listenedOn.lock() == sceneScroller) return;
    sceneScroller->addEventListener(platform::events::touch, onTouch);
    s.listenedOn = sceneScroller;
}

void setEnabled(bool flag) {
    // Drops the gesture under way and its focus, but leaves running glides and springs to stop().
    resetCamera();
    state().enabled = flag;
}

bool enabled() { return state().enabled; }

void stop() {
    auto& s = state();
    // The list is emptied before the loop, which walks the old ids.
    for (auto id : std::exchange(s.glides, {})) platform::cancelTimer(id);
    for (auto id : std::exchange(s.springs, {})) platform::transition::cancel(id);
}

// Limits are worked out unscaled, then multiplied by the scale, so they must be fetched anew after
// a zoom. With margin 50, content width 1000, scene width 2000 and scale 0.5, x runs from -475 to
// 1025. The scene must exist, as its scale is read without a check.
Bounds bounds() {
    Global::load();
    const double m = margin();
    const double w = platform::display::contentWidth, h = platform::display::contentHeight;
    Bounds b{};
    if (sceneWidth < w) {
        b.xMin = 0;
        b.xMax = m + w / 2 + sceneWidth;
    } else {
        b.xMin = m - sceneWidth / 2;
        b.xMax = sceneWidth + m;
    }
    if (sceneHeight < h) {
        b.yMin = -h / 2 - sceneHeight;
        b.yMax = h - sceneHeight;
    } else {
        b.yMin = -3 * sceneHeight / 2;
        b.yMax = 0;
    }
    b.xMin *= scene->xScale;
    b.xMax *= scene->xScale;
    b.yMin *= scene->yScale;
    b.yMax *= scene->yScale;
    return b;
}

}  // namespace tindora::SceneMoveHandler
