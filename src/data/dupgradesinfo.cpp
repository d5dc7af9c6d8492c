/*
 * Loads the perk table once into module state and answers questions about price, bonus, text and
 * order from it. A lookup without an explicit level asks the PersistanceManager for the bought
 * one, so a level stored during upgrade() already counts in the next getCurrentBonus(). Records
 * are addressed by number, one above the level they describe; a number outside the list gives
 * null, which callers turn into "--", nullopt or a bonus of 0.
 */
#include "data/dupgradesinfo.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/events.h"
#include "foundation/ufiles.h"
#include "foundation/uutilfunctions.h"

namespace tindora {

namespace UpgradesInfo {
namespace {

const char* const kFile = "Bbonus.json";

struct State {
    bool loaded = false;
    std::map<std::string, std::vector<UpgradeRecord>> perks;
};

State& state() { return Modules::state<State>(); }

// A missing cost or bonus comes back from value() as null, which is no number, so the record is
// refused before either is read. The perk's key in the file stands in for a record without its own
// type.
std::optional<UpgradeRecord> readRecord(const std::string& type, const Json& r) {
    if (!r.is_object() || !r.value("cost", Json()).is_number() || !r.value("bonus", Json()).is_number())
        return {};
    UpgradeRecord rec;
    rec.type = r.value("type", type);
    rec.sort = r.value("sort", Json(0)).is_number() ? r["sort"].get<double>() : 0;
    rec.cost = r["cost"].get<long long>();
    rec.bonus = r["bonus"].get<double>();
    rec.name = r.value("name", Json("")).is_string() ? r["name"].get<std::string>() : "";
    rec.description = r.value("description", Json("")).is_string() ? r["description"].get<std::string>() : "";
    return rec;
}

// Tests for presence, not for zero: an explicit level 0 is honoured and does not fall back to the
// bought level.
int currentOr(const std::string& type, std::optional<int> level) {
    return level ? *level : getUpgradeLevel(type);
}

// Six records mean levels 0 to 5. An unknown perk gives -1, so upgrade() returns at level 0
// without asking for a price.
int highestLevel(const std::string& type) { return static_cast<int>(getUpgradeTypeData(type).size()) - 1; }

// Numbers count from 1, so level 0 is record 1 at index 0. The pointer leads into the loaded table
// and must not outlive it.
const UpgradeRecord* recordNumber(const std::string& type, int number) {
    const auto& list = getUpgradeTypeData(type);
    if (number < 1 || number > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(number - 1)];
}

}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    // Set before the file is read: after a failed read the table stays empty and later calls do
    // not try again.
    s.loaded = true;
    auto file = loadTable(kFile, TableShape::object);
    if (!file) return;
    for (const auto& [type, list] : file->items()) {
        std::vector<UpgradeRecord> records;
        // One bad record drops the whole perk, because leaving a gap would shift the levels of the
        // records behind it. An empty list is dropped too, without an error line;
        // getSortedUpgrades() calls front() on these lists.
        bool ok = list.is_array() && !list.empty();
        for (std::size_t i = 0; ok && i < list.size(); ++i) {
            auto rec = readRecord(type, list[i]);
            if (!rec) {
                std::cerr << kFile << ": perk \"" << type << "\" record " << i + 1
                          << " needs a numeric cost and bonus" << std::endl;
                ok = false;
            } else {
                records.push_back(*rec);
            }
        }
        if (ok) s.perks[type] = std::move(records);
    }
}

const std::vector<UpgradeRecord>& getUpgradeTypeData(const std::string& type) {
    load();
    static const std::vector<UpgradeRecord> none;
    auto it = state().perks.find(type);
    return it == state().perks.end() ? none : it->second;
}

// A perk with no stored level counts as level 0, the first record.
int getUpgradeLevel(const std::string& type) {
    return PersistanceManager::instance().getUpgradeLevel(type).value_or(0);
}

std::map<std::string, int> getCurUpgradeLevels() {
    load();
    std::map<std::string, int> levels;
    for (const auto& [type, list] : state().perks) levels[type] = getUpgradeLevel(type);
    return levels;
}

std::optional<UpgradeRecord> getUpgradeData(const std::string& type, std::optional<int> level) {
    const UpgradeRecord* r = recordNumber(type, currentOr(type, level) + 1);
    if (!r) return std::nullopt;
    return *r;
}

Json getUpgradeCost(const std::string& type, std::optional<int> level) {
    int l = currentOr(type, level);
    // The price stands in the record of the level being bought. With four records (levels 0 to 3),
    // level 2 reads the cost of record 4, and level 3 gives "--".
    const UpgradeRecord* next = recordNumber(type, l + 2);
    if (l >= highestLevel(type) || !next) return "--";
    return next->cost;
}

std::pair<std::string, std::string> getUpgradeDescriptionAndHeader(const std::string& type,
                                                                   std::optional<int> level) {
    const UpgradeRecord* next = recordNumber(type, currentOr(type, level) + 2);
    if (!next) return {"Maximum upgrade level", "No more upgrades"};
    return {next->description, next->name};
}

std::string getIconLoc(const std::string& type) {
    return "zzResources/Interface/Upgrades/Icons/" + type + ".png";
}

std::vector<UpgradeRecord> getSortedUpgrades() {
    load();
    std::vector<UpgradeRecord> current;
    for (const auto& [type, list] : state().perks)
        if (auto record = getUpgradeData(type)) current.push_back(*record);  // none past the file's top
    // The position on the screen is the sort of the perk's first record.
    return Util::sortByRisingKey(
        current, [](const UpgradeRecord& r) { return getUpgradeTypeData(r.type).front().sort; });
}

bool isToolPerk(const std::string& type) {
    return type == "shovel" || type == "knife" || type == "axe" || type == "pick" || type == "aqualung";
}

void upgrade(const std::string& type) {
    const int level = getUpgradeLevel(type);
    if (level >= highestLevel(type)) return;
    const Json price = getUpgradeCost(type, level);
    // The number test comes first, so nothing is spent on "--". When the crystals fall short,
    // tryToSpendCrystals() reports it and the level stays.
    if (!price.is_number() || !User::tryToSpendCrystals(price.get<long long>())) return;
    // The change tracker hears this first and stores the level the effects below read.
    EventBus::fireEvent(Event(events::upgrade).set("level", level + 1).set("id", type));
    EventBus::fireEvent(Event(events::sound).set("id", "S_BOUGHT_PERK"));
    if (isToolPerk(type)) {
        // The perk's type is also the tool's id. The price 0 is passed so that the repair cost is
        // not charged on top of the crystals.
        ToolInfo::fix(type, 0);
    } else if (type == "energy") {
        EventBus::fireEvent(Event(events::maxEnergyUpdate));
        User::fillEnergy();
    }
}

std::optional<double> getCurrentBonus(const std::string& type) {
    auto r = getUpgradeData(type);
    if (!r) return std::nullopt;
    return r->bonus;
}

int getMatcherLevel() { return getUpgradeLevel("matchgame"); }

// The difficulty picks the record, not the bought level: difficulty 1 reads the bonus of record 1.
// With bonus 15, 3 wins of 4 give 35 / 4 * 3 = 26.25, floored to 26 and then lowered to 25, a
// multiple of 5.
int getMatcherReward(int wins, int /*tier*/, int maxWins, int difficulty) {
    if (maxWins <= 0) return 0;
    const UpgradeRecord* r = recordNumber("matchgame", difficulty);
    const double b = r ? r->bonus : 0;
    const int reward = static_cast<int>(std::floor((20 + b) / maxWins * wins));
    // The inner + 5 keeps the remainder between 0 and 4 for a negative reward as well, so -3 goes
    // down to -5.
    return reward - ((reward % 5) + 5) % 5;
}

// The bonus is a percentage: 50 gives 0.15.
double getMovementSpeed() { return 0.1 * (1 + getCurrentBonus("movespeed").value_or(0) / 100); }

// Walking is unaffected by the perk. For other kinds, a time of 1000 with bonus 20 becomes 1000 *
// 1.1 * 0.8 = 880; the lower bound of 1 keeps a bonus of 100 or more from giving zero or a
// negative time.
double getModifiedUseTime(double time, const std::string& kind) {
    if (kind == "walk") return time;
    const double b = getCurrentBonus("digspeed").value_or(0);
    return std::max(time * 1.1 * (1 - b / 100), 1.0);
}

double getBonusEnergy() { return getCurrentBonus("energy").value_or(0); }

}  // namespace UpgradesInfo

}  // namespace tindora
