#include "popups/uerror.h"

#include <iostream>

#include "data/duser.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"

namespace tindora {

namespace {

struct State {
    bool loaded = false;
};

bool& loaded() { return Modules::state<State>().loaded; }

void report(const std::string& errorType, const Json& errorData) {
    std::cout << "Error: " << errorType;
    if (!errorData.is_null()) std::cout << " " << errorData.dump();
    std::cout << std::endl;
}

}  // namespace

namespace Error {

void load() {
    if (loaded()) return;
    loaded() = true;
    EventBus::addChangeListener(events::error,
                                [](Event& e) { report(e.str("errorType"), e.json("errorData")); });
    User::notEnoughStarmoneyOperation = notEnoughStarmoney;
}

void notEnoughStarmoney(const Json& errorData) { report(errors::notEnoughStarmoney, errorData); }

}  // namespace Error

}  // namespace tindora
