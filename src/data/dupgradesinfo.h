// Perks: permanent improvements bought with crystals one level at a time, read from
// "Bbonus.json". The bought levels live in the database (table upgrades) and are
// read anew at every use, so a state from the server changes every effect at once.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json.h"

namespace tindora {

namespace UpgradesInfo {
// One level of a perk; record k + 1 of a perk's list describes level k.
struct UpgradeRecord {
    std::string type;
    double sort = 0;
    long long cost = 0;  // crystals from the level below to this one
    double bonus = 0;
    std::string name;
    std::string description;
};

// Reads "Bbonus.json"; idempotent. A malformed perk is left out with a line.
void load();

const std::vector<UpgradeRecord>& getUpgradeTypeData(const std::string& type);
int getUpgradeLevel(const std::string& type);
std::map<std::string, int> getCurUpgradeLevels();
// The record of that level (the current level when none is given); nothing past the top.
std::optional<UpgradeRecord> getUpgradeData(const std::string& type, std::optional<int> level = std::nullopt);
// The crystals of the next level, or the text "--" at the top.
Json getUpgradeCost(const std::string& type, std::optional<int> level = std::nullopt);
// The description and the name of the next level, or "Maximum upgrade level" and
// "No more upgrades" at the top.
std::pair<std::string, std::string> getUpgradeDescriptionAndHeader(const std::string& type,
                                                                   std::optional<int> level = std::nullopt);
std::string getIconLoc(const std::string& type);
// The current-level record of every perk, by rising sort.
std::vector<UpgradeRecord> getSortedUpgrades();
// Buys the next level: crystals, "upgrade", "S_BOUGHT_PERK", then the perk's effect.
void upgrade(const std::string& type);

int getMatcherLevel();
int getMatcherReward(int wins, int tier, int maxWins, int difficulty);
double getMovementSpeed();
double getModifiedUseTime(double time, const std::string& kind);
double getBonusEnergy();
// The bonus of the perk's current record; nothing when the record does not exist.
std::optional<double> getCurrentBonus(const std::string& type);

bool isToolPerk(const std::string& type);
}  // namespace UpgradesInfo

}  // namespace tindora
