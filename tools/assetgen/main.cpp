// assetgen: draws every picture, sprite sheet and sound of the game at build time.
//
//   assetgen --manifests <dir> --out <resource dir> [--contact <png>] [--only a,b] [--jobs n]
//
// Everything comes from the JSON manifests of <dir>, one file per family of assets, read in
// name order. A manifest's "family" says what it holds:
//   "library"  palette colours {"name": "#rrggbb"} and symbols {"name": [layers]} shared by all
//   "sheets"   sprite sheets: frames drawn from layers, trimmed, packed, with frame data and,
//              for obstacles, an "AO<sheet>.json" placement file
//   "tiles"    the terrain tile sheet, its frame names built from the tile rule
//   "pictures" still pictures at their size plus "@2" variants (see "variants")
//   "sounds"   synthesised notes and tunes, encoded to MP3
//   "copy"     files taken as they are (the fonts)
//   "worldmap" the world map's island pictures, drawn from the islands' own map files
//   "mapimages" the island pictures painted from the map files (see mapimages.cpp)
// To add a family of pictures, drop a new manifest such as
//   {"family": "pictures", "folder": "zzResources/Objects/", "pictures": [
//       {"name": "palm_1", "size": [60, 90], "layers": [{"ellipse": [50, 50, 30, 40], "fill": "leaf"}]}]}
// into the folder; the build reruns the generator when a manifest changes. Layers are drawn in a
// 100 x 100 design space ("view" changes it) stretched onto the picture; the primitives are
// ellipse, circle, rect (+ "r"), poly (+ "smooth"), line, arc, star, wedge and text, each with
// "fill", "outline", "lw", "alpha", "shade" ("soft", "flat", "ball", "glow"), "erase" (cuts a
// transparent hole of the shape into the layers below), and "group"/"use"
// to compose and reuse them with tx, ty, rot, s, sx, sy, pivot, repeat and vars. Any number
// may move over a sheet's frames: {"a": base, "b": amplitude, "f": cycles, "p": phase,
// "w": "sin" | "tri" | "saw" | "lin" | "pulse"} or key values {"k": [v1, v2, ...]}.
// Output is byte-identical from run to run: no clocks, no unseeded randomness.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "assetgen.h"

using namespace assetgen;

namespace {

Json readJson(const std::filesystem::path& p) {
    std::ifstream f(p);
    if (!f) throw GenError("cannot read " + p.string());
    try {
        return Json::parse(f);
    } catch (const std::exception& e) {
        throw GenError(p.string() + ": " + e.what());
    }
}

void runJobs(std::vector<Job>& jobs, unsigned threads) {
    std::atomic<size_t> next{0};
    std::mutex errMutex;
    std::vector<std::string> errors;
    auto worker = [&] {
        for (;;) {
            size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            try {
                jobs[i]();
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errMutex);
                errors.emplace_back(e.what());
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        std::string all;
        for (const auto& e : errors) all += "\n  " + e;
        throw GenError("generation failed:" + all);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestDir, outDir, contact;
    std::set<std::string> only;
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--manifests")
            manifestDir = value();
        else if (a == "--out")
            outDir = value();
        else if (a == "--contact")
            contact = value();
        else if (a == "--jobs")
            threads = unsigned(std::max(1, std::atoi(value().c_str())));
        else if (a == "--only") {
            std::stringstream ss(value());
            std::string item;
            while (std::getline(ss, item, ',')) only.insert(item);
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (manifestDir.empty() || outDir.empty()) {
        std::fprintf(
            stderr,
            "usage: assetgen --manifests <dir> --out <dir> [--contact <png>] [--only a,b] [--jobs n]\n");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    try {
        std::filesystem::create_directories(outDir);
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(manifestDir))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<Json> manifests;
        for (const auto& f : files) manifests.push_back(readJson(f));

        Library lib;
        for (const auto& m : manifests) {
            if (m.value("family", std::string()) != "library") continue;
            Json palette = m.value("palette", Json::object()), symbols = m.value("symbols", Json::object());
            for (auto it = palette.begin(); it != palette.end(); ++it)
                lib.palette[it.key()] = it.value().get<std::string>();
            for (auto it = symbols.begin(); it != symbols.end(); ++it) lib.symbols[it.key()] = it.value();
        }
        // a sheet's drawing is also the symbol "sheet:<name>", so that a still can show its creature
        for (const auto& m : manifests) {
            if (m.value("family", std::string()) != "sheets") continue;
            for (const auto& s : m.at("sheets"))
                lib.symbols["sheet:" + s.at("name").get<std::string>()] = s.at("layers");
        }

        Output out;
        out.dir = outDir;
        auto wanted = [&](const std::string& name) { return only.empty() || only.count(name) > 0; };
        std::vector<Job> jobs;
        for (size_t i = 0; i < manifests.size(); ++i) {
            const Json& m = manifests[i];
            std::string family = m.value("family", std::string());
            if (family == "library") continue;
            if (family == "sheets")
                addSheetJobs(m, lib, out, jobs, wanted);
            else if (family == "tiles")
                addTileJobs(m, lib, out, jobs, wanted);
            else if (family == "pictures")
                addPictureJobs(m, lib, out, jobs, wanted);
            else if (family == "sounds")
                addSoundJobs(m, out, jobs, wanted);
            else if (family == "copy")
                addCopyJobs(m, out, jobs, wanted);
            else if (family == "worldmap")
                addWorldMapJobs(m, manifestDir, lib, out, jobs, wanted);
            else if (family == "mapimages")
                addMapImageJobs(m, manifestDir, out, jobs, wanted);
            else
                throw GenError(files[i].string() + ": unknown family '" + family + "'");
        }
        runJobs(jobs, threads);
        if (!contact.empty()) writeContactSheet(out, contact);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("assetgen: %zu jobs (%zu sheets, %zu pictures) in %.2f s on %u threads\n", jobs.size(),
                    out.sheets.size(), out.pictures.size(), seconds, threads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    // hand back the font caches, so leak checkers see only our own allocations
    cairo_debug_reset_static_data();
    FcFini();
    return 0;
}
