// The plain message box: a picture with a wrapped black text, an optional
// portrait in its top-left corner and an OK button, over a grey layer that dims
// the rest of the screen. The error messages show in one shared box with John's
// portrait (showJohnsMessage).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace tindora {

class PopupWindow : public std::enable_shared_from_this<PopupWindow> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popup/";

    struct Options {
        std::string portraitPicture;  // none when empty
        std::optional<double> portraitWidth, portraitHeight;
        std::string backgroundPicture = std::string(kFolder) + "PopupWindowBackground.png";
        bool removeOnOK = false;
    };

    // Centred on the content area; plays the opening sound. The caller inserts `group`.
    static std::shared_ptr<PopupWindow> create(Options options);
    static std::shared_ptr<PopupWindow> create();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Rect> dimLayer;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Image> okButton;
    std::shared_ptr<platform::DisplayObject> portrait;
    std::shared_ptr<platform::Group> text;
    double contentWidth = 0, contentHeight = 0;
    int textWidth = 0;
    double iconHeight = 0;
    bool removeOnOK = false;
    std::vector<std::function<void()>> okHandlers;

    void setText(const std::string& message, std::optional<double> size = {},
                 std::optional<int> charsPerLine = {}, bool centred = true, std::optional<double> x = {},
                 std::optional<double> y = {}, double dx = 0, double dy = 0);
    void addOKHandler(std::function<void()> handler) { okHandlers.push_back(std::move(handler)); }

    // Shows the text in the shared box, built on first use, on top of `interface`.
    static void showJohnsMessage(const std::string& message, std::optional<double> size = {},
                                 std::optional<int> charsPerLine = {});
    static std::shared_ptr<PopupWindow> johnsMessage();

  private:
    PopupWindow() = default;
    void build(const Options& options);
    void runOKHandlers();
};

}  // namespace tindora
