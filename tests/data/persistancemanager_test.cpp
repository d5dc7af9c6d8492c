// The local database: its file, tables, value encoding, readers and writers.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/dpersistancemanager.h"
#include "datafixture.h"
#include "foundation/deventbus.h"
#include "platform/files.h"

namespace {

std::string text(const platform::SqlValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    return {};
}

}  // namespace

class PersistanceManagerTest : public DataTest {
protected:
    PersistanceManager& db() { return PersistanceManager::instance(); }
};

TEST_F(PersistanceManagerTest, FirstLaunchCreatesFolderTablesAndHomeIsland) {
    std::filesystem::remove_all(documents_);
    platform::setDocumentsDirectory(documents_ + "/nested");
    ChangeTracker::load();
    EXPECT_TRUE(platform::fileExists(documents_ + "/nested/local_storage"));
    EXPECT_TRUE(platform::fileExists(documents_ + "/nested/homeIsland.pms"));

    struct Column { std::string table, name, type; };
    const std::vector<std::vector<Column>> want = {
        {{"user_attributes", "parameter_name", "STRING"}, {"user_attributes", "parameter_value", "INTEGER"}},
        {{"food", "id", "INTEGER"}, {"food", "amount", "INTEGER"}},
        {{"maleCloth", "category", "STRING"}, {"maleCloth", "itemId", "INTEGER"}},
        {{"femaleCloth", "category", "STRING"}, {"femaleCloth", "itemId", "INTEGER"}},
        {{"collections", "id", "INTEGER"}, {"collections", "item1", "INTEGER"}, {"collections", "item2", "INTEGER"},
         {"collections", "item3", "INTEGER"}, {"collections", "item4", "INTEGER"}, {"collections", "item5", "INTEGER"}},
        {{"map_status", "mapId", "INTEGER"}, {"map_status", "status", "BLOB"}, {"map_status", "lastUsedTile", "INTEGER"},
         {"map_status", "saved", "INTEGER"}, {"map_status", "opened", "INTEGER"}},
        {{"reusableTiles", "mapId", "INTEGER"}, {"reusableTiles", "regenStart", "BLOB"},
         {"reusableTiles", "count", "INTEGER"}},
        {{"bonuses", "name", "STRING"}, {"bonuses", "startTime", "BLOB"}},
        {{"gameValues", "name", "STRING"}, {"gameValues", "value", "BLOB"}},
        {{"toolsStatus", "id", "STRING"}, {"toolsStatus", "usesLeft", "INTEGER"}},
        {{"upgrades", "type", "STRING"}, {"upgrades", "level", "INTEGER"}},
        {{"equipment", "id", "STRING"}, {"equipment", "count", "INTEGER"}},
        {{"static", "name", "STRING"}, {"static", "value", "BLOB"}},
    };
    // Creation order is the order of the schema's rows.
    auto tables = db().db().query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    ASSERT_EQ(tables.size(), want.size());
    for (std::size_t t = 0; t < want.size(); ++t) {
        const std::string& table = want[t][0].table;
        EXPECT_EQ(text(tables[t][0]), table);
        auto info = db().db().query("SELECT name, type, pk FROM pragma_table_info(?)", {table});
        ASSERT_EQ(info.size(), want[t].size()) << table;
        for (std::size_t c = 0; c < info.size(); ++c) {
            SCOPED_TRACE(table + "." + want[t][c].name);
            EXPECT_EQ(text(info[c][0]), want[t][c].name);
            EXPECT_EQ(text(info[c][1]), want[t][c].type);
            EXPECT_EQ(std::get<std::int64_t>(info[c][2]), c == 0 ? 1 : 0);
        }
    }
    auto mode = db().db().query("PRAGMA journal_mode");
    EXPECT_EQ(text(mode.at(0)[0]), "wal");
}

TEST_F(PersistanceManagerTest, FirstLaunchDefaults) {
    EXPECT_TRUE(db().loadValue("tutorialComplete").is_null());
    EXPECT_TRUE(db().loadStatic("totalLaunches").is_null());
    EXPECT_EQ(db().getCollection(7), (std::array<int, 5>{0, 0, 0, 0, 0}));
    auto status = db().getMapStatus("3", 5);
    EXPECT_EQ(status.status, std::vector<int>(25, 0));
    EXPECT_FALSE(status.lastUsedTile);
    EXPECT_EQ(db().getSaveCount(), 0);
    EXPECT_EQ(db().getSecondsSinceLastGame(), 0);
    EXPECT_TRUE(db().getTreasures().empty());
    EXPECT_FALSE(db().getUpgradeLevel("energy"));
    EXPECT_TRUE(db().loadReusableTileData("3").is_null());
}
