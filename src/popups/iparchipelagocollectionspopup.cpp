/*
 * Builds the pop-up of an archipelago's collections and hands its group to PopupManager to be
 * shown. build puts a centred header and a stack of rows into a standard Popup, which keeps this
 * object until it is closed, so a caller may drop the returned pointer.
 */
#include "popups/iparchipelagocollectionspopup.h"

#include <string>

#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "popups/ippopupmanager.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

std::shared_ptr<ArchipelagoCollectionsPopup> ArchipelagoCollectionsPopup::create(int archipelagoIndex) {
    // The shared pointer must exist before build runs, because build calls shared_from_this.
    std::shared_ptr<ArchipelagoCollectionsPopup> p(new ArchipelagoCollectionsPopup());
    p->build(archipelagoIndex);
    PopupManager::showAtOnce(p->group);
    return p;
}

void ArchipelagoCollectionsPopup::build(int archipelagoIndex) {
    using namespace platform::display;
    WrappedTextOptions o;
    o.charsPerLine = 30;
    o.size = 20;
    o.font = Font;
    o.colour = Rgb{150, 150, 100};
    o.centred = true;
    auto header = newGroup();
    auto block = wrappedText(Constants::Popups::ArchipelagoCollectionsHeader, o);
    header->insert(block);
    const auto box = block->localBox();
    block->x = -(box.xMin + box.xMax) / 2;
    block->y = -(box.yMin + box.yMax) / 2;

    popup = Popup::create(
        platform::DisplayObjectPtr(createIcon(std::string(kFolder) + "Background.png", kWidth, kHeight)),
        IconSource(std::string(kFolder) + "WindowIcon.png"), platform::DisplayObjectPtr(header));
    popup->keepUntilClosed(shared_from_this());
    group = popup->group;

    // From the bottom up: the first collection lowest.
    auto stack = newGroup(group.get());
    double bottom = 0;
    for (auto& row : CollectionItems::ofArchipelago(archipelagoIndex, 16)) {
        stack->insert(row->group);
        const auto rowBox = row->group->localBox();
        row->group->x = -(rowBox.xMin + rowBox.xMax) / 2;
        // The row's lower edge goes to `bottom`, which then moves 5 above its upper edge. With
        // rows reaching from -20 to 20, the first sits at -20, `bottom` becomes -45 and the second
        // sits at -65.
        row->group->y = bottom - rowBox.yMax;
        bottom = row->group->y + rowBox.yMin - 5;
        rows.push_back(std::move(row));
    }
    stack->xScale = stack->yScale = kStackScale;
    if (stack->numChildren() > 0) {
        const auto sb = stack->localBox();
        stack->x = -kStackScale * (sb.xMin + sb.xMax) / 2;
        stack->y = kStackBelowCentre - kStackScale * (sb.yMin + sb.yMax) / 2;
    }
}

}  // namespace tindora
