// The two full-screen covers the windows cache drives around every window: the
// screen hider, black (or another colour while a mini-game is open) behind an
// open window, and the input blocker, which swallows every touch while a window
// slides in. The heads-up display owns them and builds them into its group; the
// operations act on the covers built last.
#pragma once
#include <memory>

#include "platform/display.h"

namespace tindora::ScreenHider {

inline constexpr double kFadeMs = 500;

// Puts the hider on top of `hiderParent` (the heads-up display's group, above its
// bar and icons and beneath its window layer) and the blocker on top of `root`.
// Building again replaces the covers built before.
void build(platform::Group& hiderParent);
bool built();

void disableInput();
void enableInput();
void hideEverything();
void showEverything();
void cancelHiding();
void colorizeHider(double red, double green, double blue);

// For checks and screenshots.
std::shared_ptr<platform::Rect> hider();
std::shared_ptr<platform::Rect> inputDisabler();

}  // namespace tindora::ScreenHider
