// The generated sprite sheets hold exactly the frames, names and sizes the game relies on,
// and their frame data agrees with their pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

// Reads the frame data and PNG header of each sheet directly with the JSON library, without the
// game's loaders. A table of cases gives the expected frame count, names and sizes, and a list
// derived from it adds the tile sheet for the checks on rectangles. Further tests cover what the
// table cannot say: motion between frames, boxes that vary, and the tile names, which follow a
// code and not a running number. Helpers signal a missing file with an empty optional, which the
// tests assert on before they look inside.
const std::string kResources = TINDORA_TEST_RESOURCE_DIR;

// An empty optional means the file could not be opened. Broken JSON still gives a filled optional,
// holding a discarded value that has no "frames" key.
std::optional<Json> frameData(const std::string& sheet) {
    std::ifstream f(kResources + "/" + sheet + ".frames.json");
    if (!f) return std::nullopt;
    return Json::parse(f, nullptr, false);
}

// Width and height from a PNG's header.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    unsigned char h[24] = {};
    // Unlike a size of zero, the empty result cannot be mistaken for a measurement; a short or
    // missing file and a wrong signature both lead to it.
    if (!f.read(reinterpret_cast<char*>(h), 24)) return std::nullopt;
    if (h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return std::nullopt;
    // Joins four bytes, highest first, as PNG stores them: 0, 0, 2, 8 give 2 * 256 + 8 = 520.
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return std::make_pair(be(16), be(20));
}

// Pads with zeros on the left, so numbered("tool", 7, 4) gives "tool0007.png". A number that
// already has more digits is kept whole.
std::string numbered(const std::string& prefix, int n, int digits) {
    std::string s = std::to_string(n);
    while (int(s.size()) < digits) s = "0" + s;
    return prefix + s + ".png";
}

using Size = std::pair<int, int>;

// One row of expectations for a sheet with consecutively numbered frames. The two flags default to
// false, so a row that leaves them out has only its listed sizes compared.
struct SheetCase {
    // Used both as the file's base name and as the trace in failure messages.
    std::string sheet;
    int frames;          // 0: the sheet's own choice, 8 to 30
    std::string prefix;  // frame n is prefix + number + ".png"
    // The least number of digits; shorter numbers are filled up with zeros.
    int digits;
    std::vector<Size> sizes;  // untrimmed sizes of the first frames (all of them when `frames` are listed)
    bool allSame = false;     // every frame has the size of frame 1
    bool fillsBox = false;    // every colour rectangle is the whole box
};

// A row may list fewer sizes than the sheet has frames. The one for holywood checks the first 8 of
// 72, while the one for hedgehog lists a single size and sets allSame, which carries it over to
// all 30.
const std::vector<SheetCase> kSheets = {
    {"coinbag",
     15,
     "bag_o_coins",
     3,
     {{67, 68},
      {68, 69},
      {70, 70},
      {71, 71},
      {73, 73},
      {75, 75},
      {76, 76},
      {78, 78},
      {79, 79},
      {80, 80},
      {81, 81},
      {82, 81},
      {83, 83},
      {84, 85},
      {85, 86}}},
    {"glow",
     10,
     "glow",
     3,
     {{206, 214},
      {216, 224},
      {226, 234},
      {236, 244},
      {246, 255},
      {257, 267},
      {246, 255},
      {235, 244},
      {225, 233},
      {216, 224}}},
    {"holywood", 72, "gods_gift", 3, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
    {"pointingarrow",
     30,
     "arrowPointer",
     3,
     {{38, 54}, {38, 54}, {38, 54}, {38, 54}, {38, 54}, {38, 54}, {38, 54}, {38, 54}}},
    {"spinner", 10, "PreloadAnimation", 3, {{53, 51}}, true, true},
    {"spritesheet_aqualung", 26, "tool", 4, {{130, 100}}, true},
    {"spritesheet_cloud", 28, "cloud", 4, {{106, 106}}, true},
    {"treasuremsg",
     15,
     "treasure_message",
     3,
     {{1, 1},
      {1, 1},
      {1, 1},
      {41, 19},
      {60, 25},
      {79, 32},
      {98, 39},
      {95, 34},
      {91, 29},
      {90, 28},
      {90, 28},
      {90, 28},
      {90, 28},
      {90, 28},
      {90, 28}}},
    {"bear", 0, "bear", 3, {{76, 99}}},
    {"crocodile", 0, "crocodile", 3, {{102, 74}}},
    {"fire", 24, "fire", 3, {{55, 89}}},
    {"hedgehog", 30, "hedgehog", 3, {{44, 42}}, true},
    {"lion", 0, "lion", 3, {{108, 106}}},
    {"monkey", 0, "monkey", 3, {{105, 92}}},
    {"mosquitoes", 0, "mosquitoes", 3, {{50, 94}}},
    {"pirate", 0, "pirate", 3, {{104, 113}}},
    {"redskin", 0, "redskin", 3, {{95, 142}}},
    {"robinzon", 0, "robinzon", 3, {{87, 106}}},
    {"skunk", 0, "skunk", 3, {{64, 77}}},
    {"snake", 0, "snake", 3, {{50, 56}}},
    {"turtle", 0, "turtle", 3, {{83, 60}}},
    {"rune_1", 10, "Rune_1", 3, {{65, 109}}, true, true},
    {"rune_2", 10, "Rune_2", 3, {{53, 108}}, true, true},
    {"rune_3", 10, "Rune_3", 3, {{54, 113}}, true, true},
    {"rune_4", 10, "Rune_4", 3, {{56, 103}}, true, true},
    {"rune_5", 10, "Rune_5", 3, {{58, 113}}, true, true},
    {"lochness", 0, "", 3, {{39, 26}}},
    {"octopus", 0, "", 3, {{46, 32}}},
    {"shark", 0, "", 3, {{64, 36}}, true},
    {"whirlpool", 14, "", 3, {{29, 18}}, true},
};

// Built once at start-up by calling the lambda on the spot. It has to stand below kSheets, because
// objects in one source file are initialised in the order of their definitions.
const std::vector<std::string> kAllSheets = [] {
    std::vector<std::string> v;
    for (const auto& c : kSheets) v.push_back(c.sheet);
    // The tile sheet has no row in the table, since its names are codes, but its rectangles obey
    // the same rules.
    v.push_back("spritesheet_tiles");
    return v;
}();

// The size of the frame before its transparent border was trimmed away, as opposed to colorRect,
// which gives the part that was kept.
Size sourceSize(const Json& frame) {
    return {frame["spriteSourceSize"]["width"].get<int>(), frame["spriteSourceSize"]["height"].get<int>()};
}
// Returns a copy, so the result does not depend on the frame data staying alive.
Json colorRect(const Json& frame) { return frame["spriteColorRect"]; }

// The names a prefix selects, as the sprite grabber selects them.
std::vector<std::string> selectedBy(const Json& frames, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& f : frames) {
        // The comparison covers only the prefix's length, so longer names match and names shorter
        // than the prefix do not.
        std::string n = f["name"].get<std::string>();
        if (n.compare(0, prefix.size(), prefix) == 0) out.push_back(n);
    }
    return out;
}

}  // namespace

TEST(Sheets, FrameCountsNamesAndSizes) {
    for (const auto& c : kSheets) {
        SCOPED_TRACE(c.sheet);
        auto data = frameData(c.sheet);
        // The second half also rejects a file that opened but did not parse.
        ASSERT_TRUE(data && data->contains("frames"));
        const Json& frames = (*data)["frames"];
        int count = int(frames.size());
        if (c.frames > 0) {
            EXPECT_EQ(count, c.frames);
        } else {
            // The lower bound matters to the motion test as well, which reads the shark's first
            // eight frames without checking how many there are.
            EXPECT_TRUE(count >= 8 && count <= 30) << count;
        }
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i + 1);
            const Json& f = frames[size_t(i)];
            // Position counts, not just presence: index 0 must hold number 1, such as
            // "bear001.png", and no number may be left out.
            EXPECT_EQ(f["name"], numbered(c.prefix, i + 1, c.digits));
            // Frames beyond the listed sizes are left to the allSame check, if the row asks for
            // it.
            if (size_t(i) < c.sizes.size()) {
                EXPECT_EQ(sourceSize(f), c.sizes[size_t(i)]);
            }
            if (c.allSame) {
                EXPECT_EQ(sourceSize(f), c.sizes[0]);
            }
            if (c.fillsBox) {
                // The rectangle must start at the corner and be as large as the frame's own box;
                // for a spinner frame that is 0, 0, 53, 51.
                EXPECT_EQ(colorRect(f), (Json{{"x", 0},
                                              {"y", 0},
                                              {"width", sourceSize(f).first},
                                              {"height", sourceSize(f).second}}));
            }
        }
    }
}

// Every frame's rectangles agree with each other and with the sheet's picture.
TEST(Sheets, FrameDataAgreesWithPicture) {
    for (const auto& sheet : kAllSheets) {
        SCOPED_TRACE(sheet);
        auto data = frameData(sheet);
        ASSERT_TRUE(data.has_value());
        auto png = pngSize(kResources + "/" + sheet + ".png");
        ASSERT_TRUE(png.has_value());
        std::set<std::string> names;
        for (const auto& f : (*data)["frames"]) {
            std::string name = f["name"].get<std::string>();
            SCOPED_TRACE(name);
            // insert reports false when the name was there already.
            EXPECT_TRUE(names.insert(name).second) << "duplicate frame name";
            const Json& t = f["textureRect"];
            const Json& c = f["spriteColorRect"];
            auto [sw, sh] = sourceSize(f);
            // The area in the picture and the kept part of the frame must have the same size. With
            // no rotated frames, width matches width and height matches height.
            EXPECT_EQ(t["width"], c["width"]);
            EXPECT_EQ(t["height"], c["height"]);
            EXPECT_GE(c["x"].get<int>(), 0);
            EXPECT_GE(c["y"].get<int>(), 0);
            // The kept part may not stick out of the untrimmed box. A shark fin 14 wide in a box
            // of 64 can start at x = 50 at most.
            EXPECT_LE(c["x"].get<int>() + c["width"].get<int>(), sw);
            EXPECT_LE(c["y"].get<int>() + c["height"].get<int>(), sh);
            EXPECT_GE(t["x"].get<int>(), 0);
            EXPECT_GE(t["y"].get<int>(), 0);
            // The frame's area must also lie within the PNG as its header gives it. Overlap
            // between two frames is not tested.
            EXPECT_LE(t["x"].get<int>() + t["width"].get<int>(), png->first);
            EXPECT_LE(t["y"].get<int>() + t["height"].get<int>(), png->second);
            // Expected even of sheets such as spinner, whose kept rectangle is the whole box.
            EXPECT_EQ(f["trimmed"], true);
            EXPECT_EQ(f["rotated"], false);
        }
    }
}

// The pointing arrow rises one point per frame over its first eight frames; the shark's
// small fin crosses its box to the right.
TEST(Sheets, MotionThatUsersSee) {
    auto arrow = frameData("pointingarrow");
    ASSERT_TRUE(arrow.has_value());
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        // y grows downwards, so rising means one less than the frame before. Starting from y = 10,
        // the eighth frame would be at 3.
        EXPECT_EQ(colorRect((*arrow)["frames"][size_t(i)])["y"].get<int>(),
                  colorRect((*arrow)["frames"][size_t(i - 1)])["y"].get<int>() - 1);
        // With the height fixed, the change in y is a real movement and not a picture that grows
        // or shrinks.
        EXPECT_EQ(colorRect((*arrow)["frames"][size_t(i)])["height"],
                  colorRect((*arrow)["frames"][0])["height"]);
    }
    auto shark = frameData("shark");
    ASSERT_TRUE(shark.has_value());
    // colorRect returns by value; binding the result to a const reference keeps it alive to the
    // end of the test.
    const Json& first = colorRect((*shark)["frames"][0]);
    EXPECT_EQ(first["width"], 14);
    EXPECT_EQ(first["height"], 12);
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        // Strictly greater, so the fin may neither pause nor step back in the first eight frames.
        EXPECT_GT(colorRect((*shark)["frames"][size_t(i)])["x"].get<int>(),
                  colorRect((*shark)["frames"][size_t(i - 1)])["x"].get<int>());
        // 64 is the shark's box width from the table. The fin has to stay under a third of it, so
        // 21 passes (63) and 22 does not (66).
        EXPECT_LT(colorRect((*shark)["frames"][size_t(i)])["width"].get<int>() * 3, 64);
    }
    // the fire flickers in height within its range and keeps its width but at two frames
    auto fire = frameData("fire");
    ASSERT_TRUE(fire.has_value());
    std::set<int> heights;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i + 1);
        auto [w, h] = sourceSize((*fire)["frames"][size_t(i)]);
        // Frame numbers here count from 1: number 18 is 57 wide, number 19 is 58 and the others
        // are 55.
        EXPECT_EQ(w, i + 1 == 18 ? 57 : i + 1 == 19 ? 58 : 55);
        EXPECT_GE(h, 89);
        EXPECT_LE(h, 119);
        heights.insert(h);
    }
    // At least five different heights, so a fire that merely stays inside the range does not pass.
    EXPECT_GT(heights.size(), 4u);
}

// Sheets whose untrimmed size changes from frame to frame really change.
TEST(Sheets, VaryingBoxesVary) {
    // The table lists only the first frame's size for these three, so a sheet with one constant
    // box would go unnoticed there.
    for (const std::string sheet : {"bear", "lion", "skunk"}) {
        SCOPED_TRACE(sheet);
        auto data = frameData(sheet);
        ASSERT_TRUE(data.has_value());
        std::set<Size> sizes;
        for (const auto& f : (*data)["frames"]) sizes.insert(sourceSize(f));
        EXPECT_GT(sizes.size(), 1u);
    }
}

TEST(TileSheet, EveryCodeAndFillingSelectsExactlyOneFrame) {
    auto data = frameData("spritesheet_tiles");
    ASSERT_TRUE(data.has_value());
    const Json& frames = (*data)["frames"];
    EXPECT_EQ(frames.size(), 98u);
    // the codes the tile rule can build: four edge flags, and the corner flags under all ones
    std::vector<std::string> wanted;
    for (const std::string letter : {"e", "g"}) {
        // The four bits of e become four characters, highest bit first: 5 gives "0101" and, with
        // the letter e, the prefix "e0101_1".
        for (int e = 0; e < 16; ++e) {
            std::string edges;
            for (int b = 3; b >= 0; --b) edges += ((e >> b) & 1) ? '1' : '0';
            // Corners matter only when all four edges are set. The other 15 edge codes give one
            // name each.
            if (edges != "1111") {
                wanted.push_back(letter + edges + "_1");
                continue;
            }
            // The 1111 code is split into 16 corner codes, such as "e1111_1000_1" for c = 8. That
            // makes 15 + 16 = 31 names per letter and 62 in all.
            for (int c = 0; c < 16; ++c) {
                std::string corners;
                for (int b = 3; b >= 0; --b) corners += ((c >> b) & 1) ? '1' : '0';
                wanted.push_back(letter + "1111_" + corners + "_1");
            }
        }
    }
    // Ten sand and eight grass fillings in two sizes make 36 names.
    for (const std::string size : {"full", "small"}) {
        for (int d = 0; d <= 9; ++d) wanted.push_back(size + "_filling_sand_" + std::to_string(d) + "_1");
        for (int d = 0; d <= 7; ++d) wanted.push_back(size + "_filling_grass_" + std::to_string(d) + "_1");
    }
    // 62 + 36 = 98, the number of frames in the sheet. As each prefix must also hit the frame of
    // its own name, no frame is left without a use.
    EXPECT_EQ(wanted.size(), 98u);
    for (const auto& prefix : wanted) {
        SCOPED_TRACE(prefix);
        auto hit = selectedBy(frames, prefix);
        // Has to stop the prefix loop on failure, because the next line reads the first hit.
        ASSERT_EQ(hit.size(), 1u);
        EXPECT_EQ(hit[0], prefix + ".png");
    }
    // no frame name is the beginning of another
    for (const auto& a : frames)
        for (const auto& b : frames) {
            std::string na = a["name"].get<std::string>(), nb = b["name"].get<std::string>();
            // Drops the four characters of ".png". A frame named "e1111_1.png", for instance,
            // would fail here, since "e1111_1000_1.png" begins with "e1111_1".
            std::string stem = na.substr(0, na.size() - 4);
            if (na != nb) {
                EXPECT_NE(nb.compare(0, stem.size(), stem), 0) << na << " begins " << nb;
            }
        }
    // the first eight frames and their sizes, each picture filling its frame
    const std::vector<std::pair<std::string, Size>> first = {
        {"e0000_1.png", {88, 47}}, {"e0001_1.png", {88, 47}}, {"e0010_1.png", {79, 45}},
        {"e0011_1.png", {87, 52}}, {"e0100_1.png", {80, 45}}, {"e0101_1.png", {97, 52}},
        {"e0110_1.png", {95, 40}}, {"e0111_1.png", {100, 50}}};
    // The sheet's order counts here: index 5 must hold e0101_1.png at 97 by 52.
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(first[i].first);
        EXPECT_EQ(frames[i]["name"], first[i].first);
        EXPECT_EQ(sourceSize(frames[i]), first[i].second);
        EXPECT_EQ(
            colorRect(frames[i]),
            (Json{{"x", 0}, {"y", 0}, {"width", first[i].second.first}, {"height", first[i].second.second}}));
    }
}
