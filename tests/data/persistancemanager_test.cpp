// The local database: its file, tables, value encoding, readers and writers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/dpersistancemanager.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"
#include "foundation/systemconstants.h"
#include "platform/files.h"

using namespace tindora;

namespace {

// A value that is not text, a NULL included, reads as an empty string, so a wrong type shows up as
// a failed comparison instead of an exception from std::get.
std::string text(const platform::SqlValue& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    return {};
}

}  // namespace

class PersistanceManagerTest : public DatabaseFixture {
  protected:
    // Fetched anew at each use, because restart() drops the loaded manager and the next call has
    // to reach the one loaded after it.
    PersistanceManager& db() { return PersistanceManager::instance(); }
};

TEST_F(PersistanceManagerTest, FirstLaunchCreatesFolderTablesAndHomeIsland) {
    // With the folder gone, the nested path lacks its parent too, so loading must create both
    // levels.
    std::filesystem::remove_all(documents_);
    platform::setDocumentsDirectory(documents_ + "/nested");
    ChangeTracker::load();
    EXPECT_TRUE(platform::fileExists(documents_ + "/nested/local_storage"));
    EXPECT_TRUE(platform::fileExists(documents_ + "/nested/homeIsland.pms"));

    struct Column {
        std::string table, name, type;
    };
    // One inner list per table, in creation order, with the key column first. The check of pk
    // below depends on that position.
    const std::vector<std::vector<Column>> want = {
        {{"user_attributes", "parameter_name", "STRING"}, {"user_attributes", "parameter_value", "INTEGER"}},
        {{"food", "id", "INTEGER"}, {"food", "amount", "INTEGER"}},
        {{"maleCloth", "category", "STRING"}, {"maleCloth", "itemId", "INTEGER"}},
        {{"femaleCloth", "category", "STRING"}, {"femaleCloth", "itemId", "INTEGER"}},
        {{"collections", "id", "INTEGER"},
         {"collections", "item1", "INTEGER"},
         {"collections", "item2", "INTEGER"},
         {"collections", "item3", "INTEGER"},
         {"collections", "item4", "INTEGER"},
         {"collections", "item5", "INTEGER"}},
        {{"map_status", "mapId", "INTEGER"},
         {"map_status", "status", "BLOB"},
         {"map_status", "lastUsedTile", "INTEGER"},
         {"map_status", "saved", "INTEGER"},
         {"map_status", "opened", "INTEGER"}},
        {{"reusableTiles", "mapId", "INTEGER"},
         {"reusableTiles", "regenStart", "BLOB"},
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
    // This must stop the test on failure, since the loop indexes tables by want's size.
    ASSERT_EQ(tables.size(), want.size());
    for (std::size_t t = 0; t < want.size(); ++t) {
        const std::string& table = want[t][0].table;
        EXPECT_EQ(text(tables[t][0]), table);
        auto info = db().db().query("SELECT name, type, pk FROM pragma_table_info(?)", {table});
        ASSERT_EQ(info.size(), want[t].size()) << table;
        for (std::size_t c = 0; c < info.size(); ++c) {
            SCOPED_TRACE(table + "." + want[t][c].name);
            EXPECT_EQ(text(info[c][0]), want[t][c].name);
            // The declared type matters in SQLite because it decides the column's affinity:
            // INTEGER turns the text "250" into a number, BLOB leaves a value as it was given.
            EXPECT_EQ(text(info[c][1]), want[t][c].type);
            EXPECT_EQ(std::get<std::int64_t>(info[c][2]), c == 0 ? 1 : 0);
        }
    }
    auto mode = db().db().query("PRAGMA journal_mode");
    EXPECT_EQ(text(mode.at(0)[0]), "wal");
}

// A first launch copies the empty database shipped with the game; without it, or
// with a shipped file that is no database, it makes the tables itself. Each way
// leaves the same file, and nothing else in the documents folder.
TEST_F(PersistanceManagerTest, FirstLaunchFromTheShippedEmptyDatabaseOrWithoutIt) {
    // Describes a database as lines that can be compared whole. Ordering by rowid makes creation
    // order part of the comparison. An automatic index has NULL as its sql, which text() turns
    // into an empty string.
    auto schemaOf = [](platform::Database& db) {
        std::vector<std::string> rows;
        for (const auto& r : db.query("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"))
            rows.push_back(text(r[0]) + " " + text(r[1]) + " " + text(r[2]) + " " + text(r[3]));
        rows.push_back(text(db.query("PRAGMA journal_mode").at(0)[0]));
        return rows;
    };
    const std::string made = root_ + "/made";
    ASSERT_TRUE(PersistanceManager::makeEmptyDatabase(made));
    EXPECT_FALSE(PersistanceManager::makeEmptyDatabase(made)) << "an existing file is never overwritten";
    const auto want = schemaOf(*platform::Database::open(made));
    // Nine of the 13 tables have a STRING key, and each gets an automatic index. The other four
    // have an INTEGER primary key, which is the rowid itself and needs none.
    ASSERT_EQ(want.size(), 13u + 9u + 1u);  // the tables, the text keys' indexes, the mode

    // The optional has three meanings: no value uses the real resource folder, an empty string
    // makes a folder without the file, and other text becomes the file's content.
    const struct {
        const char* name;
        std::optional<std::string> shipped;  // the resource's bytes; nothing: the real one
    } cases[] = {
        {"the shipped one", std::nullopt},
        {"none shipped", ""},
        {"a shipped file that is no database", std::string(4096, 'x')},
        {"a shipped file cut short", std::string("SQLite format 3") + '\0'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The case's index in the array names its folder, so no case finds a database left by the
        // one before.
        const std::string documents = root_ + "/" + std::to_string(&c - cases);
        platform::setDocumentsDirectory(documents);
        if (c.shipped) {
            const std::string resources = documents + "-resources";
            std::filesystem::create_directories(resources);
            if (!c.shipped->empty())
                platform::writeFile(resources + "/" + PersistanceManager::kEmptyDatabaseResource, *c.shipped);
            platform::setResourceDirectory(resources);
        } else {
            platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
            ASSERT_TRUE(
                platform::fileExists(platform::resourcePath(PersistanceManager::kEmptyDatabaseResource)));
        }
        testing::internal::CaptureStderr();
        PersistanceManager::load();
        // Falling back to making the tables is an ordinary path and must not report anything, even
        // for a damaged resource.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(schemaOf(db().db()), want);
        std::set<std::string> files;
        for (const auto& f : std::filesystem::directory_iterator(documents))
            files.insert(f.path().filename());
        // SQLite keeps these two beside the database while it is open in WAL mode, so they do not
        // count as leftovers.
        files.erase("local_storage-wal"), files.erase("local_storage-shm");
        EXPECT_EQ(files, std::set<std::string>{"local_storage"});
        // Closed, the file is the made one to the byte.
        restart();
        // The database must be closed before the bytes are compared, because in WAL mode committed
        // pages can still be in the side file until then.
        EXPECT_EQ(platform::readFile(documents + "/local_storage"), platform::readFile(made));
    }
}

TEST_F(PersistanceManagerTest, FirstLaunchDefaults) {
    EXPECT_TRUE(db().loadValue("tutorialComplete").is_null());
    EXPECT_TRUE(db().loadStatic("totalLaunches").is_null());
    // A collection without a row reads as five zeros, not as an error.
    EXPECT_EQ(db().getCollection(7), (std::array<int, 5>{0, 0, 0, 0, 0}));
    // The caller passes the side because without a row there is nothing to take the size from: 5
    // gives 25 zeros.
    auto status = db().getMapStatus("3", 5);
    EXPECT_EQ(status.status, std::vector<int>(25, 0));
    EXPECT_FALSE(status.lastUsedTile);
    EXPECT_EQ(db().getSaveCount(), 0);
    EXPECT_EQ(db().getSecondsSinceLastGame(), 0);
    EXPECT_TRUE(db().getTreasures().empty());
    // An upgrade without a row has no level at all, which is kept apart from level 0.
    EXPECT_FALSE(db().getUpgradeLevel("energy"));
    EXPECT_TRUE(db().loadReusableTileData("3").is_null());
}

TEST_F(PersistanceManagerTest, FlagsAreStoredAsPresentNumbers) {
    struct Case {
        const char* name;
        Json value;
        Json want;
    };
    // False is stored as 0 and not dropped, so a flag set to false can be told from one never set,
    // which reads as null.
    const Case cases[] = {
        {"tutorialComplete", true, 1},  {"digTutorialComplete", false, 0}, {"saveCount", 12, 12},
        {"lastVisitedMap", "14", "14"},  // the stores keep a text as it was given
        {"promoCode", "AB12", "AB12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().saveValue(c.name, c.value);
        db().saveForever(c.name, c.value);
        EXPECT_EQ(db().loadValue(c.name), c.want);
        EXPECT_EQ(db().loadStatic(c.name), c.want);
        EXPECT_TRUE(db().loadValue(c.name).is_number() == c.want.is_number());
    }
    db().saveValue("promoCode", nullptr);  // no value: the earlier one stays
    EXPECT_EQ(db().loadValue("promoCode"), "AB12");
}

// The typed forms read what the JSON forms wrote and write what they would have.
TEST_F(PersistanceManagerTest, PlainValuesReadAndWriteAsTheirJsonForms) {
    struct Case {
        Json stored;
        bool has;
        std::optional<double> number;
        std::optional<std::string> text;
    };
    // A text that looks like a number stays text: "5" has no number form, and 5 has no text form.
    // True counts as the number 1, and null stores nothing.
    const Case cases[] = {
        {5, true, 5, std::nullopt},
        {4.5, true, 4.5, std::nullopt},
        {true, true, 1, std::nullopt},
        {"5", true, std::nullopt, "5"},
        {nullptr, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // dump() keeps the quotes around a text, so 5 and "5" get different names. Without them
        // both cases would share one row.
        const std::string name = "value" + c.stored.dump();
        db().saveValue(name, c.stored);
        db().saveForever(name, c.stored);
        EXPECT_EQ(db().hasValue(name), c.has);
        EXPECT_EQ(db().loadNumber(name), c.number);
        EXPECT_EQ(db().loadStaticNumber(name), c.number);
        EXPECT_EQ(db().loadText(name), c.text);
    }
    db().saveNumber("toolBreakTutorialComplete", 1);
    db().saveStaticNumber("totalLaunches", 6);
    db().saveText("lastVisitedMap", "14");
    // The comparison is on the dumped text because Json holds 1 and 1.0 equal; this shows that a
    // whole number is written as an integer.
    EXPECT_EQ(db().loadValue("toolBreakTutorialComplete").dump(), "1");
    EXPECT_EQ(db().loadStatic("totalLaunches").dump(), "6");
    EXPECT_EQ(db().loadValue("lastVisitedMap"), "14");
}

TEST_F(PersistanceManagerTest, HostileTextsRoundTripUnchanged) {
    // Quotes, separators and SQL fragments would change a statement built by joining text. The
    // others check that escapes, line breaks, UTF-8 and the empty string are kept.
    const std::string texts[] = {
        "it's",
        "say \"hi\"",
        "a;b;c",
        "'); DROP TABLE gameValues; --",
        "\"; DELETE FROM static; --",
        "back\\slash",
        "line\nbreak",
        "ünïcödé",
        "",
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t);
        db().saveValue("promoCode", t);
        db().saveValue("facebookToken", t);
        db().saveForever(t, t);  // as a key too
        db().saveRow("toolsStatus", {{"id", t}, {"usesLeft", 3}});
        EXPECT_EQ(db().loadValue("promoCode"), t);
        EXPECT_EQ(db().loadValue("facebookToken"), t);
        EXPECT_EQ(db().loadStatic(t), t);
        Json tools = Json::object();
        db().loadTools(tools);
        // tools also holds the ids of the earlier rounds, so only the current one is looked up.
        EXPECT_EQ(tools[t], 3);
    }
    // A fragment that had run as SQL would show as a missing table.
    auto tables = db().db().query("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    EXPECT_EQ(std::get<std::int64_t>(tables[0][0]), 13);
}

TEST_F(PersistanceManagerTest, UnknownTablesAndColumnsAreRefused) {
    db().saveRow("toolsStatus", {{"id", "shovel"}, {"usesLeft", 5}});
    // One unknown column refuses the whole row. Its valid id must not replace the stored shovel,
    // which is why 5 is expected below.
    db().saveRow("toolsStatus", {{"id", "shovel"}, {"usesLeft) VALUES (1); DROP TABLE food; --", 1}});
    db().saveRow("food; DROP TABLE food", {{"id", 1}});
    db().saveToMapTable("sqlite_master", "x", Json::array({1}));
    // Dereferencing the pointer gives an object that can bind to a non-const reference. It lives
    // until the end of the statement and its content does not matter here.
    db().loadCloth(*std::make_unique<Json>(Json::object()), "male\"; DROP TABLE maleCloth; --");
    Json tools = Json::object();
    db().loadTools(tools);
    EXPECT_EQ(tools, (Json{{"shovel", 5}}));
    auto tables = db().db().query("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    EXPECT_EQ(std::get<std::int64_t>(tables[0][0]), 13);
}

TEST_F(PersistanceManagerTest, RefusedStatementIsReportedWithoutItsValues) {
    testing::internal::CaptureStderr();
    // Too few values for the row: refused, nothing written.
    db().saveToMapTable("map_status", 4, Json::array({"[1,0]", 2, nullptr, 1}));
    // A collections row takes six values, the id and five counts. The key and three entries make
    // four, so the insert fails.
    db().saveToMapTable("collections", 9, Json::array({1, 2, "secret-count"}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("map_status"), std::string::npos) << err;
    EXPECT_NE(err.find("collections"), std::string::npos) << err;
    EXPECT_NE(err.find("columns"), std::string::npos) << err;  // the database's own message
    // The report names the table and the cause but must not repeat what was to be stored.
    EXPECT_EQ(err.find("secret-count"), std::string::npos) << err;
    EXPECT_TRUE(db().getUnsavedChangedIslands().empty());
    EXPECT_TRUE(db().getTreasures().empty());
}

TEST_F(PersistanceManagerTest, ValueSurvivesRestart) {
    db().saveValue("lastVisitedMap", 12);
    db().saveForever("totalLaunches", 3);
    db().saveValue("facebookToken", "EAAB-token");
    // Items count from 1, so item 2 is found at index 1 of the collection read back below.
    db().saveTreasure(4, 2, 7);
    restart();
    // Nothing is loaded after the restart until the next call needs it, so the values below come
    // from the file and not from memory.
    EXPECT_FALSE(PersistanceManager::loaded());
    EXPECT_EQ(db().loadValue("lastVisitedMap"), 12);
    EXPECT_EQ(db().loadStatic("totalLaunches"), 3);
    EXPECT_EQ(db().loadValue("facebookToken"), "EAAB-token");
    EXPECT_EQ(db().getCollection(4), (std::array<int, 5>{0, 7, 0, 0, 0}));
}

TEST_F(PersistanceManagerTest, TokenNeverInTheDatabaseFilesAndKeyIsPrivate) {
    const std::string token = "EAAGm0PX4ZCpsBAKZCZAtokenSecret123";
    // The token is sent by three routes, the named value and two general table writers, because
    // each could put it into the database as plain text.
    db().saveValue("facebookToken", token);
    db().saveToMapTable("user_attributes", "facebookToken", Json::array({token}));
    db().saveRow("gameValues", {{"name", "facebookToken"}, {"value", token}});
    // Set inside the callback. If the parameter were never reported, the comparison there would
    // not run and the test would pass for nothing.
    bool seen = false;
    db().loadUserParams([&](const std::string& name, const Json& value) {
        if (name == "facebookToken") {
            seen = true;
            EXPECT_EQ(value, token);
        }
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(db().loadValue("facebookToken"), token);
    // Recent commits may be only in the WAL file, so searching the main file alone would prove
    // little.
    for (const char* file : {"local_storage", "local_storage-wal"}) {
        auto bytes = platform::readFile(documents_ + "/" + file);
        ASSERT_TRUE(bytes) << file;
        EXPECT_EQ(bytes->find(token), std::string::npos) << file;
        // A part of the token is searched for as well, in case it was split or cut when stored.
        EXPECT_EQ(bytes->find("tokenSecret"), std::string::npos) << file;
    }
    const std::string key = root_ + "/config/tindora/credentials.key";
    ASSERT_TRUE(platform::fileExists(key));
    // The mask leaves only the permission bits, which must be exactly the owner's read and write,
    // with nothing for group or others.
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Other values are stored as they are; a player parameter takes its column's affinity.
    db().saveValue("facebookId", "1000123");
    db().saveToMapTable("user_attributes", "money", Json::array({"250"}));
    // Asked straight from the database, past the manager's own reading, to see the value as it is
    // stored.
    auto raw = db().db().query("SELECT value FROM gameValues WHERE name = 'facebookId'");
    EXPECT_EQ(std::get<std::string>(raw.at(0)[0]), "1000123");
    db().loadUserParams([&](const std::string& name, const Json& value) {
        if (name == "money") {
            // The text "250" comes back as a number because parameter_value is an INTEGER column.
            EXPECT_EQ(value, 250);
        }
    });
}

TEST_F(PersistanceManagerTest, SaveCountAndWarnings) {
    testing::internal::CaptureStdout();
    // A null from the server is reported on stdout and ignored, so the count below is still the
    // default 0.
    db().rememberSaveCount(nullptr);
    db().saveTreasures(nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("WARNING! nil save count received from server."), std::string::npos);
    EXPECT_NE(out.find("WARNING! nil treasures sent to database"), std::string::npos);
    EXPECT_EQ(db().getSaveCount(), 0);
    db().rememberSaveCount(5);
    EXPECT_EQ(db().getSaveCount(), 5);
}

TEST_F(PersistanceManagerTest, Treasures) {
    db().saveTreasure(3, 4, 2);  // no row yet: all five counts written
    EXPECT_EQ(db().getCollection(3), (std::array<int, 5>{0, 0, 0, 2, 0}));
    // The ids arrive as text. Collection 3 has four counts instead of five, so it is skipped while
    // the others in the same call are written.
    db().saveTreasures({{"3", {1, 1, 1, 1}}, {"5", {1, 2, 3, 4, 5}}, {"6", {9, 9, 9, 9, 9}}});
    EXPECT_EQ(db().getCollection(3), (std::array<int, 5>{0, 0, 0, 2, 0}));  // four counts: row as it was
    EXPECT_EQ(db().getTreasures(),
              (Json{{"3", {0, 0, 0, 2, 0}}, {"5", {1, 2, 3, 4, 5}}, {"6", {9, 9, 9, 9, 9}}}));
    // Json shows every id as a text key, so only typeof can tell that "5" was stored as an
    // integer.
    auto ids = db().db().query("SELECT typeof(id) FROM collections WHERE id = 5");
    EXPECT_EQ(std::get<std::string>(ids.at(0)[0]), "integer");
}

TEST_F(PersistanceManagerTest, MapStatus) {
    // After the key come status, lastUsedTile, saved and opened. With saved at 0, the row is
    // listed as unsaved further down.
    db().saveToMapTable("map_status", 7, Json::array({Json::array({0, 1, 0, 0, 1, 0, 0, 0, 0}), 5, 0, 1}));
    auto status = db().getMapStatus("7", 3);
    EXPECT_EQ(status.status, (std::vector<int>{0, 1, 0, 0, 1, 0, 0, 0, 0}));
    // Position 5 on a side of 3 is 2 + 3 * 1, column 2 of row 2.
    EXPECT_EQ(status.lastUsedTile, std::make_pair(2, 2));
    // The home island and island 0 are never read.
    for (const char* id : {"homeIsland", "0"}) {
        db().saveToMapTable("map_status", 0, Json::array({"[1,1,1,1]", 2, 0, 1}));
        auto none = db().getMapStatus(id, 2);
        EXPECT_EQ(none.status, std::vector<int>(4, 0)) << id;
        EXPECT_FALSE(none.lastUsedTile) << id;
    }
    // Clearing keeps the row, with zeros and a last cell of 0, and it stays unsaved, so the
    // cleared state appears in the list below.
    db().clearMapStatus("7", 3);
    status = db().getMapStatus("7", 3);
    EXPECT_EQ(status.status, std::vector<int>(9, 0));
    EXPECT_EQ(status.lastUsedTile, std::make_pair(3, 0));  // lastUsedTile 0 gives {side, 0}
    // The status may come as text or as an array. Islands written this way count as saved, so
    // neither 8 nor 9 is in the unsaved list.
    db().saveChangedIslands({{"8", {"[1,0,0,0]", 1}}, {"9", {Json::array({0, 0, 0, 1}), 4}}});
    const Json unsaved = db().getUnsavedChangedIslands();
    // Row 0 is listed although getMapStatus does not read it.
    EXPECT_EQ(unsaved, (Json{{"0", {"[1,1,1,1]", 2}}, {"7", {"[0,0,0,0,0,0,0,0,0]", 0}}}));
    EXPECT_EQ(db().getMapStatus("9", 2).status, (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(PersistanceManagerTest, VectorPositionToMapCoordinates) {
    struct Case {
        int position, side, x, y;
    };
    // The inverse of x + side * (y - 1), counting from 1. Multiples of the side are the edge case:
    // 12 on a side of 6 is the last column of row 2, not column 0 of row 3.
    const Case cases[] = {{12, 6, 6, 2}, {6, 6, 6, 1},  {13, 6, 1, 3},
                          {1, 6, 1, 1},  {17, 6, 5, 3}, {0, 6, 6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(PersistanceManager::vectorPositionToMapCoordinates(c.position, c.side),
                  std::make_pair(c.x, c.y));
        // Position 0 gives row 0, which is no cell of the map, so the way back is checked only
        // from row 1 on.
        if (c.y > 0) {
            EXPECT_EQ(PersistanceManager::mapCoordinatesToVectorPosition(c.x, c.y, c.side), c.position);
        }
    }
}

TEST_F(PersistanceManagerTest, NamedWriteWithoutUsesLeftIsSkippedByLoadTools) {
    db().saveRow("toolsStatus", {{"id", "shovel"}, {"usesLeft", 40}});
    db().saveRow("toolsStatus", {{"id", "axe"}, {"usesLeft", 10}});
    // The write replaces the whole row instead of merging with it, so the earlier 40 is gone and
    // usesLeft becomes NULL.
    db().saveRow("toolsStatus", {{"id", "shovel"}});
    Json tools = {{"pick", 3}};
    db().loadTools(tools);
    // Stored tools are added to what the object already holds: pick stays, axe is added, and
    // shovel is left out because it has no number.
    EXPECT_EQ(tools, (Json{{"pick", 3}, {"axe", 10}}));
    auto rows = db().db().query("SELECT usesLeft FROM toolsStatus WHERE id = 'shovel'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rows[0][0]));
}

TEST_F(PersistanceManagerTest, TablesOfCountsAndLevels) {
    db().saveToMapTable("food", 3, Json::array({4}));
    db().saveRow("food", {{"id", 5}});
    // Food 5 was stored without an amount and is left out, not reported as 0.
    EXPECT_EQ(db().getFoodCounts(), (Json{{"3", 4}}));
    db().saveUpgrades({{"energy", 2}, {"luck", 1}});
    db().saveUpgrades(nullptr);
    EXPECT_EQ(db().getUpgrades(), (Json{{"energy", 2}, {"luck", 1}}));
    EXPECT_EQ(db().getUpgradeLevel("energy"), 2);
    db().saveRow("equipment", {{"id", "rum"}, {"count", 2}});
    // The stored rows are laid over the given object, so meat, which has no row, keeps its count.
    EXPECT_EQ(db().getEquipment({{"meat", 1}}), (Json{{"meat", 1}, {"rum", 2}}));
    // Only the female table gets a row, so it replaces the hat of female alone, while her shirt
    // and all of male stay as given.
    db().saveToMapTable("femaleCloth", "hat", Json::array({12}));
    Json male = {{"hat", 1}}, female = {{"hat", 1}, {"shirt", 2}};
    db().loadCloth(male, "male");
    db().loadCloth(female, "female");
    EXPECT_EQ(male, (Json{{"hat", 1}}));
    EXPECT_EQ(female, (Json{{"hat", 12}, {"shirt", 2}}));
}

TEST_F(PersistanceManagerTest, BonusesAndRegenerationTimeMeasureFromTheStamp) {
    platform::wallclock::set(1'800'000'000);
    db().saveRow("bonuses", {{"name", "doubleExp"}, {"startTime", DateStamp::now()}});
    // 90,000 s are 25 hours, longer than the 24 a bonus lasts, so this one must be missing from
    // the loaded bonuses.
    db().saveRow("bonuses", {{"name", "old"}, {"startTime", DateStamp::fromTime(1'800'000'000 - 90'000)}});
    // Here the stamp is stored as dumped text, while the other rows take it as Json.
    // getSecondsSinceLastGame reads this value.
    db().saveRow("gameValues", {{"name", "regenTime"}, {"value", DateStamp::now().dump()}});
    db().saveToMapTable("reusableTiles", 4, Json::array({DateStamp::now(), 2}));
    platform::wallclock::advance(3600 + 60 + 5);
    Json bonuses = Json::object();
    db().loadBonuses(bonuses);
    // The time left is 86,400 - 3,665 = 82,735 s, which is 22 h, 58 min and 55 s.
    EXPECT_EQ(bonuses, (Json{{"doubleExp", {{"hours", 22}, {"minutes", 58}, {"seconds", 55}}}}));
    EXPECT_EQ(db().getSecondsSinceLastGame(), 3665);
    const Json tiles = db().loadReusableTileData("4");
    EXPECT_EQ(tiles["count"], 2);
    EXPECT_EQ(DateStamp::toTime(tiles["regenStart"]), 1'800'000'000);
    platform::wallclock::set(1'800'000'000 - 100);  // the clock set back
    // The difference is passed on with its sign and not held at 0, so callers have to expect a
    // negative number.
    EXPECT_EQ(db().getSecondsSinceLastGame(), -100);
}

TEST_F(PersistanceManagerTest, DataWipeKeepsStaticAndResetsHomeIsland) {
    ChangeTracker::load();
    for (const char* key : {"totalLaunches", "rated", "adMobInstalled"}) db().saveForever(key, 1);
    db().saveValue("tutorialComplete", true);
    db().saveTreasure(2, 1, 1);
    db().saveRow("upgrades", {{"type", "energy"}, {"level", 3}});
    db().saveToMapTable("user_attributes", "level", Json::array({9}));
    HomeIslandInfo::addObject({{"id", 320}, {"x", 9}, {"y", 9}, {"flip", false}});
    const Json homeBefore = HomeIslandInfo::getDefaultHomeIsland();
    // Makes sure the added object really changed the island; otherwise the comparison after the
    // wipe would hold without any reset.
    ASSERT_NE(HomeIslandInfo::getHomeIslandState(), homeBefore);

    // The checks follow directly, so the wipe has to be finished when fireEvent returns.
    EventBus::fireEvent(Event("dataWipe"));

    for (const char* key : {"totalLaunches", "rated", "adMobInstalled"})
        EXPECT_EQ(db().loadStatic(key), 1) << key;
    EXPECT_TRUE(db().loadValue("tutorialComplete").is_null());
    EXPECT_TRUE(db().getTreasures().empty());
    EXPECT_TRUE(db().getUpgrades().empty());
    int params = 0;
    db().loadUserParams([&](const std::string&, const Json&) { ++params; });
    EXPECT_EQ(params, 0);
    auto tables = db().db().query("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    EXPECT_EQ(std::get<std::int64_t>(tables[0][0]), 13);
    EXPECT_EQ(HomeIslandInfo::getHomeIslandState(), homeBefore);
    // The file must be reset as well as the state in memory, or the old island would return at the
    // next launch.
    EXPECT_EQ(Json::parse(*platform::readFile(documents_ + "/homeIsland.pms")), homeBefore);
    // Writes go on after the wipe through the statements kept from before it.
    db().saveValue("tutorialComplete", true);
    EXPECT_EQ(db().loadValue("tutorialComplete"), 1);
}

TEST_F(PersistanceManagerTest, DebugResetAtLaunchKeepsOnlyStatic) {
    db().saveForever("rated", 1);
    db().saveValue("tutorialComplete", true);
    db().saveRow("equipment", {{"id", "rum"}, {"count", 2}});
    HomeIslandInfo::saveHomeIsland({{"terrain", {1}}, {"objects", Json::array()}});
    // The flag is read while loading, so the manager has to be dropped before it is set and load()
    // called.
    restart();
    SystemConstants::deleteDatabaseOnLaunch = true;
    PersistanceManager::load();
    // The flag is global and would wipe the database at every later load in this process, so it is
    // put back at once.
    SystemConstants::deleteDatabaseOnLaunch = false;
    EXPECT_EQ(db().loadStatic("rated"), 1);
    EXPECT_TRUE(db().loadValue("tutorialComplete").is_null());
    EXPECT_TRUE(db().getEquipment().empty());
    EXPECT_EQ(Json::parse(*platform::readFile(documents_ + "/homeIsland.pms")),
              HomeIslandInfo::getDefaultHomeIsland());
    auto tables = db().db().query("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    EXPECT_EQ(std::get<std::int64_t>(tables[0][0]), 13);
}

TEST_F(PersistanceManagerTest, ACommittedWriteSurvivesAKilledGame) {
    // Stored by the parent, so that the 17 read at the end can only come from the child.
    db().saveValue("lastVisitedMap", 11);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // SIGKILL cannot be caught and runs no destructors or exit handlers. It also keeps the child
    // from returning into the test runner and going on with the other tests.
    if (child == 0) {
        // The game writes and is killed before anything is closed or flushed.
        PersistanceManager::instance().saveValue("lastVisitedMap", 17);
        PersistanceManager::instance().saveForever("totalLaunches", 4);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that ended in any other way would not show what a kill leaves behind.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Reopening makes the parent read what is in the files instead of anything it held before the
    // fork.
    restart();
    EXPECT_EQ(db().loadValue("lastVisitedMap"), 17);
    EXPECT_EQ(db().loadStatic("totalLaunches"), 4);
}

TEST_F(PersistanceManagerTest, NumbersFromTheServerNeverLandOnAnotherRowOrOverflow) {
    db().saveTreasures({{"2", {1, 1, 1, 1, 1}}});
    db().saveChangedIslands({{"12", {"[1,0,0,0]", 1}}});
    testing::internal::CaptureStderr();
    // Keys that are no whole number write nothing (a "2.5" once overwrote collection 2).
    for (const char* key : {"2.5", "nan", "inf", "1e300", "-1e300", "two", ""}) {
        SCOPED_TRACE(key);
        db().saveTreasures({{key, {9, 9, 9, 9, 9}}});
        db().saveChangedIslands({{key, {"[1,1,1,1]", 4}}});
    }
    // Ends the capture and drops the text, which keeps the refusals out of the test's output;
    // their wording is not checked here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(db().getTreasures(), (Json{{"2", {1, 1, 1, 1, 1}}}));
    // Island 12 was written by saveChangedIslands and counts as saved, so any entry here would
    // come from one of the refused keys.
    EXPECT_EQ(db().getUnsavedChangedIslands(), Json::object());
    EXPECT_EQ(db().getMapStatus("12", 2).status, (std::vector<int>{1, 0, 0, 0}));
    // Counts beyond an int read back at its limits.
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    // 1e12 is finite but above 2,147,483,647, so it is held at the limit just like 1e300. The text
    // "7" is converted to a number.
    db().saveTreasures({{"4", {1e300, -1e300, "7", 1e12, 1}}});
    EXPECT_EQ(db().getCollection(4), (std::array<int, 5>{most, least, 7, most, 1}));
    // The same limits apply to numbers inside a status given as text, which is not parsed into
    // entries until it is read.
    db().saveChangedIslands({{"13", {"[1e300,-1e300,1,0]", 2}}});
    EXPECT_EQ(db().getMapStatus("13", 2).status, (std::vector<int>{most, least, 1, 0}));
    db().rememberSaveCount(1e300);
    EXPECT_EQ(db().getSaveCount(), most);
}
