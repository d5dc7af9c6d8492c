/*
 * Keeps one pair of category-to-item tables for the game, filled once by laying the stored rows
 * over built-in defaults. create() hands both out by shared pointer, so set() on such a state
 * writes into the game's tables. deserialize() and setDefaultState() put fresh tables behind a
 * state's pointers and so cut that link, the latter for one gender only. Nothing here writes to
 * the database.
 */
#include "data/awearablesstate.h"

#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "foundation/dmodules.h"

namespace tindora {

namespace {

struct Tables {
    bool loaded = false;
    std::shared_ptr<WearablesState::GenderTable> male = std::make_shared<WearablesState::GenderTable>();
    std::shared_ptr<WearablesState::GenderTable> female = std::make_shared<WearablesState::GenderTable>();
};

Tables& tables() { return Modules::state<Tables>(); }

// Text items go through atoi, so "12" becomes 12 and text without leading digits becomes 0. Items
// of other types are skipped, and a non-object gives an empty table.
WearablesState::GenderTable readTable(const Json& j) {
    WearablesState::GenderTable table;
    if (!j.is_object()) return table;
    for (const auto& [category, item] : j.items()) {
        if (item.is_number())
            table[category] = item.get<int>();
        else if (item.is_string())
            table[category] = std::atoi(item.get<std::string>().c_str());
    }
    return table;
}

Json writeTable(const WearablesState::GenderTable& table) {
    Json j = Json::object();
    for (const auto& [category, item] : table) j[category] = item;
    return j;
}

}  // namespace

void WearablesState::load() {
    Tables& t = tables();
    if (t.loaded) return;
    // Set before the reads, so a nested call returns at once.
    t.loaded = true;
    for (const char* gender : {"male", "female"}) {
        // The defaults go in as JSON for the stored rows to overwrite. The result is assigned into
        // the existing table, not to its pointer, so states already sharing it see the new
        // content.
        Json state = writeTable(defaults(gender));
        PersistanceManager::instance().loadCloth(state, gender);
        *(std::string(gender) == "male" ? t.male : t.female) = readTable(state);
    }
}

// Any gender but "female" gets the male set. Category keys differ between the sets, such as Nose
// and Noses.
WearablesState::GenderTable WearablesState::defaults(const std::string& gender) {
    if (gender == "female")
        return {{"Eyes", 2},  {"Headwear", 2}, {"Nose", 2},   {"Mouth", 2},
                {"Shoes", 2}, {"Pants", 2},    {"Shirts", 2}, {"Face_decor", 2}};
    return {{"Eyes", 1},  {"Headwear", 2}, {"Noses", 1},     {"Mouths", 1}, {"Shoes", 1},
            {"Pants", 1}, {"Shirts", 1},   {"Mustaches", 1}, {"Beards", 1}};
}

WearablesState WearablesState::create(const std::string& gender) {
    load();
    WearablesState s;
    s.gender = gender.empty() ? User::getGender() : gender;
    s.male_ = tables().male;
    s.female_ = tables().female;
    return s;
}

WearablesState WearablesState::deserialize(const Json& serialized) {
    WearablesState s = create();
    // A missing gender gives an empty table, not the defaults.
    s.male_ = std::make_shared<GenderTable>(readTable(serialized.value("male", Json::object())));
    s.female_ = std::make_shared<GenderTable>(readTable(serialized.value("female", Json::object())));
    return s;
}

// Merges: categories absent from the changes keep their item.
void WearablesState::set(const std::string& gender, const GenderTable& changes) {
    auto& table = gender == "female" ? *female_ : *male_;
    for (const auto& [category, item] : changes) table[category] = item;
}

const WearablesState::GenderTable& WearablesState::table(const std::string& gender) const {
    return gender == "female" ? *female_ : *male_;
}

Json WearablesState::serialize() const {
    return Json{{"male", writeTable(*male_)}, {"female", writeTable(*female_)}};
}

void WearablesState::setDefaultState(const std::string& gender_) {
    load();
    gender = gender_;
    auto& own = gender_ == "female" ? female_ : male_;
    // Copies the table, not the pointer. The other gender's table stays whichever one the state
    // already held.
    own = std::make_shared<GenderTable>(gender_ == "female" ? *tables().female : *tables().male);
}

}  // namespace tindora
