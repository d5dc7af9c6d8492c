// One garment of the appearance screen's list: its preview picture in a frame. A
// release that did not move records the garment; a drag that starts on it moves
// the list instead.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"

namespace tindora {

class GarmentButton {
  public:
    static constexpr double kPressScale = 0.95;
    static constexpr double kMargin = 10;  // between the frame's edge and the picture, each way

    GarmentButton(const std::string& picture, std::function<void()> handler);
    GarmentButton(const GarmentButton&) = delete;
    GarmentButton& operator=(const GarmentButton&) = delete;

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> frame, picture;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
