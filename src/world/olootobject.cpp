/*
 * Carries a pickup from its throw to its removal. It is created hidden, thrown in an arc by spawn
 * or spawnAfter, and then collected by a tap, by a call to pickup or, if nobody takes it, by
 * itself after a spell of blinking. The flag collecting_ lets one collection through, and an empty
 * group marks a pickup that has been removed. Ages and blinking run on a clock that stands still
 * during pauses; that pause record and the tap meter are shared by all pickups through the module
 * state.
 */
#include "world/olootobject.h"

#include <cmath>
#include <numbers>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/urandom.h"
#include "toolkit/events.h"
#include "toolkit/inewtapmeter.h"
#include "toolkit/ulistenerutils.h"
#include "world/olootregistry.h"

namespace tindora {
namespace {

struct State {
    std::unique_ptr<TapMeter> meter;
    bool paused = false;
    double pausedTotal = 0;  // ms paused before the pause under way
    double pauseStart = 0;
    ChangeListener onPause, onResume;
};
State& state() { return Modules::state<State>(); }

// All the paused time of the run so far, the pause under way included.
double pausedTime() {
    // With one pause of 500 ms behind it and another begun 200 ms ago, this gives 700.
    const State& s = state();
    return s.pausedTotal + (s.paused ? platform::getTimer() - s.pauseStart : 0);
}

}  // namespace

void LootObject::load() {
    State& s = state();
    // The meter doubles as the mark that loading has been done.
    if (s.meter) return;
    s.meter = std::make_unique<TapMeter>();
    if (interface) interface->insert(s.meter->group);
    s.onPause = EventBus::addChangeListener(events::pauseTapMeter, [](Event&) {
        State& st = state();
        // A repeated pause event must not move pauseStart, or the time already paused would be
        // lost.
        if (st.paused) return;
        st.paused = true;
        st.pauseStart = platform::getTimer();
    });
    s.onResume = EventBus::addChangeListener(events::resumeTapMeter, [](Event&) {
        State& st = state();
        if (!st.paused) return;
        st.pausedTotal += platform::getTimer() - st.pauseStart;
        st.paused = false;
    });
    LootRegistry::load();
}

TapMeter& LootObject::tapMeter() {
    load();
    return *state().meter;
}

bool LootObject::paused() { return state().paused; }

std::shared_ptr<LootObject> LootObject::create(platform::DisplayObjectPtr image,
                                               std::function<void()> listener, bool discardOnLevelChange) {
    load();
    std::shared_ptr<LootObject> p(new LootObject());
    // The callbacks below are stored in the pickup itself, so a strong pointer in them would keep
    // it alive for good.
    std::weak_ptr<LootObject> weak = p;
    p->group = std::make_shared<platform::Group>();
    p->image = std::move(image);
    if (p->image) {
        p->group->insert(p->image);
        p->image->x = 0;
        p->image->y = 0;
        // Stays hidden until spawn shows it.
        p->image->isVisible = false;
        p->tapHandler_ = ListenerUtils::addReleaseHandler(p->image, [weak](platform::TouchEvent&) {
            auto self = weak.lock();
            if (!self) return;
            // What the field holds now: a tutorial may have wrapped it.
            self->pickupFunction();
        });
    }
    p->pickupListener = std::move(listener);
    p->discardOnLevelChange = discardOnLevelChange;
    p->pickupFunction.setDefault([weak] {
        if (auto self = weak.lock()) self->collectByTap();
    });
    p->removeFunction = [weak] {
        if (auto self = weak.lock()) self->removal();
    };
    // The clock starts at creation, not at the throw, so a delay given to spawnAfter counts
    // towards the wait.
    p->createdAt_ = platform::getTimer();
    p->pausedBefore_ = pausedTime();
    // Pickups discarded on a level change get no timer here, so they neither blink nor collect
    // themselves. The call needs p to be owned already, because wait takes a weak pointer to it.
    if (!discardOnLevelChange) p->wait(kWaitMs);
    return p;
}

LootObject::~LootObject() {
    platform::cancelTimer(curTimer);
    platform::cancelTimer(spawnTimer_);
    for (auto id : transformations) platform::transition::cancel(id);
}

void LootObject::spawn(const std::shared_ptr<platform::Group>& lootGroup, double x0, double y0, double x1,
                       double y1) {
    // A pickup is thrown at most once, and not after its removal.
    if (!group || thrown_) return;
    auto keep = shared_from_this();
    // A direct throw replaces a delayed one still pending.
    platform::cancelTimer(spawnTimer_);
    spawnTimer_ = 0;
    thrown_ = true;
    group->x = x0;
    group->y = y0;
    if (image) image->isVisible = true;
    if (lootGroup) lootGroup->insert(group);
    LootRegistry::addLootGroup(lootGroup);

    // Up to the top of the arc, then (overlapping its second half) down to the
    // landing point with a bounce; where both move the pickup the later leg wins.
    const double t = Random::range(kThrowMinMs, kThrowMaxMs);
    // The second leg starts at t / 2 and also lasts t, so with t = 600 the pickup lands after 900
    // ms.
    const double h = Random::range(kThrowMinHeight, kThrowMaxHeight);
    transformations.push_back(platform::transition::to(
        group, {.time = t, .x = (x0 + x1) / 2, .y = y0 - h, .easing = platform::easing::outQuad}));
    transformations.push_back(platform::transition::to(
        group, {.time = t, .delay = t / 2, .x = x1, .y = y1, .easing = platform::easing::outBounce}));
    LootRegistry::registerLoot(keep);
}

void LootObject::spawnAfter(double delayMs, const std::shared_ptr<platform::Group>& lootGroup, double x0,
                            double y0, double x1, double y1) {
    if (!group || thrown_) return;
    // Registered while still waiting, so the registry knows of it before it appears.
    LootRegistry::registerLoot(shared_from_this());
    std::weak_ptr<LootObject> weak = shared_from_this();
    // The timer owns neither pickup nor layer: the pickup needs another owner until the delay is
    // over, and if the layer is gone spawn receives null and inserts the group nowhere.
    std::weak_ptr<platform::Group> into = lootGroup;
    platform::cancelTimer(spawnTimer_);
    spawnTimer_ =
        platform::performWithDelay(delayMs, [weak, into, x0, y0, x1, y1](const platform::TimerEvent&) {
            auto self = weak.lock();
            if (!self) return;
            self->spawnTimer_ = 0;
            self->spawn(into.lock(), x0, y0, x1, y1);
        });
}

void LootObject::collectByTap() {
    if (collecting_ || !group) return;
    auto keep = shared_from_this();
    // Set before the listener runs, so that a second tap or a pickup call from inside it does
    // nothing.
    collecting_ = true;
    platform::cancelTimer(curTimer);
    curTimer = 0;
    // Ends the throw, which would otherwise pull against the flight below.
    detach();
    if (auto listener = pickupListener) listener();
    // The listener may have removed the pickup, so the group is checked again.
    if (group) {
        // Undoes the scene's offset: with the scene at (-200, -80) the pickup flies to (200, 80).
        const double tx = scene ? -scene->x : 0, ty = scene ? -scene->y : 0;
        std::weak_ptr<LootObject> weak = keep;
        transformations.push_back(
            platform::transition::to(group, {.time = kFlightMs, .x = tx, .y = ty, .onComplete = [weak] {
                                                 auto self = weak.lock();
                                                 if (!self) return;
                                                 if (auto removeNow = self->removeFunction) removeNow();
                                             }}));
    }
    if (!ignoreTap) tapMeter().tap();
}

// Collects at once, without the flight and without a tap on the meter. The ignore flag is set
// before the listener runs, so the listener can already see it.
void LootObject::pickup(bool ignore) {
    if (collecting_ || !group) return;
    auto keep = shared_from_this();
    collecting_ = true;
    if (ignore) ignoreTap = true;
    platform::cancelTimer(curTimer);
    curTimer = 0;
    detach();
    if (auto listener = pickupListener) listener();
    if (auto removeNow = removeFunction) removeNow();
}

// Takes the pickup away without running its listener, so nothing is granted.
void LootObject::remove() {
    auto keep = shared_from_this();
    detach();
    if (auto removeNow = removeFunction) removeNow();
}

// Stops taps, movement and a pending throw, but leaves curTimer to the callers and to removal. It
// may run repeatedly.
void LootObject::detach() {
    if (tapHandler_ && image) ListenerUtils::removeReleaseHandler(image, tapHandler_);
    tapHandler_ = 0;
    for (auto id : transformations) platform::transition::cancel(id);
    transformations.clear();
    platform::cancelTimer(spawnTimer_);
    spawnTimer_ = 0;
}

void LootObject::removal() {
    if (!group) return;
    // Unregistering may release the last other owner, so the pickup holds itself until the end.
    auto keep = shared_from_this();
    platform::cancelTimer(curTimer);
    curTimer = 0;
    LootRegistry::unregister(*this);
    group->removeSelf();
    image.reset();
    pickupListener = nullptr;
    transformations.clear();
    // From now on the other methods see a removed pickup and return early.
    group.reset();
}

double LootObject::age() const {
    // Created at 1000 with 300 ms paused before, and asked at 9000 with 1300 paused in all, it is
    // 8000 - 1000 = 7000 ms old.
    return (platform::getTimer() - createdAt_) - (pausedTime() - pausedBefore_);
}

// The wait before blinking counts the pickup's own clock, so a pause holds it too.
void LootObject::wait(double ms) {
    std::weak_ptr<LootObject> weak = weak_from_this();
    curTimer = platform::performWithDelay(ms, [weak](const platform::TimerEvent&) {
        auto self = weak.lock();
        if (!self || !self->group) return;
        const double left = kWaitMs - self->age();
        if (left > 0) {
            // A pause of 2000 ms during the wait leaves about 2000 here, so the timer is set again
            // for that long. The lower bound avoids a string of tiny timers near the end.
            self->wait(std::max(left, kBlinkTickMs));
        } else {
            self->startBlinking();
        }
    });
}

void LootObject::startBlinking() {
    // The first tick counts the whole wait: the blinking starts at some 1.4 per
    // second and the pickup collects itself at a peak soon after 14 s of its clock.
    phase_ = std::numbers::pi / 2;
    frequency_ = 0;
    elapsed_ = 0;
    last_ = createdAt_;
    pausedAtLast_ = pausedBefore_;
    std::weak_ptr<LootObject> weak = weak_from_this();
    curTimer = platform::performWithDelay(
        kBlinkTickMs,
        [weak](const platform::TimerEvent& e) {
            if (auto self = weak.lock()) {
                // The event's time must run on the same clock as platform::getTimer, because the
                // first step subtracts createdAt_ from it.
                self->blink(e.time);
            } else {
                platform::cancelTimer(e.source);
            }
        },
        0);
}

void LootObject::blink(double now) {
    const double pausedNow = pausedTime();
    if (paused()) {
        // Moving both marks along keeps the paused stretch out of the next step; the alpha stays
        // as it is meanwhile.
        last_ = now;
        pausedAtLast_ = pausedNow;
        return;
    }
    if (!group) {
        platform::cancelTimer(curTimer);
        curTimer = 0;
        return;
    }
    const double dt = (now - last_) - (pausedNow - pausedAtLast_);
    last_ = now;
    pausedAtLast_ = pausedNow;
    elapsed_ += dt;
    // The frequency grows with the elapsed time, from 1 cycle per second at half of kBlinkLimitMs
    // to 2 at the limit. The phase adds up these steps, so the speed changes without a jump in
    // brightness.
    frequency_ += 2 * dt / kBlinkLimitMs;
    phase_ += 2 * std::numbers::pi * frequency_ * dt / 1000;
    // Swings between 0.45 and 0.95, with two peaks per cycle. It never reaches 1, so
    // kAlphaTolerance must be greater than 0.05 for the check below to succeed.
    group->alpha = std::abs(std::sin(phase_)) / 2 + 0.45;
    if (elapsed_ > kBlinkLimitMs && std::abs(group->alpha - 1) < kAlphaTolerance) {
        auto keep = shared_from_this();
        platform::cancelTimer(curTimer);
        curTimer = 0;
        // Collecting itself must not count as a tap on the meter. The call goes through
        // pickupFunction, so a wrapped collection applies here as well.
        ignoreTap = true;
        pickupFunction();
    }
}

}  // namespace tindora
