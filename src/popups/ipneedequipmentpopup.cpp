/*
 * Builds the pop-up for a use that lacked equipment, and finishes that use after a purchase.
 * create works out the missing pieces and their price, shows the available count over the needed
 * one, and sets the buy and merchant buttons side by side at the bottom. buy pays, adds the
 * pieces, closes the panel and calls resumeUse, which needs the object and island remembered by
 * create. The merchant button closes the panel and fires the roulette event.
 */
#include "popups/ipneedequipmentpopup.h"

#include <algorithm>
#include <cmath>

#include "data/dequipmentinfo.h"
#include "data/dobjectinfo.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "popups/events.h"
#include "toolkit/ulistenerutils.h"
#include "world/aactor.h"
#include "world/oisometriclevel.h"

namespace tindora {

namespace {

constexpr double kPictureBox = 50;

std::string in(const char* name) { return std::string(NeedEquipmentPopup::kFolder) + name; }

// The equipment's picture, scaled to fit the box both ways.
platform::DisplayObjectPtr equipmentPicture(const std::string& path) {
    auto picture = platform::display::newImage(path);
    const double w = picture->width(), h = picture->height();
    // The smaller ratio keeps the proportions: a 100 x 25 picture is scaled by min(0.5, 2) = 0.5
    // to 50 x 12.5. Pictures smaller than the box are enlarged. An empty size keeps its scale,
    // which avoids a division by zero.
    if (w > 0 && h > 0) picture->xScale = picture->yScale = std::min(kPictureBox / w, kPictureBox / h);
    return picture;
}

std::shared_ptr<platform::Group> makeMerchantButton() {
    auto button = platform::display::newGroup();
    auto background = platform::display::newImage(in("Button.png"));
    button->insert(background);
    background->x = background->y = 0;
    auto merchant = createIcon(in("Merchant.png"));
    button->insert(merchant);
    merchant->x = background->width() / 2 - merchant->width() / 2 - 4;
    merchant->y = -3;
    auto label = BlurryTextFixer::newText("Get more", 0, 0, Font, 16, button.get());
    label->setTextColor(0, 0, 0);
    // Centres the label between the background's left edge and the merchant's. With a background
    // 120 wide and a merchant 40 wide, the merchant is at 36 with its left edge at 16, so the
    // label goes to (-60 + 16) / 2 = -22.
    label->x = (-background->width() / 2 + merchant->x - merchant->width() / 2) / 2;
    return button;
}

}  // namespace

// objectBeingUsed must hold exactly a UsableObject*; a pointer to a derived type does not match
// the cast. An empty value, another type or a null pointer leaves the weak reference empty, and a
// purchase then adds the pieces without resuming anything.
std::shared_ptr<NeedEquipmentPopup> NeedEquipmentPopup::create(const std::string& id, double availableCount,
                                                               double neededCount,
                                                               const std::string& imagePath,
                                                               const std::any& objectBeingUsed) {
    std::shared_ptr<NeedEquipmentPopup> p(new NeedEquipmentPopup());
    p->id = id;
    const int available = static_cast<int>(std::lround(availableCount));
    const int needed = static_cast<int>(std::lround(neededCount));
    // Both counts are rounded first, so the price fits the whole numbers on display: 2.6 available
    // of 5 needed shows 3/5 and leaves 2 to buy. Having enough gives 0, not a negative count.
    p->missing = std::max(0, needed - available);
    p->price = static_cast<long long>(std::llround(EquipmentInfo::getStarmoneyCost(p->id, p->missing)));
    // The object lives as long as its island: it is held weakly, with the island it
    // was met on, so that a purchase made after leaving resumes nothing.
    if (const auto* object = std::any_cast<UsableObject*>(&objectBeingUsed); object && *object)
        p->objectBeingUsed_ = (*object)->weak_from_this();
    p->island_ = level;

    p->popup = Popup::create(in("Background.png"), in("John.png"), Messages::NotEnoughEquipment(p->id));
    p->group = p->popup->group;
    const double bh = p->popup->background->height();

    p->count = platform::display::newGroup(p->group.get());
    auto countBackground = platform::display::newImage(in("EquipmentCountBackground.png"));
    p->count->insert(countBackground);
    countBackground->x = countBackground->y = 0;
    std::string picture = imagePath;
    if (picture.empty()) picture = EquipmentInfo::getImagePath(p->id);
    NumberWithIcon::Options o;
    o.textSize = 26;
    o.gap = 8;
    p->counter = std::make_unique<NumberWithIcon>(std::to_string(available) + "/" + std::to_string(needed),
                                                  equipmentPicture(picture), o);
    p->count->insert(p->counter->group);
    centreOn(*p->counter->group, 0, 0);
    p->count->x = 30;
    p->count->y = -8;

    std::weak_ptr<NeedEquipmentPopup> weak = p;
    p->buyButton = std::make_unique<StarmoneyButton>(static_cast<double>(p->price));
    p->merchantButton = makeMerchantButton();
    const double buyW = p->buyButton->background->width();
    const double merchantW = p->merchantButton->localBox().width();
    // The two buttons and the gap of 5 are centred as one row. With widths 100 and 95, left is
    // -100, the buy button is centred at -50, and the merchant button spans 5 to 100.
    const double left = -(buyW + 5 + merchantW) / 2;
    auto& buy = p->buyButton->group;
    p->group->insert(buy);
    buy->x = left + buyW / 2;
    buy->y = bh / 2 - 10 - p->buyButton->background->height() / 2;
    // The handler holds the pop-up while it runs: closing it lets go of its owner.
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(buy, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->buy();
    });

    p->group->insert(p->merchantButton);
    const auto merchantBox = p->merchantButton->localBox();
    p->merchantButton->x = left + buyW + 5 - merchantBox.xMin;
    p->merchantButton->y = bh / 2 - 10 - merchantBox.yMax;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        p->merchantButton, [popup = std::weak_ptr<Popup>(p->popup)](platform::TouchEvent&) {
            auto open = popup.lock();
            if (!open || open->closed()) return;
            open->close();
            EventBus::fireEvent(Event(events::openRoulette));
        });
    p->popup->keepUntilClosed(p);
    return p;
}

// The order matters: a failed payment returns with the pop-up open and nothing added, and the
// pieces are added before resumeUse so that the repeated use can find them. The closed check keeps
// a second tap from paying twice.
void NeedEquipmentPopup::buy() {
    if (popup->closed()) return;
    if (!User::tryToSpendStarmoney(price)) return;
    EquipmentInfo::addEquipment(id, missing);
    popup->close();
    resumeUse();
}

// Only on the island where the use was interrupted: after a switch the object is
// gone, or belongs to an island left behind.
void NeedEquipmentPopup::resumeUse() const {
    // The locked pointers keep the object and the island alive throughout useObject, even if the
    // use itself lets go of them.
    auto used = objectBeingUsed_.lock();
    auto onIsland = island_.lock();
    if (!used || !onIsland || onIsland != level || onIsland->hasBeenLeft() || !controlledCharacter) return;
    controlledCharacter->useObject(*onIsland, *used);
}

}  // namespace tindora
