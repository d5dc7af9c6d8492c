/*
 * Shows the tool-damage explanation from a one-shot bus subscription held in module state. load
 * subscribes unless the saved flag is set; the first status event ends the subscription, then
 * decides whether to show the popup and save the flag.
 */
#include "tutorials/teventtutorials.h"

#include "data/dpersistancemanager.h"
#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"
#include "popups/ippopupmanager.h"
#include "tutorials/events.h"

namespace tindora {

namespace EventTutorials {
namespace {

constexpr const char* kDone = "toolBreakTutorialComplete";

struct State {
    bool loaded = false;
    Subscription tutorialMessageOutputter;
};

State& state() { return Modules::state<State>(); }

bool done() { return PersistanceManager::instance().hasValue(kDone); }

void onToolStatus(Event& e) {
    state().tutorialMessageOutputter.reset();
    // The flag is read again here, as it may have been set since load.
    if (done() || e.str("newStatus") == "Perfect") return;
    PopupManager::toolStatusTutorial(e.str("id"));
    PersistanceManager::instance().saveNumber(kDone, 1);
}

}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    if (done()) return;
    s.tutorialMessageOutputter = EventBus::subscribe(events::toolStatus, onToolStatus);
}

bool listening() { return state().tutorialMessageOutputter.active(); }

}  // namespace EventTutorials

}  // namespace tindora
