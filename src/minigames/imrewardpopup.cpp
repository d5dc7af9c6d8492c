/*
 * Builds the panel once in the constructor and refills it through setMessage(), which places the
 * message and the picture by their measured bounds. confirm() empties and hides the panel, then
 * runs the close handlers; curReward is left for the owner to read. The button's listener holds a
 * weak pointer to alive_ beside `this`, so a release that comes after the pop-up is destroyed does
 * nothing.
 */
#include "minigames/imrewardpopup.h"

#include <algorithm>

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "minigames/imutils.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {
using namespace platform::display;

// Half the scaled height above y: this holds for an object whose y is its centre.
double top(const platform::DisplayObject& o) { return o.y - o.height() * o.yScale / 2; }
double bottom(const platform::DisplayObject& o) { return o.y + o.height() * o.yScale / 2; }
}  // namespace

RewardPopup::RewardPopup() {
    group = newGroup();
    tintScreen();
    const double cx = contentWidth / 2, cy = contentHeight / 2;
    window = MiniGameUtils::picture(std::string(kPictures) + "PopupBackground.png", cx, cy, group.get());

    confirmButton = newGroup(group.get());
    auto button =
        MiniGameUtils::picture(std::string(kPictures) + "PopupButton.png", 0, 0, confirmButton.get());
    auto label = BlurryTextFixer::newText("OK", 0, -5, Font, 34, confirmButton.get());
    label->setTextColor(0, 0, 0);
    confirmButton->x = cx;
    // Puts the button's lower edge 5 below the panel's: centre = bottom + 5 - half the height.
    confirmButton->y = bottom(*window) + 5 - button->height() / 2;

    textArea = newImage(std::string(kPictures) + "PopupTextArea.png", platform::BaseDirectory::Resource, 0, 0,
                        group.get());
    textArea->x = cx - 5;
    textArea->y = top(*window) + 8 + textArea->height() / 2;

    std::weak_ptr<char> alive = alive_;
    ListenerUtils::addTouchReactiveReleaseHandler(confirmButton, [this, alive](platform::TouchEvent&) {
        if (!alive.expired()) confirm();
    });
}

void RewardPopup::tintScreen() {
    if (tinted) return;
    cover = newRect(0, 0, contentWidth, contentHeight);
    cover->setFillColor(0, 0, 0);
    cover->alpha = kCoverAlpha;
    cover->addEventListener(platform::events::touch, touchEater);
    cover->addEventListener(platform::events::tap, touchEater);
    // Index 1 is the back of the group, so the cover lies behind the panel even when added later.
    group->insert(1, cover);
    tinted = true;
}

// Takes the caller's own objects off the display too, so each setMessage() needs fresh ones.
void RewardPopup::clearMessage() {
    if (messageGroup) messageGroup->removeSelf();
    if (infoGroup) infoGroup->removeSelf();
    messageGroup.reset();
    infoGroup.reset();
}

void RewardPopup::setMessage(const Message& message, std::shared_ptr<platform::DisplayObject> picture,
                             double fontSize, std::size_t charsPerLine) {
    clearMessage();
    std::shared_ptr<platform::DisplayObject> shown;
    if (const auto* text = std::get_if<std::string>(&message)) {
        auto lines = wrappedText(*text, {.charsPerLine = charsPerLine,
                                         .size = fontSize,
                                         .font = Font,
                                         .colour = {0, 0, 0},
                                         .centred = true});
        auto holder = newGroup();
        holder->insert(lines);
        lines->y -= lines->height() / 4;
        shown = holder;
    } else {
        shown = std::get<std::shared_ptr<platform::DisplayObject>>(message);
    }
    if (shown) {
        // Inserted before it is measured, because contentBounds() depends on the parent's place
        // and scale.
        group->insert(shown);
        // The message's box, wherever its own origin lies, goes to the text area's
        // centre line, its top on the area's top.
        const platform::Bounds box = shown->contentBounds();
        const platform::Point at = group->contentToLocal((box.xMin + box.xMax) / 2, box.yMin);
        shown->x += textArea->x - at.x;
        shown->y += top(*textArea) - at.y;
        messageGroup = shown;
    }
    if (picture) {
        group->insert(picture);
        const double w = picture->width(), h = picture->height();
        if (w > 0 && h > 0) {
            // The smaller ratio fits both sides: 200 x 50 gets 0.5 and becomes 100 x 25; 40 x 20
            // grows by 2.5 to 100 x 50.
            const double s = std::min(kWidgetArea / w, kWidgetArea / h);
            picture->xScale = picture->yScale = s;
        }
        const platform::Bounds box = picture->contentBounds();
        const platform::Point centre =
            group->contentToLocal((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
        const double buttonTop = confirmButton->contentBounds().yMin;
        const platform::Point wantBottom = group->contentToLocal(0, buttonTop);
        picture->x += confirmButton->x - centre.x;
        // The centre goes half the picture's height above the button's top: with the top at 200
        // and a height of 50, to 175.
        picture->y += wantBottom.y - (box.yMax - box.yMin) / 2 - centre.y;
        infoGroup = picture;
    }
}

void RewardPopup::confirm() {
    clearMessage();
    group->isVisible = false;
    // A copy, so that a handler may add another without upsetting the loop.
    auto handlers = closeHandlers;
    for (auto& handler : handlers) handler();
}

}  // namespace tindora
