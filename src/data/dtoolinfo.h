// Tools wear with every use and break; repair and perks make them whole again.
// The five tools and the search instrument (the empty id) come from "tools.json";
// toolStates holds the uses left of every tool that wears.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

namespace ToolInfo {
enum class Status { Perfect = 0, Used = 1, Damaged = 2, AlmostBroken = 3, Broken = 4 };

struct StatusInfo {
    int index;
    const char* name;     // "Perfect", "Used", "Damaged", "AlmostBroken", "Broken"
    const char* picture;  // in zzResources/Interface/Inventory/Tools/
};
// The five wear statuses in order of their index.
extern const StatusInfo Statuses[5];

struct ToolRecord {
    std::vector<int> usesToBreak;  // entry n: a fifth of a full tool's uses at perk level n - 1
    std::vector<int> repairCost;   // caps, entry n for status index n (1 Used .. 4 Broken)
    double energyTotal = 0;
    double expReward = 0;
    double coinEarned = 0;
    double treasureModifier = 1;
};

// One tool as the inventory screens list it.
struct ToolData {
    std::string id;
    std::string iconPath;
    std::string statusPath;
    int repairCost = 0;
    JsonValue upgradeCost;  // crystals, or "--" at the top perk level
    int level = 0;
    std::string status;
};

// Reads "tools.json" and the stored uses left; idempotent.
void load();

// Uses left per tool id; only ids in it wear.
std::map<std::string, int>& toolStates();
const std::map<std::string, ToolRecord>& tools();  // every member of the file, "" included

// The wear status of (uses left, total); no total is Perfect.
Status statusFor(int usesLeft, std::optional<int> total);
const char* statusName(Status status);

int getToolLevel(const std::string& id);
// 5 x usesToBreak[level + 1]; a perk level past the list counts as its last entry.
std::optional<int> getCurTotalUses(const std::string& id);
std::pair<int, std::optional<int>> getToolUsesInfo(const std::string& id);
std::pair<std::string, int> getToolStatus(const std::string& id);
std::string getStatusPath(const std::string& id, const std::string& status = {});
// A new image of that status's picture.
std::shared_ptr<platform::Image> getStatusImage(const std::string& status);

// Plays the instrument's sound; false, and an "error" event, when the tool is broken.
bool tryToUse(const std::string& id);
// max(energyTotal + status index, 1); nothing for an id outside the tool file.
std::optional<int> getEnergyCost(const std::string& id, std::optional<int> statusIndex = std::nullopt);
std::optional<double> getBaseEnergyCost(const std::string& id);
int getRepairCost(const std::string& id);
// Repairs to the full total for the price (the repair cost when none is given).
void fix(const std::string& id, std::optional<long long> price = std::nullopt);
void upgrade(const std::string& id);
Json getUpgradeCost(const std::string& id, std::optional<int> level = std::nullopt);

std::optional<double> getBaseXp(const std::string& id);
std::optional<double> getBaseMoney(const std::string& id);
double getTreasureProbFindModifier(const std::string& id);
bool isTool(const std::string& id);

std::vector<ToolData> getToolData();
std::vector<ToolData> getSortedTools();
std::vector<ToolData> getBrokenTools();
std::map<std::string, int> getToolsStatus();
// Applies uses left from a snapshot: stores each and fires "toolStatus".
void setToolStatuses(const std::map<std::string, int>& usesLeft);
std::map<std::string, int> getDefaultToolStatuses();
// The defaults for the build's debug flag debugToolStates.
std::map<std::string, int> getDefaultToolStatuses(bool debugToolStates);
}  // namespace ToolInfo

}  // namespace tindora
