/*
 * Builds the pop-up for a fully explored island on a Popup panel and pays out its reward. create
 * places the guide under the header, then works up from the bottom edge: the button, the reward
 * boxes, their label. The experience and money go to User during the build; the close handler just
 * fires the two update events with the same amounts. At the end the Popup is given a shared
 * pointer to its owner, which keeps the object alive while the panel is open.
 */
#include "popups/ipislandcomplete.h"

#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "popups/events.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {
std::string in(const char* name) { return std::string(IslandCompletePopup::kFolder) + name; }

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group* parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, Font, size, parent);
    t->setTextColor(0, 0, 0);
    return t;
}

// "+" and the amount with its icon, laid on its background picture.
std::unique_ptr<NumberWithIcon> rewardBox(platform::Group& parent, long long amount, const char* icon,
                                          double iconSize, const char* backgroundPicture, double x,
                                          double y) {
    auto background = displayObjectFrom(in(backgroundPicture));
    parent.insert(background);
    background->x = x;
    background->y = y;
    NumberWithIcon::Options o;
    o.textSize = iconSize;
    o.gap = 10;
    o.prefix = "+";
    auto counter = std::make_unique<NumberWithIcon>(static_cast<double>(amount), in(icon), o);
    parent.insert(counter->group);
    // localBox gives the counter's bounds around its own origin, which need not be their middle,
    // so the middle is taken off x. Bounds from -10 to 50 have their middle at 20, so a box at x =
    // 70 puts the group at 50.
    const auto b = counter->group->localBox();
    counter->group->x = x - (b.xMin + b.xMax) / 2;
    counter->group->y = y;
    return counter;
}
}  // namespace

std::shared_ptr<IslandCompletePopup> IslandCompletePopup::create(long long xp, long long money) {
    std::shared_ptr<IslandCompletePopup> p(new IslandCompletePopup());
    p->xp = xp;
    p->money = money;
    p->popup = Popup::create(in("Background.png"), in("WindowIcon.png"), std::string("Island complete!"), 30);
    p->group = p->popup->group;
    auto& g = *p->group;
    const double bw = p->popup->background->width(), bh = p->popup->background->height();

    p->guide = std::make_unique<JohnTalking>(
        in("John.png"), in("TextArea.png"),
        std::string("You are a heroic treasure hunter! You've explored the entire island!"));
    g.insert(p->guide->group);
    const auto header = p->popup->header;
    const double headerBottom = header->y + header->height() / 2;
    p->guide->group->x = -bw / 2 + p->guide->icon->width() / 2 + 5;
    p->guide->group->y = headerBottom + 10 + p->guide->icon->height() / 2;

    // From the bottom up: the button, the two boxes, their label.
    p->collectButton = platform::display::newGroup(&g);
    auto button = displayObjectFrom(in("Button.png"));
    p->collectButton->insert(button);
    button->x = button->y = 0;
    blackText("Collect", 24, p->collectButton.get());
    p->collectButton->x = 0;
    p->collectButton->y = bh / 2 - 10 - button->height() / 2;
    // The handler holds the pop-up weakly, as the button it hangs on is itself part of that
    // pop-up.
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        p->collectButton, [weak = std::weak_ptr<Popup>(p->popup)](platform::TouchEvent&) {
            if (auto popup = weak.lock()) popup->close();
        });

    // 22 stands for half the height of a reward box, here and for the label below; the pictures
    // are not measured. With bh = 300 and a button 40 high, the button sits at 120, the boxes at
    // 120 - 20 - 8 - 22 = 70 and the label's bottom edge at 44.
    const double boxesY = p->collectButton->y - button->height() / 2 - 8 - 22;
    p->xpCounter = rewardBox(g, p->xp, "XpIcon.png", 25, "XpBackground.png", -70, boxesY);
    p->moneyCounter = rewardBox(g, p->money, "MoneyIcon.png", 26, "MoneyBackground.png", 70, boxesY);
    auto label = blackText("Your reward:", 24, &g);
    label->y = boxesY - 22 - 4 - label->height() / 2;

    // Each call credits the reward again, so create must run once per completed island.
    User::addXp(p->xp);
    User::addMoney(p->money);
    p->popup->addCloseHandler([money = p->money, xp = p->xp] {
        EventBus::fireEvent(Event(events::moneyUpdate).set("amount", money));
        EventBus::fireEvent(Event(events::experienceUpdate).set("amount", xp));
    });
    p->popup->keepUntilClosed(p);
    return p;
}

}  // namespace tindora
