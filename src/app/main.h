// The launch: brings the modules up in the game's order, one log line per step on
// standard output, then shows the main menu or starts the game 30 ms later.
// There is no main loop of the game's own: afterwards everything runs in event,
// timer and touch callbacks.
#pragma once
#include <functional>

namespace tindora {

namespace Main {
// Runs once per process. False, after one line on standard error naming what is
// wrong, when the game cannot start: a missing or incomplete settings file, or a
// documents folder, database or home-island file that cannot be written.
// With `startInstead` (a developer's entry point), that runs 30 ms after the launch
// in place of the main menu and the game.
bool launch(std::function<void()> startInstead = {});

// The launch's main menu, whose Play starts the game.
void showMainMenu();

// Starts the game: the main menu's start handler, or the launch's 30 ms timer.
// Shows the loading screen, then enters the game; from then on every "restartGame"
// notice enters it again.
void startGame();
// The heads-up display (built once), then 70 ms later the tutorial or the home
// island, the launch count with the rating offer at 5, 10, ..., the camera, and the
// loading screen removed.
void enterGame();
}  // namespace Main

}  // namespace tindora
