/*
 * Builds a map's terrain out of small images, using a table that gives each map its number of
 * columns and rows and one segment size for all maps. Every lookup goes through sizes(), which
 * reads the table on its first call and serves the kept state afterwards, so no separate load call
 * is needed. The map id is turned into a picture id both for the table lookup and for the file
 * name, so the two agree.
 */
#include "world/obitmapisland.h"

#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "foundation/dmodules.h"
#include "foundation/ufiles.h"

namespace tindora {
namespace {
constexpr const char* kFile = "mapSizes.json";
constexpr const char* kFolder = "zzResources/MapImages/";
constexpr const char* kHomePictures = "44";

struct State {
    bool loaded = false;
    double segmentWidth = 0, segmentHeight = 0;
    std::map<std::string, MapSegments> byId;
};

// Gives -1 for an entry that is no object, a missing key or a negative value, because 0 is an
// accepted count and cannot signal failure.
int wholeCount(const Json& entry, const char* key) {
    const auto n = entry.is_object() && entry.contains(key) ? dataNumber(entry[key]) : std::nullopt;
    return n && *n >= 0 ? static_cast<int>(*n) : -1;
}

const State& sizes() {
    State& s = Modules::state<State>();
    if (s.loaded) return s;
    // Set before reading, so that a file that fails to load is not tried again on every call;
    // callers then see sizes of 0 and an empty map.
    s.loaded = true;
    auto file = loadTable(kFile, TableShape::object);
    if (!file) return s;
    s.segmentWidth = dataNumber(file->value("segmentWidth", Json())).value_or(0);
    s.segmentHeight = dataNumber(file->value("segmentHeight", Json())).value_or(0);
    const Json byId = file->value("mapSizesById", Json::object());
    if (!byId.is_object()) {
        std::cerr << kFile << ": `mapSizesById` is no record\n";
        return s;
    }
    for (const auto& [id, entry] : byId.items()) {
        const int w = wholeCount(entry, "w"), h = wholeCount(entry, "h");
        if (w < 0 || h < 0) {
            std::cerr << kFile << ": map " << id << " has no whole `w` and `h`; no picture\n";
            // A bad entry costs only its own map; the others are still taken.
            continue;
        }
        s.byId[id] = {w, h};
    }
    return s;
}
}  // namespace

std::string BitmapIsland::pictureId(const std::string& mapId) {
    return mapId == "homeIsland" ? kHomePictures : mapId;
}

std::string BitmapIsland::segmentFile(const std::string& mapId, int column, int row) {
    return kFolder + pictureId(mapId) + "_" + std::to_string(column) + "_" + std::to_string(row) + ".png";
}

std::optional<MapSegments> BitmapIsland::segments(const std::string& mapId) {
    const auto& byId = sizes().byId;
    auto it = byId.find(pictureId(mapId));
    if (it == byId.end()) return std::nullopt;
    return it->second;
}

double BitmapIsland::segmentWidth() { return sizes().segmentWidth; }
double BitmapIsland::segmentHeight() { return sizes().segmentHeight; }

BitmapIsland::BitmapIsland(const std::string& mapId) : group(std::make_shared<platform::Group>()) {
    const auto entry = segments(mapId);
    if (!entry) {
        std::cerr << kFile << ": no pictures for map " << mapId << "\n";
        return;
    }
    for (int i = 0; i < entry->columns; ++i) {
        for (int j = 0; j < entry->rows; ++j) {
            auto segment = platform::display::newImage(segmentFile(mapId, i, j),
                                                       platform::BaseDirectory::Resource, 0, 0, group.get());
            // Columns count from 0: with a segment width of 200, column 2 lands at x = 400.
            segment->x = i * segmentWidth();
            segment->y = j * segmentHeight();
        }
    }
}

}  // namespace tindora
