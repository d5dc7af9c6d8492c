// The game's balance: loot chances, prices and rewards, search-spot regeneration,
// read from "Bconfig.json" with a few fixed values added. Built once, never changed.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/json.h"

namespace tindora {

struct ConfigColor {
    int red = 0, green = 0, blue = 0;
};

struct BalanceSettings {
    // From "Bconfig.json".
    double searchRegenTime = 0;  // seconds for one search spot to come back
    double searchEnergyUse = 0;
    double searchCoinProfit = 0;
    double treasureSearchProb = 0;
    double treasureMaxProb = 0;
    double treasureMinProb = 0;
    double moneyMaxProb = 0;
    double moneyMinProb = 0;
    double energyGameProb = 0;
    double energyRefillCost = 0;
    double consumableEnergyUse = 0;
    double consumableExp = 0;
    double consumableCoinProfit = 0;
    double consumableSMCost = 0;
    double consumableTreasureModifier = 0;
    // Added by the game.
    ConfigColor negativeColor{200, 20, 20};
    ConfigColor positiveColor{0, 10, 0};
    int traceExpReward = 10;
    int traceCoinReward = 20;
};

// The balance settings; loads them on first use. A broken settings file ends the
// launch (see Config::load).
const BalanceSettings& config();

namespace Config {
// Every key the game reads from "Bconfig.json".
const std::vector<std::string>& keys();

// The first problem of a settings file, as one line naming the file and the key;
// nothing when every key is present and numeric.
std::optional<std::string> check(const Json& file);

// The settings of a checked file, before the debug overrides.
BalanceSettings fromJson(const Json& file);

// The developer's overrides of the build settings' debug flags.
void applyDebugOverrides(BalanceSettings& settings, bool alwaysGiveTreasure, bool alwaysGiveMatcher,
                         bool debugTileReuse);

// Reads and checks "Bconfig.json" and applies the overrides of the build's flags.
// Idempotent. False, after one line on standard error, when the file is missing,
// unreadable or lacks a numeric key.
bool load();
}  // namespace Config

}  // namespace tindora
