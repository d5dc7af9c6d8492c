/*
 * Lays out a button face around its centre line, with the label ending there and the price
 * starting just to the right, so the two never overlap whatever their widths.
 */
#include "popups/ipstarmoneybutton.h"

#include <string>

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "popups/ippopup.h"

namespace tindora {

StarmoneyButton::StarmoneyButton(double amount, const std::optional<IconSource>& backgroundSource) {
    const std::string folder = kFolder;
    group = platform::display::newGroup();
    background = displayObjectFrom(backgroundSource.value_or(IconSource(folder + "Button.png")));
    group->insert(background);
    background->x = background->y = 0;

    label = BlurryTextFixer::newText("Buy for", 0, 0, Font, 18, group.get());
    label->setTextColor(0, 0, 0);
    label->x = -shownWidth(*label) / 2;  // its right edge on the centre line

    NumberWithIcon::Options o;
    o.textSize = 18;
    price = std::make_unique<NumberWithIcon>(amount, folder + "Starmoney.png", o);
    group->insert(price->group);
    // Half the icon's width is added so that the gap stays 4 units: an icon 20 wide puts the group
    // at x 14.
    price->group->x = 4 + shownWidth(*price->icon) / 2;
    price->group->y = 0;
}

}  // namespace tindora
