/*
 * Builds the pop-up for a shortage of either currency. The currency chosen at the start of create
 * decides the pictures, title, message and second button: the map for caps, the promo code window
 * for starmoney. The window supplies the panel, message and button row; create then moves the
 * message beside the guide and adds a row with the missing amount above the buttons. The button
 * handlers reach the Popup through a weak pointer and do nothing once it is closed.
 */
#include "popups/ipneedmoney.h"

#include <algorithm>
#include <cmath>

#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "popups/events.h"
#include "toolkit/iwindowscache.h"

namespace tindora {

namespace {

std::string in(const std::string& name) { return std::string(NeedMoney::kFolder) + name; }

constexpr const char* kCapsMessage =
    "The Cap Gods offer boons at fully explored islands - you should try visiting them again! You can also "
    "always visit the bank for more caps.";
constexpr const char* kStarmoneyMessage =
    "You can get more at the bank, or by having other players enter your treasure code.";

}  // namespace

std::shared_ptr<NeedMoney> NeedMoney::create(const std::string& moneyType, double available, double needed) {
    std::shared_ptr<NeedMoney> p(new NeedMoney());
    // Anything other than "Starmoney", an empty string included, counts as "Cap". The value must
    // be one of these two because it also begins picture names, as in "CapJohn.png".
    p->moneyType = moneyType == "Starmoney" ? "Starmoney" : "Cap";
    const bool caps = p->moneyType == "Cap";

    p->window = std::make_shared<PopupWithMessageAndButtons>(
        in("Background.png"), in(p->moneyType + "John.png"),
        std::string(caps ? "Not enough Caps!" : "Not enough Starmoney!"), 24);
    p->popup = p->window->popup;
    p->group = p->window->group;
    const double bw = p->window->background->width(), bh = p->window->background->height();
    const auto& guide = p->window->icon;
    const double guideRight = guide->x + guide->width() / 2;

    p->window->setMessage(caps ? kCapsMessage : kStarmoneyMessage, 30, 18);
    auto& message = p->window->message;
    // Right of the guide, in the room between it and the right edge, under the header.
    const auto lines = shownLines(*message);
    // With the guide's right edge at -60 and a panel 400 wide, the lines are centred at (-60 + 200
    // - 12) / 2 = 64. The shift is relative to where setMessage left the text, so this has to
    // follow that call.
    message->x += (guideRight + bw / 2 - 12) / 2 - (lines.xMin + lines.xMax) / 2;
    message->y += -bh / 2 + 42 - lines.yMin;

    p->buttons = platform::display::newGroup();
    std::weak_ptr<Popup> weak = p->popup;
    p->bankButton = std::make_unique<ButtonWithLabel>(in("Button.png"), "To Bank", in("BankChest.png"));
    p->buttons->insert(p->bankButton->group);
    // The buttons stand 5 each side of the row's origin, leaving a gap of 10 whatever their
    // widths.
    p->bankButton->group->x = -5 - p->bankButton->background->width() / 2;
    p->bankButton->setHandler([weak](platform::TouchEvent&) {
        auto popup = weak.lock();
        if (!popup || popup->closed()) return;
        EventBus::fireEvent(Event(events::showStarmoneyStore));
        popup->close();
    });
    if (caps) {
        p->otherButton = std::make_unique<ButtonWithLabel>(in("Button.png"), "To Map", in("ToMap.png"));
        p->otherButton->setHandler([weak](platform::TouchEvent&) {
            auto popup = weak.lock();
            if (!popup || popup->closed()) return;
            popup->close();
            EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::LinearMapView));
        });
    } else {
        p->otherButton = std::make_unique<ButtonWithLabel>(in("Button.png"), "Invite Friends");
        p->otherButton->setHandler([weak](platform::TouchEvent&) {
            auto popup = weak.lock();
            if (!popup || popup->closed()) return;
            popup->close();
            EventBus::fireEvent(Event(events::showPromoCodeWindow));
        });
    }
    p->buttons->insert(p->otherButton->group);
    p->otherButton->group->x = 5 + p->otherButton->background->width() / 2;
    p->window->setButtons(p->buttons);

    // Above the buttons: what is still missing.
    p->missing = platform::display::newGroup(p->group.get());
    auto youNeed = BlurryTextFixer::newText("You need:", 0, 0, Font, 28, p->missing.get());
    youNeed->setTextColor(0, 0, 0);
    auto countBackground = platform::display::newImage(in(p->moneyType + "CountBackground.png"));
    p->missing->insert(countBackground);
    NumberWithIcon::Options o;
    o.textSize = 28;
    o.scale = 1.5;
    o.gap = 6;
    const std::string icon = IconsLoc + (caps ? "Money.png" : "Starmoney.png");
    // With 30 available and 100 needed this is 70; having enough gives 0. The underscore is there
    // because short is a keyword.
    const double short_ = std::max(0.0, needed - available);
    p->missingCounter = std::make_unique<NumberWithIcon>(short_, icon, o);
    p->missing->insert(p->missingCounter->group);
    const double labelW = shownWidth(*youNeed), countW = countBackground->width();
    // Centres the label, a gap of 10 and the count's background as one row. With widths 100 and 80
    // the row is 190 wide: the label is centred at -45, the background at 55, and the ends are at
    // -95 and 95.
    youNeed->x = -(labelW + 10 + countW) / 2 + labelW / 2;
    countBackground->x = youNeed->x + labelW / 2 + 10 + countW / 2;
    countBackground->y = 0;
    centreOn(*p->missingCounter->group, countBackground->x, 0);
    // Read after setButtons, which is given the row to place. With the row at y = 100 and yMin =
    // -20 its top is 80, so a count background 40 high puts the missing amount at 80 - 8 - 20 =
    // 52.
    const double buttonsTop = p->buttons->y + p->buttons->localBox().yMin;
    p->missing->x = 0;
    p->missing->y = buttonsTop - 8 - countBackground->height() / 2;
    p->popup->keepUntilClosed(p);
    return p;
}

}  // namespace tindora
