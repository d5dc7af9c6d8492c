/*
 * Runs the whole game inside the test process by swapping its surroundings: folders, clocks,
 * engine state and standard streams. The constructor resets everything, points the game at
 * temporary folders and then starts capturing; the destructor undoes this and deletes the folders.
 * In between, a test calls boot() and drives the game with virtual time and injected mouse events,
 * then reads the captured text. All of this state belongs to the process, which is why one harness
 * may live at a time.
 */
#include "support/gameharness.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/main.h"
#include "foundation/dmodules.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/browser.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/store.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "platform/wallclock.h"
#include "platform/webpopup.h"

using namespace tindora;

namespace tindora {

namespace {
// Set by the constructor and cleared as the destructor's last step, after the environment and
// streams are restored.
bool active = false;

void resetNetwork() {
    platform::webpopup::reset();
    platform::http::reset();
    platform::browser::reset();
    platform::device::reset();
}

// The game's modules and every engine service a test may have touched, as a fresh
// process has them.
void resetGameAndEngine() {
    Modules::resetAll();
    resetNetwork();
    platform::display::reset();
    platform::clock::reset();
    platform::input::reset();
    platform::analytics::reset();
    platform::store::reset();
    platform::offerwall::reset();
    platform::alert::reset();
}
}  // namespace

GameHarness::GameHarness() {
    if (active) ADD_FAILURE() << "only one GameHarness at a time";
    active = true;

    // mkdtemp() writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/tindora-game-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) ADD_FAILURE() << "cannot make a temporary folder";
    temp_ = made ? made : "/tmp";
    documents_ = temp_ + "/documents";
    // The value is copied before setenv() replaces it, and the flag tells a variable that was
    // unset from one that was empty, so the destructor can restore either state.
    if (const char* home = std::getenv("XDG_CONFIG_HOME")) {
        hadConfigHome_ = true;
        savedConfigHome_ = home;
    }
    setenv("XDG_CONFIG_HOME", (temp_ + "/config").c_str(), 1);

    // The reset comes first so that the directories set below are not wiped by it.
    resetGameAndEngine();
    platform::wallclock::set(kWallClockStart);
    platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    platform::setDocumentsDirectory(documents_);

    out_ = std::make_unique<StreamCapture>(std::cout);
    err_ = std::make_unique<StreamCapture>(std::cerr);
}

GameHarness::~GameHarness() {
    // Runs while the captures still live, so what the resets print stays out of the test's own
    // output.
    resetGameAndEngine();
    platform::wallclock::set(std::nullopt);
    out_.reset();
    err_.reset();
    if (hadConfigHome_) {
        setenv("XDG_CONFIG_HOME", savedConfigHome_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ec;
    // "/tmp" itself is the fallback when no folder could be made, and must not be deleted.
    if (temp_ != "/tmp") std::filesystem::remove_all(temp_, ec);
    active = false;
}

bool GameHarness::boot() { return Main::launch(); }

// The wall clock, the configuration folder and the text captured so far carry over from the first
// run.
bool GameHarness::restart() {
    resetGameAndEngine();
    platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    platform::setDocumentsDirectory(documents_);
    return boot();
}

void GameHarness::advance(double ms) { platform::clock::advance(ms); }

// The condition is tested before the first frame, so one that already holds costs no virtual time.
// The limit is real time because replies arrive in real time, while the game's clock moves only by
// the frames run here.
bool GameHarness::advanceUntil(const std::function<bool()>& done, double maxRealMs) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(maxRealMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        platform::http::waitForActivity(5);
        platform::clock::advance(platform::clock::kFrameMs);
    }
    return true;
}

void GameHarness::tap(double x, double y) {
    platform::input::injectMouseDown(x, y);
    platform::input::injectMouseUp(x, y);
}

bool GameHarness::answerAlert(const std::string& button) {
    // Held by value, so top.id can still be read after the tap has closed the alert.
    const auto open = platform::alert::openAlerts();
    if (open.empty()) return false;
    const auto& top = open.back();
    const auto it = std::find(top.buttons.begin(), top.buttons.end(), button);
    if (it == top.buttons.end()) return false;
    // Buttons are numbered from 1 here, so the first label, at index 0, is asked for as 1.
    const auto at = platform::alert::buttonCentre(top.id, static_cast<int>(it - top.buttons.begin()) + 1);
    if (!at) return false;
    tap(at->x, at->y);
    return !platform::alert::isOpen(top.id);
}

std::string GameHarness::output() const { return out_->text(); }

std::vector<std::string> GameHarness::outputLines() const {
    std::vector<std::string> lines;
    std::istringstream in(output());
    // Empty lines are kept, but a final newline adds none: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string GameHarness::errors() const { return err_->text(); }

void GameHarness::clearOutput() {
    out_->clear();
    err_->clear();
}

}  // namespace tindora
