/*
 * Tracks how worn each tool is. Records come from "tools.json", the uses left from defaults
 * overlaid with the database rows, both read on the first call that needs them. A use takes one
 * from the count; the count against the total for the tool's upgrade level gives a status, whose
 * index sets the extra energy, the repair price and the picture. Changes go out as events, and
 * setToolStatuses also writes them to the database.
 */
#include "data/dtoolinfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dconfig.h"
#include "data/dpersistancemanager.h"
#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/events.h"
#include "foundation/systemconstants.h"
#include "foundation/uutilfunctions.h"
#include "platform/files.h"

namespace tindora {

namespace ToolInfo {

// Indexed by Status, so the rows must stay in the order of its values. The index also serves as a
// number: it is added to the energy cost and, less one, picks the repair price.
const StatusInfo Statuses[5] = {
    {0, "Perfect", "PerfectStatus.png"}, {1, "Used", "DamageLevel1.png"},
    {2, "Damaged", "DamageLevel2.png"},  {3, "AlmostBroken", "DamageLevel3.png"},
    {4, "Broken", "BrokenColor.png"},
};

namespace {

const char* const kFile = "tools.json";
const char* const kToolsFolder = "zzResources/Interface/Inventory/Tools/";

struct State {
    bool loaded = false;
    std::map<std::string, ToolRecord> tools;
    std::vector<std::string> fileOrder;  // the members in the order the file lists them
    // Uses left by tool id. A tool of the file with no entry here reads as Perfect and does not
    // wear until a repair or a snapshot gives it a count.
    std::map<std::string, int> toolStates;
};

State& state() { return Modules::state<State>(); }

// Some numbers of the tool file are written as decimal text.
std::optional<double> number(const nlohmann::ordered_json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (end != s.c_str() && *end == '\0') return d;
    }
    return std::nullopt;
}

std::vector<int> numbers(const nlohmann::ordered_json& v) {
    std::vector<int> out;
    if (!v.is_array()) return out;
    for (const auto& e : v)
        if (auto n = number(e)) out.push_back(static_cast<int>(*n));
    return out;
}

void readFile() {
    State& s = state();
    auto text = platform::readFile(platform::resourcePath(kFile));
    if (!text) {
        std::cerr << kFile << ": the tool file cannot be read" << std::endl;
        return;
    }
    // Parsed keeping the file's order: the inventory lists tools of equal cost that way.
    auto file = nlohmann::ordered_json::parse(*text, nullptr, false);
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so ends here too.
    if (!file.is_object()) {
        std::cerr << kFile << ": the tool file must be a JSON object" << std::endl;
        return;
    }
    for (const auto& [id, r] : file.items()) {
        if (!r.is_object()) {
            std::cerr << kFile << ": tool \"" << id << "\" must be a record" << std::endl;
            continue;
        }
        ToolRecord t;
        t.usesToBreak = numbers(r.value("usesToBreak", nlohmann::ordered_json()));
        t.repairCost = numbers(r.value("repairCost", nlohmann::ordered_json()));
        t.energyTotal = number(r.value("energyTotal", nlohmann::ordered_json())).value_or(0);
        t.expReward = number(r.value("expReward", nlohmann::ordered_json())).value_or(0);
        t.coinEarned = number(r.value("coinEarned", nlohmann::ordered_json())).value_or(0);
        t.treasureModifier = number(r.value("treasureModifier", nlohmann::ordered_json())).value_or(1);
        if (!s.tools.count(id)) s.fileOrder.push_back(id);
        s.tools[id] = std::move(t);
    }
}

const ToolRecord* record(const std::string& id) {
    const auto& all = tools();
    auto it = all.find(id);
    return it == all.end() ? nullptr : &it->second;
}

const char* soundOf(const std::string& id) {
    if (id == "pick") return "S_INSTRUMENT_PICK";
    if (id == "axe") return "S_INSTRUMENT_AXE";
    if (id == "knife") return "S_INSTRUMENT_MACHETE";
    if (id == "shovel") return "S_INSTRUMENT_SHOVEL";
    if (id == "aqualung") return "S_INSTRUMENT_NET";
    if (id.empty()) return "S_INSTRUMENT_SEARCH";
    return nullptr;
}

void sound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }

void fireStatus(const std::string& id, int usesLeft) {
    EventBus::fireEvent(Event(events::toolStatus)
                            .set("newStatus", statusName(statusFor(usesLeft, getCurTotalUses(id))))
                            .set("usesLeft", usesLeft)
                            .set("id", id));
}

}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    readFile();
    // Defaults first, then the stored counts over them, so a tool with no row keeps its default.
    s.toolStates = getDefaultToolStatuses(SystemConstants::debugToolStates);
    Json stored = Json::object();
    PersistanceManager::instance().loadTools(stored);
    for (const auto& [id, left] : stored.items()) {
        if (left.is_number()) s.toolStates[id] = left.get<int>();
    }
}

std::map<std::string, int>& toolStates() {
    load();
    return state().toolStates;
}

const std::map<std::string, ToolRecord>& tools() {
    load();
    return state().tools;
}

// With a total of 50, 40 and up is Perfect, 30 to 39 Used, 20 to 29 Damaged, 1 to 19 AlmostBroken
// and 0 Broken. Without a positive total the answer is Perfect, even with no uses left.
Status statusFor(int usesLeft, std::optional<int> total) {
    if (!total || *total <= 0) return Status::Perfect;
    const double fraction = static_cast<double>(usesLeft) / *total;
    if (fraction >= 0.8) return Status::Perfect;
    if (fraction >= 0.6) return Status::Used;
    if (fraction >= 0.4) return Status::Damaged;
    return usesLeft > 0 ? Status::AlmostBroken : Status::Broken;
}

const char* statusName(Status status) { return Statuses[static_cast<int>(status)].name; }

int getToolLevel(const std::string& id) { return UpgradesInfo::getUpgradeLevel(id); }

// Five times the list entry for the tool's level: {10, 15} gives 50 at level 0 and 75 at level 1.
// An unchanged count can therefore change status with the level: 50 uses left are Perfect of 50
// but Used of 75. An empty list must leave early, since size() - 1 would wrap around.
std::optional<int> getCurTotalUses(const std::string& id) {
    const ToolRecord* t = record(id);
    if (!t || t->usesToBreak.empty()) return std::nullopt;
    // The data check refuses a perk longer than the list; should one slip through,
    // the last entry holds rather than a tool with no total.
    const std::size_t entry = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, getToolLevel(id))),
                                                    t->usesToBreak.size() - 1);
    return 5 * t->usesToBreak[entry];
}

std::pair<int, std::optional<int>> getToolUsesInfo(const std::string& id) {
    auto& states = toolStates();
    auto it = states.find(id);
    if (it == states.end()) return {0, std::nullopt};
    return {it->second, getCurTotalUses(id)};
}

std::pair<std::string, int> getToolStatus(const std::string& id) {
    auto [left, total] = getToolUsesInfo(id);
    Status s = statusFor(left, total);
    return {statusName(s), static_cast<int>(s)};
}

// An unknown status name falls back to the picture of Perfect; the id matters only when no status
// is given.
std::string getStatusPath(const std::string& id, const std::string& status) {
    const std::string name = status.empty() ? getToolStatus(id).first : status;
    for (const auto& s : Statuses)
        if (name == s.name) return std::string(kToolsFolder) + s.picture;
    return std::string(kToolsFolder) + Statuses[0].picture;
}

std::shared_ptr<platform::Image> getStatusImage(const std::string& status) {
    return platform::display::newImage(getStatusPath("", status));
}

// True when the use may go ahead, which includes the empty id and ids with no count. The sound
// comes first, so a broken tool is heard too before the error event.
bool tryToUse(const std::string& id) {
    if (const char* s = soundOf(id)) sound(s);
    if (id.empty()) return true;
    auto& states = toolStates();
    auto it = states.find(id);
    if (it == states.end()) return true;
    const int left = it->second;
    if (left < 1) {
        EventBus::fireEvent(Event(events::error)
                                .set("errorType", errors::instrumentIsBroken)
                                .set("errorData", Json{{"id", id}}));
        return false;
    }
    // The new count is in place before the events, so a listener that asks for the status sees it.
    it->second = left - 1;
    EventBus::fireEvent(Event(events::toolUsed).set("id", id).set("usesLeft", left - 1));
    const auto total = getCurTotalUses(id);
    // `left` is a copy from before the change. Of a total of 50, going from 40 to 39 turns Perfect
    // into Used and is announced; from 39 to 38 only the toolUsed event goes out.
    if (statusFor(left - 1, total) != statusFor(left, total)) {
        fireStatus(id, left - 1);
        sound("S_TOOL_BROKEN");
    }
    return true;
}

std::optional<int> getEnergyCost(const std::string& id, std::optional<int> statusIndex) {
    const ToolRecord* t = record(id);
    if (!t) return std::nullopt;
    const int index = statusIndex ? *statusIndex : getToolStatus(id).second;
    // Each step of wear costs one more: an energyTotal of 2.5 rounds to 3, so a Damaged tool
    // (index 2) takes 5. The floor of 1 keeps a use from being free.
    return std::max(static_cast<int>(std::lround(t->energyTotal)) + index, 1);
}

std::optional<double> getBaseEnergyCost(const std::string& id) {
    const ToolRecord* t = record(id);
    if (!t) return std::nullopt;
    return t->energyTotal;
}

int getRepairCost(const std::string& id) {
    const int index = getToolStatus(id).second;
    const ToolRecord* t = record(id);
    // The list starts at Used, hence index - 1: with {10, 20, 30, 40} a Damaged tool costs 20.
    // Perfect tools, unknown ids and lists too short for the status cost 0, which fix takes as
    // free.
    if (index == 0 || !t || static_cast<int>(t->repairCost.size()) < index) return 0;
    return t->repairCost[static_cast<std::size_t>(index - 1)];
}

void fix(const std::string& id, std::optional<long long> price) {
    const auto total = getCurTotalUses(id);
    if (!total) return;  // not a tool: nothing to repair, nothing to charge
    // Priced before the count is refilled, because the price comes from the present status.
    const long long cost = price ? *price : getRepairCost(id);
    // A free repair (after a perk) never depends on the caps balance.
    if (cost > 0 && !User::tryToSpendMoney(cost)) return;
    toolStates()[id] = *total;
    EventBus::fireEvent(
        Event(events::toolStatus).set("newStatus", "Perfect").set("usesLeft", *total).set("id", id));
    sound("S_TOOL_REPAIRED");
}

void upgrade(const std::string& id) { UpgradesInfo::upgrade(id); }

Json getUpgradeCost(const std::string& id, std::optional<int> level) {
    return UpgradesInfo::getUpgradeCost(id, level);
}

std::optional<double> getBaseXp(const std::string& id) {
    if (id == "tracingGame") return config().traceExpReward;
    const ToolRecord* t = record(id);
    if (!t) return std::nullopt;
    return t->expReward;
}

std::optional<double> getBaseMoney(const std::string& id) {
    const ToolRecord* t = record(id);
    if (!t) return std::nullopt;
    return t->coinEarned;
}

// Gives a number for unknown ids too: they take the configured value for consumables, while a
// record without the member holds 1.
double getTreasureProbFindModifier(const std::string& id) {
    const ToolRecord* t = record(id);
    return t ? t->treasureModifier : config().consumableTreasureModifier;
}

bool isTool(const std::string& id) { return record(id) != nullptr; }

std::vector<ToolData> getToolData() {
    load();
    std::vector<ToolData> list;
    for (const auto& id : state().fileOrder) {
        if (id.empty()) continue;
        const std::string status = getToolStatus(id).first;
        list.push_back({id, std::string(kToolsFolder) + id + ".png", getStatusPath(id, status),
                        getRepairCost(id), getUpgradeCost(id), getToolLevel(id), status});
    }
    return list;
}

// Sorted by the base cost, without the surcharge for wear, so using a tool does not move it in the
// list.
std::vector<ToolData> getSortedTools() {
    return Util::sortByRisingKey(getToolData(),
                                 [](const ToolData& tool) { return getBaseEnergyCost(tool.id).value_or(0); });
}

// Takes in every status but Perfect, not just Broken: 39 uses left of 50 is enough.
std::vector<ToolData> getBrokenTools() {
    std::vector<ToolData> broken;
    for (auto& tool : getSortedTools())
        if (tool.status != "Perfect") broken.push_back(std::move(tool));
    return broken;
}

std::map<std::string, int> getToolsStatus() { return toolStates(); }

// Tools the map does not name keep their counts. An accepted one is set in memory, written to its
// row and announced, in that order, even when its status has not changed.
void setToolStatuses(const std::map<std::string, int>& usesLeft) {
    for (const auto& [id, left] : usesLeft) {
        // Only the tools of the file wear; an unknown id would have no total and could
        // never be repaired once worn down.
        if (id.empty() || !getCurTotalUses(id)) {
            std::cerr << "tools: the snapshot names \"" << id << "\", which is not a tool; it is left out"
                      << std::endl;
            continue;
        }
        toolStates()[id] = left;
        PersistanceManager::instance().saveRow("toolsStatus", Json{{"id", id}, {"usesLeft", left}});
        fireStatus(id, left);
    }
}

std::map<std::string, int> getDefaultToolStatuses() { return getDefaultToolStatuses(false); }

// The counts are fixed and do not follow usesToBreak. Against a total of 50 the debug set covers
// the worn statuses: 33 and 39 are Used, 23 Damaged, 17 AlmostBroken and 0 Broken.
std::map<std::string, int> getDefaultToolStatuses(bool debug) {
    if (debug) return {{"shovel", 33}, {"knife", 23}, {"axe", 17}, {"pick", 39}, {"aqualung", 0}};
    return {{"shovel", 50}, {"knife", 50}, {"axe", 50}, {"pick", 50}, {"aqualung", 50}};
}

}  // namespace ToolInfo

}  // namespace tindora
