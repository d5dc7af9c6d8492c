// Shared pieces of the asset generator: the painter that turns manifest layers into Cairo
// drawing, and the writers of the families (sheets, pictures, sounds, copied files).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

struct GenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Owned Cairo image surface.
struct Surface {
    cairo_surface_t* s = nullptr;
    Surface() = default;
    Surface(int w, int h);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&& o) noexcept : s(o.s) { o.s = nullptr; }
    Surface& operator=(Surface&& o) noexcept;
    ~Surface();
    int width() const;
    int height() const;
    void writePng(const std::string& path) const;
};

// The library shared by every manifest: palette colours and reusable symbols.
struct Library {
    std::map<std::string, std::string> palette;  // name -> "#rrggbb[aa]"
    Json symbols = Json::object();               // name -> layer list
};

// Where in its animation a frame stands.
struct FrameTime {
    int index = 0;                                                              // from 0
    int count = 1;                                                              // frames in the animation
    double t() const { return count > 0 ? double(index) / count : 0.0; }        // cyclic 0..1
    double u() const { return count > 1 ? double(index) / (count - 1) : 0.0; }  // 0..1 inclusive
};

// Draws `layers` into a w x h box; the layers' coordinates live in a design space of
// view[0] x view[1] that is stretched onto the box.
void paint(cairo_t* cr, const Library& lib, const Json& layers, const FrameTime& ft, double w, double h,
           double viewW, double viewH, const Json& vars = Json::object());

// Renders one picture of the given size from a layer list.
Surface render(const Library& lib, const Json& layers, const FrameTime& ft, int w, int h, double viewW,
               double viewH, const Json& vars = Json::object());

// A number of a manifest, which may be animated ({"a","b","f","p","w"}, {"k": [...]}).
double evalNumber(const Json& v, const FrameTime& ft, double phase = 0.0, const Json& vars = Json::object());

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The box of the pixels of at least minAlpha cover; empty (w = 0) when there are none.
Rect opaqueBounds(const Surface& s, unsigned minAlpha = 1);

// One frame of a sheet as it was drawn and packed.
struct PackedFrame {
    std::string name;
    int sourceW = 0, sourceH = 0;
    Rect color;    // within the untrimmed box
    Rect texture;  // within the sheet picture
};
struct SheetResult {
    std::string name;
    std::vector<PackedFrame> frames;
    std::shared_ptr<Surface> picture;
};

struct Output {
    std::string dir;
    std::mutex mutex;
    std::vector<SheetResult> sheets;    // for the contact sheet
    std::vector<std::string> pictures;  // relative paths, for the contact sheet
};

using Job = std::function<void()>;

// Family readers: each turns one manifest into jobs.
void addSheetJobs(const Json& manifest, const Library& lib, Output& out, std::vector<Job>& jobs,
                  const std::function<bool(const std::string&)>& wanted);
void addTileJobs(const Json& manifest, const Library& lib, Output& out, std::vector<Job>& jobs,
                 const std::function<bool(const std::string&)>& wanted);
void addPictureJobs(const Json& manifest, const Library& lib, Output& out, std::vector<Job>& jobs,
                    const std::function<bool(const std::string&)>& wanted);
void addSoundJobs(const Json& manifest, Output& out, std::vector<Job>& jobs,
                  const std::function<bool(const std::string&)>& wanted);
void addCopyJobs(const Json& manifest, Output& out, std::vector<Job>& jobs,
                 const std::function<bool(const std::string&)>& wanted);
// "maps" in a world-map manifest is a folder relative to the manifests' own.
void addWorldMapJobs(const Json& manifest, const std::string& manifestDir, const Library& lib, Output& out,
                     std::vector<Job>& jobs, const std::function<bool(const std::string&)>& wanted);
// The island pictures and "mapSizes.json", from the map files the manifest points at.
void addMapImageJobs(const Json& manifest, const std::string& manifestDir, Output& out,
                     std::vector<Job>& jobs, const std::function<bool(const std::string&)>& wanted);

// Packs rendered frames into one sheet picture and writes <name>.png and <name>.frames.json.
struct DrawnFrame {
    std::string name;
    Surface picture;        // the untrimmed frame
    bool fillsBox = false;  // colour rectangle is the whole box although marked trimmed
};
SheetResult writeSheet(const std::string& dir, const std::string& name, std::vector<DrawnFrame>& frames);

// The edges of its box that a drawing reaches, and drawings kept clear of them: `draw`
// renders frame i of `count` from the layers it is given; when any frame reaches an edge, all
// are drawn again, equally shrunk, until none does.
struct BoxEdges {
    bool top = false, bottom = false, left = false, right = false;
    bool any() const { return top || bottom || left || right; }
    BoxEdges operator|(const BoxEdges& o) const {
        return {top || o.top, bottom || o.bottom, left || o.left, right || o.right};
    }
};
BoxEdges edgesReached(const Surface& s);
std::vector<Surface> renderWhole(const std::function<Surface(const Json& layers, size_t i)>& draw,
                                 size_t count, const Json& layers, double viewW, double viewH);

void writeContactSheet(Output& out, const std::string& path);
void ensureParentDir(const std::string& path);
void writeText(const std::string& path, const std::string& text);

}  // namespace assetgen
