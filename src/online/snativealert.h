// The native alerts the account services show ("Must load state", "Starmoney
// bonus", "Could not sync", "Success!"): the engine's modal alert, drawn above the
// game, which takes every touch until it is answered.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tindora::NativeAlert {

// The pressed button's number, counted from 1 in the order given.
using Handler = std::function<void(int button)>;

void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
          Handler onButton = {});

// For the developer's tools and tests: the alerts open now, bottom to top, and a
// press of a button of the topmost, as the player would (false when none is open
// or it has no such button).
struct Open {
    std::string title, message;
    std::vector<std::string> buttons;
};
std::vector<Open> openAlerts();
bool press(int button);
// Closes every alert without an answer.
void reset();

}  // namespace tindora::NativeAlert
