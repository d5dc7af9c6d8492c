/*
 * Builds the blocked-path pop-up: a panel with a black message of at most 25 characters per line,
 * centred by what the text shows. The finished object is passed to its own pop-up.
 */
#include "popups/ipunreachablearea.h"

#include "foundation/global.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

std::shared_ptr<UnreachableArea> UnreachableArea::create() {
    std::shared_ptr<UnreachableArea> p(new UnreachableArea());
    const std::string folder = kFolder;
    p->popup =
        Popup::create(folder + "Background.png", folder + "WindowIcon.png", std::string("Can't reach."));
    p->group = p->popup->group;
    WrappedTextOptions o;
    o.charsPerLine = 25;
    o.size = 25;
    o.font = Font;
    o.colour = {0, 0, 0};
    o.centred = true;
    p->text = wrappedText("That area is blocked, I'll need to clear a path.", o);
    p->group->insert(p->text);
    // The block's middle on the panel's centre; its first line is always empty.
    const auto box = p->text->localBox();
    const auto firstLine = p->text->child(2);
    // With a first line centred at -20 and 10 high, top is -25; a box.yMax of 45 then gives y =
    // -10, and the visible span becomes -35 to 35.
    const double top = firstLine ? firstLine->y - firstLine->height() / 2 : box.yMin;
    p->text->x = 0;
    p->text->y = -(top + box.yMax) / 2;
    p->popup->keepUntilClosed(p);
    return p;
}

}  // namespace tindora
