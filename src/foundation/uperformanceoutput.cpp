/*
 * Shows the frame rate and texture memory on a small panel. create builds the panel and registers
 * a frame listener; onFrame then turns the time since the last frame into a rate, stores it in a
 * ring of samples and rewrites both texts. The ring and the last frame time belong to the Modules
 * state, so they outlive a single overlay.
 */
#include "foundation/uperformanceoutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "foundation/dmodules.h"

namespace tindora {
namespace {
constexpr const char* kFont = "Helvetica";
constexpr double kNoSample = 10000;

// Shared by every overlay, as the frames are.
struct State {
    double previousFrame = 0;
    std::array<double, PerformanceOutput::kSamples> samples{};
    int filled = 0;
    int next = 0;
};
State& state() { return Modules::state<State>(); }
}  // namespace

std::shared_ptr<PerformanceOutput> PerformanceOutput::create() {
    using namespace platform::display;
    std::shared_ptr<PerformanceOutput> overlay(new PerformanceOutput());
    overlay->group = newGroup();
    newRect(-50, 0, 175, 50, overlay->group.get())->setFillColor(0, 0, 0);
    overlay->memory = newText("0/10", 20, 0, kFont, 15, overlay->group.get());
    overlay->framerate = newText("0", 30, overlay->memory->height(), kFont, 20, overlay->group.get());
    // The listener must not own the overlay, or the destructor that removes the listener would
    // never run.
    std::weak_ptr<PerformanceOutput> weak = overlay;
    overlay->frameListener_ = platform::addFrameListener([weak](double time) {
        if (auto self = weak.lock()) self->onFrame(time);
    });
    return overlay;
}

PerformanceOutput::~PerformanceOutput() {
    platform::removeFrameListener(frameListener_);
    if (group) group->removeSelf();
}

void PerformanceOutput::onFrame(double time) {
    auto& s = state();
    const double elapsed = time - s.previousFrame;
    // Two frames at one clock reading have no rate.
    if (elapsed <= 0) return;
    s.previousFrame = time;
    // Rounded down to whole frames: 16 ms gives 62.5, shown as 62.
    const double rate = std::floor(1000 / elapsed);
    s.samples[static_cast<std::size_t>(s.next)] = rate;
    // After slot 29 the ring starts again at 0, so a new sample replaces the oldest.
    s.next = (s.next + 1) % kSamples;
    s.filled = std::min(s.filled + 1, kSamples);
    double least = kNoSample;
    // Only filled slots are read; the zeros the array starts with would otherwise become the
    // minimum.
    for (int i = 0; i < s.filled; ++i) least = std::min(least, s.samples[static_cast<std::size_t>(i)]);

    std::ostringstream fps;
    fps << "FPS: " << rate << "(min: " << least << ")";
    framerate->setText(fps.str());
    std::ostringstream mem;
    mem << "Mem: " << static_cast<double>(platform::display::textureMemoryUsed()) / 1000000 << " mb";
    memory->setText(mem.str());
}

}  // namespace tindora
