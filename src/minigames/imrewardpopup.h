// The result pop-up of the mini-games: a dark cover that takes every touch, a
// panel with a message, an optional picture and an OK button. OK hides the
// pop-up and calls its close handlers in the order they were added; showing it
// again is its owner's business.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display.h"

namespace tindora {

class RewardPopup {
  public:
    static constexpr const char* kPictures = "zzResources/Interface/MiniGames/Matcher/";
    static constexpr double kCoverAlpha = 90.0 / 255;
    static constexpr double kWidgetArea = 100;

    using Message = std::variant<std::string, std::shared_ptr<platform::DisplayObject>>;

    // Tinted and visible, with no message.
    RewardPopup();
    RewardPopup(const RewardPopup&) = delete;
    RewardPopup& operator=(const RewardPopup&) = delete;

    void addCloseHandler(std::function<void()> handler) { closeHandlers.push_back(std::move(handler)); }
    // Replaces what was shown. A text is wrapped at `charsPerLine` and centred in
    // the text area; a display object is shown as it is. The picture is fitted
    // into 100 x 100 and stands on the OK button.
    void setMessage(const Message& message, std::shared_ptr<platform::DisplayObject> picture = nullptr,
                    double fontSize = 18, std::size_t charsPerLine = 20);
    // Adds the cover when it is not there yet.
    void tintScreen();
    // What OK does.
    void confirm();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Rect> cover;
    bool tinted = false;
    std::shared_ptr<platform::Image> window, textArea;
    std::shared_ptr<platform::Group> confirmButton;
    std::vector<std::function<void()>> closeHandlers;
    std::shared_ptr<platform::DisplayObject> messageGroup, infoGroup;
    // The owner's slot (the matcher keeps the food it will pay here).
    std::optional<int> curReward;

  private:
    void clearMessage();
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
