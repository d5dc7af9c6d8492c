// The engine's image buttons: a default picture and, optionally, a pressed picture
// shown while a finger holds the button. The button calls its function as the press
// begins; the finger keeps the button until it is lifted, so nothing beneath hears
// that touch.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"

namespace platform::widget {

struct ButtonOptions {
    std::string defaultFile;
    std::string overFile;  // empty: the default picture stays while pressed
    std::function<void()> onPress;
};

// A group holding the pictures, centred on its origin.
std::shared_ptr<Group> newButton(const ButtonOptions& options, Group* parent = nullptr);

}  // namespace platform::widget
