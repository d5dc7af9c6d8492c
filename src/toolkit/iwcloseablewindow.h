// The frame of every full-screen screen: a background that fills the content
// area, a close icon in the top-right corner, an optional window icon and header,
// black covers beside the content area for wider screens, and the close handlers.
// A screen puts its own content into `group`. The window swallows every touch and
// tap that lands on it, so nothing beneath an open window reacts.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/dreplaceable.h"
#include "platform/tween.h"
#include "toolkit/iwcachedwindow.h"

namespace tindora {

class GrabbedSprite;

class CloseableWindow : public ScreenWindow, public std::enable_shared_from_this<CloseableWindow> {
  public:
    enum class IconOrientation { Horizontal, Vertical };

    static constexpr const char* kDefaultBackground = "zzResources/Interface/Window.png";
    // The default window is drawn without a header plate: the window lays a plate under
    // its header, as wide as the header needs, and none when it has no header.
    static constexpr const char* kPlainBackground = "zzResources/Interface/WindowPlain.png";
    static constexpr const char* kDefaultCloseIcon = "zzResources/Interface/Icons/Close.png";
    static constexpr const char* kHelpIcon = "zzResources/Interface/Icons/Help.png";
    static constexpr double kCloseMs = 400;

    struct Options {
        std::string iconPicture;  // or
        std::shared_ptr<platform::DisplayObject> iconObject;
        std::optional<std::string> headerText;  // or
        std::shared_ptr<platform::DisplayObject> headerObject;
        std::optional<std::string> helpId;
        IconOrientation iconOrientation = IconOrientation::Horizontal;
        std::string background = kDefaultBackground;
        std::string closeIconPicture = kDefaultCloseIcon;
    };

    static std::shared_ptr<CloseableWindow> create(Options options);
    static std::shared_ptr<CloseableWindow> create();
    ~CloseableWindow() override;

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    const std::shared_ptr<platform::Image>& image() const { return background; }
    std::shared_ptr<platform::Group> defaultIcons;
    std::shared_ptr<platform::Image> closeIcon;
    std::shared_ptr<platform::DisplayObject> icon;
    std::shared_ptr<platform::Text> header;
    double width = 0, height = 0;
    bool closeable = true;
    std::vector<CloseHandler> closeHandlers;
    // What close() runs while closing is enabled; a caller may swap it for a while
    // (a tutorial keeps a window open with one that does nothing).
    Replaceable<bool()> closeHandler;
    platform::Group* spinnerGroup = nullptr;
    // Puts the covers beside the content area back on top; screens call it after
    // adding their own content.
    std::function<void()> updateHorizontalCovers;

    void open(const Event& args) override;
    void close() override;
    int addCloseHandler(CloseHandler handler) override;
    // Removes the handler at a place from 1, the later ones moving down; without
    // one, the last. A place outside the list removes nothing.
    void removeCloseHandler(std::optional<int> index = std::nullopt);
    void setIcon(const std::shared_ptr<platform::DisplayObject>& object);
    void setHeader(const std::string& text);
    // Lays the header plate of the default background under a header object again,
    // for a screen that moves its header after the window placed it.
    void fitPlate(const platform::DisplayObject& shown);
    // The plate under the header, none while there is no header or the background is not the default.
    const std::shared_ptr<platform::Image>& headerPlate() const { return plate_; }
    void disableClose() { closeable = false; }
    void enableClose() { closeable = true; }

    // The waiting spinner: one for all windows, the one shown last.
    void showSpinner();
    // At (x, y), by default the centre of the window's group.
    void setSpinnerPosition(std::shared_ptr<GrabbedSprite> spinner = nullptr, std::optional<double> x = {},
                            std::optional<double> y = {});
    static void removeSpinner();
    static std::shared_ptr<GrabbedSprite> spinner();

  private:
    CloseableWindow() = default;
    void build(const Options& options);
    bool slideOut();
    std::shared_ptr<platform::Group> covers_;
    platform::TweenId slideOut_ = 0;
    bool ownPlate_ = false;  // the default background: the plate is the window's own
    std::shared_ptr<platform::Image> plate_;
};

}  // namespace tindora
