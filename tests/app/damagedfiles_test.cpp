// The launch over damaged files, as a player's machine may hold them: a resource
// file the game cannot run without ends the launch with one line naming it; a local
// database that is no database is kept aside and a new one made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "foundation/dmodules.h"
#include "platform/files.h"
#include "support/gameharness.h"

using namespace tindora;
using testing::HasSubstr;
using testing::Not;

namespace {

namespace fs = std::filesystem;

// Bytes a report must never show.
constexpr const char* kMarker = "DAMAGEDBYTES";

class DamagedFilesTest : public GameTest {
  protected:
    // The test resources with one file replaced (or removed when `text` is null);
    // the rest are links to the shipped ones.
    void damage(const std::string& name, const std::string* text) {
        const fs::path dir = fs::path(game.documentsDirectory()).parent_path() / "resources";
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(TINDORA_TEST_RESOURCE_DIR))
            if (entry.path().filename() != name)
                fs::create_symlink(entry.path(), dir / entry.path().filename());
        if (text) std::ofstream(dir / name, std::ios::binary) << *text;
        platform::setResourceDirectory(dir.string());
    }
    static std::string shipped(const std::string& name) {
        return *platform::readFile(std::string(TINDORA_TEST_RESOURCE_DIR) + "/" + name);
    }
    static int lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
};

TEST_F(DamagedFilesTest, AResourceFileTheGameCannotRunWithoutEndsTheLaunchWithOneLine) {
    struct Case {
        const char* file;
        const char* damage;
        std::string text;  // "-": the file is missing
        const char* says;
    };
    const std::string objects = shipped("asset_info.json");
    const std::string levels = shipped("Blevels.json");
    const Case kCases[] = {
        {"asset_info.json", "cut in half", objects.substr(0, objects.size() / 2), "is cut short"},
        {"asset_info.json", "missing", "-", "cannot be read"},
        {"asset_info.json", "an object", std::string("{\"") + kMarker + "\": 1}", "is not a list of records"},
        {"asset_info.json", "other bytes", std::string("[{\"id\": ") + kMarker + "}]", "is not valid JSON"},
        {"island_info.json", "no island list", std::string("{\"") + kMarker + "\": []}", "no list `map`"},
        {"island_info.json", "empty", "", "is cut short"},
        {"Blevels.json", "cut short", levels.substr(0, 20), "is cut short"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + ", " + c.damage);
        Modules::resetAll();
        damage(c.file, c.text == "-" ? nullptr : &c.text);
        game.clearOutput();
        EXPECT_FALSE(game.boot()) << "the launch answers a failure: status 1";
        const std::string err = game.errors();
        EXPECT_EQ(lines(err), 1) << err;
        EXPECT_THAT(err, HasSubstr(c.file));
        EXPECT_THAT(err, HasSubstr(c.says));
        EXPECT_THAT(err, HasSubstr("cannot run without it"));
        EXPECT_THAT(err, Not(HasSubstr(kMarker))) << "no bytes of the file";
        game.advance(100);
        EXPECT_THAT(game.outputLines(), Not(testing::Contains("-- Starting game --")));
        EXPECT_EQ(lines(game.errors()), 1) << game.errors();
    }
}

// A local database that SQLite cannot read as one: the player starts again in a new
// database that keeps what is played, and the old file is kept for repair.
TEST_F(DamagedFilesTest, ALocalStorageThatIsNoDatabaseIsKeptAsideAndANewOneMade) {
    const std::string path = game.documentsDirectory() + "/" + PersistanceManager::kDatabaseFile;
    const std::string garbage = std::string(kMarker) + std::string(4096, '\x07');
    fs::create_directories(game.documentsDirectory());
    std::ofstream(path, std::ios::binary) << garbage;
    ASSERT_TRUE(game.boot());
    game.advance(2000);  // 120 frames
    const std::string err = game.errors();
    EXPECT_EQ(lines(err), 1) << err;
    EXPECT_THAT(err, HasSubstr("is not a database; kept as " + path + ".bad"));
    EXPECT_EQ(platform::readFile(path + ".bad"), garbage);

    User::addMoney(25);
    const auto rows = PersistanceManager::instance().db().query("SELECT count(*) FROM sqlite_master");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(std::get<std::int64_t>(rows[0][0]), 0) << "the new database has its tables";
    EXPECT_EQ(lines(game.errors()), 1) << game.errors();
}

}  // namespace
