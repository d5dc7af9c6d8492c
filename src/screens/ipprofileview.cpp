/*
 * Keeps a single panel of the player's values on the display and in step with the event bus. The
 * first create() builds the display tree, with the stats placed from the left and the counters
 * from the right edge, then subscribes the handlers; later calls return the same object. An event
 * that carries an amount is added to the number on show, while refresh() overwrites the numbers
 * with the player's own. The level on show is stored only as the text of userLevel, and
 * levelUpRule() compares the experience bar with that level's span to decide when to advance it.
 */
#include "screens/ipprofileview.h"

#include <algorithm>
#include <string>

#include "data/duser.h"
#include "data/duserinfo.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/events.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/uservicelinks.h"

namespace tindora {
namespace {

struct State {
    std::shared_ptr<ProfileView> instance;
    // Gives up this owner only; the destructor, which takes the panel off the display, runs once
    // no other shared_ptr holds it.
    void release() { instance.reset(); }
};
State& state() { return Modules::state<State>(); }

// The layout, in content units from the top-left corner.
constexpr double kStatsTop = 1;
constexpr double kFrameInset = 4;
constexpr double kBarsY = 27;
constexpr double kBarsGap = 6;
constexpr double kEnergyOverlap = 8;
constexpr double kCountersTop = 3;
constexpr double kCountersRight = 3;
constexpr double kCountersGap = 4;
constexpr double kPromoRight = 2;
constexpr double kPromoTop = 40;

std::string profilePicture(const char* name) { return std::string(ProfileView::kFolder) + name + ".png"; }

// The experience needed to pass through a level, or nothing at the top of the table.
std::optional<double> spanOf(int level) {
    // A negative bound stands for no further level. Bounds of 100 and 250 give a span of 150,
    // which becomes the maximum of the experience bar.
    const auto [from, to] = UserInfo::getLevelUpXpRequirements(level);
    if (from < 0 || to < 0) return std::nullopt;
    return static_cast<double>(to - from);
}

// A counter of the money panel over its background picture, its right end at `right`.
std::unique_ptr<NumberWithIcon> counter(double value, const char* icon, const char* background,
                                        platform::Group& panel, double right) {
    auto c = std::make_unique<NumberWithIcon>(value, IconSource(IconsLoc + icon),
                                              NumberWithIcon::Options{.textSize = 12});
    panel.insert(c->group);
    auto bg = createIcon(profilePicture(background));
    c->group->insert(1, bg);
    // The icon sits at the background's left end, the text runs to its right.
    bg->x = bg->width() / 2 - c->icon->width() / 2 - 2;
    bg->y = 0;
    // Puts the background's right end exactly at `right`. With a background 80 wide, an icon 20
    // wide and `right` at 477, bg->x is 28 and the group's x is 409, so the background runs from
    // 397 to 477.
    c->group->x = right - bg->width() + c->icon->width() / 2 + 2;
    c->group->y = kCountersTop + bg->height() / 2;
    return c;
}

}  // namespace

std::shared_ptr<ProfileView> ProfileView::create() {
    State& s = state();
    if (s.instance) return s.instance;
    std::shared_ptr<ProfileView> view(new ProfileView());
    // Recorded before build() runs, so that anything build() reaches finds this panel through
    // instance() and a nested create() does not start a second one.
    s.instance = view;
    view->build();
    return view;
}

std::shared_ptr<ProfileView> ProfileView::instance() { return state().instance; }

ProfileView::~ProfileView() {
    // The subscriptions and the bounce timer hold a raw `this`, so both have to end before the
    // members they use are destroyed.
    listeners_.clear();
    removePromoIcon();
    if (group) group->removeSelf();
}

void ProfileView::build() {
    using namespace platform::display;
    Global::load();
    group = newGroup();
    stats = newGroup(group.get());
    stats->y = kStatsTop;
    auto background = createIcon(profilePicture("StatsBackground"));
    stats->insert(background);

    avatarGroup = newGroup(stats.get());
    avatarBg = createIcon(profilePicture("AvatarBackground"));
    avatarGroup->insert(avatarBg);
    avatarGroup->x = avatarGroup->y = kFrameInset;

    const int level = User::getLevel();
    // The bar counts experience within one level, so its maximum is that level's span, not a
    // running total. At the top of the table spanOf() has no answer and the bar starts with a
    // maximum of 1.
    levelBar = std::make_unique<ProgressBar>(profilePicture("XpBar"), profilePicture("XpMeter"),
                                             ProgressBar::Options{.icon = profilePicture("XpIcon"),
                                                                  .maxValue = spanOf(level).value_or(1),
                                                                  .displayValue = true,
                                                                  .textSize = 12});
    stats->insert(levelBar->group);
    levelBar->group->x = kFrameInset + avatarBg->width() + kBarsGap + levelBar->icon->width() / 2;
    levelBar->group->y = kBarsY - levelBar->icon->height() / 2;
    levelBar->setValue(static_cast<double>(User::getCurLevelExperience()));

    // The text is a child of the bar's group and is therefore placed in that group's units, on the
    // icon. shownLevel() parses it back, so it must stay a plain number.
    userLevel = BlurryTextFixer::newText(std::to_string(level), 0, 0, Font, 12, levelBar->group.get());
    userLevel->setTextColor(50, 60, 10);
    userLevel->x = levelBar->icon->x;
    userLevel->y = levelBar->icon->y + 1;

    energyBar = std::make_unique<ProgressBar>(
        profilePicture("EnergyBar"), profilePicture("EnergyMeter"),
        ProgressBar::Options{.icon = profilePicture("EnergyIcon"),
                             .maxValue = static_cast<double>(User::getMaxEnergy(level)),
                             .displayValue = true,
                             .textSize = 12});
    stats->insert(energyBar->group);
    // The energy bar hangs on the level bar's measured width, less the overlap, so a wider level
    // picture pushes it to the right together with the clock that follows it.
    energyBar->group->x =
        levelBar->group->x + levelBar->progressBar->width() - kEnergyOverlap + energyBar->icon->width() / 2;
    energyBar->group->y = kBarsY - energyBar->icon->height() / 2;
    energyBar->setValue(User::getEnergy());

    energyRegenOutput = std::make_unique<NumberWithIcon>(
        0.0, IconSource(IconsLoc + "Clock.png"), NumberWithIcon::Options{.textSize = 12, .scale = 0.8});
    stats->insert(energyRegenOutput->group);
    // The clock icon is drawn at a scale of 0.8, so half of its shown width is 0.4 of its
    // picture's width.
    energyRegenOutput->group->x =
        energyBar->group->x + energyBar->progressBar->width() + 4 + energyRegenOutput->icon->width() * 0.4;
    energyRegenOutput->group->y = kBarsY;
    showClock(User::isFullEnergy() ? std::nullopt : std::optional<int>(User::getEnergyCountdownSeconds()));

    moneyPanel = newGroup(group.get());
    const double right = contentWidth - kCountersRight;
    moneyCount =
        counter(static_cast<double>(User::getMoney()), "Money.png", "MoneyBackground", *moneyPanel, right);
    // Undoes the offset made in counter() to get the left end of the caps background: in the
    // example there, 409 - 10 - 2 = 397. The starmoney counter then ends 4 units before it, at
    // 393.
    const double capsLeft = moneyCount->group->x - moneyCount->icon->width() / 2 - 2;
    starmoneyCount = counter(static_cast<double>(User::getStarmoney()), "Starmoney.png",
                             "StarmoneyBackground", *moneyPanel, capsLeft - kCountersGap);
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(starmoneyCount->group, [](platform::TouchEvent&) {
        EventBus::fireEvent(Event(events::showStarmoneyStore).set("tab", "starmoney"));
    });
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(moneyCount->group, [](platform::TouchEvent&) {
        EventBus::fireEvent(Event(events::showStarmoneyStore).set("tab", "money"));
    });

    // The handlers must be in place before updateAvatar is fired below, because the panel loads
    // its first avatar through its own subscription to that event.
    listen();
    updatePromoIcon();
    EventBus::fireEvent(Event(events::updateAvatar));
}

void ProfileView::listen() {
    // The value rule: the widget's value plus the amount, or the player's own value
    // when the event carries none.
    auto valueRule = [](auto widget, const char* parameter) {
        // The closure copies the small widget adapter, which holds the panel's address and a
        // pointer to a member, so the bar or counter is looked up anew at each event.
        return [widget, parameter](Event& e) {
            double value = 0;
            if (e.has("amount")) {
                // The amount goes on top of what is displayed, not of the player's value: a bar at
                // 20 and an amount of 5 give 25, whatever the player model holds by then.
                value = widget.current() + e.num("amount");
            } else {
                // A name for which the player has no number leaves the widget at the value it
                // shows.
                value = User::getNumberByName(parameter).value_or(widget.current());
            }
            widget.set(value);
        };
    };
    // Bars and counters answer getValue() with different types; these two adapters give valueRule
    // the same current() and set() for both.
    struct BarOf {
        ProfileView* view;
        std::unique_ptr<ProgressBar> ProfileView::*bar;
        double current() const { return (view->*bar)->getValue(); }
        void set(double v) const { (view->*bar)->setValue(v); }
    };
    struct CounterOf {
        ProfileView* view;
        std::unique_ptr<NumberWithIcon> ProfileView::*counter;
        double current() const {
            // A counter can hold something other than a number; that counts as 0, so an amount
            // then starts from zero.
            const auto& v = (view->*counter)->getValue();
            return std::holds_alternative<double>(v) ? std::get<double>(v) : 0;
        }
        void set(double v) const { (view->*counter)->setValue(v); }
    };
    listeners_ +=
        EventBus::subscribe(events::energyUpdate, valueRule(BarOf{this, &ProfileView::energyBar}, "energy"));
    listeners_ += EventBus::subscribe(events::moneyUpdate,
                                      valueRule(CounterOf{this, &ProfileView::moneyCount}, "money"));
    listeners_ += EventBus::subscribe(events::starmoneyUpdate,
                                      valueRule(CounterOf{this, &ProfileView::starmoneyCount}, "starmoney"));
    listeners_ += EventBus::subscribe(events::experienceUpdate, [this](Event& e) {
        // Experience within the shown level: without an amount, the player's own.
        const double value = e.has("amount") ? levelBar->getValue() + e.num("amount")
                                             : static_cast<double>(User::getCurLevelExperience());
        // levelUpRule() runs first and, on a level-up, gives the bar its new range; only then is
        // the remaining experience set, so it is measured against the new level.
        levelBar->setValue(levelUpRule(value));
    });
    listeners_ += EventBus::subscribe(events::maxEnergyUpdate,
                                      [this](Event&) { energyBar->setMinMax(0, User::getMaxEnergy()); });
    listeners_ += EventBus::subscribe(events::energyRegenTick, [this](Event& e) {
        // A tick without a remaining time, or one that comes when the energy is already full,
        // hides the clock instead of showing a stale countdown.
        if (!e.has("secondsRemaining") || User::isFullEnergy()) return showClock(std::nullopt);
        showClock(static_cast<int>(e.num("secondsRemaining")));
    });
    listeners_ += EventBus::subscribe(events::regenerationStop, [this](Event&) { showClock(std::nullopt); });
    listeners_ += EventBus::subscribe(events::updateAvatar, [this](Event&) { updateAvatar(); });
    listeners_ += EventBus::subscribe(events::update_interface, [this](Event&) { refresh(); });
    listeners_ += EventBus::subscribe(events::promoUpdate, [this](Event&) { updatePromoIcon(); });
}

int ProfileView::shownLevel() const {
    // std::stoi throws on a text that does not start with a number or is out of range; the
    // player's own level then stands in.
    try {
        return std::stoi(userLevel->text());
    } catch (const std::exception&) {
        return User::getLevel();
    }
}

double ProfileView::levelUpRule(double value) {
    int level = shownLevel();
    const auto span = spanOf(level);
    // At the top of the level table there is no level to reach: the bar only fills.
    if (!span || *span > value) return value;
    // Carries the surplus over. With a span of 100 and the bar at 90, an amount of 25 gives 115:
    // the level rises by one and 15 is returned for the bar. A value equal to the span also levels
    // up and leaves 0.
    value -= *span;
    ++level;
    // The text and the ranges change before the events go out, so a listener that asks
    // shownLevel() already gets the new level.
    applyLevel(level);
    User::fillEnergy();
    EventBus::fireEvent(Event(events::sound).set("id", "S_LEVEL_UP"));
    EventBus::fireEvent(Event(events::levelUpdate).set("value", level));
    return value;
}

// The level text and both bars' ranges for a level; at the top of the table the
// experience bar keeps the range it had.
void ProfileView::applyLevel(int level) {
    userLevel->setText(std::to_string(level));
    if (auto span = spanOf(level)) levelBar->setMinMax(0, *span);
    energyBar->setMinMax(0, User::getMaxEnergy(level));
}

// Takes the level straight from the player and bypasses levelUpRule(), so a jump of several levels
// shows at once, with no level-up sound and no levelUpdate event from here.
void ProfileView::refresh() {
    energyBar->setValue(User::getEnergy());
    moneyCount->setValue(static_cast<double>(User::getMoney()));
    starmoneyCount->setValue(static_cast<double>(User::getStarmoney()));
    applyLevel(User::getLevel());
    levelBar->setValue(static_cast<double>(User::getCurLevelExperience()));
    updatePromoIcon();
}

void ProfileView::showClock(std::optional<int> seconds) {
    // Having a value decides visibility, not the value itself: 0 seconds still shows the clock,
    // and only nullopt hides it.
    energyRegenOutput->group->isVisible = seconds.has_value();
    if (seconds) energyRegenOutput->setValueAtOnce(*seconds);
}

void ProfileView::updateAvatar() {
    // The old picture goes before the new one is asked for, so a player without an avatar image is
    // left with the bare background.
    if (avatar) avatar->removeSelf();
    avatar.reset();
    avatar = User::getAvatarImage();
    if (!avatar) return;
    const double w = avatarBg->width() - 2, h = avatarBg->height() - 2;
    // The smaller ratio keeps the proportions and fits both sides, with one unit of background
    // left around. In a 42 by 42 background an 80 by 100 picture gets min(0.5, 0.4) = 0.4 and is
    // shown 32 by 40.
    const double scale = std::min(w / avatar->width(), h / avatar->height());
    avatarGroup->insert(avatar);
    avatar->xScale = avatar->yScale = scale;
    avatar->x = avatarBg->x;
    avatar->y = avatarBg->y;
}

void ProfileView::updatePromoIcon() {
    if (!ServiceLinks::canOfferPromoCode()) return removePromoIcon();
    // This runs at every refresh and promo event; the check keeps it from stacking a second icon
    // and a second timer on the first.
    if (promoCodeIcon) return;
    promoCodeIcon = createIcon(IconsLoc + "Starmoney3D.png");
    group->insert(promoCodeIcon);
    // The resting place is remembered because bounce() moves the icon to absolute positions around
    // it.
    promoX_ = platform::display::contentWidth - kPromoRight - promoCodeIcon->width() / 2;
    promoCodeIcon->x = promoX_;
    promoCodeIcon->y = kPromoTop + promoCodeIcon->height() / 2;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(promoCodeIcon, [](platform::TouchEvent&) {
        EventBus::fireEvent(Event(events::showPromoCampaignWindow));
    });
    bounceTimer_ = platform::performWithDelay(
        kBounceEveryMs, [this](const platform::TimerEvent&) { bounce(); }, 0);
}

void ProfileView::bounce() {
    if (!promoCodeIcon) return;
    // Tilts the icon by ten degrees and shifts it one unit to the left during the first 500 ms.
    bounceOut_ = platform::transition::to(
        promoCodeIcon,
        {.time = kBounceMs, .x = promoX_ - 1, .rotation = -10, .easing = platform::easing::outBounce});
    // Starts as the first half ends, thanks to the delay of the same length, and returns to
    // promoX_ itself, so repeated bounces cannot make the icon drift.
    bounceBack_ = platform::transition::to(promoCodeIcon, {.time = kBounceMs,
                                                           .delay = kBounceMs,
                                                           .x = promoX_,
                                                           .rotation = 0,
                                                           .easing = platform::easing::inBounce});
}

void ProfileView::removePromoIcon() {
    // Timer and transitions are stopped before the icon they act on is removed. The ids go back to
    // 0, so a repeated call, or one without an icon, has no old id to cancel.
    platform::cancelTimer(bounceTimer_);
    platform::transition::cancel(bounceOut_);
    platform::transition::cancel(bounceBack_);
    bounceTimer_ = 0;
    bounceOut_ = bounceBack_ = 0;
    if (promoCodeIcon) promoCodeIcon->removeSelf();
    promoCodeIcon.reset();
}

}  // namespace tindora
