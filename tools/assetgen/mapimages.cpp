// The island pictures: each map's own terrain (sand, grass, the surf and the shallow
// water round it over the open sea) painted so that the game's placement of the
// terrain picture puts every painted land cell exactly under its cell, then cut into
// the column segments "zzResources/MapImages/<id>_<column>_<row>.png" that
// "mapSizes.json" declares.
//
//   {"family": "mapimages", "maps": "<folder of the M*.pms files, relative to the manifest>",
//    "folder": "zzResources/MapImages/", "sizes": "mapSizes.json", "segment": [512, 512],
//    "homeIsland": {"file": "MhomeIsland.pms", "id": 44}, "colours": {...}}
//
// Every map file "M<number>.pms" of the maps folder gets its pictures; the home
// islands all show the pictures of the home-island map under its id.
//
// The placement the game makes (and which this mirrors): a map of n x n cells whose
// id is at most 19, or 24 or 34, has its picture's top left corner at the scene point
// (44 (5.9 - n) - 6 - w / 2, 44.8); every other map at (44 (5.8 - n) - 6 - w / 2, -212.6),
// w being a segment picture's own width. Cell point (cx, cy) lies at the scene point
// (44 (cx - cy), 22 (cx + cy)). The pictures are one segment row high, so the row
// spacing never moves them. Each segment reaches four pixels into its neighbours on
// both sides (w = segmentWidth + 8): the segments are opaque, and the overlap keeps
// an island scaled down to a quarter free of seams.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>

#include "assetgen.h"

namespace assetgen {
namespace {
namespace fs = std::filesystem;

constexpr int kWater = 0, kGrass = 2;
constexpr double kCell = 22;  // the cell unit of the island grid: a cell is 88 x 44
constexpr int kOverlap = 4;   // pixels a segment reaches into each neighbour

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb colourOf(const Json& colours, const char* name, Rgb fallback) {
    if (!colours.contains(name)) return fallback;
    const Json& c = colours[name];
    if (!c.is_array() || c.size() != 3)
        throw GenError(std::string("mapimages: colour ") + name + " is no [r, g, b]");
    return {c[0].get<double>() / 255, c[1].get<double>() / 255, c[2].get<double>() / 255};
}

// The map reader of the island pictures: the terrain list of a map file, row by row.
struct Terrain {
    int side = 0;
    std::vector<int> cells;  // index (y - 1) * side + (x - 1)
    int at(int x, int y) const {
        if (x < 1 || y < 1 || x > side || y > side) return kWater;
        return cells[static_cast<size_t>((y - 1) * side + (x - 1))];
    }
};

Terrain readTerrain(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw GenError("mapimages: cannot read " + file.string());
    Json map;
    try {
        map = Json::parse(in);
    } catch (const std::exception& e) {
        throw GenError("mapimages: " + file.string() + ": " + e.what());
    }
    const Json terrain = map.value("terrain", Json());
    if (!terrain.is_array()) throw GenError("mapimages: " + file.string() + " has no terrain list");
    Terrain t;
    t.side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(terrain.size()))));
    if (t.side == 0 || static_cast<size_t>(t.side) * t.side != terrain.size())
        throw GenError("mapimages: " + file.string() + ": the terrain is not side x side");
    for (const auto& v : terrain) {
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > kGrass)
            throw GenError("mapimages: " + file.string() + ": a terrain value is not 0, 1 or 2");
        t.cells.push_back(v.get<int>());
    }
    return t;
}

// Where the game puts the picture of a map, as the scene point of its top left corner.
struct Placement {
    double left = 0, top = 0;
};

Placement placementOf(int id, int side, double pictureWidth) {
    const bool nearGroup = id <= 19 || id == 24 || id == 34;
    const double a = 6 - side - (nearGroup ? 0.1 : 0.2);
    const double b = nearGroup ? 1.9 : -9.8;
    return {2 * kCell * a - 6 - pictureWidth / 2, kCell * b + 3};
}

// A small fixed hash, so that the speckles are the same on every run.
std::uint32_t hash(int x, int y, int k) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(k) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
double unit(int x, int y, int k) { return (hash(x, y, k) & 0xffff) / 65535.0; }

void diamond(cairo_t* cr, int cx, int cy, double inset = 0) {
    const double X = 2 * kCell * (cx - cy), Y = kCell * (cx + cy);
    const double dx = 2 * inset, dy = inset;
    cairo_move_to(cr, X, Y + dy);
    cairo_line_to(cr, X + 2 * kCell - dx, Y + kCell);
    cairo_line_to(cr, X, Y + 2 * kCell - dy);
    cairo_line_to(cr, X - 2 * kCell + dx, Y + kCell);
    cairo_close_path(cr);
}

template <class Pick>
void cellsPath(cairo_t* cr, const Terrain& t, Pick pick) {
    cairo_new_path(cr);
    for (int y = 1; y <= t.side; ++y)
        for (int x = 1; x <= t.side; ++x)
            if (pick(t.at(x, y))) diamond(cr, x, y);
}

void setColour(cairo_t* cr, Rgb c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

struct Palette {
    Rgb sea, shallow, surf, sand, sandDark, grass, grassDark, grassLight;
};

// Paints the whole island picture in scene coordinates.
void paintIsland(cairo_t* cr, const Terrain& t, const Palette& p) {
    setColour(cr, p.sea);
    cairo_paint(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto land = [](int v) { return v != kWater; };
    auto grass = [](int v) { return v == kGrass; };

    // The shallows: strokes of falling width pile up towards the beach.
    cellsPath(cr, t, land);
    for (double w : {76.0, 62.0, 50.0, 40.0, 32.0}) {
        setColour(cr, p.shallow, 0.3);
        cairo_set_line_width(cr, w);
        cairo_stroke_preserve(cr);
    }
    // The surf line, then the beach a little beyond the cells so that corners round off.
    setColour(cr, p.surf, 0.75);
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    setColour(cr, p.sandDark);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColour(cr, p.sand);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    // Grass over the heart of the island, with a darker rim where it meets the sand.
    cellsPath(cr, t, grass);
    setColour(cr, p.grassDark);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    setColour(cr, p.grass);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    // Speckles: grains on the sand, tufts on the grass; kept off the cell's middle.
    for (int y = 1; y <= t.side; ++y) {
        for (int x = 1; x <= t.side; ++x) {
            const int v = t.at(x, y);
            if (v == kWater) continue;
            const double X = 2 * kCell * (x - y), Y = kCell * (x + y) + kCell;
            for (int k = 0; k < 5; ++k) {
                // A point of the inner diamond, in its own axes u, v from -1 to 1.
                double u = unit(x, y, 2 * k) * 2 - 1, w = unit(x, y, 2 * k + 1) * 2 - 1;
                if (std::abs(u) + std::abs(w) > 0.8) continue;
                if (std::abs(u) + std::abs(w) < 0.3) continue;
                const double px = X + (u - w) * kCell, py = Y + (u + w) * kCell / 2;
                if (v == kGrass) {
                    setColour(cr, k % 2 ? p.grassDark : p.grassLight, 0.8);
                    cairo_set_line_width(cr, 1.5);
                    cairo_move_to(cr, px - 3, py + 2);
                    cairo_line_to(cr, px - 1, py - 3);
                    cairo_move_to(cr, px + 1, py + 2);
                    cairo_line_to(cr, px + 3, py - 3);
                    cairo_stroke(cr);
                } else {
                    setColour(cr, p.sandDark, 0.7);
                    cairo_arc(cr, px, py, 1.2 + unit(x, y, 20 + k), 0, 2 * M_PI);
                    cairo_fill(cr);
                }
            }
        }
    }
}

struct MapJob {
    std::string id;
    fs::path file;
    Terrain terrain;
    int columns = 0;
    int height = 0;
    Placement at;
};
}  // namespace

void addMapImageJobs(const Json& manifest, const std::string& manifestDir, Output& out,
                     std::vector<Job>& jobs, const std::function<bool(const std::string&)>& wanted) {
    const fs::path maps = fs::path(manifestDir) / manifest.value("maps", std::string("."));
    const std::string folder = manifest.value("folder", std::string("zzResources/MapImages/"));
    const std::string sizesFile = manifest.value("sizes", std::string("mapSizes.json"));
    const Json segment = manifest.value("segment", Json::array({512, 512}));
    const int segmentWidth = segment.at(0).get<int>(), segmentHeight = segment.at(1).get<int>();
    const Json colours = manifest.value("colours", Json::object());
    const Palette palette{
        colourOf(colours, "sea", {13 / 255.0, 176 / 255.0, 218 / 255.0}),
        colourOf(colours, "shallow", {0.55, 0.88, 0.9}),
        colourOf(colours, "surf", {1, 1, 1}),
        colourOf(colours, "sand", {0.93, 0.84, 0.6}),
        colourOf(colours, "sandDark", {0.84, 0.73, 0.48}),
        colourOf(colours, "grass", {0.45, 0.72, 0.28}),
        colourOf(colours, "grassDark", {0.32, 0.58, 0.2}),
        colourOf(colours, "grassLight", {0.6, 0.82, 0.38}),
    };

    std::vector<MapJob> found;
    const std::regex numbered("M([0-9]+)\\.pms");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(maps)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::smatch m;
        const std::string name = f.filename().string();
        if (std::regex_match(name, m, numbered)) found.push_back({m[1].str(), f, {}, 0, 0, {}});
    }
    const Json home = manifest.value("homeIsland", Json::object());
    if (home.contains("file"))
        found.push_back(
            {std::to_string(home.value("id", 44)), maps / home["file"].get<std::string>(), {}, 0, 0, {}});

    OJson byId = OJson::object();
    auto kept = std::make_shared<std::vector<MapJob>>();
    for (auto& job : found) {
        job.terrain = readTerrain(job.file);
        const int n = job.terrain.side;
        job.at = placementOf(std::stoi(job.id), n, segmentWidth + 2 * kOverlap);
        // Far enough to the right and down to hold the whole map with its shallows.
        const double right = 2 * kCell * n + 40, bottom = 2 * kCell * n + 2 * kCell + 8;
        job.columns = static_cast<int>(std::ceil((right - job.at.left) / segmentWidth));
        job.height = static_cast<int>(std::ceil(bottom - job.at.top));
        byId[job.id] = OJson{{"w", job.columns}, {"h", 1}};
        if (wanted(job.id) || wanted("mapimages")) kept->push_back(std::move(job));
    }
    OJson sizes{{"segmentWidth", segmentWidth}, {"segmentHeight", segmentHeight}, {"mapSizesById", byId}};
    const std::string dir = out.dir;
    writeText(dir + "/" + sizesFile, sizes.dump(1) + "\n");

    for (size_t i = 0; i < kept->size(); ++i) {
        jobs.push_back([kept, i, dir, folder, segmentWidth, palette] {
            const MapJob& job = (*kept)[i];
            Surface whole(job.columns * segmentWidth + 2 * kOverlap, job.height);
            cairo_t* cr = cairo_create(whole.s);
            cairo_translate(cr, -job.at.left, -job.at.top);
            paintIsland(cr, job.terrain, palette);
            cairo_destroy(cr);
            cairo_surface_flush(whole.s);
            for (int c = 0; c < job.columns; ++c) {
                Surface piece(segmentWidth + 2 * kOverlap, job.height);
                cairo_t* pc = cairo_create(piece.s);
                cairo_set_source_surface(pc, whole.s, -c * segmentWidth, 0);
                cairo_set_operator(pc, CAIRO_OPERATOR_SOURCE);
                cairo_paint(pc);
                cairo_destroy(pc);
                piece.writePng(dir + "/" + folder + job.id + "_" + std::to_string(c) + "_0.png");
            }
        });
    }
}

}  // namespace assetgen
