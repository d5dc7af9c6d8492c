/*
 * Turns one JSON settings file into a single BalanceSettings kept in the module state and shared
 * by const reference. The first config() call runs load(), which reads the file, validates it with
 * check(), converts it with fromJson() and lays the debug overrides on top; later calls return the
 * same object. One table of keys and members drives the key list, the check and the conversion
 * alike.
 */
#include "data/dconfig.h"

#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "foundation/ufiles.h"

namespace tindora {

namespace {

const char* const kFile = "Bconfig.json";

struct State {
    bool loaded = false;
    BalanceSettings settings;
};

State& state() { return Modules::state<State>(); }

struct Field {
    const char* key;
    double BalanceSettings::*member;
};

// A key added here is at once listed by keys(), required by check() and copied by fromJson(). A
// member with no row keeps its struct default, as the colours and trace rewards do.
const Field kFields[] = {
    {"searchRegenTime", &BalanceSettings::searchRegenTime},
    {"searchEnergyUse", &BalanceSettings::searchEnergyUse},
    {"searchCoinProfit", &BalanceSettings::searchCoinProfit},
    {"treasureSearchProb", &BalanceSettings::treasureSearchProb},
    {"treasureMaxProb", &BalanceSettings::treasureMaxProb},
    {"treasureMinProb", &BalanceSettings::treasureMinProb},
    {"moneyMaxProb", &BalanceSettings::moneyMaxProb},
    {"moneyMinProb", &BalanceSettings::moneyMinProb},
    {"energyGameProb", &BalanceSettings::energyGameProb},
    {"energyRefillCost", &BalanceSettings::energyRefillCost},
    {"consumableEnergyUse", &BalanceSettings::consumableEnergyUse},
    {"consumableExp", &BalanceSettings::consumableExp},
    {"consumableCoinProfit", &BalanceSettings::consumableCoinProfit},
    {"consumableSMCost", &BalanceSettings::consumableSMCost},
    {"consumableTreasureModifier", &BalanceSettings::consumableTreasureModifier},
};

}  // namespace

const BalanceSettings& config() {
    // The readers of the balance do not guard against missing values, so a broken
    // install must not get past this point.
    if (!Config::load()) std::exit(EXIT_FAILURE);
    return state().settings;
}

namespace Config {

const std::vector<std::string>& keys() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> names;
        for (const auto& f : kFields) names.emplace_back(f.key);
        return names;
    }();
    return list;
}

// Stops at the first problem in table order and ignores extra keys. Both 5 and 5.5 pass, while a
// quoted "5" fails, and dump() shows its quotes in the message.
std::optional<std::string> check(const Json& file) {
    if (!file.is_object()) return std::string(kFile) + ": the balance settings must be a JSON object";
    for (const auto& f : kFields) {
        auto it = file.find(f.key);
        if (it == file.end()) return std::string(kFile) + ": the key \"" + f.key + "\" is missing";
        if (!it->is_number())
            return std::string(kFile) + ": the key \"" + f.key + "\" must be a number, not " + it->dump();
    }
    return std::nullopt;
}

// Needs a file that check() has passed: at() throws on a missing key and get() throws on text.
BalanceSettings fromJson(const Json& file) {
    BalanceSettings settings;
    for (const auto& f : kFields) settings.*f.member = file.at(f.key).get<double>();
    return settings;
}

void applyDebugOverrides(BalanceSettings& settings, bool alwaysGiveTreasure, bool alwaysGiveMatcher,
                         bool debugTileReuse) {
    // Both ends are set, so the range from minimum to maximum shrinks to 100 alone. A flag that is
    // false leaves the file's values as they are.
    if (alwaysGiveTreasure) {
        settings.treasureMinProb = 100;
        settings.treasureMaxProb = 100;
    }
    if (alwaysGiveMatcher) settings.energyGameProb = 100;
    if (debugTileReuse) settings.searchRegenTime = 60;
}

bool load() {
    State& s = state();
    if (s.loaded) return true;
    auto file = loadInfo(kFile);
    if (!file) {
        std::cerr << kFile << ": the balance settings cannot be read; the game cannot start" << std::endl;
        return false;
    }
    if (auto problem = check(*file)) {
        std::cerr << *problem << "; the game cannot start" << std::endl;
        return false;
    }
    s.settings = fromJson(*file);
    applyDebugOverrides(s.settings, SystemConstants::alwaysGiveTreasure, SystemConstants::alwaysGiveMatcher,
                        SystemConstants::debugTileReuse);
    // Set only after everything succeeded, so a failed load leaves the settings untouched and the
    // next call reads the file again.
    s.loaded = true;
    return true;
}

}  // namespace Config

}  // namespace tindora
