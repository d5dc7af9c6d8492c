/*
 * Forwards the game's alerts to the engine's modal alert and copies its list of open ones into
 * this module's own type.
 */
#include "online/snativealert.h"

#include <utility>

#include "platform/alert.h"

namespace tindora::NativeAlert {

void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
          Handler onButton) {
    platform::alert::show(title, message, std::move(buttons), std::move(onButton));
}

std::vector<Open> openAlerts() {
    std::vector<Open> out;
    for (const auto& a : platform::alert::openAlerts()) out.push_back({a.title, a.message, a.buttons});
    return out;
}

bool press(int button) {
    const auto open = platform::alert::openAlerts();
    // The last alert in the list is the topmost; its id tells the engine which one is pressed.
    return !open.empty() && platform::alert::press(open.back().id, button);
}

void reset() { platform::alert::reset(); }

}  // namespace tindora::NativeAlert
