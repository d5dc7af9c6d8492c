// The frame the collection pop-ups stand in: a panel picture centred on the group's
// origin with a header, a corner icon and a close icon, over a grey cover in `root`
// that dims the screen and closes the pop-up when tapped. It is the game's pop-up
// base in miniature, kept to these pop-ups until the base and its manager exist;
// then `CollectionPopupFrame` becomes `Popup` and `present` the manager's.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dreplaceable.h"
#include "platform/display.h"

namespace tindora {

class CollectionPopupFrame : public std::enable_shared_from_this<CollectionPopupFrame> {
  public:
    static constexpr double kSlideMs = 300;

    // Puts the cover into `root` at once and pauses the tap meter; closing resumes it.
    // The background at its size (w, h): its base name alone would give it a screen's.
    static std::shared_ptr<CollectionPopupFrame> create(const std::string& background, double w, double h,
                                                        const std::string& icon,
                                                        const platform::DisplayObjectPtr& header);
    ~CollectionPopupFrame();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Image> icon;
    std::shared_ptr<platform::Image> closeIcon;
    platform::DisplayObjectPtr header;
    std::shared_ptr<platform::Rect> cover;
    std::vector<std::function<void()>> closeHandlers;
    // What close() runs (the close icon, the cover, the pop-up's own buttons); a
    // caller may swap it for a while to keep the pop-up open.
    Replaceable<bool()> closer;

    // The pop-up built on this frame: kept, with the frame, until the frame closes
    // (nothing else holds a pop-up while it is shown).
    std::shared_ptr<void> owner;

    void addCloseHandler(std::function<void()> handler) { closeHandlers.push_back(std::move(handler)); }
    bool close() { return closer(); }
    bool closed() const { return closed_; }

    // Slides the group in from the right edge to the centre of the content area, on
    // top of `root`, with the opening sound (the pop-up manager's presenting).
    static void present(const std::shared_ptr<platform::Group>& group);
    // Shows the group at once on top of everything, centred, 5 px lower, silently.
    static void showAtOnce(const std::shared_ptr<platform::Group>& group);
    // The frames shown and not closed yet.
    static std::size_t openCount();

  private:
    CollectionPopupFrame() = default;
    void build(const std::string& backgroundPicture, double w, double h, const std::string& iconPicture);
    bool closeNow();
    bool closed_ = false;
    bool coverArmed_ = false;
};

}  // namespace tindora
