/*
 * Counts taps into a combo and runs it down with one repeating timer. tap() raises the shared
 * count, derives the level, refills the window, pays for a newly reached level and redraws;
 * timeSap() then drains `time` by the clock's real advance and works the flashers, until
 * endCombo() hides the meter and clears the count. The pictures are built once and afterwards only
 * shown, hidden or scaled. Levels count from 1, so the tables are indexed with level - 1.
 */
#include "toolkit/inewtapmeter.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/urandom.h"
#include "toolkit/events.h"

namespace tindora {
namespace {

struct Combo {
    int count = 0;
};
int& tapCount() { return Modules::state<Combo>().count; }

// The meter's layout, from its group's origin (its top-left corner).
constexpr double kPanelW = 176, kPanelH = 40;
constexpr double kBadgeSize = 32;
constexpr double kBarLeft = 42, kBarW = 96, kBarH = 14;
constexpr double kFillInset = 2;
constexpr double kBonusIconScale = 0.4;

std::shared_ptr<platform::Image> picture(const std::string& name, double w, double h, platform::Group& parent,
                                         double cx, double cy) {
    auto image =
        platform::display::newImageRect(std::string(TapMeter::kPictures) + name + ".png", w, h, &parent);
    image->x = cx;
    image->y = cy;
    return image;
}

// A level below 1 gets the first window, since tapLevel starts at 0; a level above 5 gets the
// last.
double windowOf(int level) {
    if (level < 1) level = 1;
    return TapMeter::kWindowsMs[static_cast<std::size_t>(std::min(level, TapMeter::kLevels) - 1)];
}

}  // namespace

int TapMeter::levelOf(int n) {
    int level = 0;
    for (int i = 0; i < kLevels; ++i)
        if (n >= kThresholds[static_cast<std::size_t>(i)]) level = i + 1;
    // The first threshold is 0, so the loop alone would give level 1 for an empty count. For 5
    // taps it leaves level 1, for 6 taps level 2.
    return n <= 0 ? 0 : level;
}

int TapMeter::count() { return tapCount(); }

TapMeter::TapMeter() {
    group = platform::display::newGroup();
    group->x = kLeft;
    group->y = Device == "iPad" ? kTopOnIpad : kTop;
    group->isVisible = false;
    // Taps on the meter must not reach the island below it.
    group->addEventListener(platform::events::touch, touchEater);
    group->addEventListener(platform::events::tap, touchEater);

    const double cy = kPanelH / 2;
    // Each flasher is created before the picture it surrounds and is larger, so only a rim shows:
    // 6 units on each side here, 4 around the bar.
    backgroundFlasher =
        picture("GeekMeterBackgroundFlasher", kPanelW + 12, kPanelH + 12, *group, kPanelW / 2, cy);
    background = picture("GeekMeterBackground", kPanelW, kPanelH, *group, kPanelW / 2, cy);
    for (int i = 0; i < kLevels; ++i) {
        badges[static_cast<std::size_t>(i)] = picture("Level" + std::to_string(i + 1) + "Reward", kBadgeSize,
                                                      kBadgeSize, *group, 4 + kBadgeSize / 2, cy);
        badges[static_cast<std::size_t>(i)]->isVisible = false;
    }
    meterFlasher = picture("GeekMeterFlasher", kBarW + 8, kBarH + 8, *group, kBarLeft + kBarW / 2, cy);
    tapMeter = platform::display::newGroup(group.get());
    bar = picture("GeekBar", kBarW, kBarH, *tapMeter, kBarLeft + kBarW / 2, cy);
    meter = picture("GeekMeter", kBarW - 2 * kFillInset, kBarH - 2 * kFillInset, *tapMeter, 0, cy);
    // The fill grows from the bar's left end.
    meter->setReferencePoint(platform::ReferencePoint::CenterLeft);
    // Set after the reference point, so x is the fill's left end: 42 + 2 = 44, just inside the
    // bar, whatever xScale is.
    meter->x = kBarLeft + kFillInset;
    meter->y = cy;
    meter->xScale = 0.01;

    rewardCounter =
        std::make_unique<NumberWithIcon>(0.0, IconSource(std::string(kPictures) + "BonusMoneyIcon.png"),
                                         NumberWithIcon::Options{.scale = kBonusIconScale});
    rewardAnimateGroup = rewardCounter->group;
    group->insert(rewardAnimateGroup);
    rewardAnimateGroup->x = kBarLeft + kBarW + 4;
    rewardAnimateGroup->y = cy - kBonusIconScale * rewardCounter->icon->height() / 2;
    rewardAnimateGroup->isVisible = false;
    setFlashSize(1, 1, 0);

    listeners_ += EventBus::subscribe(events::pauseTapMeter, [this](Event&) { pause(); });
    listeners_ += EventBus::subscribe(events::resumeTapMeter, [this](Event&) { resume(); });
}

TapMeter::~TapMeter() {
    // The subscriptions and the timer call back into this object, so both end before its members
    // go.
    listeners_.clear();
    platform::cancelTimer(countdown_);
    if (group) group->removeSelf();
}

void TapMeter::tap() {
    // Only the first tap of a combo starts the timer; later taps just refill `time`. prevTime must
    // be current before the first step, or that step would drain the idle time too.
    if (!sapping) {
        sapping = true;
        prevTime = platform::getTimer();
        countdown_ = platform::performWithDelay(
            kStepMs, [this](const platform::TimerEvent&) { timeSap(); }, 0);
    }
    group->isVisible = true;

    int& n = tapCount();
    ++n;
    const int level = levelOf(n);
    time = windowOf(level);
    // Compared before tapLevel is updated, so a level pays when it is reached and not on every tap
    // within it.
    if (level > tapLevel) payBonus(level);
    tapLevel = level;
    if (n >= kThresholds.back()) {
        // The combo climbs again from level 1 while its window keeps running.
        n = 0;
        // With tapLevel back at 1, reaching 6 taps pays level 2 again. The local `level` is still
        // 5, so the top badge and reward stay up until the next tap.
        tapLevel = 1;
    }
    setFill();
    setTapLevel(level);
}

void TapMeter::pause() { paused = true; }

void TapMeter::resume() {
    // A window and the cache around it may both resume: only the first counts, or
    // the time since the last step would be lost.
    if (!paused) return;
    paused = false;
    prevTime = platform::getTimer();
}

void TapMeter::setTapLevel(int level) {
    for (int i = 0; i < kLevels; ++i) badges[static_cast<std::size_t>(i)]->isVisible = (i + 1 == level);
    rewardAnimateGroup->isVisible = level >= 1;
    if (level >= 1) rewardCounter->setValueAtOnce(kBonuses[static_cast<std::size_t>(level - 1)]);
}

void TapMeter::setFlashSize(double xScale, double yScale, double alpha) {
    for (auto* flasher : {&backgroundFlasher, &meterFlasher}) {
        (*flasher)->xScale = xScale;
        (*flasher)->yScale = yScale;
        (*flasher)->alpha = alpha;
    }
}

void TapMeter::payBonus(int level) {
    if (level < 2) return;
    const int parts = level - 1;
    // Level 3 throws 2 parts of 10, level 5 throws 4 parts of 25, each part with its own random
    // delay.
    const int amount = kBonuses[static_cast<std::size_t>(level - 1)] / parts;
    Json params = Json::array();
    for (int i = 0; i < parts; ++i)
        params.push_back({{"amount", amount}, {"delay", Random::range(1, kMaxBonusDelayMs)}});
    EventBus::fireEvent(Event(events::generateLoot).set("lootType", "money").set("params", params));
}

void TapMeter::setFill() {
    const int n = tapCount();
    const int level = std::max(tapLevel, 1);
    const int lower = kThresholds[static_cast<std::size_t>(level - 1)];
    const int upper = kThresholds[static_cast<std::size_t>(std::min(level, kLevels - 1))];
    if (n >= upper || upper == lower) {
        meter->xScale = 1;
    } else {
        // The share of the way to the next threshold: at 8 taps, level 2, (8 - 6) / (16 - 6) +
        // 0.01 = 0.21. The extra 0.01 keeps the fill from having no width right at a threshold.
        meter->xScale = static_cast<double>(n - lower) / (upper - lower) + 0.01;
    }
}

void TapMeter::timeSap() {
    if (paused) return;
    if (time > 0) {
        const double now = platform::getTimer();
        time = std::max(0.0, time - (now - prevTime));
        prevTime = now;
        const double r = 1 - time / windowOf(tapLevel);
        if (r < 0.2) {
            setFlashSize(1, 1, 0);
        } else {
            // Flashing starts once a fifth of the window is gone. Over the rest rr runs from 0 to
            // 1 and the angle grows faster than rr, up to 15 quarter turns, so the pulses come
            // closer together. At r = 0.6, rr is about 0.41 and alpha about 0.48.
            const double rr = std::pow((r - 0.2) / 0.8, 1.3);
            setFlashSize(1, 1, std::abs(std::sin((5 + 10 * rr) * rr * std::numbers::pi / 2)));
        }
    }
    if (time <= 0) endCombo();
}

void TapMeter::endCombo() {
    // tapLevel is left alone: the next tap makes the count 1, and tap() sets the level to 1 from
    // that.
    sapping = false;
    platform::cancelTimer(countdown_);
    countdown_ = 0;
    group->isVisible = false;
    for (auto& badge : badges) badge->isVisible = false;
    rewardAnimateGroup->isVisible = false;
    tapCount() = 0;
}

}  // namespace tindora
