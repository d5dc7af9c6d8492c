/*
 * Stacks a slot from back to front in one group: frame, treasure picture, count plate, number and,
 * while nothing is owned, a veil. The constructor builds the lasting pieces and leaves the number,
 * the plate's width and the veil to setCount, which needs plate and counter to exist. setComplete
 * swaps the plain frame for the golden one and back.
 */
#include "toolkit/iccollectionitem.h"

#include <algorithm>
#include <string>

#include "data/dlootinfo.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"

namespace tindora {

CollectionItem::CollectionItem(int collectionId, int treasure, int count) {
    using namespace platform::display;
    group = newGroup();
    background = createIcon(std::string(kFolder) + "CollectionItem.png");
    group->insert(background);
    width = background->width();
    height = background->height();

    auto picture = LootInfo::getTreasureImage(collectionId, treasure, false);
    if (picture) {
        group->insert(picture);
        // A 100 x 80 frame gives a box of 66; a picture of 132 x 100 is then scaled by 0.5, the
        // smaller ratio.
        const double box = std::max(1.0, std::min(width, height) - kPictureInset);
        const double scale =
            std::min(box / std::max(1.0, picture->width()), box / std::max(1.0, picture->height()));
        picture->xScale = picture->yScale = scale;
        picture->x = width / 2;
        picture->y = height / 2;
    }
    // The count stands on a small plate of its own, so that it reads over any picture.
    countPlate = createIcon(std::string(kFolder) + "CountPlate.png");
    group->insert(countPlate);
    counter = BlurryTextFixer::newText("", 0, 0, Font, 15, group.get());
    counter->setTextColor(30, 20, 30);
    setCount(count);
}

void CollectionItem::setCount(int n) {
    count_ = n;
    counter->setText(std::to_string(n));
    // In the frame's lower right, whatever the number's width.
    counter->x = width - 6 - counter->width() / 2;
    counter->y = height - 4 - counter->height() / 2;
    const double plateWidth = std::max(1.0, countPlate->width());
    // Widens the plate for long numbers, never below its own width: a text 34 wide at scale 1 on a
    // plate of 20 gives (34 + 6) / 20 = 2.
    countPlate->xScale = std::max(1.0, (counter->width() * counter->xScale + 6) / plateWidth);
    countPlate->x = counter->x;
    countPlate->y = counter->y;
    if (n >= 1) {
        if (hider) hider->removeSelf();
        hider.reset();
    } else if (!hider) {
        // Made only when there is none yet, so repeated counts below 1 do not stack veils and
        // darken the slot.
        hider = platform::display::newRect(0, 0, width, height, group.get());
        hider->setFillColor(10, 10, 10, 90);
    }
}

void CollectionItem::setComplete(bool flag) {
    if (flag == isComplete) return;
    isComplete = flag;
    if (flag) {
        completeBackground = createIcon(std::string(kFolder) + "AssembledCollectionItem.png");
        // Index 1, not the end, so that picture and count stay in front.
        group->insert(1, completeBackground);
        completeBackground->x = width / 2;
        completeBackground->y = height / 2;
        background->isVisible = false;
    } else {
        if (completeBackground) completeBackground->removeSelf();
        completeBackground.reset();
        background->isVisible = true;
    }
}

}  // namespace tindora
