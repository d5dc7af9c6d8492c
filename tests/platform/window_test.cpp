// The window backend, run on SDL's dummy video driver: the window's size, the
// letterbox, and the clock standing still while the window is minimised.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the test's duration.
class EnvOverride {
  public:
    // The old value is copied before the change, as the pointer from getenv may not survive
    // setenv. A null value removes the variable.
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Runs on a failed ASSERT as well, since that returns from the test body and unwinds its
    // locals.
    ~EnvOverride() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

  private:
    std::string name_;
    // Empty when the variable was not set, which differs from being set to an empty text: the
    // first is restored by unsetenv.
    std::optional<std::string> old_;
};

// SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so anything
// but 1 fails. The event waits there until the next stepFrame.
void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(WindowBackend, OpensAtTwiceTheContentSizeAndStopsTheClockWhileMinimised) {
    clock::reset();
    display::reset();
    // The four overrides must stand before initApp, which picks the window or the headless mode.
    EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
    EnvOverride x11("DISPLAY", ":tindora-test");  // a display "exists"; the dummy driver never opens it
    EnvOverride driver("SDL_VIDEODRIVER", "dummy");
    EnvOverride forced("TINDORA_HEADLESS", nullptr);
    // The process id keeps test runs going on side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("tindora-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string savedResources = resourceDirectory();

    AppOptions o;
    o.resources = dir.string();
    ASSERT_TRUE(initApp(o));
    EXPECT_FALSE(isHeadless());
    int frames = 0;
    std::vector<std::string> heard;
    addFrameListener([&](double) { ++frames; });
    addSystemListener(
        [&](SystemEvent e) { heard.push_back(e == SystemEvent::Suspend ? "suspend" : "resume"); });

    ASSERT_TRUE(stepFrame());
    EXPECT_EQ(frames, 1);
    EXPECT_DOUBLE_EQ(display::pixelScale(), 2);
    EXPECT_DOUBLE_EQ(display::screenOriginX(), 0);

    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(stepFrame());
    EXPECT_TRUE(clock::suspended());
    const double stoppedAt = getTimer();
    // A real wait, as this clock follows real time. Neither the timer nor the frame count may
    // move, though stepFrame still returns true.
    SDL_Delay(60);
    ASSERT_TRUE(stepFrame());
    EXPECT_EQ(frames, 1);
    EXPECT_DOUBLE_EQ(getTimer(), stoppedAt);

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(stepFrame());
    EXPECT_FALSE(clock::suspended());
    // Restoring resumes the clock and runs a frame within the same step. The limit of 55 below is
    // under the 60 ms waited, so counting the pause would fail it.
    EXPECT_EQ(frames, 2);
    // The time spent minimised does not count.
    EXPECT_LT(getTimer() - stoppedAt, 55);
    EXPECT_EQ(heard, (std::vector<std::string>{"suspend", "resume"}));

    SDL_Event quitEvent{};
    quitEvent.type = SDL_QUIT;
    SDL_PushEvent(&quitEvent);
    // A quit event is reported by the false return; closing down is left to the caller.
    EXPECT_FALSE(stepFrame());

    shutdownApp();
    clock::reset();
    display::reset();
    setResourceDirectory(savedResources);
    fs::remove_all(dir);
}
