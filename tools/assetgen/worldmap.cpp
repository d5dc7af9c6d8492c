// World-map islands: each island's picture is drawn from its own map file, seen from above at
// the world map's slant: its coastline with a ring of shallow water, the cliff of its shore,
// its grass, and its biggest obstacles as small marks, so that a player who lands knows the
// island again. The islands of one archipelago share one scale, the biggest filling its box.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "assetgen.h"

namespace assetgen {
namespace {

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour paletteColour(const Library& lib, const std::string& name) {
    std::string s = name;
    if (s.empty() || s[0] != '#') {
        auto it = lib.palette.find(s);
        if (it == lib.palette.end()) throw GenError("world map: no palette colour '" + name + "'");
        s = it->second;
    }
    if (s.size() < 7) throw GenError("world map: bad colour '" + s + "'");
    auto byte = [&](int i) { return std::stoi(s.substr(size_t(i), 2), nullptr, 16) / 255.0; };
    return {byte(1), byte(3), byte(5)};
}

// One island's map as the game stores it: terrain codes row by row (0 water, 1 sand,
// 2 grass) and objects as [cell index, object id, quadrant, flip].
struct IslandMap {
    int side = 0;
    std::vector<int> terrain;
    struct Object {
        double gx = 0, gy = 0;  // footprint centre in cell units from the map's corner
        double size = 1;        // footprint side in subcells
        std::string kind;
    };
    std::vector<Object> objects;
    int at(int x, int y) const {  // from 0; water outside
        return x < 0 || y < 0 || x >= side || y >= side ? 0 : terrain[size_t(y) * side + x];
    }
};

Json readJsonFile(const std::filesystem::path& p) {
    std::ifstream f(p);
    if (!f) throw GenError("world map: cannot read " + p.string());
    Json j = Json::parse(f, nullptr, false);
    if (j.is_discarded()) throw GenError("world map: " + p.string() + " is not JSON");
    return j;
}

// What an object looks like from far above, by what it is and what clears it.
std::string kindOf(const Json& record) {
    std::string slug = record.value("slug", std::string()), type = record.value("type", std::string());
    std::string tool = record.value("instrument", std::string());
    auto has = [&](const char* w) { return slug.find(w) != std::string::npos; };
    if (slug == "boat") return "boat";
    if (type == "tree" || tool == "axe") {
        if (has("wreck") || has("driftwood")) return "wreck";
        return has("palm") || has("banana") ? "palm" : "tree";
    }
    if (tool == "pick" || type == "rune" || type == "guarded") return "rock";
    if (tool == "knife" || type == "plant") return "bush";
    if (tool == "aqualung") return "reef";
    if (tool == "shovel") return "dune";
    if (tool == "dynamite" || tool == "wrench") return "ruin";
    if (type == "decor") return "hut";
    return "";
}

IslandMap readIsland(const std::filesystem::path& file, const std::map<int, Json>& catalogue) {
    Json m = readJsonFile(file);
    IslandMap map;
    const Json& terrain = m.at("terrain");
    map.side = int(std::lround(std::sqrt(double(terrain.size()))));
    if (map.side <= 0 || size_t(map.side) * size_t(map.side) != terrain.size())
        throw GenError("world map: " + file.string() + " has no square terrain");
    for (const auto& v : terrain) map.terrain.push_back(v.get<int>());
    for (const auto& o : m.value("objects", Json::array())) {
        int cell = o.at(0).get<int>(), id = o.at(1).get<int>(), quadrant = o.at(2).get<int>();
        auto rec = catalogue.find(id);
        if (rec == catalogue.end() || cell < 0 || cell >= map.side * map.side) continue;
        IslandMap::Object obj;
        obj.kind = kindOf(rec->second);
        if (obj.kind.empty()) continue;
        obj.size = std::sqrt(std::max(1.0, rec->second.value("size", 1.0)));
        // the object's first subcell: its cell's top one, moved by the quadrant
        double sx = 2 * (cell % map.side) + (quadrant == 1 || quadrant == 2 ? 1 : 0);
        double sy = 2 * (cell / map.side) + (quadrant == 2 || quadrant == 3 ? 1 : 0);
        obj.gx = (sx + obj.size / 2) / 2;
        obj.gy = (sy + obj.size / 2) / 2;
        map.objects.push_back(obj);
    }
    return map;
}

// The slant of the world map: a cell is a diamond twice as wide as high.
constexpr double kSlant = 0.56;
constexpr double kCliff = 0.5;  // shore height, in half-cell heights
constexpr double kRing = 0.9;   // shallow water around the coast, in half-cell widths

struct Pt {
    double x, y;
};
Pt project(double gx, double gy) { return {gx - gy, (gx + gy) * kSlant}; }

// The coast of the cells that `inside` selects, as closed loops of cell corners with the land
// on their right; several loops for islets, lakes give loops the other way round.
template <typename Inside>
std::vector<std::vector<Pt>> coastLoops(int side, Inside inside) {
    struct Edge {
        int x0, y0, x1, y1;
    };
    std::multimap<std::pair<int, int>, size_t> from;
    std::vector<Edge> edges;
    for (int y = -1; y <= side; ++y) {
        for (int x = -1; x <= side; ++x) {
            if (!inside(x, y)) continue;
            // clockwise in grid coordinates: top, right, bottom, left
            if (!inside(x, y - 1)) edges.push_back({x, y, x + 1, y});
            if (!inside(x + 1, y)) edges.push_back({x + 1, y, x + 1, y + 1});
            if (!inside(x, y + 1)) edges.push_back({x + 1, y + 1, x, y + 1});
            if (!inside(x - 1, y)) edges.push_back({x, y + 1, x, y});
        }
    }
    for (size_t i = 0; i < edges.size(); ++i) from.insert({{edges[i].x0, edges[i].y0}, i});
    std::vector<bool> used(edges.size(), false);
    std::vector<std::vector<Pt>> loops;
    for (size_t start = 0; start < edges.size(); ++start) {
        if (used[start]) continue;
        std::vector<Pt> loop;
        size_t e = start;
        while (!used[e]) {
            used[e] = true;
            loop.push_back({double(edges[e].x0), double(edges[e].y0)});
            size_t next = e;
            auto range = from.equal_range({edges[e].x1, edges[e].y1});
            for (auto it = range.first; it != range.second; ++it)
                if (!used[it->second]) {
                    next = it->second;
                    break;
                }
            if (next == e) break;
            e = next;
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// A loop of grid corners as a rounded path: through the middle of each edge, bent by its
// corners, so the coast reads as a shore and not as a staircase of cells.
void roundedPath(cairo_t* cr, const std::vector<Pt>& loop, double dy, const std::function<Pt(Pt)>& toBox) {
    size_t n = loop.size();
    auto corner = [&](size_t i) {
        Pt p = toBox(project(loop[i % n].x, loop[i % n].y));
        return Pt{p.x, p.y + dy};
    };
    auto mid = [&](size_t i) {
        Pt a = corner(i), b = corner(i + 1);
        return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    Pt start = mid(n - 1);
    cairo_move_to(cr, start.x, start.y);
    for (size_t i = 0; i < n; ++i) {
        Pt p0 = mid(i + n - 1), c = corner(i), p1 = mid(i);
        cairo_curve_to(cr, p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y),
                       p1.x + 2.0 / 3 * (c.x - p1.x), p1.y + 2.0 / 3 * (c.y - p1.y), p1.x, p1.y);
    }
    cairo_close_path(cr);
}

struct Bounds {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(Pt p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

// The projected extent of an island's land, with its ring, cliff and tallest marks.
Bounds extentOf(const IslandMap& m) {
    Bounds b;
    for (int y = 0; y < m.side; ++y)
        for (int x = 0; x < m.side; ++x)
            if (m.at(x, y) > 0)
                for (Pt c : {Pt{0, 0}, Pt{1, 0}, Pt{1, 1}, Pt{0, 1}}) b.add(project(x + c.x, y + c.y));
    b.x0 -= kRing;
    b.x1 += kRing;
    b.y0 -= std::max(kRing * kSlant, 1.6);  // room for the tallest crowns
    b.y1 += kCliff + kRing * kSlant;
    return b;
}

void setColour(cairo_t* cr, Colour c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void drawIsland(cairo_t* cr, const Library& lib, const IslandMap& m, double scale, double w, double h) {
    Bounds b = extentOf(m);
    double ox = (w - (b.x1 - b.x0) * scale) / 2 - b.x0 * scale;
    double oy = (h - (b.y1 - b.y0) * scale) / 2 - b.y0 * scale;
    auto toBox = [&](Pt p) { return Pt{ox + p.x * scale, oy + p.y * scale}; };
    auto land = coastLoops(m.side, [&](int x, int y) { return m.at(x, y) > 0; });
    auto grass = coastLoops(m.side, [&](int x, int y) { return m.at(x, y) == 2; });
    auto path = [&](const std::vector<std::vector<Pt>>& loops, double dy) {
        cairo_new_path(cr);
        for (const auto& l : loops) roundedPath(cr, l, dy, toBox);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Colour ink = paletteColour(lib, "ink"), sand = paletteColour(lib, "sand"),
           sandDark = paletteColour(lib, "sandDark");
    Colour foam = paletteColour(lib, "foam"), grassC = paletteColour(lib, "grass"),
           grassDark = paletteColour(lib, "grassDark"), earth = paletteColour(lib, "earthDark");
    double cliff = kCliff * scale;

    // shallow water: the coast widened, pale and half clear
    path(land, cliff / 2);
    cairo_set_line_width(cr, 2 * kRing * scale);
    setColour(cr, foam, 0.45);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // the shore's cliff below the sand, then the sand with its outline
    path(land, cliff);
    cairo_set_line_width(cr, std::max(1.0, scale * 0.22));
    setColour(cr, ink, 0.85);
    cairo_stroke_preserve(cr);
    setColour(cr, earth);
    cairo_fill(cr);
    path(land, 0);
    setColour(cr, ink, 0.85);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, oy + b.y0 * scale, 0, oy + b.y1 * scale);
    cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, sand.r * 1.08), std::min(1.0, sand.g * 1.08),
                                     std::min(1.0, sand.b * 1.08));
    cairo_pattern_add_color_stop_rgb(g, 1, sandDark.r, sandDark.g, sandDark.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // grass
    path(grass, 0);
    cairo_set_line_width(cr, std::max(0.8, scale * 0.14));
    setColour(cr, grassDark);
    cairo_stroke_preserve(cr);
    setColour(cr, grassC);
    cairo_fill(cr);

    // the obstacles, back to front, each a mark sized by its footprint
    std::vector<IslandMap::Object> objs = m.objects;
    std::stable_sort(objs.begin(), objs.end(),
                     [](const auto& a, const auto& c) { return a.gx + a.gy < c.gx + c.gy; });
    for (const auto& o : objs) {
        if (o.size < 2 && o.kind != "palm" && o.kind != "tree" && o.kind != "rock" && o.kind != "bush")
            continue;
        Pt p = toBox(project(o.gx, o.gy));
        double r = scale * (0.5 + 0.4 * o.size);
        auto mark = [&](const char* fill, const char* dark, double cx, double cy, double rx, double ry) {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979);
            cairo_restore(cr);
            setColour(cr, paletteColour(lib, dark));
            cairo_set_line_width(cr, std::max(0.7, scale * 0.1));
            cairo_stroke_preserve(cr);
            setColour(cr, paletteColour(lib, fill));
            cairo_fill(cr);
        };
        if (o.kind == "palm" || o.kind == "tree") {
            cairo_new_path(cr);
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, p.x, p.y - r * 1.3);
            setColour(cr, paletteColour(lib, "woodDark"));
            cairo_set_line_width(cr, std::max(1.0, r * 0.3));
            cairo_stroke(cr);
            if (o.kind == "palm") {
                for (int k = 0; k < 5; ++k) {
                    double a = -3.14159265358979 * (0.1 + 0.2 * k);
                    mark("leaf", "leafDark", p.x + std::cos(a) * r * 0.55,
                         p.y - r * 1.3 + std::sin(a) * r * 0.3 + r * 0.15, r * 0.45, r * 0.22);
                }
            } else {
                mark("leaf", "leafDark", p.x, p.y - r * 1.45, r * 0.75, r * 0.7);
            }
        } else if (o.kind == "rock" || o.kind == "ruin") {
            mark(o.kind == "rock" ? "stone" : "wood", o.kind == "rock" ? "stoneDark" : "woodDark", p.x,
                 p.y - r * 0.3, r * 0.8, r * 0.55);
        } else if (o.kind == "bush") {
            mark("leafDark", "grassDark", p.x, p.y - r * 0.3, r * 0.7, r * 0.5);
        } else if (o.kind == "dune") {
            mark("sand", "sandDark", p.x, p.y - r * 0.15, r * 0.9, r * 0.45);
        } else if (o.kind == "reef") {
            mark("pink", "red", p.x, p.y, r * 0.7, r * 0.4);
        } else if (o.kind == "wreck" || o.kind == "boat") {
            mark("wood", "woodDark", p.x, p.y - r * 0.1, r * 0.9, r * 0.35);
        } else if (o.kind == "hut") {
            mark("brownLight", "woodDark", p.x, p.y - r * 0.4, r * 0.6, r * 0.6);
        }
    }
}

}  // namespace

void addWorldMapJobs(const Json& manifest, const std::string& manifestDir, const Library& lib, Output& out,
                     std::vector<Job>& jobs, const std::function<bool(const std::string&)>& wanted) {
    namespace fs = std::filesystem;
    fs::path maps = fs::path(manifestDir) / manifest.at("maps").get<std::string>();
    std::string folder = manifest.at("folder").get<std::string>();
    int w = manifest.at("size").at(0).get<int>(), h = manifest.at("size").at(1).get<int>();
    double margin = manifest.value("margin", 3.0);
    std::vector<int> variants = manifest.value("variants", std::vector<int>{2});

    std::map<int, Json> catalogue;
    for (const auto& r : readJsonFile(maps / "asset_info.json")) catalogue[r.at("id").get<int>()] = r;

    struct Island {
        std::string name, rel;
        std::shared_ptr<IslandMap> map;
        double scale = 1;
    };
    auto islands = std::make_shared<std::vector<Island>>();
    for (int n = 1; fs::exists(maps / ("IWA" + std::to_string(n) + "_data.json")); ++n) {
        Json layout = readJsonFile(maps / ("IWA" + std::to_string(n) + "_data.json"));
        size_t first = islands->size();
        double scale = 1e9;
        for (const auto& i : layout.at("islands")) {
            int id = i.at("id").get<int>();
            std::string file = "M" + (id == 0 ? std::string("homeIsland") : std::to_string(id)) + ".pms";
            Island isl;
            isl.name = i.at("name").get<std::string>();
            isl.rel = folder + std::to_string(n) + "/" + isl.name;
            isl.map = std::make_shared<IslandMap>(readIsland(maps / file, catalogue));
            Bounds b = extentOf(*isl.map);
            scale = std::min({scale, (w - 2 * margin) / (b.x1 - b.x0), (h - 2 * margin) / (b.y1 - b.y0)});
            islands->push_back(std::move(isl));
        }
        for (size_t k = first; k < islands->size(); ++k) (*islands)[k].scale = scale;
    }
    for (size_t k = 0; k < islands->size(); ++k) {
        if (!wanted((*islands)[k].name)) continue;
        jobs.push_back([islands, k, &lib, &out, w, h, variants] {
            const Island& isl = (*islands)[k];
            std::vector<std::pair<std::string, int>> scales{{"", 1}};
            for (int v : variants) scales.emplace_back("@" + std::to_string(v), v);
            std::vector<std::string> written;
            for (const auto& [suffix, s] : scales) {
                Surface pic(w * s, h * s);
                cairo_t* cr = cairo_create(pic.s);
                drawIsland(cr, lib, *isl.map, isl.scale * s, w * s, h * s);
                cairo_destroy(cr);
                pic.writePng(out.dir + "/" + isl.rel + suffix + ".png");
                written.push_back(isl.rel + suffix + ".png");
            }
            std::lock_guard<std::mutex> lock(out.mutex);
            for (auto& r : written) out.pictures.push_back(std::move(r));
        });
    }
}

}  // namespace assetgen
