// The headless game harness: the real launch, in-process, on the virtual clock.
//
// A GameHarness gives the game a fresh world for its lifetime: the test resource
// directory (TINDORA_TEST_RESOURCE_DIR), a new temporary documents directory and
// configuration folder, the virtual clock at 0, the wall clock fixed at
// kWallClockStart, an empty display tree, every module forgotten
// (Modules::resetAll), and standard output and standard error captured. Its end
// forgets everything again and deletes the temporary folders.
//
//   #include "support/gameharness.h"
//
//   TEST(Launch, StartsWithoutMenu) {
//       GameHarness game;
//       SystemConstants::startWithMainMenu = false;  // settings may change before boot
//       ASSERT_TRUE(game.boot());                    // runs Main::launch()
//       game.advance(100);                           // the frames and timers of 100 ms
//       game.tap(240, 160);                          // press and release at a content point
//       EXPECT_THAT(game.outputLines(), testing::Contains("-- Starting game --"));
//   }
//
// For a fixture, derive from GameTest and use its member `game`. One harness at a
// time: standard output is captured for the whole process.
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/capture.h"

namespace tindora {

class GameHarness {
  public:
    static constexpr std::time_t kWallClockStart = 1767268800;  // 2026-01-01 12:00:00 UTC

    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Runs the launch sequence; false when it refused to start.
    bool boot();
    // Ends the running game as a quit would (every module forgotten, the display
    // and the clock reset) and launches it again on the same documents folder, so
    // that what it stored is all the new run knows.
    bool restart();
    // Runs every frame (timers, then frame listeners) of the next `ms` of virtual time.
    void advance(double ms);
    // Runs frame after frame (waiting between them for the network's replies) until
    // `done` holds; false when it still does not after `maxRealMs` of real time.
    bool advanceUntil(const std::function<bool()>& done, double maxRealMs = 5000);
    // A press and release of the mouse at a content point, with no time between;
    // advance() afterwards to let what it started run.
    void tap(double x, double y);
    // Taps the button of that label on the topmost of the engine's alerts, as the
    // player would; false when no alert is open, it has no such button or the tap
    // left it open.
    bool answerAlert(const std::string& button);

    // Everything written to std::cout (resp. std::cerr) since the harness began.
    std::string output() const;
    std::vector<std::string> outputLines() const;
    std::string errors() const;
    // Forgets what was captured so far.
    void clearOutput();

    const std::string& documentsDirectory() const { return documents_; }

  private:
    std::string temp_, documents_, savedConfigHome_;
    bool hadConfigHome_ = false;
    std::unique_ptr<StreamCapture> out_, err_;
};

class GameTest : public ::testing::Test {
  protected:
    GameHarness game;
};

}  // namespace tindora
