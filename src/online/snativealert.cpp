#include "online/snativealert.h"

#include <iostream>
#include <utility>

#include "foundation/dmodules.h"
#include "toolkit/uservicelinks.h"

namespace tindora::NativeAlert {
namespace {

struct Entry {
    Open shown;
    Handler onButton;
};
struct State {
    std::vector<Entry> open;
};
State& state() { return Modules::state<State>(); }

}  // namespace

void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
          Handler onButton) {
    if (buttons.empty()) buttons.push_back("OK");
    if (ServiceLinks::canAlert()) {
        ServiceLinks::links().alert(title, message, buttons, std::move(onButton));
        return;
    }
    std::cout << "alert: " << title << "\n";
    state().open.push_back({{title, message, std::move(buttons)}, std::move(onButton)});
}

std::vector<Open> openAlerts() {
    std::vector<Open> out;
    for (const auto& e : state().open) out.push_back(e.shown);
    return out;
}

bool press(int button) {
    auto& open = state().open;
    if (open.empty() || button < 1 || button > static_cast<int>(open.back().shown.buttons.size()))
        return false;
    Handler handler = std::move(open.back().onButton);
    open.pop_back();
    if (handler) handler(button);
    return true;
}

void reset() { state().open.clear(); }

}  // namespace tindora::NativeAlert
