// The horizontal list of the game's screens: items side by side over a background
// picture, dragged with a finger, a scroll bar beneath showing the position.
// Dragged past an end the list follows the finger at half speed and springs back
// when let go; let go inside after a quick move, it glides on, slowing down, and
// stops at an end. Items that react to taps use the touch-transparent release
// handler, so that a drag starting on an item moves the list.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "toolkit/iwscrolldrag.h"

namespace tindora {

// An item of a scroll box or pager: its display group, and the object the group
// belongs to, which the container keeps alive with the item (may be empty).
struct ScrollBoxItem {
    std::shared_ptr<platform::DisplayObject> group;
    std::shared_ptr<void> object;
};

// The width and height an item shows, its scale included.
double itemShownWidth(const ScrollBoxItem& item);
double itemShownHeight(const ScrollBoxItem& item);

class ScrollBox : public std::enable_shared_from_this<ScrollBox> {
  public:
    static constexpr const char* kBarPicture = "zzResources/Interface/Widgets/ScrollBar.png";
    static constexpr const char* kMeterPicture = "zzResources/Interface/Widgets/ScrollMeter.png";
    static constexpr double kGap = 5;
    static constexpr double kGlideStepMs = 30;
    static constexpr double kGlideDecay = 0.06;
    static constexpr double kGlideStopSpeed = 0.01;  // px/ms
    static constexpr double kRestMs = 50;            // a finger resting longer leaves no glide
    static constexpr double kSpringBackMs = 750;

    static std::shared_ptr<ScrollBox> create(const std::string& backgroundPicture,
                                             double scrollBarOffset = 0);
    ~ScrollBox();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Group> contentGroupOffsetGroup;
    std::shared_ptr<platform::Group> contentGroup;
    std::shared_ptr<platform::Group> scrollBar;
    std::shared_ptr<platform::Image> scrollMeter;
    double position = 0;   // 0: content's start at the left edge; 1: its end at the right edge
    double totalSize = 0;  // pixels travelled from 0 to 1
    std::optional<double> itemWidth;
    std::vector<ScrollBoxItem> contents;
    double curScrollSpeed = 0;  // px/ms
    bool beganScrolling = false;

    void setItems(std::vector<ScrollBoxItem> items);
    void clearItems();
    void setPosition(double p);
    void updatePosition();
    // False when the position had to be clamped to -bound .. 1 + bound.
    bool changePosition(double delta, double bound);
    bool scroll(double dx, double dy, double dt, double bound = 0);

    bool gliding() const;
    bool springingBack() const;

  private:
    ScrollBox() = default;
    void build(const std::string& backgroundPicture, double scrollBarOffset);
    bool press(platform::TouchEvent& e);
    bool onScreen(platform::TouchEvent& e);
    void release();
    void stopSpringBack();
    void glideStep(const platform::TimerEvent& e);

    ScrollDrag drag_;
};

}  // namespace tindora
