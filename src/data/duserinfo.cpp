/*
 * Turns a player's total experience into a level, its thresholds and its rewards, using a table
 * read once from disk. The lookups go through levels(), which loads the table on first use, so
 * callers need no set-up call. Levels count from 1 while the vector counts from 0, and record()
 * converts between them. The table is never empty once loaded, and its experience values must
 * ascend for the level search to work.
 */
#include "data/duserinfo.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "foundation/ufiles.h"

namespace tindora {

namespace {

struct State {
    bool loaded = false;
    std::vector<UserInfo::LevelRecord> levels;
};

State& state() { return Modules::state<State>(); }

// A level record must carry whole numbers; anything else leaves the table unusable.
bool readLevels(const Json& file, std::vector<UserInfo::LevelRecord>& out) {
    if (!file.is_array() || file.empty()) {
        std::cerr << "Blevels.json: the level table must be a non-empty JSON array" << std::endl;
        return false;
    }
    for (std::size_t i = 0; i < file.size(); ++i) {
        const Json& r = file[i];
        // An absent key reads as null, which is not a number, so the conversions below never meet
        // a missing field.
        if (!r.is_object() || !r.value("experience", Json()).is_number() ||
            !r.value("maxEnergy", Json()).is_number() || !r.value("coinBonus", Json()).is_number()) {
            std::cerr << "Blevels.json: level " << i + 1
                      << " needs numeric experience, maxEnergy and coinBonus" << std::endl;
            return false;
        }
        out.push_back(
            {r["experience"].get<long long>(), r["maxEnergy"].get<int>(), r["coinBonus"].get<int>()});
    }
    return true;
}

// Null for a level outside the table, such as 0, or 6 with five records; each caller picks its own
// fallback.
const UserInfo::LevelRecord* record(int level) {
    const auto& table = UserInfo::levels();
    if (level < 1 || level > static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(level - 1)];
}

}  // namespace

namespace UserInfo {

void load() {
    State& s = state();
    if (s.loaded) return;
    // Set before the read, so a failed file is not tried again on every later call.
    s.loaded = true;
    if (auto file = loadTable("Blevels.json", TableShape::any, TableNeed::required)) {
        std::vector<LevelRecord> table;
        // The records go to a local table first, so those accepted before a bad one are dropped
        // with it.
        if (readLevels(*file, table)) s.levels = std::move(table);
    }
    // getMaxEnergy calls back() on the table, which needs at least one record.
    if (s.levels.empty()) s.levels.push_back({0, 50, 0});
}

const std::vector<LevelRecord>& levels() {
    load();
    return state().levels;
}

Json getDefaultProfile() {
    return getDefaultProfile(SystemConstants::DEBUG, SystemConstants::skipIslandTutorial);
}

Json getDefaultProfile(bool debug, bool skipIslandTutorialFlag) {
    Json profile = {
        {"id", 0},
        {"facebookId", "Not logged in"},
        {"money", 3000},
        {"starmoney", 5},
        {"name", "Player"},
        {"experience", skipIslandTutorialFlag ? 50 : 0},
        {"energy", 50},
        {"gender", "male"},
        {"avatar", -1},
        {"crystals", 0},
        {"facebookToken", -1},
        {"tutorialStep", 0},
    };
    if (debug) {
        profile["money"] = 10000;
        profile["starmoney"] = 9999;
        profile["experience"] = 7000;
        profile["energy"] = 2;
        profile["crystals"] = 8888;
    }
    return profile;
}

double getRegenTime() { return 90000; }

// The index of the first record not yet reached equals the level, since levels start at 1. With
// thresholds 0, 100 and 300, a total of 100 passes two records and stops at index 2, giving level
// 2 and 300; reaching a threshold exactly counts.
std::pair<int, long long> getLevelAndNextLevelExpReq(double experience) {
    const auto& table = levels();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<double>(table[i].experience) > experience)
            return {static_cast<int>(i), table[i].experience};
    }
    return {static_cast<int>(table.size()), NO_AMOUNT_OF_EXPERIENCE_WILL_GET_YOU_THE_NEXT_LEVEL_FOO};
}

void calculateUserAttributes(double experience, LevelFields& user) {
    auto [level, next] = getLevelAndNextLevelExpReq(experience);
    user.level = level;
    user.NextLevelXp = next;
    user.RegenerationTime = getRegenTime();
    const LevelRecord* r = record(level);
    user.CurLevelXp = r ? r->experience : 0;
}

// Takes the level held before the step: for 1 it reads record 3, the threshold that follows level
// 2. The old NextLevelXp must be copied before it is overwritten, and user.level is left
// unchanged.
void levelUpParameters(int level, LevelFields& user) {
    user.CurLevelXp = user.NextLevelXp;
    const LevelRecord* r = record(level + 2);
    user.NextLevelXp = r ? r->experience : NO_AMOUNT_OF_EXPERIENCE_WILL_GET_YOU_THE_NEXT_LEVEL_FOO;
    user.RegenerationTime = getRegenTime();
}

std::pair<long long, long long> getLevelUpXpRequirements(int level) {
    const LevelRecord* a = record(level);
    const LevelRecord* b = record(level + 1);
    return {a ? a->experience : -1, b ? b->experience : -1};
}

int getMaxEnergy(int level) {
    // A level beyond the table (a server profile, a shortened file) keeps the last
    // record's maximum rather than a maximum of 0 that would drain the energy.
    const auto& table = levels();
    if (level > static_cast<int>(table.size())) return table.back().maxEnergy;
    const LevelRecord* r = record(level);
    return r ? r->maxEnergy : 0;
}

int getLevelUpMoneyReward(int level) {
    const LevelRecord* r = record(level);
    return r ? r->coinBonus : 0;
}

}  // namespace UserInfo

}  // namespace tindora
