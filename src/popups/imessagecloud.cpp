#include "popups/imessagecloud.h"

#include "foundation/global.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

MessageCloud::MessageCloud() {
    group = platform::display::newGroup();
    background = platform::display::newImage(kPicture);
    group->insert(background);
    background->x = background->y = 0;
    background->alpha = 0.9;
}

void MessageCloud::setMessage(const std::string& message) {
    if (text) text->removeSelf();
    WrappedTextOptions o;
    o.charsPerLine = kCharsPerLine;
    o.size = kTextSize;
    o.font = Font;
    o.colour = {0, 0, 0};
    o.centred = true;
    text = wrappedText(message, o);
    group->insert(text);
    text->x = 0;
    // The empty first line sits at the top, so the text begins one line below it.
    text->y = -background->height() / 2 + 10;
}

}  // namespace tindora
