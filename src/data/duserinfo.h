// The level table from "Blevels.json", the regeneration period and a new player's
// profile.
#pragma once
#include <utility>
#include <vector>

#include "foundation/json.h"

namespace tindora {

// The next-level requirement at the last level: no experience gets the player further.
constexpr long long NO_AMOUNT_OF_EXPERIENCE_WILL_GET_YOU_THE_NEXT_LEVEL_FOO = -1;

// The player's fields derived from the experience.
struct LevelFields {
    int level = 0;
    long long NextLevelXp = 1;       // total experience of the next level, or -1 at the last
    long long CurLevelXp = 0;        // total experience at which the current level started
    double RegenerationTime = 1000;  // base energy regeneration period, ms
};

namespace UserInfo {
struct LevelRecord {
    long long experience = 0;  // total experience at which the level starts
    int maxEnergy = 0;         // before the energy perk
    int coinBonus = 0;         // caps shown as the reward of reaching the level
};

// Reads the level table on first use; a missing or malformed file leaves a one-level
// table (every player at level 1) after a line on standard error.
void load();
const std::vector<LevelRecord>& levels();

// A new player's profile (a new record at every call), for the build's debug flags.
Json getDefaultProfile();
Json getDefaultProfile(bool debug, bool skipIslandTutorial);

double getRegenTime();  // 90000 ms

// The level and the next level's requirement (-1 at the last level) of a total.
std::pair<int, long long> getLevelAndNextLevelExpReq(double experience);
void calculateUserAttributes(double experience, LevelFields& user);
void levelUpParameters(int level, LevelFields& user);
// The experience of records `level` and `level + 1`, each -1 when missing.
std::pair<long long, long long> getLevelUpXpRequirements(int level);
int getMaxEnergy(int level);
int getLevelUpMoneyReward(int level);
}  // namespace UserInfo

}  // namespace tindora
