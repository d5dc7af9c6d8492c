// Sprite sheets: frames drawn from a manifest, trimmed to their visible part, packed into
// rows of one picture, and described in "<sheet>.frames.json"; also the placement files of
// the animated obstacles, the tile sheet and the contact sheet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "assetgen.h"

namespace assetgen {
namespace {

// Draws frames, cuts them to their visible bounds, packs them into one picture and writes it with
// a JSON description. addSheetJobs and addTileJobs only queue closures that refer to the manifest,
// library and output, so those must outlive the run. Inside a job the drawn frames go through
// writeSheet, and its SheetResult joins `out.sheets` under the mutex. writeContactSheet reads
// these results without the lock, and loads the still pictures back from disk, so it has to come
// after the jobs have finished.
std::string numbered(const std::string& prefix, int number, int digits) {
    std::string n = std::to_string(number);
    while (int(n.size()) < digits) n = "0" + n;
    return prefix + n + ".png";
}

OJson rectJson(const Rect& r) { return OJson{{"x", r.x}, {"y", r.y}, {"width", r.w}, {"height", r.h}}; }

// Copies the `src` part of one surface so that its top left lands on (x, y). The SOURCE operator
// replaces the target's pixels, alpha included, instead of blending over them. The offset places
// the whole source surface: with src.x 5 and x 20 its origin sits at 15, so column 5 falls on 20.
void blit(const Surface& from, const Rect& src, Surface& to, int x, int y) {
    cairo_t* cr = cairo_create(to.s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from.s, x - src.x, y - src.y);
    cairo_rectangle(cr, x, y, src.w, src.h);
    cairo_fill(cr);
    cairo_destroy(cr);
}

// What readSpec works out before anything is drawn. `sizes`, `names` and `blank` run in parallel,
// one entry per frame, indexed from 0.
struct SheetSpec {
    std::string name;
    int count = 0;
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::string> names;
    std::vector<bool> blank;
};

// Settles each frame's size in rising priority: "sizes" or else "size", then a "sizeAt" entry,
// then 1 by 1 for a blank frame. Frame numbers in the manifest and in file names count from 1, the
// vectors from 0.
SheetSpec readSpec(const Json& s) {
    SheetSpec spec;
    spec.name = s.at("name").get<std::string>();
    spec.count = s.at("frames").get<int>();
    if (spec.count <= 0) throw GenError(spec.name + ": a sheet needs frames");
    std::string prefix = s.value("prefix", spec.name);
    int digits = s.value("digits", 3);
    // This default range holds no frame, since i + 1 is at least 1 and never at most -1.
    int blankFrom = 0, blankTo = -1;
    if (auto b = s.find("blank"); b != s.end()) {
        blankFrom = b->at(0).get<int>();
        blankTo = b->at(1).get<int>();
    }
    for (int i = 0; i < spec.count; ++i) {
        // Sizes given as expressions are evaluated over the whole sheet, blank frames included;
        // the drawing in addSheetJobs uses its own count that starts after the blank range.
        FrameTime ft{i, spec.count};
        int w = 0, h = 0;
        if (auto list = s.find("sizes"); list != s.end()) {
            if (int(list->size()) != spec.count) throw GenError(spec.name + ": one size per frame");
            w = (*list)[size_t(i)].at(0).get<int>();
            h = (*list)[size_t(i)].at(1).get<int>();
        } else {
            const auto& sz = s.at("size");
            w = int(std::lround(evalNumber(sz.at(0), ft)));
            h = int(std::lround(evalNumber(sz.at(1), ft)));
        }
        // Keys are frame numbers written as text: "3" replaces the size of the frame at index 2.
        if (auto at = s.find("sizeAt"); at != s.end()) {
            if (auto o = at->find(std::to_string(i + 1)); o != at->end()) {
                w = o->at(0).get<int>();
                h = o->at(1).get<int>();
            }
        }
        bool isBlank = i + 1 >= blankFrom && i + 1 <= blankTo;
        if (isBlank) w = h = 1;
        spec.sizes.emplace_back(w, h);
        spec.blank.push_back(isBlank);
        // Padding only ever lengthens a number: with three digits, 7 becomes "007" and 1000 stays
        // "1000".
        spec.names.push_back(numbered(prefix, i + 1, digits));
    }
    return spec;
}

// The caller must have checked that "placement" exists, because indexing a const Json with a
// missing key is undefined. The optional "frameRects" are the untrimmed frame sizes in frame
// order, not the trimmed rectangles of the sheet.
void writePlacement(const std::string& dir, const Json& s, const SheetResult& sheet) {
    const auto& p = s["placement"];
    OJson j;
    j["x"] = p.at("x");
    j["y"] = p.at("y");
    if (p.value("frameRects", false)) {
        OJson rects = OJson::array();
        for (const auto& f : sheet.frames) rects.push_back({f.sourceW, f.sourceH});
        j["frameRects"] = rects;
    }
    writeText(dir + "/AO" + sheet.name + ".json", j.dump(1) + "\n");
}

}  // namespace

// Works in passes: find each frame's cut, choose a sheet width, assign positions, then copy the
// pixels and describe them. Frames are packed in the order given, never sorted, so the list in the
// JSON keeps the caller's order. The frames themselves are only read.
SheetResult writeSheet(const std::string& dir, const std::string& name, std::vector<DrawnFrame>& frames) {
    SheetResult result;
    result.name = name;
    // The part of one frame that goes into the sheet, in that frame's own pixels.
    struct Cut {
        Rect color;
    };
    std::vector<Cut> cuts;
    int maxW = 1;
    double area = 0;
    for (auto& f : frames) {
        Rect box{0, 0, f.picture.width(), f.picture.height()};
        Rect c = f.fillsBox ? box : opaqueBounds(f.picture);
        if (c.w == 0) c = {0, 0, 1, 1};  // nothing visible: keep one transparent pixel
        cuts.push_back({c});
        maxW = std::max(maxW, c.w);
        // Each cut is counted with the one pixel gap that the packing leaves to its right and
        // below it.
        area += double(c.w + 1) * (c.h + 1);
    }
    // rows of a width near the square root of the area, never narrower than the widest frame
    int sheetW = std::max(maxW, std::min(2048, int(std::ceil(std::sqrt(area) * 1.15))));
    // Ten cuts of 40 by 30 give an area of 10 * 41 * 31 = 12710 and a width of 130. Three fit in a
    // row, at x 0, 41 and 82; the fourth would end at 163, so it opens a new row at y 31. Four
    // rows make a height of 123.
    int x = 0, y = 0, rowH = 0;
    std::vector<std::pair<int, int>> at;
    for (const auto& c : cuts) {
        // The trailing gap is left out of the test, so a cut may end exactly at the right edge.
        if (x > 0 && x + c.color.w > sheetW) {
            x = 0;
            y += rowH + 1;
            rowH = 0;
        }
        at.emplace_back(x, y);
        x += c.color.w + 1;
        rowH = std::max(rowH, c.color.h);
    }
    int sheetH = y + rowH;
    // Shared so that the result can keep the sheet's pixels for writeContactSheet after the job is
    // over. With no frames the height would be 0, hence the minimum of 1.
    auto picture = std::make_shared<Surface>(sheetW, std::max(sheetH, 1));
    OJson list = OJson::array();
    for (size_t i = 0; i < frames.size(); ++i) {
        const Rect& c = cuts[i].color;
        blit(frames[i].picture, c, *picture, at[i].first, at[i].second);
        PackedFrame pf;
        pf.name = frames[i].name;
        pf.sourceW = frames[i].picture.width();
        pf.sourceH = frames[i].picture.height();
        // `color` is the cut's place in the untrimmed frame and `texture` its place in the sheet,
        // with the same width and height. A 100 by 80 frame visible from (12, 20) over 40 by 30
        // and packed at (41, 0) has color {12, 20, 40, 30} and texture {41, 0, 40, 30}. Drawing
        // the texture part at the color offset restores the frame.
        pf.color = c;
        pf.texture = {at[i].first, at[i].second, c.w, c.h};
        result.frames.push_back(pf);
        list.push_back(OJson{{"name", pf.name},
                             {"textureRect", rectJson(pf.texture)},
                             {"spriteColorRect", rectJson(pf.color)},
                             {"spriteSourceSize", {{"width", pf.sourceW}, {"height", pf.sourceH}}},
                             {"trimmed", true},
                             {"rotated", false}});
    }
    picture->writePng(dir + "/" + name + ".png");
    writeText(dir + "/" + name + ".frames.json", OJson{{"frames", list}}.dump(1) + "\n");
    result.picture = picture;
    return result;
}

void addSheetJobs(const Json& manifest, const Library& lib, Output& out, std::vector<Job>& jobs,
                  const std::function<bool(const std::string&)>& wanted) {
    for (const auto& s : manifest.at("sheets")) {
        std::string name = s.at("name").get<std::string>();
        if (!wanted(name)) continue;
        jobs.push_back([&s, &lib, &out, name] {
            try {
                SheetSpec spec = readSpec(s);
                std::vector<double> view{100, 100};
                if (auto v = s.find("view"); v != s.end())
                    view = {v->at(0).get<double>(), v->at(1).get<double>()};
                std::vector<DrawnFrame> frames;
                int animFrom = 0;
                // The last blank frame's number, counted from 1, is also the index of the frame
                // after it. With blank [1, 3] in a sheet of 10, index 3 is drawn as frame 0 of 7.
                if (auto b = s.find("blank"); b != s.end()) animFrom = b->at(1).get<int>();
                auto draw = [&](const Json& layers, size_t i) {
                    // Same 1 by 1 size that readSpec recorded for a blank frame; nothing is
                    // rendered for it.
                    if (spec.blank[i]) return Surface(1, 1);
                    // the animation runs over the frames that show something
                    FrameTime ft{int(i) - animFrom, spec.count - animFrom};
                    auto [w, h] = spec.sizes[i];
                    return render(lib, layers, ft, w, h, view[0], view[1]);
                };
                // frames filled to their edges keep their drawing as it is
                std::vector<Surface> pictures;
                // Either setting draws every frame on its own. Otherwise renderWhole receives the
                // whole set in one call, with `draw` as its way to render a frame.
                if (s.value("fill", false) || !s.value("fit", true)) {
                    for (size_t i = 0; i < size_t(spec.count); ++i)
                        pictures.push_back(draw(s.at("layers"), i));
                } else {
                    pictures = renderWhole(draw, size_t(spec.count), s.at("layers"), view[0], view[1]);
                }
                for (int i = 0; i < spec.count; ++i) {
                    DrawnFrame f;
                    f.name = spec.names[size_t(i)];
                    // "fill" also switches off trimming in writeSheet, while "fit": false alone
                    // does not: such frames are drawn as they are but still cut to their visible
                    // part.
                    f.fillsBox = s.value("fill", false) || spec.blank[size_t(i)];
                    f.picture = std::move(pictures[size_t(i)]);
                    frames.push_back(std::move(f));
                }
                SheetResult r = writeSheet(out.dir, name, frames);
                if (s.contains("placement")) writePlacement(out.dir, s, r);
                // Both the drawing and the file writing are done by now, so the lock covers just
                // the append.
                std::lock_guard<std::mutex> lock(out.mutex);
                out.sheets.push_back(std::move(r));
            } catch (const std::exception& e) {
                throw GenError("sheet " + name + ": " + e.what());
            }
        });
    }
}

// ---------------------------------------------------------------------------------------------
// The tile sheet: one frame per code of the tile rule, then the filling textures.

namespace {

// A small repeatable generator: the same seed gives the same marks on every run. The 32 bit state
// wraps around, which unsigned arithmetic defines. next() drops the low 8 bits, the least random
// ones in this kind of generator, and yields values from 0 up to but not including 1.
struct Lcg {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

// Hashes the name by hand because std::hash may differ between libraries. The cast to uint8_t
// keeps the result independent of whether char is signed.
uint32_t seedOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// Highest bit first, so bits(5, 4) is "0101". In tile codes the leftmost character therefore
// belongs to the first neighbour.
std::string bits(int value, int count) {
    std::string s;
    for (int i = count - 1; i >= 0; --i) s += ((value >> i) & 1) ? '1' : '0';
    return s;
}

// Diamond of a tile: top, right, bottom, left corners in pixels.
struct Diamond {
    double tx, ty, rx, ry, bx, by, lx, ly;
};

Json pts(std::initializer_list<double> v) { return Json(std::vector<double>(v)); }

// Builds the layers from back to front: side, top face, rims, corner marks. In `edges` a '0' means
// an open side and draws a rim, and the string must have four characters. In `corners` a '1' draws
// a mark; it may be empty, and must not exceed four characters.
Json tileLayers(const Json& land, const std::string& edges, const std::string& corners, double w, double h) {
    // The earth takes 12% of the height but at least 3 pixels: 46 gives 5.52 and leaves 40.48 for
    // the top face, while 20 would give 2.4 and is raised to 3.
    double side = std::max(3.0, h * 0.12);
    double dh = h - side;
    Diamond d{w / 2, 1, w - 1, dh / 2, w / 2, dh - 1, 1, dh / 2};
    Json layers = Json::array();
    // the earth under the top face shows where the tile meets nothing on its lower sides
    layers.push_back({{"poly", pts({d.lx, d.ly, d.bx, d.by, d.rx, d.ry, d.rx, d.ry + side, d.bx, d.by + side,
                                    d.lx, d.ly + side})},
                      {"fill", land.at("side")},
                      {"lw", 1}});
    layers.push_back({{"poly", pts({d.tx, d.ty, d.rx, d.ry, d.bx, d.by, d.lx, d.ly})},
                      {"fill", land.at("top")},
                      {"lw", 1}});
    // edge neighbours 1..4: upper right, lower right, lower left, upper left
    const double ex[4][4] = {{d.tx, d.ty, d.rx, d.ry},
                             {d.rx, d.ry, d.bx, d.by},
                             {d.bx, d.by, d.lx, d.ly},
                             {d.lx, d.ly, d.tx, d.ty}};
    for (int i = 0; i < 4; ++i) {
        if (edges[size_t(i)] == '1') continue;
        double mx = w / 2, my = dh / 2;
        double k = 0.16;
        // Both ends of the edge move 16% of the way to the centre, which gives a strip of even
        // width along the side. For a tile of 88 by 46 the top corner (44, 1) moves to about (44,
        // 4.08).
        double ax = ex[i][0] + (mx - ex[i][0]) * k, ay = ex[i][1] + (my - ex[i][1]) * k;
        double bx2 = ex[i][2] + (mx - ex[i][2]) * k, by2 = ex[i][3] + (my - ex[i][3]) * k;
        layers.push_back({{"poly", pts({ex[i][0], ex[i][1], ex[i][2], ex[i][3], bx2, by2, ax, ay})},
                          {"fill", land.at("rim")},
                          {"shade", "flat"},
                          {"outline", false}});
        layers.push_back({{"line", pts({ax, ay, bx2, by2})}, {"stroke", land.at("rimLine")}, {"lw", 1.2}});
    }
    // corner neighbours 5..8: top, right, bottom, left
    const double cx[4][2] = {{d.tx, d.ty}, {d.rx, d.ry}, {d.bx, d.by}, {d.lx, d.ly}};
    for (size_t i = 0; i < corners.size(); ++i) {
        if (corners[i] == '0') continue;
        double rx = w * 0.12, ry = dh * 0.12;
        double px = cx[i][0] + (w / 2 - cx[i][0]) * 0.06, py = cx[i][1] + (dh / 2 - cx[i][1]) * 0.06;
        layers.push_back({{"ellipse", pts({px, py, rx, ry})}, {"fill", land.at("corner")}, {"lw", 1}});
    }
    return layers;
}

// The seed comes from the frame name, which holds size, kind and variant number, so each filling
// has its own scatter and keeps it between runs. Renaming a frame changes its marks.
Json fillingLayers(const std::string& kind, const Json& land, const std::string& name, double w, double h) {
    Lcg rng{seedOf(name)};
    Json layers = Json::array();
    layers.push_back({{"poly", pts({w / 2, 0.5, w - 0.5, h / 2, w / 2, h - 0.5, 0.5, h / 2})},
                      {"fill", land.at("fill")},
                      {"alpha", 0.35},
                      {"shade", "flat"},
                      {"outline", false}});
    // A number of attempts, not of marks: 80 by 40 gives 35 tries, and points that fall outside
    // the diamond are dropped without a replacement.
    int marks = int(w * h / 90);
    for (int i = 0; i < marks; ++i) {
        // a point inside the diamond
        double u = rng.next() * 2 - 1, v = rng.next() * 2 - 1;
        // In these coordinates the diamond's edge lies where |u| + |v| is 1; stopping at 0.85
        // leaves a margin for the size of the marks. A dropped point uses two random numbers and a
        // kept one three, so changing the draws here shifts every later mark.
        if (std::abs(u) + std::abs(v) > 0.85) continue;
        double x = w / 2 + u * w / 2, y = h / 2 + v * h / 2;
        if (kind == "grass") {
            double s = 1.5 + rng.next() * 2;
            layers.push_back({{"line", pts({x - s, y + s, x, y - s, x + s * 0.8, y + s})},
                              {"stroke", land.at("mark")},
                              {"lw", 1}});
        } else {
            double r = 0.6 + rng.next() * 1.2;
            layers.push_back({{"ellipse", pts({x, y, r, r * 0.7})},
                              {"fill", land.at("mark")},
                              {"shade", "flat"},
                              {"outline", false}});
        }
    }
    return layers;
}

}  // namespace

// Makes a single job for the whole sheet: 31 tile codes for each of the two lands, then the
// fillings in both sizes.
void addTileJobs(const Json& manifest, const Library& lib, Output& out, std::vector<Job>& jobs,
                 const std::function<bool(const std::string&)>& wanted) {
    std::string name = manifest.at("name").get<std::string>();
    if (!wanted(name)) return;
    jobs.push_back([&manifest, &lib, &out, name] {
        try {
            std::vector<DrawnFrame> frames;
            const auto& sizes = manifest.at("sizes");
            for (const std::string letter : {"e", "g"}) {
                const auto& land = manifest.at("lands").at(letter);
                std::vector<std::pair<std::string, std::string>> codes;  // edges, corners
                // Stops at 14 because "1111" belongs to the next loop, which pairs it with all 16
                // corner patterns. Corner marks thus appear only on tiles with all four edge
                // neighbours.
                for (int e = 0; e < 15; ++e) codes.emplace_back(bits(e, 4), "");
                for (int c = 0; c < 16; ++c) codes.emplace_back("1111", bits(c, 4));
                for (const auto& [edges, corners] : codes) {
                    // Examples are "e0110" and "g1111_0101"; a full tile without corner marks
                    // still carries its suffix, as in "e1111_0000". The same code is the key for a
                    // fixed size in "sizes".
                    std::string code = letter + edges + (corners.empty() ? "" : "_" + corners);
                    int w = 0, h = 0;
                    if (auto it = sizes.find(code); it != sizes.end()) {
                        w = it->at(0).get<int>();
                        h = it->at(1).get<int>();
                    } else {
                        // lone edges stand out a little more than inner tiles
                        int open = int(std::count(edges.begin(), edges.end(), '0'));
                        // Edges "0110" have two open sides and give 92 by 48. Edges "1111" with
                        // corners "1011" give 88 by 47, as three corners halve to 1 in whole
                        // numbers.
                        w = 88 + 2 * open;
                        h = 46 + open +
                            (corners.empty() ? 0 : int(std::count(corners.begin(), corners.end(), '1')) / 2);
                    }
                    DrawnFrame f;
                    f.name = code + "_1.png";
                    // Tiles keep their full box, so the sheet never shifts them by a trim offset.
                    f.fillsBox = true;
                    // The view equals the pixel size, so the layer coordinates from tileLayers are
                    // pixels.
                    f.picture = render(lib, tileLayers(land, edges, corners, w, h), {}, w, h, w, h);
                    frames.push_back(std::move(f));
                }
            }
            for (const std::string size : {"full", "small"}) {
                for (const std::string kind : {"sand", "grass"}) {
                    const auto& fl = manifest.at("fillings").at(kind);
                    int variants = fl.at("variants").get<int>();
                    auto box = manifest.at("fillingSize").at(size);
                    int w = box.at(0).get<int>(), h = box.at(1).get<int>();
                    for (int v = 0; v < variants; ++v) {
                        DrawnFrame f;
                        // The name has to be set before the drawing, which takes its seed from it.
                        f.name = size + "_filling_" + kind + "_" + std::to_string(v) + "_1.png";
                        f.fillsBox = true;
                        f.picture = render(lib, fillingLayers(kind, fl, f.name, w, h), {}, w, h, w, h);
                        frames.push_back(std::move(f));
                    }
                }
            }
            SheetResult r = writeSheet(out.dir, name, frames);
            std::lock_guard<std::mutex> lock(out.mutex);
            out.sheets.push_back(std::move(r));
        } catch (const std::exception& e) {
            throw GenError("sheet " + name + ": " + e.what());
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The contact sheet: every sheet's frames at their place in their untrimmed boxes, then the
// pictures, for a person to look over.

void writeContactSheet(Output& out, const std::string& path) {
    // Jobs may finish in any order; sorting makes the contact sheet come out the same each time.
    // It must happen before the items below take pointers into `out.sheets`.
    std::sort(out.sheets.begin(), out.sheets.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::sort(out.pictures.begin(), out.pictures.end());
    const int width = 1800, pad = 4, label = 16;
    // With `sheet` set, `frame` indexes that sheet's frames; with it null, `frame` indexes
    // `loaded`. The width and height are those of the untrimmed box.
    struct Item {
        const SheetResult* sheet;
        size_t frame;
        std::string picture;
        int w, h;
    };
    // Item positions count from the row's top just below its title, so a row can be placed later
    // by adding y.
    struct Row {
        std::string title;
        std::vector<std::pair<Item, std::pair<int, int>>> items;
        int height = 0;
    };
    std::vector<Row> rows;
    auto lay = [&](const std::string& title, const std::vector<Item>& items) {
        Row row;
        row.title = title;
        int x = pad, y = 0, lineH = 0;
        for (const auto& it : items) {
            // The second condition lets an item wider than the sheet take a line of its own
            // instead of opening an empty one first.
            if (x + it.w > width - pad && x > pad) {
                x = pad;
                y += lineH + pad;
                lineH = 0;
            }
            row.items.push_back({it, {x, y}});
            x += it.w + pad;
            lineH = std::max(lineH, it.h);
        }
        row.height = y + lineH;
        rows.push_back(std::move(row));
    };
    for (const auto& s : out.sheets) {
        std::vector<Item> items;
        for (size_t i = 0; i < s.frames.size(); ++i)
            items.push_back({&s, i, "", s.frames[i].sourceW, s.frames[i].sourceH});
        lay(s.name + " (" + std::to_string(s.frames.size()) + " frames)", items);
    }
    std::vector<Item> pics;
    std::vector<Surface> loaded;
    loaded.reserve(out.pictures.size());
    std::set<std::string> seen;  // a picture written into several folders shows once
    for (const auto& p : out.pictures) {
        if (p.find("@2") != std::string::npos) continue;
        // Compares file names after the last slash. Without a slash rfind returns npos, and adding
        // 1 wraps to 0, so the whole path is compared.
        if (!seen.insert(p.substr(p.rfind('/') + 1)).second) continue;
        cairo_surface_t* s = cairo_image_surface_create_from_png((out.dir + "/" + p).c_str());
        Surface sur;
        sur.s = s;
        // For a file it cannot read, cairo returns a surface in an error state, not null. Such a
        // picture is left out of both lists, which keeps their indexes in step.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) continue;
        pics.push_back({nullptr, loaded.size(), p, sur.width(), sur.height()});
        loaded.push_back(std::move(sur));
    }
    if (!pics.empty()) lay("pictures (" + std::to_string(pics.size()) + ")", pics);
    // the sheets in one picture, the still pictures in a second beside it
    std::vector<Row> sheetRows(rows.begin(), rows.end() - (pics.empty() ? 0 : 1));
    // The pictures, if there are any, form exactly one row, and it was laid last.
    std::vector<Row> pictureRows(rows.end() - (pics.empty() ? 0 : 1), rows.end());
    auto draw = [&](const std::vector<Row>& part, const std::string& file) {
        int total = pad;
        // Has to match how y advances in the drawing loop: one row of height 100 makes 4 + 16 +
        // 100 + 8 = 128.
        for (const auto& r : part) total += label + r.height + 2 * pad;
        Surface contact(width, total);
        cairo_t* cr = cairo_create(contact.s);
        cairo_set_source_rgb(cr, 0.33, 0.62, 0.74);
        cairo_paint(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 12);
        int y = pad;
        for (const auto& r : part) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_move_to(cr, pad, y + 12);
            cairo_show_text(cr, r.title.c_str());
            y += label;
            for (const auto& [it, at] : r.items) {
                int x0 = at.first, y0 = y + at.second;
                // A pale box marks the untrimmed size, so trimmed-off space stays visible.
                cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
                cairo_rectangle(cr, x0, y0, it.w, it.h);
                cairo_fill(cr);
                if (it.sheet) {
                    const PackedFrame& f = it.sheet->frames[it.frame];
                    cairo_save(cr);
                    // Clipping to the frame's own part keeps its neighbours in the sheet from
                    // showing.
                    cairo_rectangle(cr, x0 + f.color.x, y0 + f.color.y, f.color.w, f.color.h);
                    cairo_clip(cr);
                    // Shifts the whole sheet so that the texture part falls on the color part:
                    // with x0 4, color.x 12 and texture.x 41 the sheet starts at -25, and its
                    // column 41 lands on 16.
                    cairo_set_source_surface(cr, it.sheet->picture->s, x0 + f.color.x - f.texture.x,
                                             y0 + f.color.y - f.texture.y);
                    cairo_paint(cr);
                    cairo_restore(cr);
                } else {
                    cairo_set_source_surface(cr, loaded[it.frame].s, x0, y0);
                    cairo_paint(cr);
                }
            }
            y += r.height + 2 * pad;
        }
        cairo_destroy(cr);
        contact.writePng(file);
    };
    draw(sheetRows, path);
    if (!pictureRows.empty()) {
        std::string pictures = path;
        // "contact.png" becomes "contact-pictures.png"; a path without ".png" gets the addition at
        // its end.
        auto dot = pictures.rfind(".png");
        pictures.insert(dot == std::string::npos ? pictures.size() : dot, "-pictures");
        draw(pictureRows, pictures);
    }
}

}  // namespace assetgen
