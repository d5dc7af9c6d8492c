// The speech bubble that floats over the avatar while the tutorials speak: one
// picture, and one text at a time in it.
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

namespace tindora {

class MessageCloud {
  public:
    static constexpr const char* kPicture = "zzResources/Interface/MessageCloud.png";
    static constexpr std::size_t kCharsPerLine = 30;
    static constexpr double kTextSize = 14;

    // The bubble without a text; the caller places `group`.
    MessageCloud();
    // Shows the text in place of the one shown so far; the picture keeps its size.
    void setMessage(const std::string& message);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Group> text;
};

}  // namespace tindora
