// The vertical twin of the scroll box: items top down over a background, a scroll
// bar at the right. Dragged past an end the list follows the finger and springs
// back in a time that grows with the distance; let go after a quick move it glides.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/iwscrollbox.h"

namespace tindora {

class VerticalScrollBox : public std::enable_shared_from_this<VerticalScrollBox> {
  public:
    static constexpr const char* kBarPicture = "zzResources/Interface/Widgets/VerticalScrollBar.png";
    static constexpr const char* kMeterPicture = "zzResources/Interface/Widgets/VerticalScrollMeter.png";

    static std::shared_ptr<VerticalScrollBox> create(const std::string& backgroundPicture, double gap = 5);
    ~VerticalScrollBox();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> itemsDisplay;   // background and content
    std::shared_ptr<platform::Group> maskGroup;      // empty, between the content and the bar
    std::shared_ptr<platform::Group> scrollDisplay;  // the bar
    std::shared_ptr<platform::Image> background;
    std::shared_ptr<platform::Group> contentGroupOffsetGroup;
    std::shared_ptr<platform::Group> contentGroup;
    std::shared_ptr<platform::Image> scrollMeter;
    double dy = 5;
    double position = 0;  // 0: the content's top at the top; 1: its bottom at the bottom
    // Laid out by the width of the last item, which is what the box calls its height.
    std::optional<double> itemHeight;
    double yMin = 0, yMax = 0, totalScrollAmplitude = 0;
    std::vector<ScrollBoxItem> contents;
    double curScrollSpeed = 0;
    bool beganScrolling = false;

    // An empty list leaves the box empty, its position and travel as they were.
    void setItems(std::vector<ScrollBoxItem> items);
    // Destroys the items' groups.
    void clearItems();
    // Hands the items back and forgets them, their groups whole and still in the
    // content: a caller that lays the same groups out again takes them out first,
    // since setItems destroys what the box held.
    std::vector<ScrollBoxItem> takeItems();
    void setPosition(double p);
    void updatePosition();
    bool changePosition(double delta, double bound);
    bool scroll(double dx, double dy, double dt, double bound = 0);
    // Stops a spring-back and clamps the position into 0..1.
    void cleanup();

    bool gliding() const;
    bool springingBack() const;

  private:
    VerticalScrollBox() = default;
    void build(const std::string& backgroundPicture, double gap);
    bool press(platform::TouchEvent& e);
    bool onScreen(platform::TouchEvent& e);
    void release();
    void glideStep(const platform::TimerEvent& e);

    ScrollDrag drag_;
};

}  // namespace tindora
