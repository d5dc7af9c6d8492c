/*
 * Builds an item's picture with its owned count and an order button below it, under one group that
 * the inventory hands to its scroll box. The constructor lays everything out once; afterwards
 * setCount, called by the inventory on an equipment event, changes the counter. A tap on the
 * button orders nothing itself: it fires openRoulette with the equipment's id.
 */
#include "screens/inventory/iiequipmentitemview.h"

#include <algorithm>

#include "foundation/deventbus.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/events.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kPictureMargin = 16;
constexpr double kCounterSize = 14;
}  // namespace

EquipmentItemView::EquipmentItemView(const EquipmentInfo::EquipmentEntry& entry) : id(entry.id) {
    group = platform::display::newGroup();
    auto top = platform::display::newGroup(group.get());
    // At its own size: the icon table's "Background" is the main menu's.
    auto background = platform::display::newImage(folder + "Background.png");
    top->insert(background);
    background->x = background->y = 0;
    itemBackground_ = centredPicture(folder + "ItemBackground.png", *top);
    auto picture = centredPicture(EquipmentInfo::getImagePath(id), *top);
    // The smaller ratio fits the picture both ways and keeps its proportions: on a 76 by 76
    // background, a 120 by 100 picture gets min(60/120, 60/100) = 0.5.
    const double fit = std::min((itemBackground_->width() - kPictureMargin) / picture->width(),
                                (itemBackground_->height() - kPictureMargin) / picture->height());
    picture->xScale = picture->yScale = fit;
    itemCounter = BlurryTextFixer::newText("", 0, 0, std::nullopt, kCounterSize, top.get());
    itemCounter->setTextColor(0, 0, 0);
    setCount(entry.amount);

    orderButton = platform::display::newGroup(group.get());
    auto face = centredPicture(folder + "OrderButton.png", *orderButton);
    auto label = BlurryTextFixer::newText(Constants::Inventory::OrderEquipmentLabel, 0, 0, std::nullopt, 14,
                                          orderButton.get());
    label->setTextColor(0, 0, 0);

    // The pair is centred on the group: heights of 100 and 30 total 135, so top sits at -17.5 and
    // the button at 52.5.
    const double height = background->height() + kGap + face->height();
    top->y = background->height() / 2 - height / 2;
    orderButton->y = top->y + background->height() / 2 + kGap + face->height() / 2;

    // The handler captures a copy of the id and not the view, so it needs nothing from the view
    // when it runs.
    const std::string order = id;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(orderButton, [order](platform::TouchEvent&) {
        EventBus::fireEvent(Event(events::openRoulette).set("order", order));
    });
}

void EquipmentItemView::setCount(int count) {
    itemCounter->setText("x" + std::to_string(count));
    // The text is positioned by its centre, so a new width, as from x9 to x10, would shift its
    // left edge unless it is placed again.
    placeCounter();
}

// In the item background's top-left corner, 5 pixels in and 3 down.
void EquipmentItemView::placeCounter() {
    const double w = shownWidth(*itemCounter), h = shownHeight(*itemCounter);
    itemCounter->x = itemBackground_->x - itemBackground_->width() / 2 + 5 + w / 2;
    itemCounter->y = itemBackground_->y - itemBackground_->height() / 2 + 3 + h / 2;
}

}  // namespace tindora
