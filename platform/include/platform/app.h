// The application: command line, backend choice (window or headless) and the frame loop.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct AppOptions {
    bool headless = false;
    bool help = false;
    int frames = -1;  // -1: until the window closes
    std::string screenshot;
    std::string resources;
    std::string documents;
};

// Parses the flags; nullopt with a message in `error` on a bad command line.
std::optional<AppOptions> parseArgs(int argc, char** argv, std::string& error);
std::string usage();

// Parses, checks the resource directory, starts the backend, calls `launch`
// (which builds the game; false ends with status 1, it reports its own reason)
// and runs the frame loop. Returns the process status.
int runApp(int argc, char** argv, const std::function<bool()>& launch);

// The same in steps, for callers that need them apart.
bool initApp(const AppOptions& options);  // false with a line on standard error
int runLoop();
// One turn of the loop: events, the next frame of the clock, drawing. False once
// the window was closed or quit() was called.
bool stepFrame();
void shutdownApp();
bool isHeadless();

// Ends the loop after the current frame with this status.
void quit(int status = 0);

}  // namespace platform
