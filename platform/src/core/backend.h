// The seam between the frame loop and the two backends: a window, or nothing at
// all with a virtual clock. Internal to the platform: it names SDL types.
#pragma once
#include <SDL.h>

#include <functional>
#include <memory>

#include "platform/display.h"

namespace platform::detail {

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // Handles pending input and window events; false once the window was closed.
    virtual bool pollEvents() = 0;
    // Moves the clock to the next frame and runs it.
    virtual void runClock() = 0;
    virtual void render(const Group& stage) = 0;
    // Paces the loop at 30 frames a second where real time matters.
    virtual void waitForNextFrame() = 0;
};

// Null when no window can be opened (reported on standard error).
std::unique_ptr<Backend> makeWindowBackend();
// `paced`: keep real time between frames (an open-ended headless run).
std::unique_ptr<Backend> makeHeadlessBackend(bool paced);

// Input code hears every SDL event the window receives.
using SdlEventHook = std::function<void(const SDL_Event&)>;
std::uint64_t addSdlEventHook(SdlEventHook hook);
void removeSdlEventHook(std::uint64_t id);
void dispatchSdlEvent(const SDL_Event& event);

// Turns the window's mouse and finger events into touches; idempotent.
void installTouchInput();

// Window pixels to content coordinates, through the letterbox.
Point windowToContent(double px, double py);

}  // namespace platform::detail
