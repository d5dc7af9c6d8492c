// Modal alerts, as a phone shows them: a title, a message and up to three buttons,
// drawn by the engine above everything the game draws (in the window, headless and
// in screenshots alike). While one is open it takes every touch and tap: nothing
// beneath hears them. A press of a button closes its alert and then calls the
// alert's handler with the button's number, counted from 1 in the order given.
// Alerts opened while another is open lie above it; only the topmost answers.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace platform::alert {

using AlertId = std::uint64_t;
// The pressed button's number, 1 to 3.
using Handler = std::function<void(int button)>;

constexpr int kMaxButtons = 3;

// Opens the alert on top of every other. Without buttons it has one, "OK"; buttons
// past the third are not shown (one line on standard error says so).
AlertId show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
             Handler onButton = {});
// Closes the alert without calling its handler; an unknown or closed id is ignored.
void cancel(AlertId id);

// What is open now, bottom to top: for tests and the developer's tools.
struct OpenAlert {
    AlertId id = 0;
    std::string title, message;
    std::vector<std::string> buttons;
};
std::vector<OpenAlert> openAlerts();
bool isOpen(AlertId id);
// As if the player pressed the button (1-based) of that alert: false, and nothing
// happens, when the alert is not open or has no such button.
bool press(AlertId id, int button);
// The content point at the middle of a button, for a scripted tap.
std::optional<Point> buttonCentre(AlertId id, int button);

// Closes every alert without calling a handler (between tests).
void reset();

}  // namespace platform::alert
