// The command line, the choice of backend and the frame loop.
#include "platform/app.h"

#include <SDL.h>

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "core/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"

namespace platform {
namespace {

// sdlStarted is true only between a successful SDL_Init in initApp and the matching SDL_Quit, so
// the headless path leaves it false and shutdownApp then skips SDL_Quit.
struct AppState {
    AppOptions options;
    std::unique_ptr<detail::Backend> backend;
    bool sdlStarted = false;
    bool quitRequested = false;
    int quitStatus = 0;
};

AppState& app() {
    static AppState s;
    return s;
}

struct Hook {
    std::uint64_t id;
    detail::SdlEventHook fn;
};
// Kept in the order of registration, which is also the order in which dispatchSdlEvent calls them.
std::vector<Hook>& hooks() {
    static std::vector<Hook> h;
    return h;
}
// Ids only count up, so the id of a removed hook is not handed to a later one.
std::uint64_t nextHookId = 1;

// A variable that is set but empty counts as absent: DISPLAY="" with no WAYLAND_DISPLAY gives
// true.
bool noDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(wayland && *wayland);
}

void useDummyDrivers() {
    // Never let SDL guess: with no display and no sound card its guesses fail.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The final 1 replaces a driver the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace

std::string usage() {
    return "Usage: tindora [options]\n"
           "  --headless         run without a window (also chosen when there is no display)\n"
           "  --frames N         run N frames at 30 a second, then end\n"
           "  --screenshot FILE  after the last frame, write the content area (480 x 320) as PNG\n"
           "  --resources DIR    read the game's resources from DIR\n"
           "  --documents DIR    keep the player's files in DIR\n"
           "  --help             show this text\n";
}

std::optional<AppOptions> parseArgs(int argc, char** argv, std::string& error) {
    AppOptions o;
    // Skips the program name; with argc 0 both ends are argv and the list is empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 0));
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits: --documents=a=b becomes the flag --documents with the
        // value a=b.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Advancing i here consumes the following argument, so the loop does not read it again as
        // a flag.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            error = "Missing value after " + flag;
            return std::nullopt;
        };
        // A switch given a value, such as --headless=1, falls through to the unknown option error.
        if (flag == "--headless" && !inlineValue) {
            o.headless = true;
        } else if (flag == "--help" && !inlineValue) {
            o.help = true;
        } else if (flag == "--frames") {
            auto v = value();
            if (!v) return std::nullopt;
            int n = -1;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is
            // caught by the end check; a number too large for int sets ec. Negative counts are
            // refused because runLoop takes them to mean no limit.
            if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
                error = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (flag == "--screenshot" || flag == "--resources" || flag == "--documents") {
            auto v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = flag + " needs a path";
                return std::nullopt;
            }
            (flag == "--screenshot" ? o.screenshot : flag == "--resources" ? o.resources : o.documents) = *v;
        } else {
            error = "Unknown option " + args[i];
            return std::nullopt;
        }
    }
    return o;
}

namespace {
// SDL turns SIGINT and SIGTERM into a quit event only for a window that polls its
// events; a headless run polls none, so the signal is caught here for both.
// SDL leaves a handler that is already installed in place.
volatile std::sig_atomic_t stopSignalled = 0;
// Only sets a flag, since little else is allowed inside a signal handler; stepFrame acts on it at
// the next frame.
extern "C" void onStopSignal(int) { stopSignalled = 1; }
}  // namespace

bool initApp(const AppOptions& options) {
    AppState& s = app();
    stopSignalled = 0;
    // Must come before SDL_Init below, or SDL would find no handler to leave in place.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    s.options = options;
    s.quitRequested = false;
    s.quitStatus = 0;
    if (!options.resources.empty()) setResourceDirectory(options.resources);
    std::error_code ec;
    // With ec passed, a path that cannot be examined gives false instead of throwing.
    if (!std::filesystem::is_directory(resourceDirectory(), ec)) {
        std::cerr << "Resource directory not found: " << resourceDirectory() << "\n";
        return false;
    }
    if (!options.documents.empty()) setDocumentsDirectory(options.documents);

    const char* forced = std::getenv("TINDORA_HEADLESS");
    // Only the exact value 1 forces headless; "0" or "true" has no effect.
    bool headless = options.headless || (forced && std::string(forced) == "1") || noDisplay();
    if (!headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "No display (" << SDL_GetError() << "): running headless\n";
            headless = true;
        } else {
            s.sdlStarted = true;
            s.backend = detail::makeWindowBackend();
            if (s.backend) detail::installTouchInput();
            if (!s.backend) {
                std::cerr << "Running headless\n";
                SDL_Quit();
                // Cleared so that shutdownApp does not quit SDL a second time.
                s.sdlStarted = false;
                headless = true;
            }
        }
    }
    // Tested afresh, not as an else, because a failed window start above also sets headless.
    if (headless) {
        useDummyDrivers();
        s.backend = detail::makeHeadlessBackend(options.frames < 0);
    }
    return true;
}

// Also true before initApp and after shutdownApp, when no backend exists.
bool isHeadless() { return !app().backend || app().backend->headless(); }

// Only records the request; stepFrame ends the loop when it next looks. A later call replaces the
// status.
void quit(int status) {
    app().quitRequested = true;
    app().quitStatus = status;
}

bool stepFrame() {
    AppState& s = app();
    // A signal replaces any status set earlier, so the loop ends with 0.
    if (stopSignalled) quit(0);
    if (!s.backend || s.quitRequested) return false;
    if (!s.backend->pollEvents()) return false;
    s.backend->runClock();
    // Game code run by the clock may have called quit; that frame is then not drawn.
    if (s.quitRequested) return false;
    s.backend->render(*display::stage());
    return true;
}

int runLoop() {
    AppState& s = app();
    if (!s.backend) return 1;
    const int frames = s.options.frames;
    for (int n = 0; frames < 0 || n < frames; ++n) {
        if (!stepFrame()) break;
        s.backend->waitForNextFrame();
    }
    int status = s.quitRequested ? s.quitStatus : 0;
    // Taken while the backend still exists, and even with --frames 0. A failed write replaces the
    // game's own status with 1.
    if (!s.options.screenshot.empty() && !display::saveScreenshot(s.options.screenshot)) status = 1;
    return status;
}

void shutdownApp() {
    AppState& s = app();
    // The backend goes first, while the SDL it was built on is still running.
    s.backend.reset();
    if (s.sdlStarted) SDL_Quit();
    s.sdlStarted = false;
}

// Returns 2 for bad arguments, 1 when initApp or launch fails, otherwise the status from runLoop.
// launch runs once the backend is up, and an empty one is skipped.
int runApp(int argc, char** argv, const std::function<bool()>& launch) {
    std::string error;
    auto options = parseArgs(argc, argv, error);
    if (!options) {
        std::cerr << error << "\n" << usage();
        return 2;
    }
    if (options->help) {
        std::cout << usage();
        return 0;
    }
    if (!initApp(*options)) return 1;
    if (launch && !launch()) {
        shutdownApp();
        return 1;
    }
    int status = runLoop();
    shutdownApp();
    return status;
}

namespace detail {

std::uint64_t addSdlEventHook(SdlEventHook hook) {
    std::uint64_t id = nextHookId++;
    hooks().push_back({id, std::move(hook)});
    return id;
}

void removeSdlEventHook(std::uint64_t id) {
    std::erase_if(hooks(), [id](const Hook& h) { return h.id == id; });
}

void dispatchSdlEvent(const SDL_Event& event) {
    // A hook removed by an earlier one still hears this event, and one added now waits for the
    // next.
    auto snapshot = hooks();  // a hook may remove itself
    for (auto& h : snapshot) h.fn(event);
}

// With a scale of 2 and an origin of -20, pixel 100 maps to 100 / 2 - 20 = 30.
Point windowToContent(double px, double py) {
    return {px / display::pixelScale() + display::screenOriginX(),
            py / display::pixelScale() + display::screenOriginY()};
}

}  // namespace detail
}  // namespace platform
