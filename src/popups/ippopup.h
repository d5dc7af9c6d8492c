// The base of every modal pop-up: a panel picture with a header, an optional corner
// icon and a close icon, over a grey cover that dims the whole screen. A tap on the
// cover (a press and a release without a move) or on the close icon closes it; a tap
// on the panel reaches nothing beneath. Building one pauses the tap meter, closing it
// resumes it. PopupWithMessageAndButtons adds a wrapped message and a button row.
//
// A pop-up lives for one showing: `keepUntilClosed` hands it the object that owns it,
// which it keeps until it closes (a reset of the modules lets it go too).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/dreplaceable.h"
#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class Popup : public std::enable_shared_from_this<Popup> {
  public:
    static constexpr const char* kCloseIcon = "zzResources/Interface/Icons/Close.png";
    static constexpr double kDefaultHeaderSize = 20;

    // A text (made in `Font`, black, at the header size) or a ready object.
    using Header = std::variant<std::string, platform::DisplayObjectPtr>;

    // The background is a picture at its natural size or an object; the icon a
    // picture (createIcon), an object or nothing. The cover goes into `root` at once,
    // above everything there; the caller inserts `group` (the manager slides it in).
    static std::shared_ptr<Popup> create(const IconSource& background, const std::optional<IconSource>& icon,
                                         const Header& header, double headerSize = kDefaultHeaderSize);
    ~Popup();
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    // Runs when the pop-up closes, in the order they were added; the first resumes the tap meter.
    void addCloseHandler(std::function<void()> handler);
    // Closes it through `closer`, which a tutorial may swap for a while.
    bool close();
    bool closed() const { return closed_; }

    // Keeps the pop-up's owner (the concrete pop-up) alive until the pop-up closes.
    void keepUntilClosed(std::shared_ptr<void> owner);
    // The pop-ups open now whose owners they keep.
    static std::size_t openCount();

    std::shared_ptr<platform::Group> group;
    platform::DisplayObjectPtr background;
    platform::DisplayObjectPtr icon;
    platform::DisplayObjectPtr header;
    std::shared_ptr<platform::Image> closeIcon;
    std::shared_ptr<platform::Rect> cover;
    std::vector<std::function<void()>> closeHandlers;
    Replaceable<bool()> closer;

  private:
    Popup() = default;
    void build(const IconSource& background, const std::optional<IconSource>& icon, const Header& header,
               double headerSize);
    bool closeNow();

    platform::ListenerId backgroundEater_ = 0;
    bool coverArmed_ = false;
    bool closed_ = false;
};

class PopupWithMessageAndButtons {
  public:
    static constexpr std::size_t kDefaultCharsPerLine = 25;
    static constexpr double kDefaultTextSize = 20;

    PopupWithMessageAndButtons(const IconSource& background, const std::optional<IconSource>& icon,
                               const Popup::Header& header, double headerSize = Popup::kDefaultHeaderSize);

    // A wrapped text in `Font`, its block's top at y = -height / 2 - 20 from the centre.
    void setMessage(const std::string& text, std::size_t charsPerLine = kDefaultCharsPerLine,
                    double size = kDefaultTextSize, Rgb colour = {0, 0, 0}, bool centred = false);
    // The row at x 0, its bottom 10 px above the background's bottom edge.
    void setButtons(const platform::DisplayObjectPtr& buttons);

    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    platform::DisplayObjectPtr background;
    platform::DisplayObjectPtr icon;
    std::shared_ptr<platform::Group> message;
};

// A picture path made at its natural size, or the object itself.
platform::DisplayObjectPtr displayObjectFrom(const IconSource& source);

// Where the lines of a wrapped text that show something lie, in its parent's units
// (its first line is always empty); its own position when nothing shows.
platform::Bounds shownLines(const platform::Group& wrapped);

}  // namespace tindora
