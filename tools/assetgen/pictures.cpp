// Still pictures: one PNG per entry at its display size, plus the "@2" variant at double
// size that the game takes on dense screens; and files copied as they are (the fonts).
#include <filesystem>

#include "assetgen.h"

namespace assetgen {

// Queues work from the manifest without doing any of it: each entry whose name or target passes
// `wanted` becomes a closure in `jobs`. Picture jobs keep references to their manifest entry, the
// library and the output, so these must stay alive and in place until the jobs have run. A picture
// job renders every scale, writes each into every folder, and then lists the paths in
// `out.pictures` under the mutex. Copy jobs hold their two paths by value and list nothing.
void addPictureJobs(const Json& manifest, const Library& lib, Output& out, std::vector<Job>& jobs,
                    const std::function<bool(const std::string&)>& wanted) {
    std::string defaultFolder = manifest.value("folder", std::string());
    Json defaultVariants = manifest.value("variants", Json::array({2}));
    bool defaultFit = manifest.value("fit", false);
    for (const auto& p : manifest.at("pictures")) {
        std::string name = p.at("name").get<std::string>();
        if (!wanted(name)) continue;
        jobs.push_back([&p, &lib, &out, name, defaultFolder, defaultVariants, defaultFit] {
            try {
                std::vector<std::string> folders;
                if (auto f = p.find("folders"); f != p.end())
                    folders = f->get<std::vector<std::string>>();
                else
                    folders.push_back(p.value("folder", defaultFolder));
                int w = p.at("size").at(0).get<int>(), h = p.at("size").at(1).get<int>();
                double vw = 100, vh = 100;
                if (auto v = p.find("view"); v != p.end()) {
                    vw = v->at(0).get<double>();
                    vh = v->at(1).get<double>();
                }
                Json layers = p.contains("layers") ? p["layers"] : Json::array({Json{{"use", p.at("use")}}});
                Json vars = p.value("vars", Json::object());
                // The plain size always comes first. An entry of 40 by 30 with variants [2] is
                // drawn at 40 by 30 and again at 80 by 60; the view stays the same, so the variant
                // is a fresh drawing, not an enlarged one.
                std::vector<std::pair<std::string, int>> scales{{"", 1}};
                for (const auto& v : p.value("variants", defaultVariants)) {
                    int k = v.get<int>();
                    scales.emplace_back("@" + std::to_string(k), k);
                }
                std::vector<std::string> written;
                for (const auto& [suffix, k] : scales) {
                    auto draw = [&](const Json& l, size_t) {
                        return render(lib, l, {}, w * k, h * k, vw, vh, vars);
                    };
                    // a picture that stands whole is shrunk until it clears its edges
                    Surface s = p.value("fit", defaultFit)
                                    ? std::move(renderWhole(draw, 1, layers, vw, vh)[0])
                                    : draw(layers, 0);
                    for (const auto& folder : folders) {
                        std::string rel = folder + name + suffix + ".png";
                        s.writePng(out.dir + "/" + rel);
                        written.push_back(rel);
                    }
                }
                // Taken only once all files are written, so rendering never holds up other jobs
                // and a picture that fails lists none of its paths.
                std::lock_guard<std::mutex> lock(out.mutex);
                for (auto& w2 : written) out.pictures.push_back(std::move(w2));
            } catch (const std::exception& e) {
                throw GenError("picture " + name + ": " + e.what());
            }
        });
    }
}

void addCopyJobs(const Json& manifest, Output& out, std::vector<Job>& jobs,
                 const std::function<bool(const std::string&)>& wanted) {
    for (const auto& c : manifest.at("files")) {
        std::string to = c.at("to").get<std::string>();
        if (!wanted(to)) continue;
        std::string from = c.at("from").get<std::string>();
        jobs.push_back([&out, from, to] {
            std::string dest = out.dir + "/" + to;
            // copy_file does not create missing folders, so the target's folder has to exist
            // first.
            ensureParentDir(dest);
            std::error_code ec;
            std::filesystem::copy_file(from, dest, std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) throw GenError("cannot copy " + from + " to " + dest + ": " + ec.message());
        });
    }
}

}  // namespace assetgen
