// The island pictures agree with the maps: placed where the level places them, the
// segments show sand under every Ground cell, grass under every Grass cell and water
// under every Water cell, sampled at each cell's centre.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>

#include "datakit/datacheck.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "world/isometry.h"
#include "world/obitmapisland.h"
#include "world/oisometriclevel.h"

using namespace tindora;

namespace {
// Compares what the island pictures show with the terrain values of the maps. For each map the
// test loads the picture segments, works out the scene position of each, projects every cell's
// centre into the scene and reads the pixel beneath it. classify turns that pixel into one of
// these values, which is compared with the one the terrain value calls for. Placement comes from
// the level's and BitmapIsland's own functions, so a change there moves the sampled points too.
enum class Looks { Water, Sand, Grass, Unclear };

// The first match wins. (40, 110, 160) is water by its strong blue, (90, 140, 60) is grass as
// green leads both others, and (200, 180, 120) is sand. The sums are done in int, so adding to a
// channel cannot wrap at 255. An even grey fits none and is Unclear, which never equals a wanted
// look and so counts as a mismatch.
Looks classify(Uint8 r, Uint8 g, Uint8 b) {
    if (b > r + 30 && b >= g - 10) return Looks::Water;
    if (g > r + 20 && g > b + 40) return Looks::Grass;
    if (r > b + 40 && r + 15 >= g) return Looks::Sand;
    return Looks::Unclear;
}

const char* nameOf(Looks l) {
    switch (l) {
        case Looks::Water:
            return "water";
        case Looks::Sand:
            return "sand";
        case Looks::Grass:
            return "grass";
        case Looks::Unclear:
            break;
    }
    return "something unclear";
}

struct Picture {
    // Owns the surface and frees it through SDL. It starts as null, which is how the test
    // recognises a failed load.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels{nullptr, SDL_FreeSurface};
    double left = 0, top = 0;  // scene point of its top left corner
};
}  // namespace

class MapPicturesCheck : public DataCheck {};

TEST_F(MapPicturesCheck, PicturedLandLiesUnderTheLandCells) {
    std::vector<std::pair<std::string, std::string>> maps;  // map id, file
    // Matches whole names with digits alone, so "M12.pms" yields map id "12" and the two home maps
    // have to be added by hand.
    const std::regex numbered("M([0-9]+)\\.pms");
    for (const auto& e : std::filesystem::directory_iterator(TINDORA_TEST_RESOURCE_DIR)) {
        std::smatch m;
        const std::string name = e.path().filename().string();
        if (std::regex_match(name, m, numbered)) maps.push_back({m[1].str(), name});
    }
    // Every home island, the player's and the demonstration friend's, shows the same pictures.
    maps.push_back({"homeIsland", "MhomeIsland.pms"});
    maps.push_back({"homeIsland", "Mjones.pms"});
    // Guards against passing with few or no maps found, since the loop below would then have
    // little to compare.
    ASSERT_GE(maps.size(), 31u);
    // Set ahead of the loop, so all placements and cell centres are computed under the same value.
    cellHalfWidth = 22;

    for (const auto& [mapId, fileName] : maps) {
        const Json map = file(fileName);
        const Json& terrain = map["terrain"];
        const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(terrain.size()))));
        const auto entry = tindora::BitmapIsland::segments(mapId);
        if (!entry) {
            problems.push_back(fileName + ": no entry in mapSizes.json");
            continue;
        }
        // Where the level puts every segment: the group of the terrain picture, then the
        // segment inside it at its natural size.
        tindora::BitmapIsland island(mapId);
        const platform::Point offset = tindora::IsometricLevel::terrainOffset(mapId, side);
        const double groupX = offset.x, groupY = island.group->height() / 2 + offset.y;
        std::vector<Picture> pictures;
        for (int i = 0; i < entry->columns; ++i) {
            for (int j = 0; j < entry->rows; ++j) {
                const std::string path = std::string(TINDORA_TEST_RESOURCE_DIR) + "/" +
                                         tindora::BitmapIsland::segmentFile(mapId, i, j);
                Picture p;
                if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
                    // Converting to RGBA32 fixes the byte order in memory to red, green, blue,
                    // alpha, whatever the file's format. The result is a new surface, so the
                    // loaded one is freed separately.
                    p.pixels.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
                    SDL_FreeSurface(loaded);
                }
                if (!p.pixels) {
                    problems.push_back(path + ": missing or unreadable");
                    continue;
                }
                // The group point plus the step is the segment's centre, hence the half width
                // taken off. With groupX 0, i = 1, a step of 500 and a picture 480 wide, the
                // centre is 500 and the left edge 260.
                p.left = groupX + i * tindora::BitmapIsland::segmentWidth() - p.pixels->w / 2.0;
                p.top = groupY + j * tindora::BitmapIsland::segmentHeight() - p.pixels->h / 2.0;
                pictures.push_back(std::move(p));
            }
        }
        int wrong = 0;
        for (int y = 1; y <= side; ++y) {
            for (int x = 1; x <= side; ++x) {
                // Cells count from 1 and the list runs row by row: with side 12, x = 3 and y = 2
                // read index 14.
                const int land = terrain[static_cast<size_t>((y - 1) * side + (x - 1))].get<int>();
                const Looks want = land == 0 ? Looks::Water : land == 1 ? Looks::Sand : Looks::Grass;
                const auto centre = Isometry::getIsometricPointFromCellPoint(x + 0.5, y + 0.5);
                const Picture* under = nullptr;
                for (const auto& p : pictures) {
                    // Left and top edges count as inside, right and bottom do not, which keeps px
                    // and py within the picture. Where segments overlap, the last one loaded is
                    // taken.
                    if (centre.x >= p.left && centre.y >= p.top && centre.x < p.left + p.pixels->w &&
                        centre.y < p.top + p.pixels->h)
                        under = &p;
                }
                if (!under) {
                    // Open water may reach beyond the pictures, so just land cells are reported.
                    if (land != 0)
                        problems.push_back(fileName + ": land cell " + std::to_string(x) + ", " +
                                           std::to_string(y) + " lies outside every segment");
                    continue;
                }
                const int px = static_cast<int>(centre.x - under->left),
                          py = static_cast<int>(centre.y - under->top);
                // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond 4
                // * w.
                const auto* row =
                    static_cast<const Uint8*>(under->pixels->pixels) + py * under->pixels->pitch;
                const Uint8* rgba = row + 4 * px;
                const Looks seen = classify(rgba[0], rgba[1], rgba[2]);
                // `wrong` rises at each mismatch, but the first five alone are spelled out. Eight
                // mismatches give five lines and then the total of 8.
                if (seen != want && ++wrong <= 5) {
                    problems.push_back(fileName + ": cell " + std::to_string(x) + ", " + std::to_string(y) +
                                       " is " + nameOf(want) + " but its picture shows " + nameOf(seen));
                }
            }
        }
        if (wrong > 5) problems.push_back(fileName + ": " + std::to_string(wrong) + " cells disagree in all");
    }
    EXPECT_TRUE(problems.empty()) << report();
}
