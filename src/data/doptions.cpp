/*
 * Reads and writes the player's on/off options through the persistence manager and announces a
 * change on the event bus. Both getOption and setOption call load() first, which hands getOption
 * to the sound manager as its reader. What a stored value means is decided in readsOn alone.
 */
#include "data/doptions.h"

#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/events.h"
#include "foundation/ssoundmanager.h"
#include "foundation/systemconstants.h"

namespace tindora {

namespace Options {
namespace {
struct State {
    bool loaded = false;
};
}  // namespace

void load() {
    State& s = Modules::state<State>();
    // The flag is set before the reader is handed over, so a call back into getOption from there
    // returns here at once instead of registering again.
    if (s.loaded) return;
    s.loaded = true;
    SoundManager::setOptionReader(getOption);
}

const std::vector<std::string>& getOptionsMenuItems() {
    static const std::vector<std::string> items = {"Sound", "Music", "Autologin", "Autosync"};
    return items;
}

bool readsOn(const Json& stored, bool debug) {
    Json value = stored.is_null() ? Json(debug ? 0 : 1) : stored;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) return value.get<std::string>() != "0";
    return true;
}

bool getOption(const std::string& name) {
    load();
    return readsOn(PersistanceManager::instance().loadValue("OPTION_" + name), SystemConstants::DEBUG);
}

void setOption(const std::string& name, bool value) {
    load();
    PersistanceManager::instance().saveValue("OPTION_" + name, value ? 1 : 0);
    EventBus::fireEvent(Event(events::optionChanged).set("name", name).set("value", value));
}

}  // namespace Options

}  // namespace tindora
