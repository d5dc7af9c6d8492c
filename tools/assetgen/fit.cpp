// Keeping drawings whole: a picture or a sheet whose drawing would reach the edge of its box is
// drawn again a little smaller, about the point that keeps its base in place, until it stands
// clear of every edge. Boxes keep their sizes, which the game relies on.
#include <algorithm>

#include "assetgen.h"

namespace assetgen {
namespace {

// Covers below a quarter are an antialiased rim; an eighth leaves the rim room to fade.
constexpr unsigned kReach = 32;

// The box of the pixels covered from kReach on.
Rect drawnBounds(const Surface& s) { return opaqueBounds(s, kReach); }

}  // namespace

BoxEdges edgesReached(const Surface& s) {
    cairo_surface_flush(s.s);
    const unsigned char* data = cairo_image_surface_get_data(s.s);
    int stride = cairo_image_surface_get_stride(s.s);
    int w = s.width(), h = s.height();
    BoxEdges e;
    if (w < 3 || h < 3) return e;  // blank frames are one pixel
    auto alpha = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24; };
    for (int x = 0; x < w; ++x) {
        e.top = e.top || alpha(x, 0) >= kReach;
        e.bottom = e.bottom || alpha(x, h - 1) >= kReach;
    }
    for (int y = 0; y < h; ++y) {
        e.left = e.left || alpha(0, y) >= kReach;
        e.right = e.right || alpha(w - 1, y) >= kReach;
    }
    return e;
}

std::vector<Surface> renderWhole(const std::function<Surface(const Json& layers, size_t i)>& draw,
                                 size_t count, const Json& layers, double viewW, double viewH) {
    std::vector<Surface> out;
    BoxEdges reached;
    // the drawing's extent over all frames, in the layers' design space
    double x0 = viewW, y0 = viewH, x1 = 0, y1 = 0;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(draw(layers, i));
        reached = reached | edgesReached(out.back());
        Rect b = drawnBounds(out.back());
        if (b.w == 0 || out.back().width() < 3) continue;
        double sx = viewW / out.back().width(), sy = viewH / out.back().height();
        x0 = std::min(x0, b.x * sx);
        y0 = std::min(y0, b.y * sy);
        x1 = std::max(x1, (b.x + b.w - 1) * sx);
        y1 = std::max(y1, (b.y + b.h - 1) * sy);
    }
    if (!reached.any()) return out;
    // a drawing cut at its top only stands on its base; one cut at its base hangs from its top
    double ay = reached.bottom && !reached.top ? y0 : !reached.bottom ? y1 : viewH / 2;
    double ax = reached.left == reached.right ? viewW / 2 : reached.left ? x1 : x0;
    for (double k = 0.95; k > 0.5; k *= 0.95) {
        Json shrunk = Json::array({Json{{"group", layers}, {"s", k}, {"pivot", Json::array({ax, ay})}}});
        std::vector<Surface> again;
        BoxEdges still;
        for (size_t i = 0; i < count; ++i) {
            again.push_back(draw(shrunk, i));
            still = still | edgesReached(again.back());
        }
        if (!still.any()) return again;
    }
    throw GenError("the drawing does not fit its box even at half its size");
}

}  // namespace assetgen
