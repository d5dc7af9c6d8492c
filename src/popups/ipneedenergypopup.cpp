/*
 * Builds the out-of-energy pop-up and runs its countdown. create lays out the message, the refill
 * and inventory buttons and the time display, then records the pop-up in a module state as the
 * current one. A single tick subscription, made by load, looks up that current pop-up and takes a
 * second off its time. The state holds it weakly, while the Popup keeps it alive until closed, so
 * ticks with no open pop-up do nothing.
 */
#include "popups/ipneedenergypopup.h"

#include <algorithm>
#include <cmath>

#include "data/dconfig.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "popups/events.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

namespace {

struct State {
    bool loaded = false;
    std::weak_ptr<NeedEnergyPopup> current;
    Subscription onTick;
};
State& state() { return Modules::state<State>(); }

std::string in(const char* name) { return std::string(NeedEnergyPopup::kFolder) + name; }

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group* parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, Font, size, parent);
    t->setTextColor(0, 0, 0);
    return t;
}

// The inventory button: the label at the left end, the picture at the right end.
std::shared_ptr<platform::Group> makeInventoryButton() {
    auto button = platform::display::newGroup();
    auto background = platform::display::newImage(in("Button.png"));
    button->insert(background);
    background->x = background->y = 0;
    auto picture = createIcon(in("Inventory.png"));
    button->insert(picture);
    picture->x = background->width() / 2 - picture->width() / 2 + 6;
    picture->y = -4;
    auto label = blackText("Inventory", 20, button.get());
    label->x = -background->width() / 2 + 12 + shownWidth(*label) / 2;
    return button;
}

}  // namespace

void NeedEnergyPopup::load() {
    State& s = state();
    // A second subscription would take two seconds off the countdown at every tick.
    if (s.loaded) return;
    s.loaded = true;
    s.onTick = EventBus::subscribe(events::energyRegenTick, [](Event&) {
        if (auto open = current()) open->tickEnergyTimer();
    });
}

std::shared_ptr<NeedEnergyPopup> NeedEnergyPopup::current() { return state().current.lock(); }

int NeedEnergyPopup::timeLeftFor(double available, double needed) {
    const double period = User::getRegenerationTime() / 1000;
    const double toNext = User::getEnergyCountdownSeconds();
    // The next unit arrives after toNext seconds and each further one after a full period. With
    // available 3, needed 10, a period of 60 and 45 seconds to the next unit, this gives 6 x 60 +
    // 45 - 1 = 404. The 1 taken off makes up for the tick that closes the pop-up, which comes
    // after 0 has been shown.
    return static_cast<int>(std::floor((needed - available - 1) * period + toNext - 1));
}

std::shared_ptr<NeedEnergyPopup> NeedEnergyPopup::create(double available, double needed) {
    load();
    std::shared_ptr<NeedEnergyPopup> p(new NeedEnergyPopup());
    p->popup = Popup::create(in("Background.png"), in("John.png"), std::string("Out of energy!"), 30);
    p->group = p->popup->group;
    const double bw = p->popup->background->width(), bh = p->popup->background->height();
    auto& guide = p->popup->icon;
    guide->x = -bw / 2 + guide->width() / 2 + 5;
    guide->y = -24;
    p->popup->header->x += 20;

    WrappedTextOptions o;
    o.charsPerLine = 22;
    o.size = 22;
    o.font = Font;
    o.colour = {0, 0, 0};
    o.centred = true;
    p->message = wrappedText("You need more energy to continue digging.", o);
    p->group->insert(p->message);
    const double guideRight = guide->x + guide->width() / 2;
    const auto lines = shownLines(*p->message);
    // Moves the middle of the visible lines to halfway between the guide's right edge and the
    // panel's. The lines' bounds are used because the text's origin need not be their middle.
    p->message->x += (guideRight + bw / 2) / 2 - (lines.xMin + lines.xMax) / 2;
    p->message->y += -52 - (lines.yMin + lines.yMax) / 2;

    std::weak_ptr<Popup> weak = p->popup;
    const double cost = config().energyRefillCost;
    p->refillButton = std::make_unique<StarmoneyButton>(cost);
    auto& refill = p->refillButton->group;
    p->group->insert(refill);
    refill->x = -bw / 2 + 10 + p->refillButton->background->width() / 2;
    refill->y = bh / 2 - 10 - p->refillButton->background->height() / 2;
    // The cost is captured at the build, so the charge equals the price on the button. The pop-up
    // closes before the payment is tried and stays closed if it fails; the closed check stops a
    // second release from paying again.
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(refill, [weak, cost](platform::TouchEvent&) {
        auto popup = weak.lock();
        if (!popup || popup->closed()) return;
        popup->close();
        // A shortfall opens the need-starmoney pop-up through the error handler.
        if (User::tryToSpendStarmoney(static_cast<long long>(cost))) User::fillEnergy();
    });

    p->inventoryButton = makeInventoryButton();
    p->group->insert(p->inventoryButton);
    const auto box = p->inventoryButton->localBox();
    // The picture sticks out 6 past the button's background, so the group's bounds are used to
    // keep the margin of 10. With a background 120 wide, box.xMax is 66, and a panel 400 wide
    // gives x = 200 - 10 - 66 = 124.
    p->inventoryButton->x = bw / 2 - 10 - box.xMax;
    p->inventoryButton->y = bh / 2 - 10 - box.yMax;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(p->inventoryButton, [weak](platform::TouchEvent&) {
        auto popup = weak.lock();
        if (!popup || popup->closed()) return;
        popup->close();
        WindowsCache::requestInventory(3);
    });

    p->timeDisplay = std::make_unique<TimeDisplay>(24);
    p->timeDisplay->setLabel("Time left:", 24);
    p->group->insert(p->timeDisplay->group);
    p->timeDisplay->group->x = 80;
    p->timeDisplay->group->y = 30;
    p->timeLeft = timeLeftFor(available, needed);
    p->showTimeLeft();

    state().current = p;
    // A later pop-up may have taken over as current, so this one clears the entry just when it is
    // still its own. The raw pointer is compared and never dereferenced.
    p->popup->addCloseHandler([raw = p.get()] {
        if (state().current.lock().get() == raw) state().current.reset();
    });
    p->popup->keepUntilClosed(p);
    return p;
}

// The caller must hold a shared pointer during the call, as the tick handler does: close() can
// release the pop-up's hold on this object, and showTimeLeft still runs afterwards. From 1, one
// tick shows 0 and the next closes.
void NeedEnergyPopup::tickEnergyTimer() {
    --timeLeft;
    if (timeLeft < 0) {
        timeLeft = 0;
        popup->close();
    }
    showTimeLeft();
}

// A countdown that starts past its end (the next unit is due this very second) reads 0.
void NeedEnergyPopup::showTimeLeft() { timeDisplay->setTimeInSeconds(std::max(0, timeLeft)); }

}  // namespace tindora
