/*
 * Keeps the player's profile, level fields, clothes and energy regeneration in one module state
 * and announces changes as events. Currency, experience and energy changes go through
 * setParameter(), which writes the value and fires an event named after the field. load() has to
 * come first, since it fills the state, installs the perk operations and schedules the first
 * energy catch-up. While energy is below the maximum, a timer drives tick(), which hands out
 * energy through addEnergy(); addEnergy() in turn starts or stops that timer. catchUpEnergy()
 * turns the time spent away into energy and restarts the countdown with the remainder.
 */
#include "data/duser.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dfrienddescriptor.h"
#include "data/dpersistancemanager.h"
#include "data/dupgradesinitializer.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "platform/timer.h"

namespace tindora {

namespace User {

// These live outside the state and are empty until something installs them; the code that uses
// them tests for that and falls back to the plain value or report.
Replaceable<int(int)> maxEnergyOperation;
Replaceable<double()> regenerationTimeOperation;
Replaceable<void(const Json&)> notEnoughStarmoneyOperation;

namespace {

// setParameter() accepts these names and "level"; another name is logged and dropped.
const char* const kProfileFields[] = {"id",     "facebookId", "money",         "starmoney",
                                      "name",   "experience", "energy",        "gender",
                                      "avatar", "crystals",   "facebookToken", "tutorialStep"};

struct State {
    bool loaded = false;
    Json profile = Json::object();
    LevelFields levels;
    std::optional<WearablesState> wearables;
    // Choices made with setWearable() that are not worn yet, by gender and category;
    // saveWearables() applies them and applyClothes() discards them.
    Json changedWearables = {{"male", Json::object()}, {"female", Json::object()}};

    // Regeneration.
    bool regenerating = false;
    // For this and the two ids below, 0 means that nothing is registered.
    platform::TimerId regenerator = 0;
    double lastTickTime = 0;
    // Milliseconds until the next point of energy. tick() empties it once energy is full, and
    // fireRegenTick() then stays silent.
    std::optional<double> energyCountdown = 0.0;  // 0 before the first start
    platform::TimerId catchUpTimer = 0;
    platform::SystemListenerId resumeListener = 0;

    // The timer and listener callbacks work on this state, so they are cancelled here and cannot
    // fire after it is gone.
    void release() {
        if (regenerator) platform::cancelTimer(regenerator);
        if (catchUpTimer) platform::cancelTimer(catchUpTimer);
        if (resumeListener) platform::removeSystemListener(resumeListener);
        // Fresh operations: swaps still held elsewhere no longer reach them.
        maxEnergyOperation = Replaceable<int(int)>();
        regenerationTimeOperation = Replaceable<double()>();
        notEnoughStarmoneyOperation = Replaceable<void(const Json&)>();
    }
};

State& state() { return Modules::state<State>(); }

// The error handler installs its own report when it loads; before that, the
// shortfall is reported the way the error handler reports it today.
void reportNotEnoughStarmoney(const Json& shortfall) {
    if (notEnoughStarmoneyOperation) {
        notEnoughStarmoneyOperation(shortfall);
        return;
    }
    std::cout << "Error: notEnoughStarmoney " << shortfall.dump() << std::endl;
}

// Numeric fields may arrive from the server or the database as text.
double toNumber(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        // strtod reads the leading number, so "12abc" gives 12. Text without a number leaves end
        // at the start and counts as 0.
        double d = std::strtod(s.c_str(), &end);
        return end == s.c_str() ? 0 : d;
    }
    return 0;
}

// A missing field or null counts as 0, and fractions are rounded to the nearest whole number:
// "7.5" gives 8.
long long wholeField(const char* name) {
    auto it = state().profile.find(name);
    return it == state().profile.end() ? 0 : std::llround(toNumber(*it));
}

Event::Value eventValue(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_null()) return std::monostate{};
    return Event::JsonField(v);
}

std::string printable(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The "error" of a purchase or a use the player cannot afford.
void fireShortage(const char* errorType, long long available, long long needed) {
    EventBus::fireEvent(Event(events::error)
                            .set("errorType", errorType)
                            .set("errorData", Json{{"available", available}, {"needed", needed}}));
}

// ---- Regeneration

void stopTimer() {
    State& s = state();
    if (s.regenerator) platform::cancelTimer(s.regenerator);
    s.regenerator = 0;
    s.regenerating = false;
}

void tick();

// The delay only sets how often tick() looks; the energy comes from the time measured there, so a
// late call loses none of it.
void startTimer() {
    state().regenerator = platform::performWithDelay(
        1000, [](const platform::TimerEvent&) { tick(); }, 0);
}

void start() {
    State& s = state();
    s.regenerating = true;
    s.lastTickTime = platform::getTimer();
    s.energyCountdown = getRegenerationTime();
    startTimer();
}

// The check of the flag keeps a second timer from running beside the first. The stamp is fired
// before the start because it marks the beginning of the period that getSecondsSinceLastGame() is
// later measured against.
void startIfNeeded() {
    if (state().regenerating || getEnergy() >= getMaxEnergy()) return;
    EventBus::fireEvent(Event(events::regenerationTimestamp));
    start();
}

void fireRegenTick() {
    const auto& countdown = state().energyCountdown;
    if (!countdown) return;
    EventBus::fireEvent(Event(events::energyRegenTick)
                            .set("secondsRemaining", static_cast<int>(std::floor(*countdown / 1000))));
}

void tick() {
    State& s = state();
    double now = platform::getTimer();
    double elapsed = now - s.lastTickTime;
    s.lastTickTime = now;
    double countdown = s.energyCountdown.value_or(0) - elapsed;
    s.energyCountdown = countdown;
    int max = getMaxEnergy();
    if (countdown < 1) {
        int energy = getEnergy();
        // Energy above the maximum asks for a step down, and addEnergy() then brings it straight
        // to the maximum.
        int step = energy < max ? 1 : (energy > max ? -1 : 0);
        const double period = getRegenerationTime();
        // One pass per period that has run out. With a period of 60000 and 10000 left, a tick
        // 130000 later starts at -120000 and passes -60000, 0 and 60000, which gives three points.
        // The period must be positive for this to end.
        do {
            countdown += period;
            s.energyCountdown = countdown;
            addEnergy(step);
        } while (countdown < 1);
        if (getEnergy() >= max) {
            if (getEnergy() > max) addEnergy(max - getEnergy(), true);
            stopTimer();
            s.energyCountdown.reset();
            EventBus::fireEvent(Event(events::regenerationStop));
        } else {
            // The stamp fired below makes now the start of a period, so the countdown starts again
            // at the full length to agree with it; the overshoot is dropped.
            s.energyCountdown = period;
        }
        EventBus::fireEvent(Event(events::regenerationTimestamp));
    }
    fireRegenTick();
}

void scheduleLoadCatchUp() {
    State& s = state();
    s.catchUpTimer = platform::performWithDelay(100, [](const platform::TimerEvent&) {
        // The timer has fired, so its id is cleared and release() will not cancel it again.
        state().catchUpTimer = 0;
        catchUpEnergy(false);
    });
    s.resumeListener = platform::addSystemListener([](platform::SystemEvent e) {
        // Coming back from suspension also counts the time away, with the energy update marked to
        // skip its notification.
        if (e == platform::SystemEvent::Resume) catchUpEnergy(true);
    });
}

}  // namespace

// ---- Loading

void load() {
    State& s = state();
    if (s.loaded) return;
    // Set first, so that a nested call returns at once instead of loading again.
    s.loaded = true;
    ChangeTracker::load();
    WearablesState::load();
    UserInfo::load();

    // The order matters: defaults go in first so that stored values replace them, and the clothes
    // and level fields follow because they need the stored gender and experience. The perk
    // operations are installed before the catch-up, which uses the maximum energy and the period
    // they change.
    s.profile = UserInfo::getDefaultProfile();
    s.levels = LevelFields{};
    s.changedWearables = {{"male", Json::object()}, {"female", Json::object()}};
    PersistanceManager::instance().loadUserParams(
        [](const std::string& name, const Json& value) { setParameter(name, value, true); });
    s.wearables = WearablesState::create(getGender());
    UserInfo::calculateUserAttributes(static_cast<double>(getExperience()), s.levels);
    UpgradesInitializer::initUpgrades();
    scheduleLoadCatchUp();
}

// ---- Profile and parameters

const Json& profile() { return state().profile; }

bool isProfileField(const std::string& name) {
    for (const char* f : kProfileFields)
        if (name == f) return true;
    return false;
}

LevelFields& levelFields() { return state().levels; }

// The value is written before the event is fired, so a listener that reads it back sees the new
// one. A refused name changes nothing and fires nothing.
void setParameter(const std::string& name, const Json& value, bool silent) {
    State& s = state();
    if (isProfileField(name)) {
        s.profile[name] = value;
    } else if (name == "level") {
        s.levels.level = static_cast<int>(std::llround(toNumber(value)));
    } else {
        std::cout << "Invalid USER parameter/value:\t" << name << "\t" << printable(value) << std::endl;
        return;
    }
    if (!silent) {
        Event e(name);
        e.set("value", eventValue(value));
        EventBus::fireEvent(e, events::user_attributes);
    }
}

// Numbers held as text are not converted here: money stored as "12" gives nullopt, while
// getMoney() gives 12.
std::optional<double> getNumberByName(const std::string& name) {
    const Json v = getParamByName(name);
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

Json getParamByName(const std::string& name) {
    const State& s = state();
    auto it = s.profile.find(name);
    // A null profile field is treated as absent, and the search goes on to the level fields.
    if (it != s.profile.end() && !it->is_null()) return *it;
    if (name == "level") return s.levels.level;
    if (name == "NextLevelXp") return s.levels.NextLevelXp;
    if (name == "CurLevelXp") return s.levels.CurLevelXp;
    if (name == "RegenerationTime") return s.levels.RegenerationTime;
    return nullptr;
}

long long getMoney() { return wholeField("money"); }
long long getStarmoney() { return wholeField("starmoney"); }
long long getCrystals() { return wholeField("crystals"); }
long long getExperience() { return wholeField("experience"); }
std::string getName() { return printable(state().profile.value("name", Json(""))); }
std::string getGender() {
    const Json& g = state().profile.value("gender", Json("male"));
    return g.is_string() ? g.get<std::string>() : "male";
}
int getLevel() { return state().levels.level; }
long long getNextLevelXp() { return state().levels.NextLevelXp; }
// Counts from the start of the current level: 250 experience with CurLevelXp 200 gives 50.
long long getCurLevelExperience() { return getExperience() - state().levels.CurLevelXp; }

void setName(const std::string& name) {
    setParameter("name", name);
    EventBus::fireEvent(Event(events::nameChanged));
}

void setGender(const std::string& gender) { setParameter("gender", gender); }

std::shared_ptr<platform::Image> getAvatarImage() {
    const Json avatar = state().profile.value("avatar", Json(-1));
    // No picture is set when the avatar is -1, as a number or as text, or null. For other values
    // the picture is the same file in Documents.
    if ((avatar.is_number() && avatar.get<double>() == -1) || avatar == "-1" || avatar.is_null())
        return nullptr;
    return platform::display::newImage("avatar.jpg", platform::BaseDirectory::Documents);
}

void update(const Json& serverProfile) {
    if (!serverProfile.is_object()) return;
    State& s = state();
    // The id goes in ahead of the loop so that listeners to the other fields' events already find
    // the new one.
    if (serverProfile.contains("id")) s.profile["id"] = serverProfile["id"];
    for (const auto& [name, value] : serverProfile.items()) {
        // This is no user parameter; setParameter() would log it as invalid.
        if (name == "packedData") continue;
        setParameter(name, value);
    }
    // Runs after the loop because the level fields derive from the experience, wherever it stood
    // in the record.
    UserInfo::calculateUserAttributes(static_cast<double>(getExperience()), s.levels);
    catchUpEnergy(false);
}

// ---- Currencies

void addMoney(long long n) { setParameter("money", getMoney() + n); }
void spendMoney(long long n) { addMoney(-n); }

bool tryToSpendMoney(long long price) {
    long long money = getMoney();
    // A price equal to the balance is accepted. With 100 money and a price of 30, 70 remain and
    // moneyUpdate carries -30.
    if (money < price) {
        fireShortage(errors::notEnoughMoney, money, price);
        return false;
    }
    spendMoney(price);
    EventBus::fireEvent(Event(events::moneyUpdate).set("amount", -price));
    return true;
}

void addStarmoney(long long n) {
    setParameter("starmoney", getStarmoney() + n);
    EventBus::fireEvent(Event(events::starmoneyUpdate).set("amount", n));
}
void addBonusStarmoney(long long n) { addStarmoney(n); }
void spendStarmoney(long long n) { addStarmoney(-n); }

// On a shortage nothing is spent and the result is false; openStore chooses between opening the
// store and reporting the missing amount.
bool tryToSpendStarmoney(long long price, bool openStore) {
    long long starmoney = getStarmoney();
    if (starmoney < price) {
        if (openStore)
            EventBus::fireEvent(Event(events::showStarmoneyStore));
        else
            reportNotEnoughStarmoney(Json{{"available", starmoney}, {"needed", price}});
        return false;
    }
    spendStarmoney(price);
    return true;
}

void addCrystals(long long n) {
    setParameter("crystals", getCrystals() + n);
    EventBus::fireEvent(Event(events::crystalsUpdate).set("amount", n));
}
void spendCrystals(long long n) { addCrystals(-n); }

bool tryToSpendCrystals(long long price) {
    long long crystals = getCrystals();
    if (crystals < price) {
        fireShortage(errors::notEnoughCrystals, crystals, price);
        return false;
    }
    spendCrystals(price);
    return true;
}

// ---- Experience and levels

void addXp(long long n) {
    setParameter("experience", getExperience() + n);
    // A reference, not a copy: levelUp() changes these fields and the loop reads the new
    // threshold. One large gain can therefore pass several levels, until the experience falls
    // short or the constant says there is no next level.
    const LevelFields& l = state().levels;
    while (l.NextLevelXp != NO_AMOUNT_OF_EXPERIENCE_WILL_GET_YOU_THE_NEXT_LEVEL_FOO &&
           getExperience() >= l.NextLevelXp)
        levelUp();
}

void levelUp() {
    State& s = state();
    // The new level's fields are in place before the two events below, so listeners see matching
    // thresholds. Experience is set to its present value just to announce it again.
    UserInfo::levelUpParameters(s.levels.level, s.levels);
    setParameter("experience", getExperience());
    setParameter("level", s.levels.level + 1);
}

// ---- Clothes

namespace {
WearablesState& wearables() {
    State& s = state();
    if (!s.wearables) s.wearables = WearablesState::create(getGender());
    return *s.wearables;
}

void fireClothingApply() {
    for (const char* gender : {"male", "female"}) {
        EventBus::fireEvent(
            Event(events::clothingApply).set("wearables", wearables().serialize()).set("gender", gender));
    }
}
}  // namespace

// Records the choice and announces it, but the worn clothes stay as they are until
// saveWearables(). A second choice in the same category replaces the first.
void setWearable(const std::string& category, int item, const std::string& gender) {
    Json& changed = state().changedWearables;
    if (!changed.contains(gender) || !changed[gender].is_object()) changed[gender] = Json::object();
    changed[gender][category] = item;
    EventBus::fireEvent(Event(events::clothing).set("category", category).set("number", item));
}

void saveWearables() {
    State& s = state();
    for (const char* gender : {"male", "female"}) {
        const Json& changes = s.changedWearables.value(gender, Json::object());
        // A gender without choices is skipped, so its clothes are left untouched.
        if (!changes.is_object() || changes.empty()) continue;
        WearablesState::GenderTable table;
        for (const auto& [category, item] : changes.items())
            table[category] = static_cast<int>(toNumber(item));
        wearables().set(gender, table);
    }
    // Cleared before the events, so a listener asking for the changed clothes finds none pending.
    s.changedWearables = {{"male", Json::object()}, {"female", Json::object()}};
    fireClothingApply();
}

void applyClothes(const Json& serialized) {
    if (serialized.is_null()) return;
    // A state from the server that is no {male, female} record cannot be rebuilt;
    // the clothes the player wears are kept rather than lost.
    if (!serialized.is_object()) {
        std::cerr << "clothes: the received clothes are no {male, female} record, not " << serialized.dump()
                  << "; the worn clothes stay" << std::endl;
        return;
    }
    State& s = state();
    s.wearables = WearablesState::deserialize(serialized);
    // Unsaved choices go as well; otherwise a later saveWearables() would put them over the
    // received clothes.
    s.changedWearables = {{"male", Json::object()}, {"female", Json::object()}};
    fireClothingApply();
}

const WearablesState& getClothes() { return wearables(); }
Json getSerializedClothes() { return wearables().serialize(); }
Json getChangedWearables() { return state().changedWearables; }

// ---- Energy

int getEnergy() { return static_cast<int>(wholeField("energy")); }

int getMaxEnergy() { return getMaxEnergy(getLevel()); }

int getMaxEnergy(int level) {
    return maxEnergyOperation ? maxEnergyOperation(level) : UserInfo::getMaxEnergy(level);
}

bool isFullEnergy() { return getEnergy() == getMaxEnergy(); }

// catchUpEnergy() divides by this value too, so the lower bound also keeps it away from zero.
double getRegenerationTime() {
    double period = regenerationTimeOperation ? regenerationTimeOperation() : state().levels.RegenerationTime;
    // A restore perk as long as the period itself would make the tick loop for ever.
    return std::max(period, 1000.0);
}

int getEnergyCountdownSeconds() {
    const auto& c = state().energyCountdown;
    // Rounds down to whole seconds: 59999 gives 59. An empty countdown reads as 0.
    return c ? static_cast<int>(std::floor(*c / 1000)) : 0;
}

std::optional<double> energyCountdown() { return state().energyCountdown; }
bool isRegenerating() { return state().regenerating; }

// Returns the amount applied after limiting it to the maximum. With a maximum of 20 and energy 18,
// adding 5 applies and returns 2. A negative amount that still leaves energy at or above the
// maximum is replaced the same way: from 25, -1 becomes -5.
int addEnergy(int n, bool noAutoStart, bool skipNotification) {
    int max = getMaxEnergy();
    int energy = getEnergy();
    if (energy + n >= max) {
        if (state().regenerating) {
            stopTimer();
            EventBus::fireEvent(Event(events::regenerationStop));
        }
        n = max - energy;
    }
    if (n != 0) {
        setParameter("energy", energy + n);
        EventBus::fireEvent(
            Event(events::energyUpdate).set("amount", n).set("skipNotification", skipNotification));
    }
    // Spending below the maximum starts regeneration here. Callers that set up the timer
    // themselves pass noAutoStart.
    if (!noAutoStart) startIfNeeded();
    return n;
}

void spendEnergy(int n) { addEnergy(-n); }

bool tryToSpendEnergy(int cost) {
    int energy = getEnergy();
    if (energy < cost) {
        fireShortage(errors::notEnoughEnergy, energy, cost);
        return false;
    }
    spendEnergy(cost);
    return true;
}

// Asks for a whole maximum and relies on addEnergy() to cut it to what is missing: 5 of 20 gains
// 15.
void fillEnergy() { addEnergy(getMaxEnergy()); }

// Works in whole periods plus a rest. With a period of 60000 and 150 seconds gone, two points are
// added, the rest is 30000 and the countdown resumes at 30000.
void catchUpEnergy(bool skipNotification) {
    State& s = state();
    const double elapsed =
        static_cast<double>(PersistanceManager::instance().getSecondsSinceLastGame()) * 1000;
    const double period = getRegenerationTime();
    // Whole periods since the stamp: the stamp marks the start of the running period,
    // so the countdown left at a suspension must not be taken off again.
    const long long units = std::max(0LL, static_cast<long long>(std::floor(elapsed / period)));
    if (elapsed == 0) EventBus::fireEvent(Event(events::regenerationTimestamp));
    const double rest = elapsed - static_cast<double>(units) * period;
    if (units > 0) {
        // The cap keeps the count within int after a very long absence. Automatic start is off
        // because the timer is started below with the remainder as its countdown.
        addEnergy(static_cast<int>(std::min<long long>(units, 1 << 30)), true, skipNotification);
        EventBus::fireEvent(Event(events::regenerationTimestamp));
    }
    // Read after addEnergy(), which may already have stopped the timer and fired regenerationStop;
    // the branch at the end then does not fire it twice.
    bool wasRunning = s.regenerating;
    if (s.regenerating) stopTimer();
    if (getEnergy() < getMaxEnergy()) {
        s.lastTickTime = platform::getTimer();
        // Set before tick(), so that addEnergy() inside it does not start another timer beside the
        // one started below.
        s.regenerating = true;
        double r = std::fmod(rest, period);
        // fmod keeps the sign of the rest. With a period of 60000, a rest of -10000 becomes 50000
        // and leaves a countdown of 10000, never more than one period.
        if (r < 0) r += period;
        s.energyCountdown = period - r;
        // Called at once so that listeners get the remaining seconds now instead of a second
        // later.
        tick();
        startTimer();
    } else if (wasRunning) {
        EventBus::fireEvent(Event(events::regenerationStop));
    }
}

std::vector<FriendDescriptor> getTeam() { return {}; }
int getMaxTeamSize() { return 0; }
std::optional<int> getTeamSizeIncreaseLevel() { return std::nullopt; }
std::vector<FriendDescriptor> getNonTeamFriends() { return {}; }

}  // namespace User

}  // namespace tindora
