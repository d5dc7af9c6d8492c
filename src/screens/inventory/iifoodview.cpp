/*
 * Lays out a food's picture over an action button that shows either a price or the held count, and
 * lets a tap on either part eat it. Both taps lead to eat, which leaves the decision to
 * FoodInfo::tryToUseFood and, for a free food, announces the change. The count on screen is not
 * touched there: the inventory hears the event and calls setCount.
 */
#include "screens/inventory/iifoodview.h"

#include "data/dlootinfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/events.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kFoodMargin = 10;
}

FoodView::FoodView(const FoodRecord& record) : food(record) {
    group = platform::display::newGroup();
    // A bought food refills a share of the maximum, a free one that many points.
    refill_ = std::make_shared<NumberWithIcon>(
        food.refill_energy,
        IconSource(platform::DisplayObjectPtr(createIcon(IconsLoc + "Energy.png", 6, 15))),
        NumberWithIcon::Options{.textSize = 12, .prefix = "+", .postfix = isFree() ? "" : "%"});
    button = std::make_shared<ButtonWithFrameAndTwoWidgets>(
        folder + "ButtonBackground.png", IconSource(folder + "FoodBackground.png"),
        LootInfo::getFoodImage(food.id), Widget::of(refill_), std::nullopt, kFoodMargin);
    group->insert(button->group);

    action = platform::display::newGroup(group.get());
    auto face = centredPicture(folder + "ActionButton.png", *action);
    if (isFree()) {
        counter = BlurryTextFixer::newText("", 0, 0, std::nullopt, 14, action.get());
        counter->setTextColor(0, 0, 0);
        setCount(FoodInfo::getFoodCount(food.id));
    } else {
        price_ = std::make_shared<NumberWithIcon>(static_cast<double>(food.starmoney_cost),
                                                  IconSource(IconsLoc + "Starmoney.png"));
        action->insert(price_->group);
        price_->group->x = -shownWidth(*price_->icon) / 2;
    }

    // With a frame 80 high and a button 25 high, half is (80 + 5 + 25) / 2 = 55: the frame's
    // centre goes to -15 and the button's to 42.5, so the pair spans -55 to 55.
    const double frame = button->background->height();
    const double half = (frame + kGap + face->height()) / 2;
    button->group->y = frame / 2 - half;
    action->y = button->group->y + frame / 2 + kGap + face->height() / 2;

    // The handlers hold a bare this and may outlast the view; alive_ dies with it, so a late tap
    // finds the token expired and does nothing.
    std::weak_ptr<char> alive = alive_;
    auto onTap = [this, alive](platform::TouchEvent&) {
        if (!alive.expired()) eat();
    };
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(button->group, onTap);
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(action, onTap);
}

void FoodView::setCount(int n) {
    // A priced food has no counter, so the call is ignored and count stays empty, which the
    // inventory's listener checks.
    if (!counter) return;
    count = n;
    counter->setText("x" + std::to_string(n));
}

void FoodView::eat() {
    // The order matters: the food is used first, for both kinds, and a refusal ends here. A priced
    // food then stops too, since it has no count to update.
    if (!FoodInfo::tryToUseFood(food) || !isFree()) return;
    EventBus::fireEvent(Event(events::foodQuantityChangeUpdate).set("id", food.id).set("addedAmount", -1));
}

}  // namespace tindora
