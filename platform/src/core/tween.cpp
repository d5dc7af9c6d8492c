// The tween engine: one list in creation order, stepped once a frame.
#include "platform/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "core/lifelong.h"
#include "platform/display.h"
#include "platform/timer.h"

namespace platform {

namespace easing {
namespace {
constexpr double kBack = 1.70158;
// The in-out form uses a larger constant, about 2.595, because each half of the curve is drawn at
// half height.
constexpr double kBackInOut = kBack * 1.525;
}  // namespace

double linear(double p) { return p; }
double inQuad(double p) { return p * p; }
double outQuad(double p) { return p * (2 - p); }
double inOutQuad(double p) { return p < 0.5 ? 2 * p * p : -1 + (4 - 2 * p) * p; }
// The power alone gives 2^-10, about 0.001, at p = 0, so the start is pinned to exactly 0.
double inExpo(double p) { return p <= 0 ? 0 : std::pow(2, 10 * (p - 1)); }
double outExpo(double p) { return p >= 1 ? 1 : 1 - std::pow(2, -10 * p); }
double inOutExpo(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    return p < 0.5 ? std::pow(2, 20 * p - 10) / 2 : (2 - std::pow(2, -20 * p + 10)) / 2;
}
// Dips below 0 before it rises: at p = 0.42 it is about -0.1, so a tween from 0 to 100 first goes
// back to about -10.
double inBack(double p) { return p * p * ((kBack + 1) * p - kBack); }
double outBack(double p) {
    double q = p - 1;
    return q * q * ((kBack + 1) * q + kBack) + 1;
}
// The halves meet at p = 0.5, where the first has q = 1 and the second q = -1, and both formulas
// give 0.5.
double inOutBack(double p) {
    if (p < 0.5) {
        double q = 2 * p;
        return q * q * ((kBackInOut + 1) * q - kBackInOut) / 2;
    }
    double q = 2 * p - 2;
    return (q * q * ((kBackInOut + 1) * q + kBackInOut) + 2) / 2;
}
// Four parabolas that join at height 1: the first gets there at p = 1 / 2.75, the second dips to
// 0.75 at p = 1.5 / 2.75 and is back at 1 at p = 2 / 2.75.
double outBounce(double p) {
    constexpr double n = 7.5625, d = 2.75;
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) {
        p -= 1.5 / d;
        return n * p * p + 0.75;
    }
    if (p < 2.5 / d) {
        p -= 2.25 / d;
        return n * p * p + 0.9375;
    }
    p -= 2.625 / d;
    return n * p * p + 0.984375;
}
double inBounce(double p) { return 1 - outBounce(1 - p); }
double inOutBounce(double p) {
    return p < 0.5 ? (1 - outBounce(1 - 2 * p)) / 2 : (1 + outBounce(2 * p - 1)) / 2;
}
}  // namespace easing

namespace transition {
namespace {

enum class Kind { To, From, Value };

struct Channel {
    TweenProperty property;
    double given;  // the value the caller named
    // Both ends are filled in by begin(), not when the tween is made, so a delayed tween works
    // from the value the property has once the delay is over.
    double start = 0;
    double end = 0;
};

struct Tween {
    TweenId id;
    Kind kind;
    TweenTarget target;
    double startsAt;
    double time;
    easing::Function ease;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::vector<Channel> channels;
    // value tweens
    double valueStart = 0, valueEnd = 0;
    std::function<void(double)> onUpdate;
    bool started = false;
    // Cancelling only sets this flag and step() erases the tween later, so a callback can cancel
    // any tween while the list is being walked.
    bool finished = false;  // completed or cancelled
};

struct Engine {
    std::vector<std::unique_ptr<Tween>> tweens;  // creation order; stable addresses for callbacks
    TweenId nextId = 1;
    unsigned generation = 0;  // moves on reset, so a step under way knows its list is gone
    bool hooked = false;
};

Engine& engine() {
    static detail::Lifelong<Engine> e;
    return e.value;
}

// A target without an alive test counts as living.
bool alive(const Tween& t) { return !t.target.alive || t.target.alive(); }

void write(Tween& t, double p) {
    const double f = p >= 1 ? 1 : (t.ease ? t.ease(p) : p);
    if (t.kind == Kind::Value) {
        const double v = p >= 1 ? t.valueEnd : t.valueStart + (t.valueEnd - t.valueStart) * f;
        if (t.onUpdate) t.onUpdate(v);
        return;
    }
    if (!t.target.set) return;
    for (const Channel& c : t.channels) {
        t.target.set(c.property, p >= 1 ? c.end : c.start + (c.end - c.start) * f);
    }
}

// Fixes both ends of each channel. With x at 40 and 100 given, To runs from 40 to 100 and From
// runs from 100 to 40.
void begin(Tween& t) {
    t.started = true;
    if (t.kind != Kind::Value && t.target.get) {
        for (Channel& c : t.channels) {
            const double current = t.target.get(c.property);
            c.start = t.kind == Kind::To ? current : c.given;
            c.end = t.kind == Kind::To ? c.given : current;
        }
    }
}

void step(double now) {
    Engine& e = engine();
    const unsigned generation = e.generation;
    const std::size_t n = e.tweens.size();  // tweens made during this step wait for the next
    // Walks by index because a callback may add a tween, and push_back can move the list's
    // storage. The Tween behind the pointer stays where it is.
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = e.tweens[i].get();
        if (t->finished) continue;
        // Tested before the start time, so a tween whose target has gone is dropped even during
        // its delay, and without its onComplete.
        if (!alive(*t)) {
            t->finished = true;
            continue;
        }
        if (now < t->startsAt) continue;
        if (!t->started) {
            begin(*t);
            if (t->onStart) {
                // Runs a copy: the callback may reset the clock, which destroys the Tween and the
                // function stored in it.
                auto onStart = t->onStart;
                onStart();
                // After a reset, t points to a destroyed tween and n no longer fits the list, so
                // nothing more may be touched.
                if (e.generation != generation) return;
                // onStart may have cancelled this tween or removed its target; then no value is
                // written and onComplete does not run.
                if (t->finished || !alive(*t)) {
                    t->finished = true;
                    continue;
                }
            }
        }
        // With startsAt 1000 and time 500, now = 1250 gives 0.5. A late frame is held at 1, and a
        // time of 0 goes straight to the end instead of dividing by zero.
        const double p = t->time > 0 ? std::clamp((now - t->startsAt) / t->time, 0.0, 1.0) : 1.0;
        write(*t, p);
        if (e.generation != generation) return;
        if (p >= 1 && !t->finished) {
            // Set before the callback, so that inside onComplete running() already says false and
            // count() leaves this tween out.
            t->finished = true;
            if (t->onComplete) {
                auto onComplete = t->onComplete;
                onComplete();
                if (e.generation != generation) return;
            }
        }
    }
    std::erase_if(e.tweens, [](const auto& t) { return t->finished; });
}

// Registers with the clock once, on the first tween. A reset empties the list but leaves nextId
// alone, so an id kept from before it does not match a newer tween.
void hookClock() {
    Engine& e = engine();
    if (e.hooked) return;
    e.hooked = true;
    clock::addEngineHooks({.step = step,
                           .reset =
                               [] {
                                   Engine& en = engine();
                                   en.tweens.clear();
                                   en.generation += 1;
                               },
                           .suspend = nullptr,
                           .resume = nullptr});
}

TweenId add(std::unique_ptr<Tween> t) {
    hookClock();
    Engine& e = engine();
    t->id = e.nextId++;
    // Read out before the move below, which leaves t empty.
    TweenId id = t->id;
    e.tweens.push_back(std::move(t));
    return id;
}

// Moves the callbacks out of params, so the caller's params are spent afterwards; to(), from() and
// value() pass their own copy.
std::unique_ptr<Tween> make(Kind kind, TweenTarget target, TweenParams& params) {
    auto t = std::make_unique<Tween>();
    t->kind = kind;
    t->target = std::move(target);
    // A negative delay or time counts as 0.
    t->startsAt = getTimer() + std::max(0.0, params.delay);
    t->time = std::max(0.0, params.time);
    t->ease = params.easing;
    t->onStart = std::move(params.onStart);
    t->onComplete = std::move(params.onComplete);
    // Pointers to the optionals, so that only the properties the caller set become channels. This
    // order is also the order in which write() sets them.
    const std::pair<TweenProperty, const std::optional<double>*> fields[] = {
        {TweenProperty::X, &params.x},           {TweenProperty::Y, &params.y},
        {TweenProperty::XScale, &params.xScale}, {TweenProperty::YScale, &params.yScale},
        {TweenProperty::Alpha, &params.alpha},   {TweenProperty::Rotation, &params.rotation},
        {TweenProperty::Width, &params.width},   {TweenProperty::Height, &params.height},
    };
    if (kind != Kind::Value) {
        for (const auto& [property, field] : fields) {
            if (*field) t->channels.push_back(Channel{property, **field});
        }
    }
    return t;
}

// Also finds tweens that are finished but not yet erased, which is why running() checks the flag
// as well.
Tween* find(TweenId id) {
    for (auto& t : engine().tweens) {
        if (t->id == id) return t.get();
    }
    return nullptr;
}

}  // namespace

TweenId to(TweenTarget target, TweenParams params) { return add(make(Kind::To, std::move(target), params)); }

TweenId from(TweenTarget target, TweenParams params) {
    return add(make(Kind::From, std::move(target), params));
}

TweenId value(double start, double end, std::function<void(double)> onUpdate, TweenParams params,
              TweenTarget owner) {
    // A value tween reports through onUpdate only; its owner serves for the alive test and for
    // cancelAll().
    owner.get = nullptr;
    owner.set = nullptr;
    auto t = make(Kind::Value, std::move(owner), params);
    t->valueStart = start;
    t->valueEnd = end;
    t->onUpdate = std::move(onUpdate);
    return add(std::move(t));
}

namespace {

// The closures hold weak pointers, so a tween does not keep its object alive. An empty pointer
// gives a target that is never alive, and its tween ends at the next step without writing.
TweenTarget targetOf(const std::shared_ptr<DisplayObject>& object) {
    std::weak_ptr<DisplayObject> weak = object;
    TweenTarget t;
    t.owner = object.get();
    t.alive = [weak] {
        auto o = weak.lock();
        return o && !o->removed();
    };
    t.get = [weak](TweenProperty p) -> double {
        auto o = weak.lock();
        if (!o) return 0;
        switch (p) {
            case TweenProperty::X:
                return o->x;
            case TweenProperty::Y:
                return o->y;
            case TweenProperty::XScale:
                return o->xScale;
            case TweenProperty::YScale:
                return o->yScale;
            case TweenProperty::Alpha:
                return o->alpha;
            case TweenProperty::Rotation:
                return o->rotation;
            case TweenProperty::Width:
                return o->width();
            case TweenProperty::Height:
                return o->height();
        }
        return 0;
    };
    t.set = [weak](TweenProperty p, double v) {
        auto o = weak.lock();
        if (!o) return;
        switch (p) {
            case TweenProperty::X:
                o->x = v;
                break;
            case TweenProperty::Y:
                o->y = v;
                break;
            case TweenProperty::XScale:
                o->xScale = v;
                break;
            case TweenProperty::YScale:
                o->yScale = v;
                break;
            case TweenProperty::Alpha:
                // Curves such as outBack go past their end, up to about 1.1 for a fade from 0 to
                // 1, so alpha is held in range here.
                o->alpha = std::clamp(v, 0.0, 1.0);
                break;
            case TweenProperty::Rotation:
                o->rotation = v;
                break;
            case TweenProperty::Width:
            case TweenProperty::Height: {
                // setSize() takes both sides, so the one not being tweened is passed back
                // unchanged. Objects other than Rect and Image ignore width and height.
                const bool w = p == TweenProperty::Width;
                if (auto* r = dynamic_cast<Rect*>(o.get())) {
                    r->setSize(w ? v : r->width(), w ? r->height() : v);
                } else if (auto* i = dynamic_cast<Image*>(o.get())) {
                    i->setSize(w ? v : i->width(), w ? i->height() : v);
                }
                break;
            }
        }
    };
    return t;
}

}  // namespace

TweenId to(const std::shared_ptr<DisplayObject>& object, TweenParams params) {
    return to(targetOf(object), std::move(params));
}

TweenId from(const std::shared_ptr<DisplayObject>& object, TweenParams params) {
    return from(targetOf(object), std::move(params));
}

TweenId value(double start, double end, std::function<void(double)> onUpdate, TweenParams params,
              const std::shared_ptr<DisplayObject>& owner) {
    return value(start, end, std::move(onUpdate), std::move(params), targetOf(owner));
}

// An unknown or already erased id does nothing. A cancelled tween keeps the values last written,
// and its onComplete does not run.
void cancel(TweenId id) {
    if (Tween* t = find(id)) t->finished = true;
}

void cancelAll(const void* owner) {
    // Without this, null would match the tweens whose target has a null owner.
    if (!owner) return;
    for (auto& t : engine().tweens) {
        if (t->target.owner == owner) t->finished = true;
    }
}

bool running(TweenId id) {
    Tween* t = find(id);
    return t && !t->finished;
}

std::size_t count() {
    // Counts by flag, as finished tweens stay in the list until a step erases them.
    return static_cast<std::size_t>(std::count_if(engine().tweens.begin(), engine().tweens.end(),
                                                  [](const auto& t) { return !t->finished; }));
}

}  // namespace transition
}  // namespace platform
