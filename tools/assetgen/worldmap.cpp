// World-map islands: each island's picture is drawn from its own map file, seen from above at
// the world map's slant: its coastline with a ring of shallow water, the cliff of its shore,
// its grass, and its biggest obstacles, each by a small silhouette of its kind in its own
// colours (a tree's crown on its trunk, a palm, a rock, a rune stone, a wreck, a creature's
// token), so that a player who lands knows the island again. The islands of one archipelago share one scale,
// the biggest filling its box.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "assetgen.h"

namespace assetgen {
namespace {

// Channels run from 0 to 1, as cairo takes them.
struct Colour {
    double r = 0, g = 0, b = 0;
};

// Takes a palette name or a literal starting with '#'. The lookup happens once, so a palette entry
// must hold a hex value and not the name of another entry.
Colour paletteColour(const Library& lib, const std::string& name) {
    std::string s = name;
    if (s.empty() || s[0] != '#') {
        auto it = lib.palette.find(s);
        if (it == lib.palette.end()) throw GenError("world map: no palette colour '" + name + "'");
        s = it->second;
    }
    if (s.size() < 7) throw GenError("world map: bad colour '" + s + "'");
    // Reads two hex digits at position i: "#2c5e1c" gives 44, 94 and 28, so about 0.17, 0.37 and
    // 0.11.
    auto byte = [&](int i) { return std::stoi(s.substr(size_t(i), 2), nullptr, 16) / 255.0; };
    return {byte(1), byte(3), byte(5)};
}

// Declared early because IslandMap::Object keeps a pointer to a Look, which is defined further
// down.
struct Look;

// One island's map as the game stores it: terrain codes row by row (0 water, 1 sand,
// 2 grass) and objects as [cell index, object id, quadrant, flip].
struct IslandMap {
    // Cells along one edge; `terrain` must hold side * side codes, which readIsland checks before
    // filling it.
    int side = 0;
    std::vector<int> terrain;
    struct Object {
        double gx = 0, gy = 0;  // footprint centre in cell units from the map's corner
        // A cell is two subcells wide, so a size of 2 covers one full cell.
        double size = 1;        // footprint side in subcells
        std::string slug;
        // Points at a static table entry, so nobody frees it. readIsland drops objects without a
        // look, and the drawing code dereferences this without a test.
        const Look* look = nullptr;
    };
    std::vector<Object> objects;
    // coastLoops asks for cells from -1 to `side`, so the bounds test has to come before the
    // index.
    int at(int x, int y) const {  // from 0; water outside
        return x < 0 || y < 0 || x >= side || y >= side ? 0 : terrain[size_t(y) * side + x];
    }
};

Json readJsonFile(const std::filesystem::path& p) {
    std::ifstream f(p);
    if (!f) throw GenError("world map: cannot read " + p.string());
    // Parsing with exceptions off yields a discarded value instead of a throw, which lets the
    // error below name the file.
    Json j = Json::parse(f, nullptr, false);
    if (j.is_discarded()) throw GenError("world map: " + p.string() + " is not JSON");
    return j;
}

// What an object looks like from far above: the silhouette it is drawn with, and that
// silhouette's colours (its body, its outline and one detail: fruit, a glyph, a mane...).
struct Look {
    const char* shape;
    const char* main;
    const char* dark;
    const char* extra;
};

// By the object's slug, in the colours of its own picture, so that the island reads the same
// from the world map and once landed.
const std::map<std::string, Look>& looksBySlug() {
    // Built on the first call and not changed afterwards, so pointers to its entries stay valid
    // and can be kept in IslandMap::Object.
    static const std::map<std::string, Look> looks = {
        {"boat", {"boat", "wood", "woodDark", "cream"}},
        {"bay", {"pier", "water", "waterDeep", "wood"}},
        {"supplies", {"sacks", "sack", "woodDark", "wood"}},
        {"merchant", {"stall", "cloth", "ink", "yellow"}},
        {"sand_mound", {"dune", "sand", "sandDark", "white"}},
        {"mole_hill", {"mound", "earth", "earthDark", "sand"}},
        {"buried_crate", {"crate", "wood", "woodDark", "sand"}},
        {"dune", {"dune", "sand", "sandDark", "white"}},
        {"great_dune", {"dune", "sand", "sandDark", "white"}},
        {"fern", {"bush", "leaf", "leafDark", ""}},
        {"bush", {"bush", "leaf", "leafDark", ""}},
        {"tall_grass", {"bush", "grass", "grassDark", ""}},
        {"vines", {"bush", "leaf", "leafDark", ""}},
        {"berry_bush", {"bush", "leaf", "leafDark", "red"}},
        {"thicket", {"bush", "leafDark", "#2c5e1c", ""}},
        {"palm_tree", {"palm", "leaf", "leafDark", "brown"}},
        {"young_palm", {"palm", "leaf", "leafDark", "brown"}},
        {"oak_tree", {"crown", "leaf", "leafDark", ""}},
        {"pine_tree", {"pine", "leafDark", "#2c5e1c", ""}},
        {"dead_tree", {"bare", "gray", "stoneDark", ""}},
        {"banyan_tree", {"broad", "leaf", "leafDark", ""}},
        {"driftwood", {"log", "wood", "woodDark", "sand"}},
        {"wreck_hull", {"hull", "wood", "woodDark", "cream"}},
        {"pebbles", {"rock", "stone", "stoneDark", "grayLight"}},
        {"rock", {"rock", "stone", "stoneDark", "grayLight"}},
        {"boulder", {"rock", "stone", "stoneDark", "grayLight"}},
        {"crystal_rock", {"crystal", "stone", "stoneDark", "purple"}},
        {"cliff_rock", {"cliff", "stone", "stoneDark", "grayLight"}},
        {"ore_vein", {"ore", "stone", "stoneDark", "gold"}},
        {"coral_reef", {"pool:coral", "water", "waterDeep", "pink"}},
        {"seaweed", {"pool:kelp", "water", "waterDeep", "teal"}},
        {"clam_bed", {"pool:clams", "water", "waterDeep", "cream"}},
        {"sunken_wreck", {"pool:hull", "water", "waterDeep", "woodDark"}},
        {"sponge_reef", {"pool:sponge", "water", "waterDeep", "orange"}},
        {"kelp_forest", {"pool:kelp", "water", "waterDeep", "grassDark"}},
        {"rubble_heap", {"rubble", "#6b5a4a", "#4a4038", "red"}},
        {"collapsed_mine", {"mine", "stoneDark", "black", "wood"}},
        {"rusty_gate", {"bars", "stoneDark", "#3a3f44", "#8a4b2a"}},
        {"broken_cart", {"cart", "wood", "woodDark", "gray"}},
        {"stuck_winch", {"winch", "gray", "stoneDark", "brown"}},
        {"rune_1", {"stone", "stone", "stoneDark", "rune"}},
        {"rune_2", {"stone", "#8f8a80", "stoneDark", "rune"}},
        {"rune_3", {"stone", "#8a94a0", "stoneDark", "rune"}},
        {"rune_4", {"stone", "#938674", "stoneDark", "rune"}},
        {"rune_5", {"stone", "#7f8f8a", "stoneDark", "rune"}},
        {"spirit_wall", {"wall", "stone", "stoneDark", "runeGlow"}},
        {"totem_wall", {"wall", "gray", "stoneDark", "wood"}},
        {"spirit_gate", {"gate", "stone", "stoneDark", "runeGlow"}},
        {"haunted_arch", {"gate", "stone", "stoneDark", "navy"}},
        {"bear", {"creature:ears", "fur", "ink", "furLight"}},
        {"lion", {"creature:mane", "lionBody", "ink", "mane"}},
        {"crocodile", {"creature:long", "green", "leafDark", "#c8e69a"}},
        {"snake", {"creature:long", "green", "leafDark", "yellow"}},
        {"pirate", {"creature:hat", "black", "ink", "white"}},
        {"pirate_captain", {"creature:hat", "black", "ink", "gold"}},
        {"robinzon", {"creature:hat", "#e8c86a", "ink", "brown"}},
        {"redskin", {"creature:feather", "skinDark", "ink", "red"}},
        {"monkey", {"creature:ears", "brown", "ink", "skin"}},
        {"skunk", {"creature:stripe", "black", "ink", "white"}},
        {"turtle", {"creature:shell", "#9ccf5a", "#4f7a2a", "#7ab84a"}},
        {"hedgehog", {"creature:spikes", "brown", "ink", "furLight"}},
        {"fire", {"creature:flame", "orange", "red", "flame"}},
        {"mosquitoes", {"creature:swarm", "stoneDark", "black", "#e8f4ff"}},
        {"small_palm", {"palm", "leaf", "leafDark", "brown"}},
        {"banana_tree", {"palm", "leaf", "leafDark", "brown"}},
        {"coconut_palm", {"palm", "leaf", "leafDark", "brown"}},
        {"orange_tree", {"crown", "leaf", "leafDark", "orange"}},
        {"cherry_tree", {"crown", "leaf", "leafDark", "pink"}},
        {"baobab", {"broad", "leaf", "leafDark", ""}},
        {"bonsai", {"crown", "leaf", "leafDark", ""}},
        {"flower_bed", {"bush", "leaf", "leafDark", "red"}},
        {"sunflowers", {"bush", "leaf", "leafDark", "yellow"}},
        {"cactus", {"cactus", "green", "leafDark", "pink"}},
        {"aloe", {"bush", "leaf", "leafDark", ""}},
        {"tulip_patch", {"bush", "leaf", "leafDark", "red"}},
        {"lily_pond", {"pool:lily", "water", "waterDeep", "leaf"}},
        {"hedge", {"bush", "leafDark", "#2c5e1c", ""}},
        {"tiki_torch", {"post", "wood", "woodDark", "orange"}},
        {"totem_pole", {"post", "wood", "woodDark", "cloth"}},
        {"flag_pole", {"post", "gray", "stoneDark", "blue"}},
        {"bench", {"crate", "wood", "woodDark", "brownLight"}},
        {"hammock", {"crate", "cloth", "woodDark", "wood"}},
        {"sandcastle", {"hut", "sand", "sandDark", "sand"}},
        {"water_well", {"fountain", "stone", "stoneDark", "waterDeep"}},
        {"beach_hut", {"hut", "brownLight", "woodDark", "wood"}},
        {"fountain", {"fountain", "stone", "stoneDark", "water"}},
        {"lighthouse", {"tower", "white", "ink", "red"}},
    };
    return looks;
}

// An object the table does not name looks like others cleared the same way.
const Look* lookOf(const Json& record) {
    std::string slug = record.value("slug", std::string()), type = record.value("type", std::string());
    std::string tool = record.value("instrument", std::string());
    if (auto it = looksBySlug().find(slug); it != looksBySlug().end()) return &it->second;
    // Static, because the caller keeps the returned pointer long after this call.
    static const Look tree{"crown", "leaf", "leafDark", ""}, rock{"rock", "stone", "stoneDark", "grayLight"},
        bush{"bush", "leaf", "leafDark", ""}, pool{"pool:kelp", "water", "waterDeep", "teal"},
        dune{"dune", "sand", "sandDark", "white"}, ruin{"rubble", "#6b5a4a", "#4a4038", "red"},
        hut{"hut", "brownLight", "woodDark", "wood"}, creature{"creature:ears", "fur", "ink", "furLight"};
    // The first matching test wins, so the order decides mixed cases: a record of type "plant"
    // cleared with an "axe" is drawn as a tree, since the axe is tested before the plant.
    if (type == "creature") return &creature;
    if (type == "tree" || tool == "axe") return &tree;
    if (tool == "pick" || type == "rune" || type == "guarded") return &rock;
    if (tool == "knife" || type == "plant") return &bush;
    if (tool == "aqualung") return &pool;
    if (tool == "shovel") return &dune;
    if (tool == "dynamite" || tool == "wrench") return &ruin;
    if (type == "decor") return &hut;
    return nullptr;
}

// Turns a map file into terrain codes and drawable objects. Terrain that is not square throws,
// whereas an object with an unknown id, a cell outside the map or no look is skipped and the rest
// of the island is kept.
IslandMap readIsland(const std::filesystem::path& file, const std::map<int, Json>& catalogue) {
    Json m = readJsonFile(file);
    IslandMap map;
    const Json& terrain = m.at("terrain");
    // The file gives no side length, so it comes from the cell count: 400 cells make a side of 20.
    // A count of 410 also rounds to 20 and is rejected by the check below, as 20 * 20 is not 410.
    map.side = int(std::lround(std::sqrt(double(terrain.size()))));
    if (map.side <= 0 || size_t(map.side) * size_t(map.side) != terrain.size())
        throw GenError("world map: " + file.string() + " has no square terrain");
    for (const auto& v : terrain) map.terrain.push_back(v.get<int>());
    for (const auto& o : m.value("objects", Json::array())) {
        int cell = o.at(0).get<int>(), id = o.at(1).get<int>(), quadrant = o.at(2).get<int>();
        auto rec = catalogue.find(id);
        // The cell is checked before it is split into row and column, so the positions computed
        // below start inside the map.
        if (rec == catalogue.end() || cell < 0 || cell >= map.side * map.side) continue;
        IslandMap::Object obj;
        obj.look = lookOf(rec->second);
        if (!obj.look) continue;
        obj.slug = rec->second.value("slug", std::string());
        // The catalogue's size is an area in subcells and the root gives the side: 4 becomes 2.
        // Values under 1 are raised to 1, so a footprint never vanishes.
        obj.size = std::sqrt(std::max(1.0, rec->second.value("size", 1.0)));
        // the object's first subcell: its cell's top one, moved by the quadrant
        double sx = 2 * (cell % map.side) + (quadrant == 1 || quadrant == 2 ? 1 : 0);
        double sy = 2 * (cell / map.side) + (quadrant == 2 || quadrant == 3 ? 1 : 0);
        // Half the footprint is added in subcells, then the sum is halved into cells. On a map of
        // side 20, cell 23 in quadrant 2 with size 2 gives sx = 7 and sy = 3, so the centre is at
        // gx = 4, gy = 2.
        obj.gx = (sx + obj.size / 2) / 2;
        obj.gy = (sy + obj.size / 2) / 2;
        map.objects.push_back(obj);
    }
    return map;
}

// The slant of the world map: a cell is a diamond twice as wide as high.
constexpr double kSlant = 0.56;
constexpr double kCliff = 0.5;  // shore height, in half-cell heights
// extentOf reserves room with this and kCliff, and drawIsland paints with them, so both must keep
// using the same constants or the shore would run out of its box.
constexpr double kRing = 0.9;   // shallow water around the coast, in half-cell widths

struct Pt {
    double x, y;
};
// Moving along gx goes right and down, along gy left and down: (3, 1) lands at (2, 2.24). A larger
// gx + gy is therefore lower in the picture and nearer to the viewer, which drawIsland uses for
// its drawing order.
Pt project(double gx, double gy) { return {gx - gy, (gx + gy) * kSlant}; }

// The coast of the cells that `inside` selects, as closed loops of cell corners with the land
// on their right; several loops for islets, lakes give loops the other way round.
template <typename Inside>
std::vector<std::vector<Pt>> coastLoops(int side, Inside inside) {
    // A directed side of a cell. The direction is what lets the sides be chained end to start, and
    // what makes lake loops run opposite to coast loops.
    struct Edge {
        int x0, y0, x1, y1;
    };
    // Edges by their starting corner. It is a multimap because two edges start at a corner where
    // two selected cells touch only diagonally.
    std::multimap<std::pair<int, int>, size_t> from;
    std::vector<Edge> edges;
    for (int y = -1; y <= side; ++y) {
        for (int x = -1; x <= side; ++x) {
            // An edge is made just where a selected cell meets one that is not selected, so sides
            // shared by two selected cells disappear. Cell (2, 3) alone gives the loop (2,3),
            // (3,3), (3,4), (2,4).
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
    // Starts a new loop from each edge that no earlier loop has used, so separate islets and lakes
    // are found without searching for them.
    for (size_t start = 0; start < edges.size(); ++start) {
        if (used[start]) continue;
        std::vector<Pt> loop;
        size_t e = start;
        while (!used[e]) {
            used[e] = true;
            loop.push_back({double(edges[e].x0), double(edges[e].y0)});
            size_t next = e;
            auto range = from.equal_range({edges[e].x1, edges[e].y1});
            // Where two edges leave the corner, the first unused one in insertion order is taken,
            // so the same map gives the same loops on each run.
            for (auto it = range.first; it != range.second; ++it)
                if (!used[it->second]) {
                    next = it->second;
                    break;
                }
            // No unused edge leaves this corner, which means that the loop has come back to its
            // start.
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
    // The index wraps round, so the last corner joins the first. Callers write i + n - 1 for the
    // previous edge because i - 1 would underflow at 0.
    auto corner = [&](size_t i) {
        Pt p = toBox(project(loop[i % n].x, loop[i % n].y));
        return Pt{p.x, p.y + dy};
    };
    auto mid = [&](size_t i) {
        Pt a = corner(i), b = corner(i + 1);
        return Pt{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    // The same point as `p0` in the first pass of the loop, so the curve begins where the path was
    // moved to.
    Pt start = mid(n - 1);
    cairo_move_to(cr, start.x, start.y);
    for (size_t i = 0; i < n; ++i) {
        Pt p0 = mid(i + n - 1), c = corner(i), p1 = mid(i);
        // Cairo has cubic curves only. A quadratic curve bent by the corner becomes a cubic by
        // placing both control points two thirds of the way to it: from 0 towards 3 gives 2. Each
        // curve leaves an edge's middle along that edge, so neighbouring curves join without a
        // kink.
        cairo_curve_to(cr, p0.x + 2.0 / 3 * (c.x - p0.x), p0.y + 2.0 / 3 * (c.y - p0.y),
                       p1.x + 2.0 / 3 * (c.x - p1.x), p1.y + 2.0 / 3 * (c.y - p1.y), p1.x, p1.y);
    }
    cairo_close_path(cr);
}

struct Bounds {
    // Starts inside out, so the first point added sets all four sides.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(Pt p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

// What of an island's obstacles is drawn: at the world map's scale only the biggest read, so
// an island shows its boat, its biggest obstacles by footprint and a marker for each of its
// most common creatures; the other obstacles of some size are faint specks, the smallest are
// left out.
constexpr size_t kBiggest = 16;
// Counts kinds, not animals: ten snakes take one marker.
constexpr size_t kCreatureKinds = 3;

// Points into the map's object list, so a mark must not outlive the map, and the list must not
// change while marks are in use.
struct Mark {
    const IslandMap::Object* object;
    bool faint;
};

// A prefix test, because creature shapes carry a style after the colon, as in "creature:mane".
bool isCreature(const Look& l) { return std::string(l.shape).rfind("creature", 0) == 0; }

// Called by extentOf to reserve space and again by drawIsland to draw, so it must choose the same
// marks for the same map. The order of the result does not matter to either: drawIsland sorts the
// marks again.
std::vector<Mark> marksOf(const IslandMap& m) {
    std::vector<Mark> marks;
    std::vector<const IslandMap::Object*> obstacles;
    std::map<std::string, std::pair<int, const IslandMap::Object*>> creatures;  // count, first
    for (const auto& o : m.objects) {
        // Tested before the other groups, so the boat is shown in full whatever its size and takes
        // none of the kBiggest places.
        if (o.slug == "boat") {
            marks.push_back({&o, false});
        } else if (isCreature(*o.look)) {
            auto& c = creatures[o.slug];
            // A new map entry starts with a count of zero, so the first creature met sets the
            // pointer and later ones just raise the count.
            if (c.first++ == 0) c.second = &o;
        } else {
            obstacles.push_back(&o);
        }
    }
    // A stable sort keeps the map's order among equal sizes, so which obstacles make the cut does
    // not change between runs.
    std::stable_sort(obstacles.begin(), obstacles.end(), [](auto* a, auto* b) { return a->size > b->size; });
    // With 30 obstacles of which 20 have a size of 2 or more, the first 16 are drawn in full, the
    // next 4 are faint and the last 10 are left out. With 16 or fewer, even the smallest are drawn
    // in full.
    for (size_t i = 0; i < obstacles.size(); ++i)
        if (i < kBiggest || obstacles[i]->size >= 2) marks.push_back({obstacles[i], i >= kBiggest});
    // the most common creatures first, the one met first in the map when as common
    std::vector<std::pair<int, const IslandMap::Object*>> kinds;
    for (const auto& [slug, c] : creatures) kinds.push_back(c);
    std::stable_sort(kinds.begin(), kinds.end(), [&](const auto& a, const auto& b) {
        // The pointers lead into one vector, so comparing them compares map positions. Without
        // this, ties would fall back on the alphabetical order of the slugs.
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (size_t i = 0; i < kinds.size() && i < kCreatureKinds; ++i) marks.push_back({kinds[i].second, false});
    return marks;
}

// A mark's size in map units: its footprint's half width, a little more, so that it reads.
double radiusOf(const IslandMap::Object& o) {
    // Size 1 gives 1.2, size 2 gives 1.8 and size 4 gives 3.0, in projected units where a cell is
    // 2 wide. The constant part keeps small objects visible.
    double r = 0.6 + 0.6 * o.size;
    return o.slug == "boat" ? 0.7 * r : r;  // the boat is the same on every island: it stays small
}

// How far a silhouette rises above its footprint's centre, in its radius.
double heightOf(const Look& l) {
    static const std::map<std::string, double> heights = {
        {"crown", 2.1}, {"pine", 2.2},  {"broad", 1.8}, {"bare", 1.8},   {"palm", 1.8},    {"tower", 2.4},
        {"gate", 1.8},  {"stone", 1.6}, {"post", 2.0},  {"cliff", 1.7},  {"stall", 1.5},   {"hut", 1.6},
        {"bars", 1.4},  {"winch", 1.3}, {"hull", 1.4},  {"cactus", 1.7}, {"crystal", 1.5}, {"boat", 1.9}};
    // Settled before the lookup, because a creature's shape includes its style and would not match
    // a plain key.
    if (isCreature(l)) return 1.6;
    auto it = heights.find(l.shape);
    return it == heights.end() ? 1.2 : it->second;
}

// The projected extent of an island's land, with its ring, cliff and marks.
Bounds extentOf(const IslandMap& m) {
    Bounds b;
    // Water cells are left out, so a wide empty sea in the map file does not make the island
    // smaller. The four corners of a cell are projected because the slant turns its square into a
    // diamond.
    for (int y = 0; y < m.side; ++y)
        for (int x = 0; x < m.side; ++x)
            if (m.at(x, y) > 0)
                for (Pt c : {Pt{0, 0}, Pt{1, 0}, Pt{1, 1}, Pt{0, 1}}) b.add(project(x + c.x, y + c.y));
    b.x0 -= kRing;
    b.x1 += kRing;
    b.y0 -= kRing * kSlant;
    // The bottom gets the cliff as well as the ring, since the cliff is painted below the coast.
    b.y1 += kCliff + kRing * kSlant;
    for (const Mark& k : marksOf(m)) {
        Pt p = project(k.object->gx, k.object->gy);
        double r = radiusOf(*k.object);
        // The extra 0.1 leaves room for the outline. Below the centre, 0.45 covers the shadow,
        // which drawMark draws 0.4 radii deep.
        b.add({p.x - r, p.y - (heightOf(*k.object->look) + 0.1) * r});
        b.add({p.x + r, p.y + 0.45 * r});
    }
    return b;
}

void setColour(cairo_t* cr, Colour c, double alpha = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

constexpr double kPi = 3.14159265358979;

// Draws the silhouettes: paths in picture pixels, filled in a colour and outlined in another.
class Pen {
  public:
    // Keeps the context and a reference to the library, and owns neither: both must outlive the
    // pen. `lw` is the outline's width in pixels.
    Pen(cairo_t* cr, const Library& lib, double lw) : cr_(cr), lib_(lib), lw_(lw) {}
    void ellipse(double cx, double cy, double rx, double ry, double turn = 0) {
        // Saving and restoring covers the transform but not the path. The ellipse stays in the
        // path while later strokes use the normal scale, so its outline has an even width.
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_rotate(cr_, turn);
        // A scale of zero would make the matrix impossible to invert and put the context into an
        // error state, so tiny radii are raised to 0.01.
        cairo_scale(cr_, std::max(rx, 0.01), std::max(ry, 0.01));
        // Without a new sub-path, the arc would be joined by a line to the previous shape's last
        // point.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr_);
    }
    void poly(std::initializer_list<Pt> pts) {
        polyline(pts);
        cairo_close_path(cr_);
    }
    void rect(double x, double y, double w, double h) { cairo_rectangle(cr_, x, y, w, h); }
    // a rounded heap from (x - w, y) to (x + w, y), its top h high a little left of the middle
    void hump(double x, double y, double w, double h) {
        cairo_move_to(cr_, x - w, y);
        cairo_curve_to(cr_, x - 0.7 * w, y - 0.6 * h, x - 0.45 * w, y - h, x - 0.1 * w, y - h);
        cairo_curve_to(cr_, x + 0.3 * w, y - h, x + 0.7 * w, y - 0.5 * h, x + w, y);
        cairo_close_path(cr_);
    }
    // fills the path and outlines it; an empty outline leaves it bare
    void paint(const std::string& fill, const std::string& outline, double alpha = 1) {
        setColour(cr_, colour(fill), alpha);
        if (outline.empty()) {
            cairo_fill(cr_);
            return;
        }
        // The path is kept for the outline, which is stroked over the fill so that half its width
        // lies outside the shape.
        cairo_fill_preserve(cr_);
        setColour(cr_, colour(outline), alpha);
        cairo_set_line_width(cr_, lw_);
        cairo_stroke(cr_);
    }
    void line(std::initializer_list<Pt> pts, const std::string& c, double width, double alpha = 1) {
        polyline(pts);
        setColour(cr_, colour(c), alpha);
        cairo_set_line_width(cr_, width);
        // Round caps reach half the width beyond the end points, which also lets `stroke` show its
        // outline around the ends.
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr_);
    }
    // a line with an outline: drawn wide in the outline's colour, then narrower in its own
    void stroke(std::initializer_list<Pt> pts, const std::string& c, const std::string& outline,
                double width) {
        // Widened on both sides: a line of 4 with an outline of 1 is first drawn 6 wide, leaving 1
        // visible along each edge.
        line(pts, outline, width + 2 * lw_);
        line(pts, c, width);
    }
    double lw() const { return lw_; }

  private:
    // an open path through the points
    void polyline(std::initializer_list<Pt> pts) {
        bool first = true;
        for (Pt p : pts) {
            if (first)
                cairo_move_to(cr_, p.x, p.y);
            else
                cairo_line_to(cr_, p.x, p.y);
            first = false;
        }
    }
    Colour colour(const std::string& name) {
        auto it = cache_.find(name);
        // A name is resolved once per pen and then reused. An unknown name throws here, while the
        // picture is being drawn. The cache belongs to one pen, so pictures drawn at the same time
        // do not share it.
        if (it == cache_.end()) it = cache_.emplace(name, paletteColour(lib_, name)).first;
        return it->second;
    }
    cairo_t* cr_;
    const Library& lib_;
    double lw_;
    std::map<std::string, Colour> cache_;
};

// A creature as a round token of its colours with what tells it apart: a mane, ears, a hat.
void drawCreature(Pen& pen, const Look& l, const std::string& style, double x, double y, double r) {
    std::string main = l.main, dark = l.dark, extra = l.extra;
    double hy = y - 0.75 * r, hr = 0.5 * r;  // the head
    auto eyes = [&](double cy) {
        // Eyes are left out on small tokens: at a radius of 3 pixels they are just 0.21 pixels in
        // half width.
        if (r < 3) return;
        pen.ellipse(x - 0.18 * r, cy, 0.07 * r, 0.09 * r);
        pen.ellipse(x + 0.18 * r, cy, 0.07 * r, 0.09 * r);
        pen.paint("ink", "");
    };
    if (style == "mane") {
        // The mane goes first as a larger disc, and the face painted over its middle leaves a ring
        // showing.
        pen.ellipse(x, hy, 0.72 * r, 0.7 * r);
        pen.paint(extra, dark);
        pen.ellipse(x, hy + 0.05 * r, 0.42 * r, 0.4 * r);
        pen.paint(main, "");
        eyes(hy);
    } else if (style == "ears") {
        // The ears come before the head, which then hides their inner parts.
        pen.ellipse(x - 0.38 * r, hy - 0.4 * r, 0.2 * r, 0.2 * r);
        pen.ellipse(x + 0.38 * r, hy - 0.4 * r, 0.2 * r, 0.2 * r);
        pen.paint(main, dark);
        pen.ellipse(x, hy, hr, 0.92 * hr);
        pen.paint(main, dark);
        pen.ellipse(x, hy + 0.2 * r, 0.24 * r, 0.17 * r);
        pen.paint(extra, "");
        eyes(hy - 0.08 * r);
    } else if (style == "hat") {
        pen.ellipse(x, hy + 0.08 * r, 0.45 * r, 0.42 * r);
        pen.paint("skin", dark);
        pen.ellipse(x, hy - 0.2 * r, 0.68 * r, 0.16 * r);
        pen.ellipse(x, hy - 0.36 * r, 0.36 * r, 0.3 * r);
        pen.paint(main, dark);
        pen.ellipse(x, hy - 0.4 * r, 0.1 * r, 0.09 * r);
        pen.paint(extra, "");
        eyes(hy + 0.1 * r);
    } else if (style == "feather") {
        // Turned by 0.35 radians so that it leans to the right, and painted before the head so
        // that the head covers its lower end.
        pen.ellipse(x + 0.3 * r, hy - 0.55 * r, 0.1 * r, 0.38 * r, 0.35);
        pen.paint(extra, dark);
        pen.ellipse(x, hy, hr, 0.95 * hr);
        pen.paint(main, dark);
        pen.line({{x - 0.45 * r, hy - 0.22 * r}, {x + 0.45 * r, hy - 0.22 * r}}, extra, 0.14 * r);
        eyes(hy + 0.05 * r);
    } else if (style == "stripe") {
        pen.ellipse(x, hy + 0.1 * r, 0.62 * r, 0.45 * r);
        pen.paint(main, dark);
        pen.ellipse(x, hy + 0.05 * r, 0.14 * r, 0.42 * r);
        pen.paint(extra, "");
    } else if (style == "long") {
        // Y grows downwards, so the negative turn lifts the right end of the body, where the eye
        // is placed.
        pen.ellipse(x, y - 0.35 * r, 0.95 * r, 0.32 * r, -0.2);
        pen.paint(main, dark);
        pen.ellipse(x, y - 0.28 * r, 0.6 * r, 0.12 * r, -0.2);
        pen.paint(extra, "");
        pen.ellipse(x + 0.62 * r, y - 0.6 * r, 0.09 * r, 0.09 * r);
        pen.paint("ink", "");
    } else if (style == "shell") {
        // The head is painted first and the shell covers the part nearest the middle.
        pen.ellipse(x + 0.7 * r, y - 0.35 * r, 0.2 * r, 0.17 * r);
        pen.paint(extra, dark);
        pen.ellipse(x, y - 0.45 * r, 0.72 * r, 0.48 * r);
        pen.paint(main, dark);
        pen.ellipse(x, y - 0.5 * r, 0.3 * r, 0.2 * r);
        pen.paint(extra, dark);
    } else if (style == "spikes") {
        pen.poly({{x - 0.7 * r, y - 0.2 * r},
                  {x - 0.55 * r, y - 0.75 * r},
                  {x - 0.25 * r, y - 0.6 * r},
                  {x - 0.05 * r, y - 1.0 * r},
                  {x + 0.15 * r, y - 0.65 * r},
                  {x + 0.45 * r, y - 0.85 * r},
                  {x + 0.7 * r, y - 0.2 * r}});
        pen.paint(main, dark);
        pen.ellipse(x + 0.55 * r, y - 0.3 * r, 0.2 * r, 0.16 * r);
        pen.paint(extra, dark);
    } else if (style == "flame") {
        // The tip at 1.55 radii stays just under the 1.6 that heightOf gives for creatures.
        pen.poly({{x, y - 1.55 * r},
                  {x + 0.3 * r, y - 0.95 * r},
                  {x + 0.55 * r, y - 0.5 * r},
                  {x + 0.4 * r, y - 0.1 * r},
                  {x - 0.4 * r, y - 0.1 * r},
                  {x - 0.55 * r, y - 0.55 * r},
                  {x - 0.3 * r, y - 1.05 * r}});
        pen.paint(main, dark);
        pen.poly({{x, y - 0.95 * r}, {x + 0.25 * r, y - 0.3 * r}, {x - 0.25 * r, y - 0.3 * r}});
        pen.paint(extra, "");
    } else {  // a swarm
        // Any style not named above ends here. For each insect the pale wing is painted before the
        // body, so the body stays on top.
        for (Pt d : {Pt{-0.4, -0.9}, Pt{0.3, -1.1}, Pt{0.05, -0.55}, Pt{0.5, -0.5}}) {
            pen.ellipse(x + d.x * r - 0.12 * r, y + d.y * r - 0.12 * r, 0.16 * r, 0.09 * r);
            pen.paint(extra, "", 0.9);
            pen.ellipse(x + d.x * r, y + d.y * r, 0.11 * r, 0.11 * r);
            pen.paint(dark, "");
        }
    }
}

// What fills an underwater obstacle's pool, seen through its water.
void drawPoolContent(Pen& pen, const Look& l, const std::string& content, double x, double y, double r) {
    // Offsets are from the pool's centre and stay small, so the content lies within the ellipse
    // drawMark has just painted. A content not named below draws nothing, leaving plain water.
    std::string extra = l.extra;
    if (content == "coral" || content == "sponge") {
        // Coral and sponge share these four lumps and differ in the outline colour.
        for (Pt d : {Pt{-0.4, -0.1}, Pt{0.05, -0.3}, Pt{0.45, -0.05}, Pt{0.05, 0.15}}) {
            pen.ellipse(x + d.x * r, y + d.y * r, 0.2 * r, 0.16 * r);
            pen.paint(extra, content == "coral" ? "red" : "orange");
        }
    } else if (content == "kelp") {
        for (double dx : {-0.45, 0.0, 0.42})
            pen.line(
                {{x + dx * r, y + 0.2 * r}, {x + (dx + 0.12) * r, y - 0.05 * r}, {x + dx * r, y - 0.3 * r}},
                extra, 0.14 * r);
    } else if (content == "clams") {
        for (Pt d : {Pt{-0.35, -0.1}, Pt{0.3, -0.2}, Pt{0.0, 0.15}}) {
            pen.ellipse(x + d.x * r, y + d.y * r, 0.17 * r, 0.11 * r);
            pen.paint(extra, "sandDark");
        }
    } else if (content == "hull") {
        // Painted before its ribs, which are drawn across it in a light colour.
        pen.poly({{x - 0.7 * r, y - 0.25 * r},
                  {x + 0.75 * r, y - 0.1 * r},
                  {x + 0.45 * r, y + 0.25 * r},
                  {x - 0.5 * r, y + 0.15 * r}});
        pen.paint(extra, "");
        for (double dx : {-0.3, 0.05, 0.4})
            pen.line({{x + dx * r, y - 0.18 * r}, {x + (dx - 0.05) * r, y + 0.15 * r}}, "cream", 0.08 * r);
    } else if (content == "lily") {
        for (Pt d : {Pt{-0.35, -0.05}, Pt{0.3, -0.15}, Pt{0.1, 0.18}}) {
            pen.ellipse(x + d.x * r, y + d.y * r, 0.2 * r, 0.12 * r);
            pen.paint(extra, "leafDark");
        }
        pen.ellipse(x + 0.3 * r, y - 0.18 * r, 0.07 * r, 0.07 * r);
        pen.paint("pink", "");
    }
}

// One obstacle's silhouette standing on its footprint's centre (x, y), r its size in pixels.
void drawMark(Pen& pen, const Look& l, double x, double y, double r) {
    std::string shape = l.shape, main = l.main, dark = l.dark, extra = l.extra, detail;
    // Splits "pool:kelp" into the shape "pool" and the detail "kelp", so the tests below compare
    // bare names. `l.shape` still holds the full text, which is why the detail is passed on
    // separately.
    if (auto colon = shape.find(':'); colon != std::string::npos) {
        detail = shape.substr(colon + 1);
        shape.erase(colon);
    }
    // These lie on the ground or in it, so they cast no shadow.
    bool flat = shape == "pool" || shape == "pier" || shape == "dune" || shape == "mound";
    if (!flat) {  // the shadow it casts
        pen.ellipse(x + 0.1 * r, y, 0.85 * r, 0.4 * r);
        pen.paint("ink", "", 0.25);
    }
    if (shape == "creature") {
        drawCreature(pen, l, detail, x, y, r);
    } else if (shape == "crown") {
        // The trunk ends at 1.0 radii, inside the crown that begins at 0.73, so the crown hides
        // its upper end.
        pen.stroke({{x, y}, {x, y - 1.0 * r}}, "woodDark", "ink", 0.22 * r);
        pen.ellipse(x, y - 1.35 * r, 0.68 * r, 0.62 * r);
        pen.paint(main, dark);
        pen.ellipse(x - 0.2 * r, y - 1.55 * r, 0.28 * r, 0.22 * r);
        pen.paint("white", "", 0.25);
        // Fruit is drawn only when the look names a colour for it: the orange tree has some and
        // the oak has none.
        if (!extra.empty())
            for (Pt d : {Pt{-0.3, -1.2}, Pt{0.25, -1.45}, Pt{0.1, -1.0}}) {
                pen.ellipse(x + d.x * r, y + d.y * r, 0.12 * r, 0.12 * r);
                pen.paint(extra, "");
            }
    } else if (shape == "pine") {
        pen.stroke({{x, y}, {x, y - 0.6 * r}}, "woodDark", "ink", 0.2 * r);
        // The lower tier is painted first, and the upper one overlaps its point.
        pen.poly({{x, y - 1.5 * r}, {x + 0.62 * r, y - 0.5 * r}, {x - 0.62 * r, y - 0.5 * r}});
        pen.paint(main, dark);
        pen.poly({{x, y - 2.1 * r}, {x + 0.45 * r, y - 1.15 * r}, {x - 0.45 * r, y - 1.15 * r}});
        pen.paint(main, dark);
    } else if (shape == "broad") {
        for (double dx : {-0.4, 0.05, 0.45})
            pen.stroke({{x + dx * r, y}, {x + dx * 0.5 * r, y - 0.9 * r}}, "woodDark", "ink", 0.14 * r);
        // The three parts of the crown overlap in one path. The winding rule set by drawIsland
        // keeps the overlaps filled, where an even-odd rule would cut holes in them.
        pen.ellipse(x - 0.45 * r, y - 1.15 * r, 0.5 * r, 0.42 * r);
        pen.ellipse(x + 0.45 * r, y - 1.15 * r, 0.5 * r, 0.42 * r);
        pen.ellipse(x, y - 1.35 * r, 0.55 * r, 0.42 * r);
        pen.paint(main, dark);
        pen.ellipse(x - 0.1 * r, y - 1.5 * r, 0.3 * r, 0.16 * r);
        pen.paint("white", "", 0.25);
    } else if (shape == "bare") {
        pen.stroke({{x, y}, {x, y - 1.7 * r}}, main, dark, 0.16 * r);
        pen.stroke({{x, y - 0.8 * r}, {x - 0.55 * r, y - 1.4 * r}}, main, dark, 0.11 * r);
        pen.stroke({{x, y - 1.1 * r}, {x + 0.5 * r, y - 1.6 * r}}, main, dark, 0.11 * r);
    } else if (shape == "palm") {
        // The fronds are placed around this point, so moving it moves the whole crown with the
        // trunk's end.
        Pt top{x + 0.25 * r, y - 1.3 * r};
        pen.stroke({{x, y}, {x + 0.2 * r, y - 0.7 * r}, top}, extra, "ink", 0.16 * r);
        // Angles in radians; negative ones point up because y grows downwards, and -1.57 is
        // straight up.
        for (double a : {-2.8, -2.1, -1.57, -1.0, -0.35}) {
            // The frond's direction is flattened like the ellipse its centres lie on (0.3 to 0.5),
            // then turned by 0.35 so that its outer end droops. An angle of -0.35 becomes about
            // -0.22 and then 0.13, slightly downwards on the right; the left side turns the other
            // way.
            double turn = std::atan2(0.6 * std::sin(a), std::cos(a)) + (std::cos(a) > 0 ? 0.35 : -0.35);
            pen.ellipse(top.x + std::cos(a) * 0.5 * r, top.y + std::sin(a) * 0.3 * r + 0.1 * r, 0.52 * r,
                        0.16 * r, turn);
            pen.paint(main, dark);
        }
    } else if (shape == "bush") {
        pen.ellipse(x - 0.38 * r, y - 0.32 * r, 0.42 * r, 0.36 * r);
        pen.ellipse(x + 0.38 * r, y - 0.32 * r, 0.42 * r, 0.36 * r);
        pen.ellipse(x, y - 0.62 * r, 0.46 * r, 0.4 * r);
        pen.paint(main, dark);
        if (!extra.empty())
            for (Pt d : {Pt{-0.4, -0.35}, Pt{0.3, -0.4}, Pt{0.0, -0.75}}) {
                pen.ellipse(x + d.x * r, y + d.y * r, 0.12 * r, 0.12 * r);
                pen.paint(extra, "");
            }
    } else if (shape == "rock" || shape == "crystal" || shape == "ore") {
        // Crystal and ore are built on the same stone as a plain rock and add their own parts
        // afterwards.
        pen.poly({{x - 0.85 * r, y + 0.05 * r},
                  {x - 0.7 * r, y - 0.55 * r},
                  {x - 0.2 * r, y - 0.9 * r},
                  {x + 0.45 * r, y - 0.8 * r},
                  {x + 0.85 * r, y - 0.3 * r},
                  {x + 0.7 * r, y + 0.12 * r}});
        pen.paint(main, dark);
        pen.poly({{x - 0.6 * r, y - 0.5 * r},
                  {x - 0.2 * r, y - 0.82 * r},
                  {x + 0.4 * r, y - 0.72 * r},
                  {x + 0.05 * r, y - 0.42 * r}});
        // A plain rock uses `extra` for its light face. Crystal and ore need `extra` for the
        // crystal or the nuggets, so their light face has a fixed colour.
        pen.paint(shape == "rock" ? extra : "grayLight", "");
        if (shape == "crystal") {
            pen.poly(
                {{x - 0.05 * r, y - 0.35 * r}, {x + 0.15 * r, y - 1.45 * r}, {x + 0.45 * r, y - 0.4 * r}});
            pen.paint(extra, dark);
        } else if (shape == "ore") {
            for (Pt d : {Pt{-0.35, -0.25}, Pt{0.3, -0.35}, Pt{0.05, -0.05}}) {
                pen.ellipse(x + d.x * r, y + d.y * r, 0.13 * r, 0.1 * r);
                pen.paint(extra, "goldDark");
            }
        }
    } else if (shape == "cliff") {
        pen.poly({{x - 0.95 * r, y + 0.05 * r},
                  {x - 0.75 * r, y - 0.85 * r},
                  {x - 0.35 * r, y - 1.4 * r},
                  {x - 0.02 * r, y - 0.95 * r},
                  {x + 0.35 * r, y - 1.6 * r},
                  {x + 0.8 * r, y - 0.8 * r},
                  {x + 0.95 * r, y + 0.05 * r}});
        pen.paint(main, dark);
        // Both light faces go into one path and are painted together.
        pen.poly({{x - 0.7 * r, y - 0.8 * r}, {x - 0.35 * r, y - 1.3 * r}, {x - 0.15 * r, y - 0.7 * r}});
        pen.poly({{x + 0.12 * r, y - 0.95 * r}, {x + 0.35 * r, y - 1.5 * r}, {x + 0.45 * r, y - 0.8 * r}});
        pen.paint(extra, "");
    } else if (shape == "stone") {
        pen.poly({{x - 0.38 * r, y + 0.05 * r},
                  {x - 0.42 * r, y - 1.2 * r},
                  {x - 0.15 * r, y - 1.55 * r},
                  {x + 0.2 * r, y - 1.5 * r},
                  {x + 0.42 * r, y - 1.15 * r},
                  {x + 0.38 * r, y + 0.05 * r}});
        pen.paint(main, dark);
        pen.line({{x, y - 1.25 * r}, {x, y - 0.3 * r}}, extra, 0.13 * r);
        pen.line({{x - 0.18 * r, y - 0.95 * r}, {x + 0.18 * r, y - 0.65 * r}}, extra, 0.11 * r);
    } else if (shape == "wall") {
        pen.rect(x - 0.9 * r, y - 0.95 * r, 1.8 * r, 1.0 * r);
        pen.paint(main, dark);
        for (double dx : {-0.5, 0.0, 0.5}) {
            pen.ellipse(x + dx * r, y - 0.5 * r, 0.12 * r, 0.2 * r);
            pen.paint(extra, "");
        }
    } else if (shape == "gate") {
        // The opening is painted first and slightly clear; the pillars begin at its edges and the
        // lintel covers its top.
        pen.rect(x - 0.45 * r, y - 1.35 * r, 0.9 * r, 1.35 * r);
        pen.paint(extra, "", 0.85);
        pen.rect(x - 0.8 * r, y - 1.45 * r, 0.35 * r, 1.5 * r);
        pen.rect(x + 0.45 * r, y - 1.45 * r, 0.35 * r, 1.5 * r);
        pen.rect(x - 0.95 * r, y - 1.8 * r, 1.9 * r, 0.38 * r);
        pen.paint(main, dark);
    } else if (shape == "pool" || shape == "pier") {
        // Pool and pier share the water and its glint. They part afterwards, because a pier has
        // planks in `extra` and no detail after a colon.
        pen.ellipse(x, y, 0.95 * r, 0.55 * r);
        pen.paint(main, dark);
        pen.ellipse(x - 0.25 * r, y - 0.18 * r, 0.35 * r, 0.1 * r);
        pen.paint("foam", "", 0.5);
        if (shape == "pier") {
            // a jetty of planks on posts, running out from the shore
            for (double t : {0.2, 0.55, 0.9})
                pen.line({{x + (t - 0.45) * r, y + (t * 0.5 - 0.3) * r},
                          {x + (t - 0.45) * r, y + (t * 0.5 - 0.1) * r}},
                         "woodDark", 0.08 * r);
            // The planks are painted over the posts, so the posts show just below them.
            pen.poly({{x - 0.35 * r, y - 0.32 * r},
                      {x + 0.55 * r, y + 0.18 * r},
                      {x + 0.4 * r, y + 0.28 * r},
                      {x - 0.5 * r, y - 0.22 * r}});
            pen.paint(extra, "woodDark");
        } else {
            drawPoolContent(pen, l, detail, x, y, r);
        }
    } else if (shape == "dune" || shape == "mound") {
        // The two forms differ in this height alone; the shade and the highlight below are scaled
        // by it, so they follow.
        double top = shape == "dune" ? 0.8 : 0.55;
        pen.hump(x, y + 0.1 * r, 0.95 * r, top * r);
        pen.paint(main, dark);
        // A half-clear darker hump shades the right flank. It ends at 0.45 + 0.5 = 0.95 radii, at
        // the foot of the main hump.
        pen.hump(x + 0.45 * r, y + 0.1 * r, 0.5 * r, 0.75 * top * r);
        pen.paint(dark, "", 0.45);
        pen.line({{x - 0.6 * r, y - 0.35 * top * r}, {x - 0.2 * r, y - 0.8 * top * r}}, extra, 0.1 * r, 0.7);
    } else if (shape == "crate" || shape == "sacks") {
        // Half the box's width. The top, left and right faces below all meet at (x, y).
        double s = 0.55 * r;
        pen.poly({{x - s, y - 0.5 * s}, {x, y - s}, {x + s, y - 0.5 * s}, {x, y}});
        pen.paint(extra, dark);
        pen.poly({{x - s, y - 0.5 * s}, {x, y}, {x, y + 0.9 * s}, {x - s, y + 0.4 * s}});
        pen.paint(main, dark);
        pen.poly({{x + s, y - 0.5 * s}, {x, y}, {x, y + 0.9 * s}, {x + s, y + 0.4 * s}});
        // The crate's right face is darker for shade, while the sacks keep one colour on both
        // sides.
        pen.paint(shape == "crate" ? dark : main, dark);
        if (shape == "sacks") {
            pen.ellipse(x - 0.75 * r, y - 0.1 * r, 0.32 * r, 0.3 * r);
            pen.ellipse(x + 0.75 * r, y - 0.05 * r, 0.3 * r, 0.28 * r);
            pen.paint(main, dark);
        }
    } else if (shape == "rubble") {
        pen.ellipse(x, y - 0.1 * r, 0.9 * r, 0.4 * r);
        pen.paint(main, "");
        for (Pt d : {Pt{-0.45, -0.25}, Pt{0.4, -0.2}, Pt{-0.05, -0.55}, Pt{0.05, -0.05}}) {
            pen.ellipse(x + d.x * r, y + d.y * r, 0.28 * r, 0.22 * r);
            pen.paint("stone", dark);
        }
        pen.rect(x + 0.15 * r, y - 0.95 * r, 0.14 * r, 0.45 * r);
        pen.paint(extra, dark);
    } else if (shape == "mine") {
        pen.ellipse(x, y - 0.1 * r, 0.92 * r, 0.5 * r);
        pen.paint(main, dark);
        pen.ellipse(x, y - 0.05 * r, 0.6 * r, 0.3 * r);
        pen.paint(dark, "");
        // An open line through four points, so the frame has two legs and a beam but no sill.
        pen.stroke({{x - 0.55 * r, y - 0.05 * r},
                    {x - 0.5 * r, y - 0.9 * r},
                    {x + 0.5 * r, y - 0.75 * r},
                    {x + 0.55 * r, y + 0.05 * r}},
                   extra, "ink", 0.13 * r);
    } else if (shape == "bars") {
        for (double dx : {-0.45, -0.15, 0.15, 0.45})
            pen.stroke({{x + dx * r, y}, {x + dx * r, y - 1.15 * r}}, extra, dark, 0.09 * r);
        // The rails come after the bars so that they cross in front of them.
        pen.stroke({{x - 0.7 * r, y - 1.0 * r}, {x + 0.7 * r, y - 1.0 * r}}, main, dark, 0.14 * r);
        pen.stroke({{x - 0.7 * r, y - 0.35 * r}, {x + 0.7 * r, y - 0.35 * r}}, main, dark, 0.14 * r);
    } else if (shape == "cart") {
        pen.poly({{x - 0.8 * r, y - 0.85 * r},
                  {x + 0.7 * r, y - 0.6 * r},
                  {x + 0.55 * r, y - 0.15 * r},
                  {x - 0.7 * r, y - 0.3 * r}});
        pen.paint(main, dark);
        // Painted after the body, so the wheel stands in front of it.
        pen.ellipse(x - 0.35 * r, y - 0.15 * r, 0.3 * r, 0.3 * r);
        pen.paint(extra, dark);
        pen.ellipse(x - 0.35 * r, y - 0.15 * r, 0.08 * r, 0.08 * r);
        pen.paint(dark, "");
    } else if (shape == "winch") {
        pen.stroke({{x - 0.6 * r, y}, {x - 0.6 * r, y - 1.1 * r}}, extra, "ink", 0.14 * r);
        pen.stroke({{x + 0.6 * r, y}, {x + 0.6 * r, y - 1.1 * r}}, extra, "ink", 0.14 * r);
        pen.rect(x - 0.5 * r, y - 0.95 * r, 1.0 * r, 0.45 * r);
        pen.paint(main, dark);
        pen.line({{x + 0.1 * r, y - 0.5 * r}, {x + 0.1 * r, y - 0.05 * r}}, "ink", 0.06 * r);
    } else if (shape == "hull" || shape == "log") {
        if (shape == "log") {
            pen.ellipse(x, y - 0.3 * r, 0.8 * r, 0.24 * r, -0.25);
            pen.paint(main, dark);
            // The cut end sits at 0.75 radii and a little higher than the middle, because the log
            // is tilted by the same negative angle.
            pen.ellipse(x + 0.75 * r, y - 0.5 * r, 0.12 * r, 0.2 * r, -0.25);
            pen.paint(extra, dark);
        } else {  // a wreck on its side, its deck broken open to its ribs, a stump of its mast
            // The mast comes first, so the hull hides its foot. Its top at 1.35 radii stays under
            // the 1.4 in heightOf.
            pen.line({{x + 0.1 * r, y - 0.6 * r}, {x + 0.3 * r, y - 1.35 * r}}, dark, 0.12 * r);
            pen.poly({{x - 1.0 * r, y - 0.75 * r},
                      {x + 0.85 * r, y - 0.55 * r},
                      {x + 0.8 * r, y - 0.05 * r},
                      {x + 0.2 * r, y + 0.12 * r},
                      {x - 0.5 * r, y - 0.1 * r}});
            pen.paint(main, dark);
            pen.poly({{x - 0.75 * r, y - 0.68 * r},
                      {x + 0.8 * r, y - 0.52 * r},
                      {x + 0.75 * r, y - 0.32 * r},
                      {x - 0.5 * r, y - 0.45 * r}});
            pen.paint(dark, "");
            for (double dx : {-0.35, 0.05, 0.45})
                pen.line({{x + dx * r, y - 0.6 * r}, {x + (dx - 0.05) * r, y - 0.05 * r}}, extra, 0.07 * r);
        }
    } else if (shape == "boat") {
        // The mast ends at 0.25 radii, below the hull's upper edge at 0.35, so the hull painted
        // last covers its foot.
        pen.line({{x, y - 0.25 * r}, {x, y - 1.8 * r}}, "woodDark", 0.1 * r);
        pen.poly({{x + 0.07 * r, y - 1.7 * r}, {x + 0.75 * r, y - 0.45 * r}, {x + 0.07 * r, y - 0.45 * r}});
        pen.paint(extra, dark);
        pen.poly({{x - 0.9 * r, y - 0.35 * r},
                  {x + 0.9 * r, y - 0.35 * r},
                  {x + 0.55 * r, y + 0.1 * r},
                  {x - 0.6 * r, y + 0.1 * r}});
        pen.paint(main, dark);
    } else if (shape == "hut" || shape == "stall") {
        pen.rect(x - 0.6 * r, y - 0.75 * r, 1.2 * r, 0.8 * r);
        // A hut has its wall colour in `extra`. A stall needs `extra` for the stripe on its roof,
        // so its front is plain ink.
        pen.paint(shape == "hut" ? extra : "ink", dark);
        pen.poly({{x, y - 1.55 * r}, {x + 0.85 * r, y - 0.7 * r}, {x - 0.85 * r, y - 0.7 * r}});
        pen.paint(main, dark);
        if (shape == "stall") pen.line({{x, y - 1.5 * r}, {x - 0.3 * r, y - 0.75 * r}}, extra, 0.16 * r);
    } else if (shape == "tower") {
        pen.poly(
            {{x - 0.4 * r, y}, {x - 0.25 * r, y - 1.9 * r}, {x + 0.25 * r, y - 1.9 * r}, {x + 0.4 * r, y}});
        pen.paint(main, dark);
        // The two bands have different widths because the tower tapers: 0.34 of the radius for the
        // lower and 0.29 for the upper keep both inside the walls.
        pen.rect(x - 0.34 * r, y - 0.75 * r, 0.68 * r, 0.3 * r);
        pen.rect(x - 0.29 * r, y - 1.45 * r, 0.58 * r, 0.28 * r);
        pen.paint(extra, "");
        pen.ellipse(x, y - 2.1 * r, 0.25 * r, 0.22 * r);
        pen.paint("yellow", dark);
    } else if (shape == "fountain") {
        pen.ellipse(x, y - 0.2 * r, 0.85 * r, 0.45 * r);
        pen.paint(main, dark);
        pen.ellipse(x, y - 0.25 * r, 0.6 * r, 0.28 * r);
        pen.paint(extra, "");
        pen.line({{x, y - 0.3 * r}, {x, y - 0.95 * r}}, "foam", 0.14 * r);
    } else if (shape == "post") {
        pen.stroke({{x, y}, {x, y - 1.6 * r}}, main, dark, 0.14 * r);
        pen.ellipse(x + 0.1 * r, y - 1.65 * r, 0.26 * r, 0.2 * r);
        pen.paint(extra, dark);
    } else if (shape == "cactus") {
        pen.stroke({{x, y}, {x, y - 1.45 * r}}, main, dark, 0.3 * r);
        // One line through the elbow, ending in the middle of the trunk so that no gap shows at
        // the joint.
        pen.stroke({{x - 0.45 * r, y - 1.0 * r}, {x - 0.45 * r, y - 0.6 * r}, {x, y - 0.6 * r}}, main, dark,
                   0.18 * r);
        pen.ellipse(x, y - 1.55 * r, 0.1 * r, 0.1 * r);
        pen.paint(extra, "");
    }
}

// `scale` is in pixels per projected unit, and `w` and `h` are the picture's size in pixels. The
// layers are painted from the bottom up: shallow water, cliff, sand, grass, then the marks.
void drawIsland(cairo_t* cr, const Library& lib, const IslandMap& m, double scale, double w, double h) {
    Bounds b = extentOf(m);
    // Centres the extent in the picture. With w = 100, x from -10 to 10 and a scale of 4, ox is 10
    // + 40 = 50, so the island runs from 10 to 90.
    double ox = (w - (b.x1 - b.x0) * scale) / 2 - b.x0 * scale;
    double oy = (h - (b.y1 - b.y0) * scale) / 2 - b.y0 * scale;
    auto toBox = [&](Pt p) { return Pt{ox + p.x * scale, oy + p.y * scale}; };
    // Sand and grass both count as land, so the sand is painted under the grass too and no gap can
    // open between them.
    auto land = coastLoops(m.side, [&](int x, int y) { return m.at(x, y) > 0; });
    auto grass = coastLoops(m.side, [&](int x, int y) { return m.at(x, y) == 2; });
    auto path = [&](const std::vector<std::vector<Pt>>& loops, double dy) {
        // Clears the last layer's path, then adds the loops as one path, so that lakes are cut out
        // of the land around them.
        cairo_new_path(cr);
        for (const auto& l : loops) roundedPath(cr, l, dy, toBox);
    };
    // Lake loops run opposite to the coast, so the winding number inside a lake is 1 - 1 = 0 and
    // it stays unfilled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Colour ink = paletteColour(lib, "ink"), sand = paletteColour(lib, "sand"),
           sandDark = paletteColour(lib, "sandDark");
    Colour foam = paletteColour(lib, "foam"), grassC = paletteColour(lib, "grass"),
           grassDark = paletteColour(lib, "grassDark"), earth = paletteColour(lib, "earthDark");
    double cliff = kCliff * scale;

    // shallow water: the coast widened, pale and half clear
    path(land, cliff / 2);
    // The line is centred on the coast, so a width of twice kRing reaches kRing out to sea. The
    // sand painted later covers the half that lies on land.
    cairo_set_line_width(cr, 2 * kRing * scale);
    setColour(cr, foam, 0.45);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // the shore's cliff below the sand, then the sand with its outline
    path(land, cliff);
    // Scales below about 4.5 would make the outline thinner than a pixel, so it is held at 1.
    cairo_set_line_width(cr, std::max(1.0, scale * 0.22));
    setColour(cr, ink, 0.85);
    // Stroked before the fill, which then covers the inner half of the line and leaves just the
    // outer half showing.
    cairo_stroke_preserve(cr);
    setColour(cr, earth);
    cairo_fill(cr);
    // The same coast without the shift, so the cliff stays visible as a strip along the lower
    // shores.
    path(land, 0);
    setColour(cr, ink, 0.85);
    cairo_stroke_preserve(cr);
    // The gradient spans the full extent in picture coordinates, so it runs light to dark over the
    // island whatever its size.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, oy + b.y0 * scale, 0, oy + b.y1 * scale);
    cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, sand.r * 1.08), std::min(1.0, sand.g * 1.08),
                                     std::min(1.0, sand.b * 1.08));
    cairo_pattern_add_color_stop_rgb(g, 1, sandDark.r, sandDark.g, sandDark.b);
    // The context takes its own reference to the pattern, so the pattern can be released after the
    // fill.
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

    // the obstacles, back to front: the faint specks first, so no silhouette hides under one
    std::vector<Mark> marks = marksOf(m);
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& c) {
        if (a.faint != c.faint) return a.faint;
        // gx + gy grows down the picture, so nearer obstacles are painted later and overlap those
        // behind them.
        return a.object->gx + a.object->gy < c.object->gx + c.object->gy;
    });
    // One pen serves the whole island, so its colour cache is shared by the marks.
    Pen pen(cr, lib, std::max(0.5, scale * 0.12));
    for (const Mark& k : marks) {
        Pt p = toBox(project(k.object->gx, k.object->gy));
        // The radius has to come from radiusOf, as in extentOf, or the reserved space would no
        // longer match the drawing.
        double r = scale * radiusOf(*k.object);
        if (k.faint) {
            // A speck is a flat ellipse in the obstacle's dark colour; its shape plays no part.
            pen.ellipse(p.x, p.y - 0.2 * r, 0.3 * r, 0.2 * r);
            pen.paint(k.object->look->dark, "", 0.3);
        } else {
            drawMark(pen, *k.object->look, p.x, p.y, r);
        }
    }
}

}  // namespace

// Reads the maps and settles the scales at once, and leaves just the drawing to the jobs. The
// scale of an archipelago depends on its largest extent, so its islands must all be measured
// before any is drawn.
void addWorldMapJobs(const Json& manifest, const std::string& manifestDir, const Library& lib, Output& out,
                     std::vector<Job>& jobs, const std::function<bool(const std::string&)>& wanted) {
    namespace fs = std::filesystem;
    fs::path maps = fs::path(manifestDir) / manifest.at("maps").get<std::string>();
    std::string folder = manifest.at("folder").get<std::string>();
    int w = manifest.at("size").at(0).get<int>(), h = manifest.at("size").at(1).get<int>();
    double margin = manifest.value("margin", 3.0);
    // Each number adds a picture that many times larger beside the basic one; by default there is
    // one, at double size.
    std::vector<int> variants = manifest.value("variants", std::vector<int>{2});

    std::map<int, Json> catalogue;
    // If an id occurs twice, the later record replaces the earlier one.
    for (const auto& r : readJsonFile(maps / "asset_info.json")) catalogue[r.at("id").get<int>()] = r;

    struct Island {
        std::string name, rel;
        std::shared_ptr<IslandMap> map;
        double scale = 1;
    };
    // The jobs run after this function may have returned, so they share ownership of the list.
    auto islands = std::make_shared<std::vector<Island>>();
    // Counting stops at the first missing number: with layouts 1 and 3 present and 2 absent, 3 is
    // not read.
    for (int n = 1; fs::exists(maps / ("IWA" + std::to_string(n) + "_data.json")); ++n) {
        Json layout = readJsonFile(maps / ("IWA" + std::to_string(n) + "_data.json"));
        // Remembers where this archipelago begins in the common list, so the loop below sets the
        // scale of its islands alone.
        size_t first = islands->size();
        double scale = 1e9;
        for (const auto& i : layout.at("islands")) {
            int id = i.at("id").get<int>();
            // Id 0 is the special case "MhomeIsland.pms"; id 7 reads "M7.pms".
            std::string file = "M" + (id == 0 ? std::string("homeIsland") : std::to_string(id)) + ".pms";
            Island isl;
            isl.name = i.at("name").get<std::string>();
            isl.rel = folder + std::to_string(n) + "/" + isl.name;
            isl.map = std::make_shared<IslandMap>(readIsland(maps / file, catalogue));
            Bounds b = extentOf(*isl.map);
            // The largest scale at which the island still fits both ways, inside the margin. A
            // width of 100 with a margin of 3 and an extent of 47 gives 94 / 47 = 2. The minimum
            // over the islands makes them share one scale.
            scale = std::min({scale, (w - 2 * margin) / (b.x1 - b.x0), (h - 2 * margin) / (b.y1 - b.y0)});
            islands->push_back(std::move(isl));
        }
        for (size_t k = first; k < islands->size(); ++k) (*islands)[k].scale = scale;
    }
    for (size_t k = 0; k < islands->size(); ++k) {
        // Filtering comes after the scales are known, so drawing one island alone gives the same
        // picture as drawing them all.
        if (!wanted((*islands)[k].name)) continue;
        // The library and the output are captured by reference and must outlive the jobs. The
        // island list is complete by now and is only read, so jobs can share it.
        jobs.push_back([islands, k, &lib, &out, w, h, variants] {
            const Island& isl = (*islands)[k];
            std::vector<std::pair<std::string, int>> scales{{"", 1}};
            for (int v : variants) scales.emplace_back("@" + std::to_string(v), v);
            std::vector<std::string> written;
            for (const auto& [suffix, s] : scales) {
                // The surface and the scale grow together, so a variant is drawn afresh at its own
                // resolution instead of being enlarged.
                Surface pic(w * s, h * s);
                cairo_t* cr = cairo_create(pic.s);
                drawIsland(cr, lib, *isl.map, isl.scale * s, w * s, h * s);
                cairo_destroy(cr);
                pic.writePng(out.dir + "/" + isl.rel + suffix + ".png");
                // Names are kept relative to the output directory.
                written.push_back(isl.rel + suffix + ".png");
            }
            // The lock is taken after the drawing and covers just the shared list, so jobs do not
            // wait for each other's pictures. A job that throws earlier adds none of its names.
            std::lock_guard<std::mutex> lock(out.mutex);
            for (auto& r : written) out.pictures.push_back(std::move(r));
        });
    }
}

}  // namespace assetgen
