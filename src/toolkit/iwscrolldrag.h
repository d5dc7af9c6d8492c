// What the horizontal and the vertical scroll box share: the drag clock, the
// finger's last point, the screen listener that follows a drag, the glide timer
// and the spring-back tween. Each box keeps its own geometry and decides when to
// glide or spring back; this only does the bookkeeping the same way for both.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/dmodules.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"

namespace tindora {

// The time of the latest drag move or glide step, shared by every box of a kind.
template <typename Box>
struct ScrollDragClockState {
    double clock = 0;
};
template <typename Box>
double& scrollDragClock() {
    return Modules::state<ScrollDragClockState<Box>>().clock;
}

// The time from the clock to now (never zero, so a speed can be taken from it),
// the clock then set to now.
double advanceScrollDragClock(double& clock, double now);

// A picture inserted into the group at its origin.
std::shared_ptr<platform::Image> centredPicture(const std::string& path, platform::Group& parent);

// Lets both the background and the content's offset group start a drag: a press on
// an item goes up through the content's groups, not to the background beneath.
void takeScrollPresses(platform::DisplayObject& background, platform::DisplayObject& content,
                       const std::function<bool(platform::TouchEvent&)>& press);

class ScrollDrag {
  public:
    ScrollDrag() = default;
    ScrollDrag(const ScrollDrag&) = delete;
    ScrollDrag& operator=(const ScrollDrag&) = delete;
    ~ScrollDrag();

    // Follows the finger over the whole screen until stopListening().
    void listenToScreen(std::function<bool(platform::TouchEvent&)> onScreen);
    void stopListening();
    // Stops the screen listener, the glide and the spring-back.
    void stopAll();

    void startGlide(std::function<void(const platform::TimerEvent&)> step);
    // One glide step: moves by the speed over the time since the clock, slowing down,
    // and stops once too slow. `move` scrolls by a distance in a time and is false
    // when it hit an end, which ends the glide.
    void glideStep(double& speed, double& clock, double time,
                   const std::function<bool(double distance, double dt)>& move);

    // Tweens the position from `from` to `target` unless already there; any earlier
    // spring-back is given up.
    void springBack(double from, double target, double time, std::function<void(double)> set,
                    std::function<void()> onComplete, const std::shared_ptr<platform::DisplayObject>& owner);

    bool gliding() const;
    bool springingBack() const;

    std::optional<platform::Point> last;
    platform::ListenerId screenListener = 0;
    platform::TimerId inertia = 0;
    platform::TweenId snapTransition = 0;
};

}  // namespace tindora
