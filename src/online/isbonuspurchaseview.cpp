/*
 * Lays out one button per bonus and swaps a button's price for a countdown while its bonus runs.
 * The bonus name ties everything together: it is the key of both maps and of the active bonuses,
 * and it names the picture file. A release leads to buy(), which checks, charges, activates and
 * then calls showTime(). After that, bonusTime events update the display that showTime() stored.
 */
#include "online/isbonuspurchaseview.h"

#include <nlohmann/json.hpp>

#include "data/dbonusinfo.h"
#include "data/duser.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {

// Anything but an object gives a default Time, and a missing part counts as 0.
TimeDisplay::Time timeOf(const Json& t) {
    TimeDisplay::Time time;
    if (!t.is_object()) return time;
    time.hours = t.value("hours", 0.0);
    time.minutes = t.value("minutes", 0.0);
    time.seconds = t.value("seconds", 0.0);
    return time;
}

std::string headerOf(const std::string& name) {
    using namespace Constants::BonusHeaders;
    for (const char* h : {Potion, Scroll, Magnet, Book, Watch, Chest})
        if (name == h) return h;
    return name;
}

}  // namespace

// The order fixes each bonus's place in the window, and a changed name also needs its picture file
// and its stored key changed.
const std::vector<BonusDescription>& BonusPurchaseView::bonuses() {
    static const std::vector<BonusDescription> table = {
        {"Potion", 5, "duration"}, {"Scroll", 10, "duration"}, {"Magnet", 10, "duration"},
        {"Book", 15, "duration"},  {"Watch", 10, "duration"},  {"Chest", 10, "single_use"}};
    return table;
}

Json BonusPurchaseView::descriptionOf(const BonusDescription& bonus) {
    return {{"name", bonus.name}, {"cost", bonus.cost}, {"type", bonus.type}};
}

BonusPurchaseView::BonusPurchaseView() {
    CloseableWindow::Options options;
    options.iconPicture = std::string(kFolder) + "WindowIcon.png";
    options.headerText = Constants::BonusPurchaseHeader;
    window_ = CloseableWindow::create(options);
    auto& g = *window_->group;

    const auto& table = bonuses();
    const Json& running = BonusInfo::getActiveBonuses();
    const double cw = platform::display::contentWidth, ch = platform::display::contentHeight;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const BonusDescription& bonus = table[i];
        auto label = BlurryTextFixer::newText(headerOf(bonus.name));
        label->setTextColor(0, 0, 0);
        auto cost =
            std::make_shared<NumberWithIcon>(static_cast<double>(bonus.cost), IconsLoc + "Starmoney.png");
        auto button = std::make_shared<ButtonWithLabelIconWidget>(std::string(kFolder) + "Button.png", label,
                                                                  std::string(kFolder) + bonus.name + ".png",
                                                                  Widget::of(cost));
        g.insert(button->group);
        const double w = button->background->width(), h = button->background->height();
        // Watch has index 4, so row 1 and place 1: with buttons 100 px wide it sits 110 px right
        // of the centre, in the lower row.
        const int row = static_cast<int>(i) / 3, place = static_cast<int>(i) % 3;
        const double step = w + kGap;
        button->group->x = cw / 2 + (place == 0 ? 0 : place == 1 ? step : -step);
        button->group->y = ch / 2 + 20 + (row == 0 ? -(h + kGap) / 2 : (h + kGap) / 2);
        buttonsByName[bonus.name] = button;
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(
            button->group, [this, alive = std::weak_ptr<char>(alive_), bonus](platform::TouchEvent&) {
                if (!alive.expired()) buy(bonus);
            });
        // Must follow the entry in buttonsByName, because showTime() looks the button up with
        // at(), which throws for an unknown name.
        if (running.is_object() && running.contains(bonus.name)) showTime(bonus.name, running[bonus.name]);
    }

    bonusTime_ = EventBus::subscribe(events::bonusTime, [this](Event& e) {
        const std::string name = e.str("name");
        auto it = timeDisplaysByName.find(name);
        // A bonus without a countdown has no entry here, so its events are ignored.
        if (it != timeDisplaysByName.end()) it->second->setTime(timeOf(e.json("time")));
    });
    window_->updateHorizontalCovers();
}

void BonusPurchaseView::showTime(const std::string& name, const Json& time) {
    auto button = buttonsByName.at(name);
    auto display = std::make_shared<TimeDisplay>();
    display->setTime(timeOf(time));
    // Takes the place of the price widget given to the button at construction.
    button->setWidget(Widget::of(display));
    timeDisplaysByName[name] = display;
}

void BonusPurchaseView::buy(const BonusDescription& bonus) {
    const Json description = descriptionOf(bonus);
    // A running bonus is neither charged nor restarted.
    if (!BonusInfo::isActive(description).is_null()) return;
    const long long available = User::getStarmoney();
    // An exact balance is enough: 5 starmoney buys the Potion. With 7, the Scroll fails and the
    // error carries available 7 and needed 10.
    if (available < bonus.cost) {
        EventBus::fireEvent(
            Event(events::error)
                .set("errorType", errors::notEnoughStarmoney)
                .set("errorData", Json(Json{{"available", available}, {"needed", bonus.cost}})));
        return;
    }
    User::spendStarmoney(bonus.cost);
    BonusInfo::activate(description);
    // Shows a full day at once instead of waiting for the next bonusTime event.
    showTime(bonus.name, Json{{"hours", 24}, {"minutes", 0}, {"seconds", 0}});
}

}  // namespace tindora
