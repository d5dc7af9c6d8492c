// The object table: costs, use rules and offsets against the shipped catalogue,
// and a small catalogue for the file's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/dconfig.h"
#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "data/dtoolinfo.h"
#include "data/playerfixture.h"
#include "foundation/global.h"
#include "platform/files.h"
#include "world/osceneobject.h"

using namespace tindora;

using UsableObjectInfo::Status;

namespace {
class ObjectInfoTest : public PlayerTest {
  protected:
    // DrawingOffsets overwrites the global curGameState, so it is put back here, and the tests
    // that follow start from the island state whatever order they run in.
    void TearDown() override {
        curGameState = GameState::IslandExplore;
        PlayerTest::TearDown();
    }

    // A resource directory with the shipped files but a catalogue of our own.
    void useCatalogue(const std::string& catalogue) {
        const std::string dir = root_ + "/resources";
        std::filesystem::create_directories(dir);
        // asset_info.json has to be skipped. With a link in its place, the write below would go
        // through the link and overwrite the shipped catalogue.
        for (const auto& entry : std::filesystem::directory_iterator(TINDORA_TEST_RESOURCE_DIR))
            if (entry.path().filename() != "asset_info.json")
                std::filesystem::create_symlink(entry.path(), dir + "/" + entry.path().filename().string());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the directory is made current. A named stream could leave the text unwritten when
        // the catalogue is first read.
        std::ofstream(dir + "/asset_info.json") << catalogue;
        platform::setResourceDirectory(dir);
    }
};

// Builds a square object with just the fields that place it. The size is the number of subcells
// covered, so width 3 gives size 9. The id keeps its default, so this is of use only to functions
// that go by position and width.
UsableObject objectAt(double x, double y, int width) {
    UsableObject o;
    o.x = x;
    o.y = y;
    o.width = o.height = width;
    o.size = width * width;
    return o;
}
}  // namespace

TEST_F(ObjectInfoTest, UseCostsByInstrument) {
    ToolInfo::setToolStatuses({{"axe", 25}});  // half worn: status index 2
    ASSERT_EQ(ToolInfo::getToolStatus("axe").second, 2);
    // A tool costs its energyTotal plus its status index, and at least 1. With index 2, an
    // energyTotal of 3 would give 5, and one of -4 would give 1 rather than -2. Reading the value
    // from the tool table keeps the test valid when the balance changes.
    const double axeWorn = std::max(ToolInfo::tools().at("axe").energyTotal + 2, 1.0);
    const double consumable = config().consumableEnergyUse;
    struct Case {
        const char* what;
        int id;
        // With nullopt, getUseCost takes the instrument from the object itself. A given value
        // overrides that: object 131 is priced as axe work in one row and as a tracing game in
        // another.
        std::optional<std::string> instrument;
        double energy;
        int units;
    };
    // Three price rules meet here. A tool spends one unit and its own energy, a consumable is
    // multiplied by the number needed (three dynamite give 3 units and 3 times the energy), and a
    // tracing game costs a flat 10 energy and no units. An object without an instrument is priced
    // as one consumable.
    const Case kCases[] = {
        {"search spot", -1, std::nullopt, config().searchEnergyUse, 0},
        {"guarded wall", 530, std::nullopt, 10, 0},
        {"rune", 522, std::nullopt, 10, 0},
        {"tree felled with a worn axe", 120, std::nullopt, axeWorn, 1},
        {"mine blown with three dynamite", 201, std::nullopt, 3 * consumable, 3},
        {"bear fed two meat", 156, std::nullopt, 2 * consumable, 2},
        {"instrument given by the caller", 131, std::string("axe"), axeWorn, 1},
        {"tracing game given by the caller", 131, std::string("tracingGame"), 10, 0},
        {"decoration without instrument", 300, std::nullopt, consumable, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        auto cost = ObjectInfo::getUseCost(c.id, c.instrument);
        EXPECT_EQ(cost.energy, c.energy);
        EXPECT_EQ(cost.units, c.units);
    }
}

TEST_F(ObjectInfoTest, WhatAUseLeavesBehind) {
    struct Case {
        int id;
        // The two answers are independent, and the table holds all four combinations: 111 is
        // destroyed and changes, 120 only changes, 131 is only destroyed, and 300 does neither.
        // One can't be worked out from the other.
        bool destroyed, changes;
    };
    const Case kCases[] = {
        {111, true, true},    // bush cut with the knife: cut, with stubble left
        {120, false, true},   // palm felled with the axe: a stump stays
        {140, false, true},   // reef cleared with the aqualung
        {101, false, true},   // sand dug with the shovel
        {131, true, false},   // rock broken with the pick
        {200, true, false},   // rubble blown with dynamite
        {530, true, false},   // wall passed by the tracing game
        {156, true, false},   // creature fed with meat
        {-1, true, false},    // the search spot
        {300, false, false},  // a decoration
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ObjectInfo::isDestroyedAfterUse(c.id), c.destroyed);
        EXPECT_EQ(ObjectInfo::changesAfterUse(c.id), c.changes);
    }
}

TEST_F(ObjectInfoTest, DrawingOffsets) {
    struct Case {
        const char* what;
        UsableObject object;
        GameState state;
        std::pair<double, double> offset;
    };
    // The parity of x and y is tried for width 1, where on an island both must be odd to get the
    // half-subcell shift: (3, 5) is shifted, (4, 5) and (3, 6) are not. At home the same (3, 5)
    // stays at zero, while the wide objects are shifted in both states.
    const Case kCases[] = {
        {"odd/odd single subcell on an island", objectAt(3, 5, 1), GameState::IslandExplore, {0.5, 0.5}},
        {"odd/odd single subcell at home", objectAt(3, 5, 1), GameState::HomeIsland, {0, 0}},
        {"even/odd single subcell on an island", objectAt(4, 5, 1), GameState::IslandExplore, {0, 0}},
        {"odd/even single subcell on an island", objectAt(3, 6, 1), GameState::IslandExplore, {0, 0}},
        {"wide object at home", objectAt(4, 6, 2), GameState::HomeIsland, {0.5, 0.5}},
        {"wide object on an island", objectAt(3, 5, 3), GameState::IslandExplore, {0.5, 0.5}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // getObjectOffset takes no state argument and reads this global, so it must be set before
        // each call.
        curGameState = c.state;
        EXPECT_EQ(ObjectInfo::getObjectOffset(c.object), c.offset);
    }
}

TEST_F(ObjectInfoTest, OriginsSizesAndTheSearchSpot) {
    const auto& palm = ObjectInfo::getObjectInfoById(120);
    // A fatal check, because the lines below index both origins: entry 0 is the unused look and
    // entry 1 the used one.
    ASSERT_EQ(palm.origin.size(), 2u);
    EXPECT_EQ(ObjectInfo::getObjectOrigin(120, Status::Unused), palm.origin[0]);
    EXPECT_EQ(ObjectInfo::getObjectOrigin(120, Status::Used), palm.origin[1]);
    EXPECT_EQ(ObjectInfo::getObjectOrigin(131, Status::Used),
              std::nullopt);  // a broken rock has no used look
    EXPECT_EQ(ObjectInfo::getObjectOrigin(156, Status::Unused), (std::pair{0.0, 0.0}));

    // The search spot has id -1 and still answers like any object: size 4, and an empty instrument
    // rather than an error.
    EXPECT_EQ(ObjectInfo::getObjectSize(-1), 4);
    EXPECT_EQ(ObjectInfo::getObjectSize(154), 16);
    EXPECT_EQ(ObjectInfo::getUsageInstrument(-1), "");
    EXPECT_EQ(ObjectInfo::getUsageInstrument(111), "knife");
    EXPECT_EQ(ObjectInfo::getIconLoc(120), "zzResources/Objects/palm_tree_1.png");
    EXPECT_EQ(ObjectInfo::getEquipmentUnitsSpentOn(201), 3);
    // The units come back as a JSON value, so an unknown id can answer null, which a caller must
    // tell apart from a number.
    EXPECT_TRUE(ObjectInfo::getEquipmentUnitsSpentOn(99999).is_null());

    UsableObject spot;
    spot.id = ObjectInfo::getReusableObjectId();
    EXPECT_TRUE(ObjectInfo::isReusable(spot));
    // The instrument on the object itself makes it a minigame object; the id alone was enough for
    // isReusable above.
    spot.instrument = "tracingGame";
    EXPECT_TRUE(ObjectInfo::isMinigameObject(spot));
}

TEST_F(ObjectInfoTest, DecorationsUnlockAtTheirLevel) {
    auto unlocked = ObjectInfo::getObjectsUnlockedAtLevel(5);
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(unlocked.empty());
    for (const auto& r : unlocked) {
        SCOPED_TRACE(r.id);
        EXPECT_TRUE(r.type == "tree" || r.type == "plant" || r.type == "decor");
        EXPECT_EQ(r.level, 5);
    }
    EXPECT_TRUE(
        std::any_of(unlocked.begin(), unlocked.end(), [](const ObjectRecord& r) { return r.id == 303; }));
    // A creature's view is drawn from its sheet, so one without a sheet could not be shown. The id
    // is printed to point at the faulty catalogue entry.
    for (const auto& r : ObjectInfo::getObjectsOfType("creature"))
        EXPECT_TRUE(ObjectInfo::getCreatureSheet(r.id)) << r.id;
}

TEST_F(ObjectInfoTest, CatalogueFileRules) {
    // Each record tries one rule: 900 has its multicut as text, 901 has a multicut but no
    // instrument, one record lacks an id, and 902 appears twice with different contents.
    useCatalogue(R"([
        {"id": 900, "slug": "a", "size": 4, "instrument": "dynamite", "multicut": "2", "origin": [[0, 0]]},
        {"id": 901, "slug": "b", "size": 1, "multicut": 2, "origin": [[0, 0]]},
        {"id": 902, "slug": "first", "size": 1, "origin": [[0, 0]]},
        {"slug": "no id"},
        {"id": 902, "slug": "second", "size": 9, "origin": [[0, 0], [1, 1]]}
    ])");
    const double consumable = config().consumableEnergyUse;
    auto textCut = ObjectInfo::getUseCost(900);
    // A multicut given as text is not used as a count: "2" is priced as one unit.
    // getEquipmentUnitsSpentOn below still hands back the raw "2", so the two functions may
    // disagree on such a record.
    EXPECT_EQ(textCut.units, 1);
    EXPECT_EQ(textCut.energy, consumable);
    EXPECT_EQ(ObjectInfo::getEquipmentUnitsSpentOn(900), "2");
    auto noInstrument = ObjectInfo::getUseCost(901);
    // A missing instrument does not cancel the multicut: the consumable price is taken twice.
    EXPECT_EQ(noInstrument.units, 2);
    EXPECT_EQ(noInstrument.energy, 2 * consumable);

    // Five records give three: the one without an id is dropped, and the two with id 902 count
    // once.
    EXPECT_EQ(ObjectInfo::records().size(), 3u);
    EXPECT_EQ(ObjectInfo::getObjectName(902), "second");
    EXPECT_EQ(ObjectInfo::getObjectSize(902), 9);
    // The later duplicate replaces the earlier one whole. Its second origin is what gives 902 a
    // used look, so the object now changes after use; the first record had one origin.
    EXPECT_TRUE(ObjectInfo::changesAfterUse(902));
}
