// The guide speaking: his portrait with a speech bubble to its right and a wrapped
// text in it. The pop-ups shift its parts to fit their panels.
#pragma once
#include <memory>
#include <string>
#include <variant>

#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class JohnTalking {
  public:
    static constexpr double kDefaultTextSize = 14;
    static constexpr std::size_t kDefaultCharsPerLine = 35;

    // Portrait and bubble: pictures at their natural size or objects; the text: a
    // string (a black wrapped text in `Font`) or an object.
    using Message = std::variant<std::string, platform::DisplayObjectPtr>;
    JohnTalking(const IconSource& portrait, const IconSource& bubble, const Message& text,
                double textSize = kDefaultTextSize, std::size_t charsPerLine = kDefaultCharsPerLine);

    platform::DisplayObjectPtr icon;
    platform::DisplayObjectPtr bubble;
    platform::DisplayObjectPtr message;
    std::shared_ptr<platform::Group> messageBubble;
    std::shared_ptr<platform::Group> group;
};

}  // namespace tindora
