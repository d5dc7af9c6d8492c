/*
 * Assembles the guide's portrait and speech bubble around the portrait's centre, which is the
 * origin of the whole group, so owners place it by the icon's size. Text size and line length
 * apply to a string; an object is taken as it is.
 */
#include "popups/ipjohntalking.h"

#include "foundation/global.h"
#include "popups/ippopup.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

JohnTalking::JohnTalking(const IconSource& portrait, const IconSource& bubbleSource, const Message& text,
                         double textSize, std::size_t charsPerLine) {
    group = platform::display::newGroup();
    icon = displayObjectFrom(portrait);
    bubble = displayObjectFrom(bubbleSource);
    if (const auto* words = std::get_if<std::string>(&text)) {
        WrappedTextOptions o;
        o.charsPerLine = charsPerLine;
        o.size = textSize;
        o.font = Font;
        o.colour = {0, 0, 0};
        message = wrappedText(*words, o);
    } else {
        message = std::get<platform::DisplayObjectPtr>(text);
    }
    group->insert(icon);
    messageBubble = platform::display::newGroup(group.get());
    messageBubble->insert(bubble);
    messageBubble->insert(message);
    icon->x = icon->y = 0;
    // The bubble overlaps the portrait by 12: with a portrait 100 wide and a bubble 200 wide, x =
    // 50 + 100 - 12 = 138, so its left edge is at 38.
    bubble->x = icon->width() / 2 + bubble->width() / 2 - 12;
    bubble->y = icon->y;
    message->x = bubble->x + 9;
    message->y = bubble->y - message->height() / 2 - 4;
}

}  // namespace tindora
