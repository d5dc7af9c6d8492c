// The generated resources as the game takes them: sheets through the platform's sheet
// loader, tile pictures through the tile rule, interface pictures through the size table,
// and every sound of the table through the sound manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "data/dtileinfo.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ssoundmanager.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/sprite.h"
#include "platform/timer.h"

using namespace tindora;

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Checks generated resource files by reading them straight from the resource directory and by
// passing them through the game's own loaders. The fixture points the platform at that directory
// and resets shared module and clock state around each test. Tests that parse JSON first assert
// its shape, then walk it row by row with a scoped trace, so that a failure names the sheet,
// picture or sound at fault. Pictures are judged by their header alone, through pngSize, which
// reports a zero size for a file it cannot use.
const std::string kResources = TINDORA_TEST_RESOURCE_DIR;

// Base names without folder or ending. The loading test adds ".frames.json" and ".png" to each, so
// a name listed here needs both files.
const char* const kSheets[] = {"coinbag",
                               "glow",
                               "holywood",
                               "pointingarrow",
                               "spinner",
                               "spritesheet_aqualung",
                               "spritesheet_cloud",
                               "spritesheet_tiles",
                               "treasuremsg",
                               "bear",
                               "crocodile",
                               "fire",
                               "hedgehog",
                               "lion",
                               "monkey",
                               "mosquitoes",
                               "pirate",
                               "redskin",
                               "robinzon",
                               "skunk",
                               "snake",
                               "turtle",
                               "rune_1",
                               "rune_2",
                               "rune_3",
                               "rune_4",
                               "rune_5",
                               "lochness",
                               "octopus",
                               "shark",
                               "whirlpool",
                               "sheep"};

// Each name also appears in kSheets. The placement file is found by putting "AO" in front, so
// "bear" is looked up as "AObear.json".
const char* const kObstacleSheets[] = {"bear",       "crocodile", "fire",    "hedgehog", "lion",   "monkey",
                                       "mosquitoes", "pirate",    "redskin", "robinzon", "skunk",  "snake",
                                       "turtle",     "rune_1",    "rune_2",  "rune_3",   "rune_4", "rune_5"};

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& path) {
    // Binary mode keeps the header bytes untouched on platforms that translate line endings in
    // text mode.
    std::ifstream f(path, std::ios::binary);
    unsigned char h[24] = {};
    // A missing file, one shorter than 24 bytes and one without the letters PNG after its first
    // byte all give {0, 0}, so callers need no separate test for existence.
    if (!f.read(reinterpret_cast<char*>(h), 24) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores its numbers with the highest byte first. Bytes 0, 0, 1, 44 give 1 * 256 + 44 =
    // 300.
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    // The 8 signature bytes are followed by the first chunk's length and type, 4 bytes each, so
    // the width starts at byte 16 and the height at byte 20.
    return {be(16), be(20)};
}

class ResourcesTest : public ::testing::Test {
  protected:
    // The resource directory is set last, after the clock and the modules have been reset, so each
    // test starts with it in place.
    void SetUp() override {
        platform::clock::reset();
        Modules::resetAll();
        platform::setResourceDirectory(kResources);
    }
    // Resets again after the test, modules before clock, so that sounds or timers started here do
    // not carry over. The resource directory is left as set.
    void TearDown() override {
        Modules::resetAll();
        platform::clock::reset();
    }
};

}  // namespace

TEST_F(ResourcesTest, EverySheetLoadsThroughThePlatform) {
    for (const char* sheet : kSheets) {
        SCOPED_TRACE(sheet);
        // The path goes through resourcePath here, so this also exercises the directory that SetUp
        // chose, unlike the tests that build paths from kResources.
        auto frames = platform::loadSheetFrames(platform::resourcePath(std::string(sheet) + ".frames.json"));
        ASSERT_TRUE(frames.has_value());
        // The count has to be read before the next statement, which moves the frames out and may
        // leave the vector empty.
        size_t count = frames->size();
        auto image =
            platform::newImageSheet(platform::resourcePath(std::string(sheet) + ".png"), std::move(*frames));
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->loaded());
        EXPECT_EQ(size_t(image->frameCount()), count);
    }
}

// Placement files: one per animated obstacle sheet, frame rectangles for the two sheets
// placed by them, as many as the sheet has frames and equal to their untrimmed boxes.
TEST_F(ResourcesTest, ObstaclePlacementFiles) {
    for (const char* sheet : kObstacleSheets) {
        SCOPED_TRACE(sheet);
        std::ifstream f(kResources + "/AO" + sheet + ".json");
        ASSERT_TRUE(f.good());
        // With exceptions switched off, broken JSON comes back as a discarded value, which is no
        // object and so stops the test at the next line.
        Json p = Json::parse(f, nullptr, false);
        ASSERT_TRUE(p.is_object());
        // Indexing a mutable object with an absent key adds a null, so a missing coordinate shows
        // up as a failed expectation and not as a crash.
        EXPECT_TRUE(p["x"].is_number());
        EXPECT_TRUE(p["y"].is_number());
        bool byRects = std::string(sheet) == "fire" || std::string(sheet) == "skunk";
        // This works both ways: fire and skunk must have the rectangles, and the other sheets must
        // not.
        EXPECT_EQ(p.contains("frameRects"), byRects);
        if (!byRects) continue;
        auto frames = platform::loadSheetFrames(kResources + "/" + sheet + ".frames.json");
        ASSERT_TRUE(frames.has_value());
        // The sizes must match before the loop indexes both lists with the same i.
        ASSERT_EQ(p["frameRects"].size(), frames->size());
        for (size_t i = 0; i < frames->size(); ++i) {
            // An entry is a plain [width, height] pair. It is compared with the untrimmed size of
            // the frame at the same index, so the order of the entries matters too.
            EXPECT_EQ(p["frameRects"][i], Json::array({(*frames)[i].sourceWidth, (*frames)[i].sourceHeight}));
        }
    }
}

// Every code and filling the tile rule builds, over every neighbourhood of a ground and a
// grass cell, selects exactly one frame of the tile sheet by prefix.
TEST_F(ResourcesTest, TileRuleNamesSelectOneFrameEach) {
    auto frames = platform::loadSheetFrames(kResources + "/spritesheet_tiles.frames.json");
    ASSERT_TRUE(frames.has_value());
    // Counts the frames whose name starts with the prefix. A name shorter than the prefix compares
    // unequal and adds nothing.
    auto selected = [&](const std::string& prefix) {
        int n = 0;
        for (const auto& f : *frames) n += f.name.compare(0, prefix.size(), prefix) == 0;
        return n;
    };
    std::set<std::string> names, fillings;
    // Column and row steps to the eight neighbours: the four that share an edge first, then the
    // four diagonal ones.
    const int offsets[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int centre : {1, 2}) {
        // Eight neighbours with three possible values each make 3 to the power of 8, or 6561,
        // neighbourhoods.
        for (int combo = 0; combo < 6561; ++combo) {
            // The grid counts its cells from 1, so (2, 2) is the middle and the offsets reach
            // cells 1 to 3. A new grid for each combination keeps no values from the last one.
            Grid<int> terrain(3, 3, 0);
            terrain.at(2, 2) = centre;
            // Reads combo as a number in base 3, with one digit per neighbour, lowest digit first.
            // For combo 5 the digits are 2, 1 and then zeros, so cell (2, 1) becomes 2, cell (3,
            // 2) becomes 1 and the rest stay 0.
            for (int k = 0, c = combo; k < 8; ++k, c /= 3)
                terrain.at(2 + offsets[k][0], 2 + offsets[k][1]) = c % 3;
            auto props = TileInfo::getTileImageProperties(terrain, 2, 2);
            names.insert(props.tile.name);
            fillings.insert(props.tile.filling);
            // A padding tile is optional. When there is one, its name and filling have to be in
            // the sheet just like the main tile's.
            if (props.padding) {
                names.insert(props.padding->name);
                fillings.insert(props.padding->filling);
            }
        }
    }
    // The exact totals keep the loops below from passing on too few names. They agree with the
    // tile sheet test in sheets_test.cpp: two letters with 15 + 16 codes make 62, and two sizes
    // with 10 + 8 fillings make 36, together its 98 frames.
    EXPECT_EQ(names.size(), 62u);
    EXPECT_EQ(fillings.size(), 36u);
    // None would mean a tile without a picture, and two or more would make the choice by prefix
    // ambiguous.
    for (const auto& n : names) EXPECT_EQ(selected(n), 1) << n;
    for (const auto& n : fillings) EXPECT_EQ(selected(n), 1) << n;
}

// Every picture of the size table lies in the interface icons' folder at its size, with
// its double-size variant beside it.
TEST_F(ResourcesTest, InterfacePicturesAtTheirSizes) {
    const auto& table = IconSizesByName();
    // A fixed total, so that an entry dropped from the table is noticed even though the loop would
    // simply skip it.
    EXPECT_EQ(table.size(), 147u);
    for (const auto& [name, size] : table) {
        SCOPED_TRACE(name);
        std::string base = kResources + "/zzResources/Interface/Icons/" + name;
        // A missing picture reads as 0 by 0 and fails here against its listed size.
        EXPECT_EQ(pngSize(base + ".png"), std::make_pair(int(size.width), int(size.height)));
        // The sizes are cut to whole pixels before doubling, so the variant is exactly twice the
        // picture above: 20 by 30 asks for 40 by 60.
        EXPECT_EQ(pngSize(base + "@2.png"), std::make_pair(int(size.width) * 2, int(size.height) * 2));
    }
    // pictures named by their own screens' folders
    for (const char* path :
         {"zzResources/Particles/Rocket1.png", "zzResources/Particles/Star4.png",
          "zzResources/Interface/MainMenu/Background.png", "zzResources/Interface/MainMenu/Header.png",
          "zzResources/Interface/Server/Synchronizing.png", "zzResources/Interface/Server/Close.png",
          "zzResources/Interface/Widgets/ProgressPie/Full12.png",
          "zzResources/Interface/Inventory/Tools/shovel.png",
          "zzResources/Interface/Upgrades/Icons/digspeed.png",
          "zzResources/Animations/Notifications/NeedMoreEnergy.png"}) {
        // Only existence is asked of these; their sizes are not in the table.
        EXPECT_TRUE(fs::exists(kResources + "/" + path)) << path;
    }
    for (const char* font : {"fonts/Velmarc.ttf", "fonts/Helvetica.ttf"}) {
        // file_size throws for a missing file, which also fails the test. The lower bound rejects
        // a file that is there but nearly empty.
        EXPECT_GT(fs::file_size(kResources + "/" + font), 10000u) << font;
    }
}

// The sound manager plays every id of the table from a file that decodes.
TEST_F(ResourcesTest, EverySoundOfTheTablePlays) {
    std::ifstream f(kResources + "/Ssound.json");
    Json table = Json::parse(f, nullptr, false);
    // Also catches a missing or broken file, since the discarded value is not an array.
    ASSERT_TRUE(table.is_array());
    std::set<std::string> ids;
    for (const auto& r : table) ids.insert(r["event"].get<std::string>());
    // The set folds repeated ids together, so this counts distinct ids while the loop below visits
    // each row.
    EXPECT_EQ(ids.size(), 35u);
    EXPECT_TRUE(ids.count("S_MAIN_THEME"));
    // Loading comes before the first event, because the loop relies on the manager answering the
    // events it fires.
    SoundManager::load();
    for (const auto& r : table) {
        std::string id = r["event"], file = r["filename"];
        SCOPED_TRACE(id);
        // The file is first loaded directly, without the manager. A file that does not decode is
        // thus told apart from a sound that the manager fails to play.
        auto sound = platform::audio::loadSound(platform::resourcePath(file + ".mp3"));
        ASSERT_TRUE(sound);
        EXPECT_TRUE(sound->ok());
        EXPECT_GT(sound->lengthMs(), 30.0);
        // The clock is not advanced between this event and the search below, so the sound has to
        // be on a channel as soon as fireEvent returns.
        EventBus::fireEvent(Event("sound").set("id", id));
        bool found = false;
        for (int ch = 1; ch <= 15; ++ch) {
            auto playing = platform::audio::playingSound(ch);
            // Other channels may still hold sounds from earlier rows, so the match is by file. The
            // stem drops folder and ending, which the table's name does not carry.
            if (playing && fs::path(playing->path()).stem() == file) found = playing->ok();
        }
        EXPECT_TRUE(found) << "no channel plays " << file;
    }
    // Looked at after the whole table has been fired: another sound left on channel 1 in place of
    // the music would fail here.
    auto music = platform::audio::playingSound(1);
    ASSERT_TRUE(music);
    EXPECT_EQ(fs::path(music->path()).filename(), "music.mp3");
}

// The pictures that the game's data files name: a treasure picture for each of the five
// treasures of every collection, an instrument icon for every instrument of the object
// table, a still picture for every world-map decoration that does not animate; and the
// loot, wear-status and selection pictures, and the island pictures of every world-map page.
TEST_F(ResourcesTest, PicturesTheDataNames) {
    // Gives a discarded value for a missing or broken file; the caller has to check the type it
    // expects.
    auto read = [](const std::string& file) {
        std::ifstream f(kResources + "/" + file);
        return Json::parse(f, nullptr, false);
    };
    // Paths are gathered first and tested together at the end, so one missing picture does not
    // hide the others.
    std::vector<std::string> wanted;
    Json collections = read("collections.json");
    ASSERT_TRUE(collections.is_object());
    // The outer level is keyed by archipelago and only its lists are used. A collection with id 7
    // asks for col7_1.png to col7_5.png.
    for (const auto& [archipelago, list] : collections.items())
        for (const auto& c : list)
            for (int n = 1; n <= 5; ++n)
                wanted.push_back("zzResources/Treasure/col" + std::to_string(c["id"].get<int>()) + "_" +
                                 std::to_string(n) + ".png");
    Json objects = read("asset_info.json");
    ASSERT_TRUE(objects.is_array());
    // Many objects can name the same instrument; the set asks for its icon once.
    std::set<std::string> instruments;
    // Objects without an instrument, or with one that is not a string, such as null, ask for no
    // icon.
    for (const auto& o : objects)
        if (o.contains("instrument") && o["instrument"].is_string()) instruments.insert(o["instrument"]);
    // No still icon is demanded for aqualung; all other instruments need one.
    for (const auto& i : instruments)
        if (i != "aqualung") wanted.push_back("zzResources/Interface/Equipment/" + i + ".png");
    wanted.push_back("zzResources/Interface/Equipment/searchIcon.png");
    for (const auto& page : fs::directory_iterator(kResources)) {
        std::string name = page.path().filename().string();
        // Searching backwards from position 0 can only match at the start, so this skips names
        // that do not begin with IWA.
        if (name.rfind("IWA", 0) != 0) continue;
        // If a page does not parse, the value() calls below throw on it and the test fails.
        Json data = read(name);
        // Takes the text between IWA and the first underscore. In "IWA12_a.json" the underscore is
        // at 5, so 5 - 3 = 2 characters from position 3 give "12".
        std::string number = name.substr(3, name.find('_') - 3);
        // A page without an islands list adds nothing. An island without a name asks for ".png"
        // and so fails below.
        for (const auto& island : data.value("islands", Json::array()))
            wanted.push_back("zzResources/Interface/WorldMap/Archipelagoes/" + number + "/" +
                             island.value("name", "") + ".png");
        for (const auto& o : data.value("objects", Json::array())) {
            std::string n = o.value("name", "");
            // These four are the animated decorations. Their sheets are loaded in the first test,
            // so no still picture is asked for.
            if (n != "lochness" && n != "octopus" && n != "shark" && n != "whirlpool")
                wanted.push_back("zzResources/Interface/WorldMap/Decorations/" + n + ".png");
        }
    }
    for (const char* p : {"Money1", "Money2", "Money3", "Xp1", "Xp2", "Xp3"})
        wanted.push_back(std::string("zzResources/Dropables/") + p + ".png");
    for (const char* p : {"PerfectStatus", "DamageLevel1", "DamageLevel2", "DamageLevel3", "BrokenColor"})
        wanted.push_back(std::string("zzResources/Interface/Inventory/Tools/") + p + ".png");
    for (const char* p : {"ObjectSelectBottom", "ObjectSelectFront1", "ObjectSelectBack1"})
        wanted.push_back(std::string("zzResources/Other/") + p + ".png");
    wanted.push_back("zzResources/Interface/Icons/MatcherIcon.png");
    for (const char* p : {"InfoCloud", "zzz"})
        wanted.push_back(std::string("zzResources/Interface/") + p + ".png");
    wanted.push_back("zzResources/Animations/Images/star.png");
    // Each of these names needs two pictures, one for the tool and one for its particles.
    for (const char* anim : {"chop", "hack", "dig", "pick", "fish", "search"}) {
        wanted.push_back(std::string("zzResources/Instruments/") + anim + "_tool.png");
        wanted.push_back(std::string("zzResources/Animations/Images/") + anim + "_particle.png");
    }
    for (int k = 1; k <= 5; ++k)
        wanted.push_back("zzResources/Interface/Equipment/" + std::to_string(k) + ".png");
    // Guards against data that parses but yields almost nothing, which the loop below would let
    // through.
    EXPECT_GT(wanted.size(), 100u);
    // pngSize gives a width of 0 for a missing file or one that is not a PNG, so this tests
    // presence and kind but not the size or the pixels.
    for (const auto& w : wanted) EXPECT_GT(pngSize(kResources + "/" + w).first, 0) << w;
}
