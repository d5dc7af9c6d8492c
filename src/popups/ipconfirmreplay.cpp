/*
 * Asks for a paid replay with a single button that shows its price, and runs the caller's function
 * after a yes. The ready-made message window comes first; its icon and text are then shifted, and
 * the button is built and handed over to it. The open pop-up holds the finished object, so callers
 * may drop the pointer they get.
 */
#include "popups/ipconfirmreplay.h"

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {
std::string in(const char* name) { return std::string(ConfirmReplay::kFolder) + name; }
}  // namespace

std::shared_ptr<ConfirmReplay> ConfirmReplay::create(double cost, std::function<void()> onConfirm) {
    std::shared_ptr<ConfirmReplay> p(new ConfirmReplay());
    p->confirm = std::move(onConfirm);
    p->window = std::make_shared<PopupWithMessageAndButtons>(in("Background.png"), in("ReplayIcon.png"),
                                                             std::string("Replay this island?"), 30);
    p->popup = p->window->popup;
    p->group = p->window->group;
    auto& icon = p->window->icon;
    icon->x += icon->width() / 4 + 5;
    icon->y = 0;

    p->window->setMessage(
        "The gods will restore this island to it's prime unexplored self, giving life to plants, enemies, "
        "and "
        "sprinkling it with more treasures!",
        32, 20, {30, 30, 30}, false);
    auto& message = p->window->message;
    // The text's box need not be centred on its origin, so the middle of the box is what gets
    // placed: with the icon's right edge at -100 and a panel 400 wide, it lands at 50.
    const auto box = message->localBox();
    const double iconRight = icon->x + icon->width() / 2;
    const double bw = p->window->background->width();
    // In the room between the icon and the panel's right edge.
    message->x = (iconRight + bw / 2) / 2 - (box.xMin + box.xMax) / 2;
    message->y += 10;

    p->replayButton = platform::display::newGroup();
    auto background = createIcon(in("ReplayButton.png"));
    p->replayButton->insert(background);
    background->x = background->y = 0;
    auto label = BlurryTextFixer::newText("Replay", 0, 0, Font, 22, p->replayButton.get());
    label->setTextColor(0, 0, 0);
    NumberWithIcon::Options o;
    o.textSize = 22;
    p->price = std::make_unique<NumberWithIcon>(cost, IconsLoc + "Starmoney.png", o);
    p->replayButton->insert(p->price->group);
    // The label and the price side by side, the pair centred on the button.
    const double labelW = shownWidth(*label), priceW = p->price->group->localBox().width();
    // With a label of 70 and a price of 48 the pair is 130 wide and starts at -65: the label's
    // centre goes to -30 and the price's left edge to 17. Subtracting xMin allows for a price
    // group whose box does not begin at its origin.
    const double left = -(labelW + 12 + priceW) / 2;
    label->x = left + labelW / 2;
    p->price->group->x = left + labelW + 12 - p->price->group->localBox().xMin;
    p->window->setButtons(p->replayButton);

    ListenerUtils::addFocusedReleaseHandler(p->replayButton,
                                            [weak = std::weak_ptr<ConfirmReplay>(p)](platform::TouchEvent&) {
                                                auto self = weak.lock();
                                                // A release that arrives after closing is ignored,
                                                // so one pop-up cannot confirm twice.
                                                if (!self || self->popup->closed()) return;
                                                // Closing ends the pop-up's hold on this object; the
                                                // locked self keeps confirm alive for the next line.
                                                self->popup->close();
                                                if (self->confirm) self->confirm();
                                            });
    p->popup->keepUntilClosed(p);
    return p;
}

std::shared_ptr<ConfirmReplay> ConfirmReplay::show(double cost, std::function<void()> onConfirm) {
    auto p = create(cost, std::move(onConfirm));
    p->group->x = platform::display::contentWidth / 2;
    p->group->y = platform::display::contentHeight / 2;
    root->insert(p->group);
    return p;
}

}  // namespace tindora
