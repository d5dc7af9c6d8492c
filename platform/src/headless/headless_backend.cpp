// No window: the clock moves one frame per loop turn and the tree is drawn into
// the off-screen surface, so a run is the same on every machine.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "core/backend.h"
#include "core/canvas.h"
#include "platform/timer.h"

namespace platform::detail {
namespace {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(bool paced) : paced_(paced) {
        display::setScreenSize(static_cast<int>(display::contentWidth),
                               static_cast<int>(display::contentHeight));
        next_ = std::chrono::steady_clock::now();
    }
    bool headless() const override { return true; }
    bool pollEvents() override { return true; }
    void runClock() override {
        // The first frame runs at the current time, every later one a frame later.
        clock::advance(first_ ? 0.0 : clock::kFrameMs);
        first_ = false;
    }
    void render(const Group& stage) override { offscreen().render(stage); }
    void waitForNextFrame() override {
        if (!paced_) return;
        next_ += std::chrono::microseconds(static_cast<long long>(clock::kFrameMs * 1000));
        std::this_thread::sleep_until(next_);
    }

  private:
    bool paced_;
    bool first_ = true;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(bool paced) { return std::make_unique<HeadlessBackend>(paced); }

}  // namespace platform::detail
