/*
 * Builds a button as a group of one or two images with a touch listener that swaps them while it
 * is pressed. The listener takes the touch's focus at Began, when onPress also runs, and gives it
 * up at Ended or Cancelled.
 */
#include "platform/widget.h"

#include "platform/touch.h"

namespace platform::widget {

std::shared_ptr<Group> newButton(const ButtonOptions& options, Group* parent) {
    auto button = display::newGroup(parent);
    auto centred = [&button](const std::string& file) {
        auto image = display::newImage(file, BaseDirectory::Resource, 0, 0, button.get());
        image->x = 0;
        image->y = 0;
        return image;
    };
    auto normal = centred(options.defaultFile);
    std::shared_ptr<Image> over;
    if (!options.overFile.empty()) {
        over = centred(options.overFile);
        over->isVisible = false;
    }
    auto showPressed = [normal = std::weak_ptr<Image>(normal),
                        over = std::weak_ptr<Image>(over)](bool pressed) {
        auto o = over.lock();
        auto n = normal.lock();
        // Without an over image its weak pointer is empty, so the normal image simply stays
        // visible.
        if (!o || !n) return;
        o->isVisible = pressed;
        n->isVisible = !pressed;
    };
    // The button holds its listener, so a shared pointer in there would keep the button alive for
    // ever.
    std::weak_ptr<Group> self = button;
    button->addEventListener(events::touch, [self, showPressed, onPress = options.onPress](TouchEvent& e) {
        auto me = self.lock();
        if (!me) return false;
        switch (e.phase) {
            case TouchPhase::Began:
                input::setFocus(me, e.id);
                showPressed(true);
                if (onPress) onPress();
                break;
            case TouchPhase::Moved:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                showPressed(false);
                input::setFocus(nullptr, e.id);
                break;
        }
        return true;
    });
    return button;
}

}  // namespace platform::widget
