/*
 * Lays out a pop-up whose message and bottom widget can be swapped, and reuses one instance of it
 * to report a shortage of starmoney. Closing only hides the group, so the shared pop-up and its
 * store widget survive in the module state and are refilled at the next call. That call sets the
 * bottom widget before the message, since the message's height depends on it. The store button
 * fires an event for the store to open and then hides the pop-up.
 */
#include "toolkit/iwpopupwithclosebutton.h"

#include <string>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/events.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {

// The bank's way in: what the player has, and the button to the store.
struct StoreWidget {
    std::shared_ptr<platform::Group> group;
    // The counter object is kept here because the pop-up holds just the display group, while
    // getMoreStarmoney needs the counter again to set its value.
    std::unique_ptr<NumberWithIcon> amount;
    std::shared_ptr<platform::Group> toBank;
};

struct State {
    std::shared_ptr<PopupWithCloseButton> shared;
    std::unique_ptr<StoreWidget> storeWidget;
};
State& state() { return Modules::state<State>(); }

std::shared_ptr<platform::Text> blackText(const std::string& text, double x, double y, double size,
                                          platform::Group* parent) {
    auto t = BlurryTextFixer::newText(text, x, y, Font, size, parent);
    t->setTextColor(0, 0, 0);
    return t;
}

// Takes a weak owner: the pop-up holds this widget's group, and a strong pointer in the button's
// handler would tie the two into a cycle.
std::unique_ptr<StoreWidget> makeStoreWidget(std::weak_ptr<PopupWithCloseButton> owner) {
    auto w = std::make_unique<StoreWidget>();
    w->group = platform::display::newGroup();
    auto label = blackText("Current starmoney:", 0, 0, 16, w->group.get());
    NumberWithIcon::Options o;
    o.textSize = 16;
    w->amount = std::make_unique<NumberWithIcon>(
        0.0, std::string(PopupWithCloseButton::kFolder) + "Starmoney.png", o);
    w->group->insert(w->amount->group);
    label->x = -20;
    // With a label 150 px wide the counter lands at -20 + 75 + 14 = 69.
    w->amount->group->x = label->x + label->width() / 2 + 14;
    // The bank's button, its invitation beside it.
    const double row = label->height() / 2 + 8;
    w->toBank = platform::display::newGroup(w->group.get());
    auto button = createIcon(std::string(PopupWithCloseButton::kFolder) + "ToBank.png");
    w->toBank->insert(button);
    button->x = button->y = 0;
    auto getMore = blackText("Get more!", 0, 0, 18, w->group.get());
    // Each of the two is shifted by half the other's width plus 6, which centres the pair with a
    // 12 px gap. For a text 80 wide and a button 60 wide, the text spans -76 to 4 and the button
    // 16 to 76.
    w->toBank->x = getMore->width() / 2 + 6;
    getMore->x = -button->width() / 2 - 6;
    w->toBank->y = getMore->y = row + button->height() / 2;
    ListenerUtils::addReleaseHandler(w->toBank, [owner](platform::TouchEvent&) {
        Event request(events::showStarmoneyStore);
        EventBus::fireEvent(request);
        if (auto popup = owner.lock()) popup->hide();
    });
    return w;
}

}  // namespace

PopupWithCloseButton::PopupWithCloseButton(const platform::DisplayObjectPtr& widget,
                                           const std::string& title) {
    using namespace platform::display;
    Global::load();
    group = newGroup();
    backgroundLayer =
        newRect(-contentWidth / 2, -contentHeight / 2, contentWidth, contentHeight, group.get());
    backgroundLayer->setFillColor(20, 40, 10, 20);
    backgroundLayer->addEventListener(platform::events::touch, touchEater);
    backgroundLayer->addEventListener(platform::events::tap, touchEater);
    background = newImage(std::string(kFolder) + "PopupWindowBackground.png",
                          platform::BaseDirectory::Resource, 0, 0, group.get());
    background->x = background->y = 0;
    background->addEventListener(platform::events::touch, touchEater);
    header = blackText(title, 0, -background->height() / 2 + 18, 18, group.get());
    closeIcon = createIcon(std::string(kFolder) + "Close.png");
    group->insert(closeIcon);
    closeIcon->x = background->width() / 2 - closeIcon->width() / 2 - 6;
    closeIcon->y = -background->height() / 2 + closeIcon->height() / 2 + 6;
    // The group is the one handle the close icon needs: the pop-up may be gone.
    std::weak_ptr<platform::Group> weakGroup = group;
    ListenerUtils::addTouchReactiveReleaseHandler(closeIcon, [weakGroup](platform::TouchEvent&) {
        if (auto g = weakGroup.lock()) g->isVisible = false;
    });
    // Comes last because it inserts into `group` and measures `background`, which must both exist
    // by then.
    setExitWidget(widget);
}

PopupWithCloseButton::~PopupWithCloseButton() = default;

void PopupWithCloseButton::setExitWidget(const platform::DisplayObjectPtr& widget) {
    // The same widget may be passed again, as getMoreStarmoney does at each call; it is then left
    // in place here and simply inserted and positioned anew.
    if (exitWidget && exitWidget != widget) exitWidget->removeSelf();
    exitWidget = widget;
    if (!widget) return;
    group->insert(widget);
    const auto box = widget->localBox();
    widget->x = 0;
    // Uses the box's lower edge, not half the height, because a widget's origin need not be its
    // middle. With a background 300 high and yMax 50, y is 150 - 10 - 50 = 90, so the widget ends
    // 10 px above the bottom.
    widget->y = background->height() / 2 - 10 - box.yMax;
}

void PopupWithCloseButton::setMessage(const platform::DisplayObjectPtr& widget, const std::string& text) {
    if (message) message->removeSelf();
    // The exit widget is measured now, so set it before the message; a later change does not move
    // the message. A background of 300 and a widget of 80 give y = -55.
    const double y = exitWidget ? -(background->height() - exitWidget->height()) / 4 : 0;
    if (widget) {
        message = widget;
        group->insert(widget);
    } else {
        message = blackText(text, 0, 0, 18, group.get());
    }
    message->x = 0;
    message->y = y;
}

std::shared_ptr<PopupWithCloseButton> PopupWithCloseButton::getMoreStarmoney(
    double available, double cost, const platform::DisplayObjectPtr& widget) {
    State& s = state();
    // A group removed from the display by other code cannot be merely shown again, so the pop-up
    // and its store widget are rebuilt together.
    if (!s.shared || s.shared->group->removed()) {
        s.shared = std::make_shared<PopupWithCloseButton>(nullptr, "Insufficient starmoney");
        s.storeWidget = makeStoreWidget(s.shared);
        s.shared->group->x = platform::display::contentWidth / 2;
        s.shared->group->y = platform::display::contentHeight / 2;
    }
    auto& popup = *s.shared;
    popup.setExitWidget(s.storeWidget->group);
    s.storeWidget->amount->setValueAtOnce(available);
    // The cast drops any fraction, so a cost of 49.9 reads 49. The text is ignored when a widget
    // is given.
    popup.setMessage(widget, "Starmoney needed:  " + std::to_string(static_cast<long long>(cost)));
    popup.group->isVisible = true;
    root->insert(popup.group);
    return s.shared;
}

}  // namespace tindora
