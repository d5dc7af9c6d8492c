// A developer's overlay of the frame rate (with the least of the last 30 frames)
// and the picture memory in use, refreshed every frame.
#pragma once
#include <memory>

#include "platform/display.h"
#include "platform/timer.h"

namespace tindora {

class PerformanceOutput {
  public:
    static constexpr int kSamples = 30;

    // Follows the frames until the overlay goes away.
    static std::shared_ptr<PerformanceOutput> create();
    ~PerformanceOutput();
    PerformanceOutput(const PerformanceOutput&) = delete;
    PerformanceOutput& operator=(const PerformanceOutput&) = delete;

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> memory, framerate;

  private:
    PerformanceOutput() = default;
    void onFrame(double time);
    platform::FrameListenerId frameListener_ = 0;
};

}  // namespace tindora
