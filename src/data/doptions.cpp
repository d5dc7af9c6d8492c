#include "data/doptions.h"

#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "foundation/systemconstants.h"

namespace Options {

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
    return readsOn(PersistanceManager::instance().loadValue("OPTION_" + name), SystemConstants::DEBUG);
}

void setOption(const std::string& name, bool value) {
    PersistanceManager::instance().saveValue("OPTION_" + name, value ? 1 : 0);
    EventBus::fireEvent(Event("optionChanged").set("name", name).set("value", value));
}

}  // namespace Options
