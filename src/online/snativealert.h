// The native alerts the account services show ("Must load state", "Starmoney
// bonus", "Could not sync", "Success!"). They go through this one function so that
// the engine's modal alert takes them: the alert of the service links when one is
// linked; until then an alert is kept open here, printed as one line, and answered
// by `press`.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tindora::NativeAlert {

// The pressed button's number, counted from 1 in the order given.
using Handler = std::function<void(int button)>;

void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
          Handler onButton = {});

struct Open {
    std::string title, message;
    std::vector<std::string> buttons;
};
// Bottom to top.
std::vector<Open> openAlerts();
// As if the player pressed the button of the topmost alert; false when none is open
// or it has no such button.
bool press(int button);
// Closes every alert without an answer.
void reset();

}  // namespace tindora::NativeAlert
