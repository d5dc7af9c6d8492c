// Tweens: properties that glide to new values over time on the game's clock.
//
// A tween starts at its creation time plus its delay, in the first frame at or
// after that moment. Only then are the starting values read, so tweens created
// together with growing delays play one after another. Every frame the tweens
// step in the order they were created, so when two write one property in the
// same frame, the later-created one wins. At the end the exact target is
// written, then onComplete runs; a tween of zero length runs onStart, writes its
// target and runs onComplete in one frame. A tween created inside a frame (for
// instance in an onComplete) takes its first step in the next frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

class DisplayObject;

namespace easing {
// An easing maps the elapsed part of a tween (0 to 1) to the part of the way
// covered (0 at 0 and 1 at 1; back and bounce curves may leave that range between).
using Function = double (*)(double);

double linear(double p);
double inQuad(double p);
double outQuad(double p);
double inOutQuad(double p);
double inExpo(double p);
double outExpo(double p);
double inOutExpo(double p);
double inBack(double p);
double outBack(double p);
double inOutBack(double p);
double inBounce(double p);
double outBounce(double p);
double inOutBounce(double p);
}  // namespace easing

enum class TweenProperty { X, Y, XScale, YScale, Alpha, Rotation, Width, Height };
constexpr int kTweenPropertyCount = 8;

// What a tween moves: readable and writable numeric properties, and a way to tell
// that the thing is gone (its tweens then stop without a word). `owner` names it
// for cancelAll().
struct TweenTarget {
    const void* owner = nullptr;
    std::function<bool()> alive{};
    std::function<double(TweenProperty)> get{};
    std::function<void(TweenProperty, double)> set{};
};

constexpr double kDefaultTweenTime = 500;

struct TweenParams {
    double time = kDefaultTweenTime;  // ms
    double delay = 0;                 // ms
    // Every field has its own initializer, so that callers may name only the ones
    // they set ({.time = 300, .x = 10}) without a missing-initializer warning.
    std::optional<double> x{}, y{}, xScale{}, yScale{}, alpha{}, rotation{}, width{}, height{};
    easing::Function easing = nullptr;  // none: linear
    std::function<void()> onStart{};
    std::function<void()> onComplete{};
};

using TweenId = std::uint64_t;  // 0: no tween

namespace transition {

// Moves the target's properties from their values at the start to the given ones.
TweenId to(TweenTarget target, TweenParams params);
// Moves them from the given values to the ones they have at the start.
TweenId from(TweenTarget target, TweenParams params);

// A tween of a plain number from `start` to `end` for whatever counts: `onUpdate`
// hears every step's value, the last one exactly `end`. The x..height fields of
// the params are ignored. Of `owner`, only `owner` and `alive` count: the tween
// stops silently once it is gone, and cancelAll(owner.owner) stops it.
TweenId value(double start, double end, std::function<void(double)> onUpdate, TweenParams params,
              TweenTarget owner = {});

// The same for display objects: x, y, scales, alpha, rotation, and the width and
// height of rectangles and pictures (others ignore them). A tween of an object that
// was removed stops silently; so does a value tween whose owner was removed.
TweenId to(const std::shared_ptr<DisplayObject>& object, TweenParams params);
TweenId from(const std::shared_ptr<DisplayObject>& object, TweenParams params);
TweenId value(double start, double end, std::function<void(double)> onUpdate, TweenParams params,
              const std::shared_ptr<DisplayObject>& owner);

// Stops a tween without its onComplete. A no-op for a finished, cancelled or unknown
// tween, safe inside any tween's callbacks.
void cancel(TweenId id);
// Stops every tween of the target with this owner (a display object's owner is the object).
void cancelAll(const void* owner);

// True from creation until the tween completes or is cancelled.
bool running(TweenId id);
// Tweens not yet finished (for benchmarks and tests).
std::size_t count();

}  // namespace transition
}  // namespace platform
