// The tile rule: which picture of the tile sheet draws a land cell.
#include <gtest/gtest.h>

#include <regex>

#include "data/dtileinfo.h"
#include "foundation/dmodules.h"
#include "platform/files.h"

using namespace tindora;

namespace {
constexpr int W = 0, G = 1, S = 2;  // water, ground, grass

// Rows of the picture as written (y down), turned into the [x][y] matrix.
Grid<int> terrainOf(std::vector<std::vector<int>> rows) {
    // Needs at least one row, and rows of equal length, since the first one sets the width.
    Grid<int> g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 1; y <= g.rows(); ++y)
        for (int x = 1; x <= g.columns(); ++x) g.at(x, y) = rows[y - 1][x - 1];
    return g;
}
}  // namespace

class TileInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Forgets what earlier tests loaded, so that the tile data is taken from the directory set
        // next.
        Modules::resetAll();
        platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    }
};

TEST_F(TileInfoTest, TileCodes) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rows;
        int x, y;
        // An empty padding means that no second tile is expected under the first.
        std::string tile, padding;
    };
    // The letter is e for ground and g for grass. The first four digits stand for the neighbours
    // at (0, -1), (+1, 0), (0, +1) and (-1, 0), with 1 for own land; cells off the map count as
    // foreign, so the map corner gives e0110. When all four are 1, a second group marks foreign
    // corners with 1, starting at (-1, -1) and then (+1, -1). Otherwise corners are left out, as
    // with the diagonal water beside e0110. Grass has a ground tile as padding, for which grass
    // counts as ground.
    const Case cases[] = {
        {"ground amid ground", {{G, G, G}, {G, G, G}, {G, G, G}}, 2, 2, "e1111_0000", ""},
        {"water at (+1, -1)", {{G, G, W}, {G, G, G}, {G, G, G}}, 2, 2, "e1111_0100", ""},
        {"water at (+1, 0)", {{G, G, G}, {G, G, W}, {G, G, G}}, 2, 2, "e1011", ""},
        {"corner of the map", {{G, G}, {G, W}}, 1, 1, "e0110", ""},
        {"grass amid grass", {{S, S, S}, {S, S, S}, {S, S, S}}, 2, 2, "g1111_0000", "e1111_0000"},
        {"grass with ground at a corner",
         {{G, S, S}, {S, S, S}, {S, S, S}},
         2,
         2,
         "g1111_1000",
         "e1111_0000"},
        {"ground next to grass counts grass as its own",
         {{W, S, W}, {S, G, S}, {W, S, W}},
         2,
         2,
         "e1111_1111",
         ""},
        {"grass with a ground edge", {{S, G, S}, {S, S, S}, {S, S, S}}, 2, 2, "g0111", "e1111_0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = TileInfo::getTileImageProperties(terrainOf(c.rows), c.x, c.y);
        EXPECT_EQ(p.tile.code, c.tile);
        EXPECT_EQ(p.tile.name, c.tile + "_1");
        ASSERT_EQ(p.padding.has_value(), !c.padding.empty());
        if (p.padding) {
            EXPECT_EQ(p.padding->code, c.padding);
        }
    }
}

TEST_F(TileInfoTest, FillingsFollowTheCellsOwnLandInFrameNameOrder) {
    const std::regex fullSand("full_filling_sand_[0-9]_1"), smallSand("small_filling_sand_[0-9]_1"),
        fullGrass("full_filling_grass_[0-7]_1");
    // The filling may differ from call to call, so the check is repeated; the patterns fix the
    // allowed range of numbers.
    for (int i = 0; i < 50; ++i) {
        const auto ground =
            TileInfo::getTileImageProperties(terrainOf({{G, G, G}, {G, G, G}, {G, G, G}}), 2, 2);
        EXPECT_TRUE(std::regex_match(ground.tile.filling, fullSand)) << ground.tile.filling;
        // Water on one side makes the code e1011, and a cell with such an open edge takes a small
        // filling instead of a full one.
        const auto edge =
            TileInfo::getTileImageProperties(terrainOf({{G, G, G}, {G, G, W}, {G, G, G}}), 2, 2);
        EXPECT_TRUE(std::regex_match(edge.tile.filling, smallSand)) << edge.tile.filling;
        const auto grass =
            TileInfo::getTileImageProperties(terrainOf({{S, S, S}, {S, S, S}, {S, S, S}}), 2, 2);
        EXPECT_TRUE(std::regex_match(grass.tile.filling, fullGrass)) << grass.tile.filling;
        // The padding has a ground code but still a grass filling, because the filling follows the
        // cell's land and not the tile's letter.
        EXPECT_TRUE(std::regex_match(grass.padding->filling, fullGrass)) << grass.padding->filling;
    }
}

TEST_F(TileInfoTest, OriginsComeFromTheShippedTableForEveryCode) {
    // The cell has two sides off the map, which gives the code e0110 without a corner group; the
    // table needs entries for such short codes as well.
    const auto p = TileInfo::getTileImageProperties(terrainOf({{G, G}, {G, W}}), 1, 1);
    ASSERT_TRUE(p.tile.origin.has_value()) << "tileOrigins.json has no entry e0110";
    const auto grass = TileInfo::getTileImageProperties(terrainOf({{S, S, S}, {S, S, S}, {S, S, S}}), 2, 2);
    EXPECT_TRUE(grass.tile.origin.has_value());
    // The grass tile and its padding have different codes, g1111_0000 and e1111_0000, so each
    // needs its own origin.
    EXPECT_TRUE(grass.padding->origin.has_value());
}
