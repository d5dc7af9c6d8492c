// The player: the profile, the level fields derived from the experience, the three
// currencies, experience, clothes and energy with its regeneration. One record for
// the whole game. It never writes to the database: every change of a profile field
// is announced on the channel "user_attributes" and the change tracker stores it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/awearablesstate.h"
#include "data/duserinfo.h"
#include "data/events.h"
#include "foundation/dreplaceable.h"
#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

struct FriendDescriptor;

namespace User {
// The channel of parameter changes.
inline constexpr const char* ParametersEventKey = events::user_attributes;

// Loads the stored player (the database, the level table, the clothes), installs the
// perk effects, schedules the energy catch-up 100 ms later and follows the
// application's resume. Idempotent.
void load();

// ---- Profile and parameters
// The twelve profile fields.
const Json& profile();
bool isProfileField(const std::string& name);
// The level fields (level, NextLevelXp, CurLevelXp, RegenerationTime).
LevelFields& levelFields();

// Stores a profile field or the level and, unless silent, fires the parameter event
// {type = name, value} on "user_attributes". Any other name is refused with a line.
void setParameter(const std::string& name, const Json& value, bool silent = false);
// The profile field when it holds a value, else the level field of that name.
Json getParamByName(const std::string& name);
std::optional<double> getNumberByName(const std::string& name);  // the parameter, if a number

long long getMoney();
long long getStarmoney();
long long getCrystals();
long long getExperience();
std::string getName();
std::string getGender();
int getLevel();
long long getNextLevelXp();
long long getCurLevelExperience();
void setName(const std::string& name);
void setGender(const std::string& gender);
// The player's picture ("avatar.jpg" in the documents, downloaded at login) as a new
// image; nothing while the profile has no picture (avatar -1).
std::shared_ptr<platform::Image> getAvatarImage();
// Applies a profile received from the server, then catches up the energy.
void update(const Json& serverProfile);

// ---- Currencies. A balance equal to the price is enough; add and spend never guard.
void addMoney(long long n);
void spendMoney(long long n);
bool tryToSpendMoney(long long price);
void addStarmoney(long long n);
void addBonusStarmoney(long long n);
void spendStarmoney(long long n);
bool tryToSpendStarmoney(long long price, bool openStore = false);
void addCrystals(long long n);
void spendCrystals(long long n);
bool tryToSpendCrystals(long long price);

// ---- Experience and levels
void addXp(long long n);
void levelUp();

// ---- Clothes
void setWearable(const std::string& category, int item, const std::string& gender);
void saveWearables();
// The serialised form {"male": {...}, "female": {...}}; null does nothing.
void applyClothes(const Json& serialized);
const WearablesState& getClothes();
Json getSerializedClothes();
// The choices made and not yet applied, {"male": {...}, "female": {...}}.
Json getChangedWearables();

// ---- Energy
int getEnergy();
int getMaxEnergy();
int getMaxEnergy(int level);
bool isFullEnergy();
// The regeneration period in ms, never below 1000.
double getRegenerationTime();
int getEnergyCountdownSeconds();
// Milliseconds to the next unit while regenerating; nothing once the tick stopped it.
std::optional<double> energyCountdown();
bool isRegenerating();
// Adds n (negative to spend), held at the maximum; returns what was really added.
int addEnergy(int n, bool noAutoStart = false, bool skipNotification = false);
void spendEnergy(int n);
bool tryToSpendEnergy(int cost);
void fillEnergy();
// Adds the units regenerated since the stored stamp and restarts the countdown.
void catchUpEnergy(bool skipNotification);

// ---- Team. The game keeps no team of friends: no members, no places, no level at
// which the team grows, no friend to invite.
std::vector<FriendDescriptor> getTeam();
int getMaxTeamSize();
std::optional<int> getTeamSizeIncreaseLevel();
std::vector<FriendDescriptor> getNonTeamFriends();

// The two operations the perks replace (UpgradesInitializer); by default the level
// table's maximum and RegenerationTime.
extern Replaceable<int(int level)> maxEnergyOperation;
extern Replaceable<double()> regenerationTimeOperation;
// The error handler's report of a starmoney shortfall {available, needed}, installed
// by the error handler when it loads; until then one line on standard output.
extern Replaceable<void(const Json& shortfall)> notEnoughStarmoneyOperation;
}  // namespace User

}  // namespace tindora
