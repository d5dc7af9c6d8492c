/*
 * Builds two display strips that read the player's values once at construction and afterwards stay
 * current through event subscriptions. Change events go through listeners that either add the
 * event's amount or fetch the current value, while the general interface update refreshes
 * everything from the player. The listeners hold the counters weakly, and the strips own both the
 * counters and the subscriptions. Positions are computed once in the constructors, so later values
 * do not move anything.
 */
#include "toolkit/iwresourceoutput.h"

#include "data/duser.h"
#include "foundation/global.h"
#include "toolkit/events.h"

namespace tindora {
namespace {

std::shared_ptr<platform::Image> centredBackground(platform::Group& parent) {
    auto image = platform::display::newImage(ResourceOutput::backgroundPicture,
                                             platform::BaseDirectory::Resource, 0, 0, &parent);
    image->x = image->y = 0;
    return image;
}

// The caller must keep the returned counter: the parent receives only its display group, and the
// listeners' weak pointers expire with the object.
std::shared_ptr<NumberWithIcon> counter(double value, const std::string& icon, platform::Group& parent) {
    auto c = std::make_shared<NumberWithIcon>(value, IconsLoc + icon);
    parent.insert(c->group);
    return c;
}

// A change event's signed amount counts the counter on; an event without one (the
// grant of caps bought in the store) makes it count to the player's own value.
ListenerFunction follow(std::weak_ptr<NumberWithIcon> weak, long long (*current)()) {
    // `current` is called when the event arrives, so the fallback reads the player's value at that
    // moment rather than one saved at subscription.
    return [weak, current](Event& e) {
        auto c = weak.lock();
        if (!c) return;
        if (e.has("amount"))
            c->addValue(e.num("amount"));
        else
            c->setValue(static_cast<double>(current()));
    };
}

}  // namespace

ResourceOutput::ResourceOutput() {
    group = platform::display::newGroup();
    auto background = centredBackground(*group);
    money = counter(static_cast<double>(User::getMoney()), "Money.png", *group);
    starmoney = counter(static_cast<double>(User::getStarmoney()), "Starmoney.png", *group);
    crystals = counter(static_cast<double>(User::getCrystals()), "Crystals.png", *group);
    // `x` runs along the counters' centres, and each step adds both neighbouring halves and the
    // spacing. With a background of 800 and widths of 80 and 100, x goes from -240 to -240 + 40 +
    // 35 + 50 = -115. kShift is added only on placing, so it does not accumulate.
    double x = -(background->width() / 4 + shownWidth(*money->group) / 2);
    double previousHalf = 0;
    bool first = true;
    for (const auto& c : {money, starmoney, crystals}) {
        const double half = shownWidth(*c->group) / 2;
        if (!first) x += previousHalf + kSpacing + half;
        first = false;
        c->group->x = x + kShift;
        previousHalf = half;
    }
    trackers_ += EventBus::subscribe(events::moneyUpdate, follow(money, User::getMoney));
    trackers_ += EventBus::subscribe(events::crystalsUpdate, follow(crystals, User::getCrystals));
    trackers_ += EventBus::subscribe(events::starmoneyUpdate, follow(starmoney, User::getStarmoney));
    // A general refresh carries no amount to add, so the counters are set straight to the player's
    // values instead of counting towards them.
    trackers_ += EventBus::subscribe(
        events::update_interface,
        [m = std::weak_ptr(money), s = std::weak_ptr(starmoney), c = std::weak_ptr(crystals)](Event&) {
            if (auto p = m.lock()) p->setValueAtOnce(static_cast<double>(User::getMoney()));
            if (auto p = s.lock()) p->setValueAtOnce(static_cast<double>(User::getStarmoney()));
            if (auto p = c.lock()) p->setValueAtOnce(static_cast<double>(User::getCrystals()));
        });
}

void ResourceOutput::cleanup() { trackers_.clear(); }

EnergyStarmoneyOutput::EnergyStarmoneyOutput() {
    group = platform::display::newGroup();
    auto background = centredBackground(*group);
    energy = std::make_shared<ProgressBar>(
        teamFolder + "LargeEnergyBar.png", teamFolder + "LargeEnergyMeter.png",
        ProgressBar::Options{.icon = teamFolder + "LargeEnergyIcon.png",
                             .minValue = 0,
                             .maxValue = static_cast<double>(User::getMaxEnergy()),
                             .displayValue = true});
    group->insert(energy->group);
    // The scale is set before the bar is measured, since the offsets below are meant for the
    // shrunken bar.
    energy->group->xScale = energy->group->yScale = kBarScale;
    energy->group->x = -background->width() / 2 + 20 + 20;
    energy->group->y = -shownHeight(*energy->group) / 2;
    energy->setValue(User::getEnergy());
    starmoney = counter(static_cast<double>(User::getStarmoney()), "Starmoney.png", *group);
    // The bar's x is taken as its left edge. From -260 with a shown width of 210 it ends at -50,
    // and a starmoney icon 30 wide is then centred at -50 + 20 + 15 = -15.
    const double barRight = energy->group->x + shownWidth(*energy->group);
    starmoney->group->x = barRight + 20 + shownWidth(*starmoney->icon) / 2;

    std::weak_ptr<ProgressBar> bar = energy;
    listeners_ += EventBus::subscribe(events::starmoneyUpdate, follow(starmoney, User::getStarmoney));
    // Follows the same rule as `follow`, which cannot be used here because it accepts only a
    // NumberWithIcon.
    listeners_ += EventBus::subscribe(events::energyUpdate, [bar](Event& e) {
        if (auto b = bar.lock()) {
            if (e.has("amount"))
                b->addValue(e.num("amount"));
            else
                b->setValue(User::getEnergy());
        }
    });
    // The maximum was read once when the bar was built, so without this listener the bar would
    // keep its old range after the player's maximum changes.
    listeners_ += EventBus::subscribe(events::maxEnergyUpdate, [bar](Event&) {
        if (auto b = bar.lock()) b->setMinMax(0, User::getMaxEnergy());
    });
    listeners_ += EventBus::subscribe(events::update_interface, [bar, s = std::weak_ptr(starmoney)](Event&) {
        if (auto p = s.lock()) p->setValueAtOnce(static_cast<double>(User::getStarmoney()));
        if (auto b = bar.lock()) {
            // The range is updated before the value, so that energy rising from 10 of 10 to 12 of
            // 12 is set against the new maximum.
            b->setMinMax(0, User::getMaxEnergy());
            b->setValue(User::getEnergy());
        }
    });
}

EnergyStarmoneyOutput::~EnergyStarmoneyOutput() = default;

}  // namespace tindora
