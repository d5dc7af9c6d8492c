#include "online/istorealert.h"

#include <iostream>

#include "foundation/dmodules.h"

namespace tindora {

namespace {
struct State {
    std::vector<StoreAlert::Shown> shown;
};
}  // namespace

namespace StoreAlert {

// The engine's modal alert takes this place once the game has one; until then the
// alert is told on standard output.
void show(const std::string& title, const std::string& message, const std::string& button) {
    Modules::state<State>().shown.push_back({title, message, button});
    std::cout << "Alert: " << title << ": " << message << " [" << button << "]" << std::endl;
}

const std::vector<Shown>& shown() { return Modules::state<State>().shown; }

}  // namespace StoreAlert

}  // namespace tindora
