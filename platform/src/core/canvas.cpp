// Drawing the tree. Shapes become triangle fans and strokes quads, built in the
// object's own coordinates and mapped to pixels, so a stroke scales with its object.
#include "core/canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

#include "core/modal.h"
#include "platform/drawrecord.h"

namespace platform {
namespace detail {
namespace {

// Textures unused for this many frames are released (about ten seconds).
constexpr std::uint64_t kTextureKeepFrames = 300;

// Rounded before it is clamped: 254.6 gives 255, and -3 gives 0 where a bare cast would wrap round
// to a bright value.
Uint8 channel(double v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

// Colours run from 0 to 255 and `alpha` from 0 to 1, clamped before it multiplies: c.a 200 with
// alpha 0.5 gives 100, and an alpha of 3 counts as 1. A result of 0 is what callers test for to
// skip a draw.
SDL_Color vertexColor(Color c, double alpha) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * std::clamp(alpha, 0.0, 1.0))};
}

SDL_FPoint fpoint(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// A tween or a division by zero can leave a position or scale at NaN or infinity;
// such an object is not drawn rather than handed to the rasteriser.
bool drawable(const SDL_Vertex* v, std::size_t n) {
    // One bad vertex rejects the whole shape. The finite test has to stand by itself, since NaN
    // compares false with any limit and would pass the second test.
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(v[i].position.x) || !std::isfinite(v[i].position.y)) return false;
        if (std::abs(v[i].position.x) > 1e7f || std::abs(v[i].position.y) > 1e7f) return false;
    }
    return true;
}

// Shared by every canvas, as is the record below: while this is on, the record describes the last
// frame drawn by whichever canvas drew it.
bool recording = false;

display::FrameDraws& record() {
    static display::FrameDraws r;
    return r;
}

Color colorOf(SDL_Color c) { return {double(c.r), double(c.g), double(c.b), double(c.a)}; }

Bounds boundsOf(const SDL_FRect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

}  // namespace

// The renderer is borrowed: the canvas frees only the textures it made with it. When the renderer
// cannot be queried, software_ stays false and pictures go through a surface.
Canvas::Canvas(SDL_Renderer* renderer, bool smooth) : renderer_(renderer), smooth_(smooth) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Canvas::~Canvas() {
    // Must run while the renderer still exists: SDL frees a renderer's textures along with it, and
    // these pointers would then dangle.
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
}

void Canvas::setView(double scale, double originX, double originY) {
    scale_ = scale;
    originX_ = originX;
    originY_ = originY;
}

Transform2D Canvas::contentToScreen() const {
    // (c - origin) * scale multiplied out, so that it fits a matrix: with scale 2 and origin 10,
    // content x 15 lands at 30 - 20 = 10.
    return {scale_, 0, 0, scale_, -originX_ * scale_, -originY_ * scale_};
}

bool Canvas::inView(const SDL_Vertex* v, std::size_t n) const {
    // Reads v[0], so n must be at least 1. Comparing boxes may keep a slanted shape that misses
    // the output, which costs only time. A box that merely touches an edge counts as outside.
    float xMin = v[0].position.x, xMax = xMin, yMin = v[0].position.y, yMax = yMin;
    for (std::size_t i = 1; i < n; ++i) {
        xMin = std::min(xMin, v[i].position.x), xMax = std::max(xMax, v[i].position.x);
        yMin = std::min(yMin, v[i].position.y), yMax = std::max(yMax, v[i].position.y);
    }
    return xMax > 0 && yMax > 0 && xMin < static_cast<float>(outputWidth_) &&
           yMin < static_cast<float>(outputHeight_);
}

void Canvas::drawFrame(const Group& stage) {
    // Advanced before anything is drawn, so a texture used in this frame has age 0 when the sweep
    // at the end looks at it.
    ++frame_;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) {
        outputWidth_ = outputHeight_ = 1 << 20;  // unknown: cull nothing
    }
    // Emptied before the first draw, so the record holds this frame alone, along with the output
    // size it was culled against.
    if (recording) record() = {outputWidth_, outputHeight_, {}, 0};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Untextured triangles blend by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Group::draw applies the visibility, transform and alpha of its children but not its own, so
    // those of the root are applied here.
    if (stage.isVisible) stage.draw(*this, stage.toParent().then(contentToScreen()), stage.alpha);
    // The engine's alerts lie above everything the game draws.
    if (const Group* modal = modalLayer()) modal->draw(*this, contentToScreen(), 1);
    // Runs after drawing, once every texture needed now has its lastFrame refreshed. One last used
    // in frame 100 survives frame 400 (age 300) and goes in frame 401.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A text that changes every frame leaves a dead bitmap behind every frame.
        if (it->second.bitmap.expired() || frame_ - it->second.lastFrame > kTextureKeepFrames) {
            // The entry holds a raw pointer, so the texture is destroyed before erasing the entry
            // loses it.
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void Canvas::fillConvex(const std::vector<Point>& local, const Transform2D& toScreen, Color color,
                        double alpha) {
    // The fan starts from corner 0, so it covers the outline exactly only when that is convex. n
    // corners give 3 * (n - 2) vertices.
    if (local.size() < 3) return;
    SDL_Color c = vertexColor(color, alpha);
    if (c.a == 0) return;
    // One buffer serves every fill to spare allocations. Its contents last only until the next
    // call, and strokePath makes one call per segment.
    vertices_.clear();
    for (std::size_t i = 1; i + 1 < local.size(); ++i) {
        for (const Point& p : {local[0], local[i], local[i + 1]}) {
            vertices_.push_back({fpoint(toScreen.apply(p)), c, {0, 0}});
        }
    }
    if (!drawable(vertices_.data(), vertices_.size())) return;
    if (!inView(vertices_.data(), vertices_.size())) {
        // Counted per fill, not per object: an outline outside the view adds one for each of its
        // segments.
        if (recording) ++record().leftOut;
        return;
    }
    // An upright rectangle (the corners in order, each edge along an axis) is filled as
    // one: far cheaper than its two triangles for a large area such as the sky.
    if (local.size() == 4 && toScreen.b == 0 && toScreen.c == 0) {
        // The fan wrote a quad's corners in the order 0, 1, 2, 0, 2, 3, hence corner 3 at index 5.
        const SDL_FPoint p0 = vertices_[0].position, p2 = vertices_[2].position;  // corners 0 and 2
        const SDL_FPoint p1 = vertices_[1].position, p3 = vertices_[5].position;  // corners 1 and 3
        // The first edge may run along x or along y, so both orders are tried. The comparison is
        // exact: a quad off by any amount goes on as triangles. Horizontal and vertical stroke
        // segments pass too, so an upright outline is also sent as rectangles.
        const bool upright = (p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x) ||
                             (p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y);
        if (upright) {
            // A mirroring scale can put corner 2 left of or above corner 0; the minimum and the
            // absolute difference keep the size positive. Corners at x 50 and 40 give x 40, width
            // 10.
            const SDL_FRect rect{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::abs(p2.x - p0.x),
                                 std::abs(p2.y - p0.y)};
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // An opaque fill is a copy: blending it pixel by pixel would give the same colours slower.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &rect);
            if (recording) {
                record().sent.push_back(
                    {display::SentDraw::Kind::Fill, {}, {}, boundsOf(rect), false, false, colorOf(c), {}});
            }
            // Put back at once, because the triangles and translucent fills that follow count on
            // blending being on.
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
    }
    // Without indices, each run of three vertices is one triangle, which is how the fan was laid
    // out.
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    if (recording) recordTriangles(nullptr, vertices_.data(), nullptr, vertices_.size());
}

void Canvas::recordTriangles(const Bitmap* bitmap, const SDL_Vertex* v, const int* indices, std::size_t n) {
    // Serves both layouts: fillConvex passes vertices already in triangle order and no indices,
    // drawBitmapPart four corners and six indices. Each index adds x, y, u, v, so a picture
    // records 24 numbers. n must be at least 1, as the colour is taken from the first vertex,
    // which shares it with the rest.
    display::SentDraw d;
    d.kind = display::SentDraw::Kind::Triangles;
    if (bitmap) d.picture = bitmap->path();
    d.color = colorOf(v[0].color);
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_Vertex& at = v[indices ? indices[i] : static_cast<int>(i)];
        d.vertices.insert(d.vertices.end(), {at.position.x, at.position.y, at.tex_coord.x, at.tex_coord.y});
    }
    record().sent.push_back(std::move(d));
}

void Canvas::strokePath(const std::vector<Point>& local, bool closed, double width,
                        const Transform2D& toScreen, Color color, double alpha) {
    if (local.size() < 2 || width <= 0) return;
    // Four points give four segments when closed and three when open. The modulo below wraps only
    // for the closing segment.
    const std::size_t n = closed ? local.size() : local.size() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        Point a = local[i], b = local[(i + 1) % local.size()];
        double dx = b.x - a.x, dy = b.y - a.y;
        double len = std::hypot(dx, dy);
        // Repeated points have no direction, and dividing by their zero length would give NaN
        // corners.
        if (len <= 0) continue;
        // Square caps of half the width close the corners of outlines and polylines.
        double ux = dx / len * width / 2, uy = dy / len * width / 2;
        // From (0,0) to (10,0) with width 2, (ux, uy) is (1, 0): the ends move to x -1 and 11, and
        // the corners become (-1,1), (11,1), (11,-1), (-1,-1).
        Point a2{a.x - ux, a.y - uy}, b2{b.x + ux, b.y + uy};
        fillConvex(
            {{a2.x - uy, a2.y + ux}, {b2.x - uy, b2.y + ux}, {b2.x + uy, b2.y - ux}, {a2.x + uy, a2.y - ux}},
            toScreen, color, alpha);
    }
}

SDL_Texture* Canvas::texture(const std::shared_ptr<Bitmap>& bitmap) {
    // Keyed by id rather than by address, so a new bitmap allocated where a dead one lay cannot
    // pick up its texture. Refreshing lastFrame is what keeps the texture from the sweep.
    if (auto it = textures_.find(bitmap->id); it != textures_.end()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    SDL_Texture* t = software_ ? decodedInPlace(*bitmap) : nullptr;
    if (!t) {
        // The attempt in place may just have failed and marked the file; asking for its pixels
        // would only decode the same broken file again.
        if (bitmap->unreadable()) return nullptr;
        SDL_Surface* pixels = bitmap->pixels();
        if (!pixels) return nullptr;
        t = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (!t) return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (smooth_) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The weak pointer lets the bitmap die with its last owner, which the sweep then notices.
    // Failures are not stored, so they come back through here on the next draw.
    textures_[bitmap->id] = {t, frame_, bitmap};
    bitmap->releasePixels();  // the texture holds them now
    return t;
}

// A software texture is a surface of its own: the file is decoded into it, and its
// pixels never exist twice (a large picture would otherwise be held twice while the
// texture is made, which is where the game's memory peaks). Null when the picture
// cannot be read this way.
SDL_Texture* Canvas::decodedInPlace(Bitmap& bitmap) {
    if (!bitmap.decodesInPlace()) return nullptr;
    // Only a streaming texture can be locked for writing, and ARGB8888 is the layout decodeInto
    // writes.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       bitmap.width(), bitmap.height());
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;
    }
    // A locked texture's memory need not hold anything meaningful beforehand, so only Done, which
    // promises that every pixel was written, lets the texture be used.
    const bool done = bitmap.decodeInto(pixels, pitch) == Bitmap::InPlace::Done;
    SDL_UnlockTexture(t);
    if (done) return t;
    SDL_DestroyTexture(t);
    return nullptr;
}

void Canvas::drawBitmap(const std::shared_ptr<Bitmap>& bitmap, const Bounds& box, const Transform2D& toScreen,
                        Color tint, double alpha) {
    // The bitmap must not be null here: its size is read before drawBitmapPart tests the pointer.
    drawBitmapPart(bitmap,
                   {0, 0, static_cast<double>(bitmap->width()), static_cast<double>(bitmap->height())}, box,
                   toScreen, tint, alpha);
}

void Canvas::drawBitmapPart(const std::shared_ptr<Bitmap>& bitmap, const Bounds& source, const Bounds& box,
                            const Transform2D& toScreen, Color tint, double alpha) {
    SDL_Color c = vertexColor(tint, alpha);
    if (!bitmap || c.a == 0 || bitmap->width() <= 0 || bitmap->height() <= 0) return;
    // Pixels become fractions of the whole picture: a frame from x 64 to 128 in a sheet 256 wide
    // gives u 0.25 to 0.5.
    const float u0 = static_cast<float>(source.xMin / bitmap->width());
    const float u1 = static_cast<float>(source.xMax / bitmap->width());
    const float v0 = static_cast<float>(source.yMin / bitmap->height());
    const float v1 = static_cast<float>(source.yMax / bitmap->height());
    // The corners go round the box from its minimum corner. The copy below relies on 0 and 2 being
    // opposite, and the triangle indices on the same order.
    SDL_Vertex v[4] = {
        {fpoint(toScreen.apply({box.xMin, box.yMin})), c, {u0, v0}},
        {fpoint(toScreen.apply({box.xMax, box.yMin})), c, {u1, v0}},
        {fpoint(toScreen.apply({box.xMax, box.yMax})), c, {u1, v1}},
        {fpoint(toScreen.apply({box.xMin, box.yMax})), c, {u0, v1}},
    };
    // Outside the view: neither sent nor made into a texture.
    if (!drawable(v, 4)) return;
    if (!inView(v, 4)) {
        if (recording) ++record().leftOut;
        return;
    }
    SDL_Texture* t = texture(bitmap);
    if (!t) return;
    // Upright on screen (scaled, perhaps mirrored, not turned) and cut on whole pixels:
    // a plain copy, which renderers do far faster than two textured triangles.
    const bool wholePixels = source.xMin == std::floor(source.xMin) &&
                             source.yMin == std::floor(source.yMin) &&
                             source.xMax == std::floor(source.xMax) && source.yMax == std::floor(source.yMax);
    if (toScreen.b == 0 && toScreen.c == 0 && wholePixels) {
        // A copy's target needs a positive size, so a mirrored box is turned back and the
        // mirroring is handed over as a flip: x from 50 to 40 becomes 40 to 50, flipped
        // horizontally.
        SDL_FPoint p0 = v[0].position, p2 = v[2].position;
        int flip = SDL_FLIP_NONE;
        if (p2.x < p0.x) std::swap(p0.x, p2.x), flip |= SDL_FLIP_HORIZONTAL;
        if (p2.y < p0.y) std::swap(p0.y, p2.y), flip |= SDL_FLIP_VERTICAL;
        const SDL_Rect from{static_cast<int>(source.xMin), static_cast<int>(source.yMin),
                            static_cast<int>(source.xMax - source.xMin),
                            static_cast<int>(source.yMax - source.yMin)};
        const SDL_FRect to{p0.x, p0.y, p2.x - p0.x, p2.y - p0.y};
        // The modulation multiplies the picture's own colours: a white tint leaves them as they
        // are, and white glyphs take on the tint.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopyExF(renderer_, t, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        if (recording) {
            record().sent.push_back(
                {display::SentDraw::Kind::Copy,
                 bitmap->path(),
                 {double(from.x), double(from.y), double(from.x + from.w), double(from.y + from.h)},
                 boundsOf(to),
                 (flip & SDL_FLIP_HORIZONTAL) != 0,
                 (flip & SDL_FLIP_VERTICAL) != 0,
                 colorOf(c),
                 {}});
        }
        // Triangles carry their colour in their corners: the texture's own stays plain.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        // The texture is cached and shared by every object showing this bitmap, so a tint left on
        // it would carry over into their triangles.
        SDL_SetTextureAlphaMod(t, 255);
        return;
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, indices, 6);
    if (recording) recordTriangles(bitmap.get(), v, indices, 6);
}

void Canvas::drawPlaceholder(const Bounds& box, const Transform2D& toScreen, double alpha) {
    std::vector<Point> corners{
        {box.xMin, box.yMin}, {box.xMax, box.yMin}, {box.xMax, box.yMax}, {box.xMin, box.yMax}};
    fillConvex(corners, toScreen, {255, 0, 255, 200}, alpha);
    double w = std::max(1.0, std::min(box.width(), box.height()) / 16);
    strokePath(corners, true, w, toScreen, {40, 0, 40, 255}, alpha);
    strokePath({corners[0], corners[2]}, false, w, toScreen, {40, 0, 40, 255}, alpha);
    strokePath({corners[1], corners[3]}, false, w, toScreen, {40, 0, 40, 255}, alpha);
}

// ---------------------------------------------------------------- off-screen

Offscreen::Offscreen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(display::contentWidth),
                                              static_cast<int>(display::contentHeight), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into surface_, which therefore has to outlive it.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Covers a failed surface as well, since renderer_ is then still null. canvas_ stays empty,
    // and render and savePng test that before doing anything.
    if (!renderer_) {
        std::cerr << "Could not create the off-screen renderer: " << SDL_GetError() << "\n";
        return;
    }
    canvas_ = std::make_unique<Canvas>(renderer_);
}

Offscreen::~Offscreen() {
    // The order matters: the canvas destroys its textures through the renderer, and the renderer
    // uses the surface until it is gone.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::render(const Group& stage) {
    if (!canvas_) return;
    // One pixel for each content unit, matching the size the surface was made with.
    canvas_->setView(1, 0, 0);
    canvas_->drawFrame(stage);
    // SDL may queue draw commands; presenting carries them out, so that surface_ holds the
    // finished frame for savePng and surface().
    SDL_RenderPresent(renderer_);
}

bool Offscreen::savePng(const std::string& file) {
    if (!canvas_) return false;
    // The content area is opaque: what shows through nothing drawn is black.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    // Writes whatever render last left on the surface. A failed conversion gives null, which
    // counts as a failure here and is harmless to free below.
    bool ok = opaque && IMG_SavePNG(opaque, file.c_str()) == 0;
    if (!ok) std::cerr << "Could not write screenshot " << file << ": " << IMG_GetError() << "\n";
    SDL_FreeSurface(opaque);
    return ok;
}

Offscreen& offscreen() {
    static Offscreen o;
    return o;
}

}  // namespace detail

// ---------------------------------------------------------------- objects

namespace {
Transform2D childTransform(const DisplayObject& o, const Transform2D& parentToScreen) {
    return o.toParent().then(parentToScreen);
}

std::vector<Point> boxCorners(const Bounds& b) {
    return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
}
}  // namespace

void Group::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    for (const auto& c : children_) {
        // Written as !(alpha > 0) so that a NaN alpha is skipped too. Children are drawn in list
        // order, later ones on top.
        if (!c->isVisible || !(c->alpha > 0)) continue;
        // Alphas multiply down the tree: 0.5 inside 0.5 shows at 0.25. The cap keeps a child's
        // alpha above 1 from undoing its parent's fade.
        c->draw(canvas, childTransform(*c, toScreen), alpha * std::min(1.0, c->alpha));
    }
}

void Rect::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    auto corners = boxCorners(localBox());
    // The fill goes first because the stroke is centred on the edge and covers its rim: a box 10
    // wide with a stroke of 2 spans 12.
    canvas.fillConvex(corners, toScreen, fillColor, alpha);
    canvas.strokePath(corners, true, strokeWidth, toScreen, strokeColor, alpha);
}

void Circle::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    // The root of the determinant is the average scale, whatever the rotation or mirroring: 2
    // across and 8 down give 4. The segment count follows the radius in pixels: 10 gives 16
    // segments, 50 gives 50, 500 gives 96.
    double screenRadius = radius_ * std::sqrt(std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    int segments = std::clamp(static_cast<int>(screenRadius), 16, 96);
    std::vector<Point> pts;
    for (int i = 0; i < segments; ++i) {
        double t = 2 * std::numbers::pi * i / segments;
        pts.push_back({radius_ * std::cos(t), radius_ * std::sin(t)});
    }
    canvas.fillConvex(pts, toScreen, fillColor, alpha);
    canvas.strokePath(pts, true, strokeWidth, toScreen, strokeColor, alpha);
}

void Polygon::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    canvas.fillConvex(vertices_, toScreen, fillColor, alpha);
    canvas.strokePath(vertices_, true, strokeWidth, toScreen, strokeColor, alpha);
}

void Line::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    canvas.strokePath(points_, false, strokeWidth, toScreen, color, alpha);
}

void Image::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    // Drawn before the test below, because this call is what may first decode the file and find it
    // broken; the placeholder then shows in the same frame.
    if (bitmap_) canvas.drawBitmap(bitmap_, localBox(), toScreen, {255, 255, 255, 255}, alpha);
    // A file that could not be decoded when first drawn shows as one that could not be read at all.
    if (!bitmap_ || bitmap_->unreadable()) canvas.drawPlaceholder(localBox(), toScreen, alpha);
}

void Text::draw(detail::Canvas& canvas, const Transform2D& toScreen, double alpha) const {
    if (text_.empty() || w_ <= 0) return;
    // Rasterised at the pixels it covers on screen, then drawn back into its box.
    double scale = std::sqrt(std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    // Snapped to quarters so that a slow zoom does not make a new raster every frame: a scale of
    // 1.1 uses 1.0, and 1.2 uses 1.25. The limits bound the raster's size at extreme scales.
    double rasterScale = std::clamp(std::round(scale * 4) / 4, 0.25, 8.0);
    if (!raster_ || rasterScale_ != rasterScale || rasterVersion_ != version_) {
        // The font size is rounded before scaling: 16.4 at 1.25 gives 16 * 1.25 = 20 pixels. Tiny
        // texts still get 1 pixel.
        int px = std::max(1, static_cast<int>(std::lround(std::lround(size_) * rasterScale)));
        // A raster no longer held by anyone expires here, and the canvas drops its texture in the
        // sweep at the end of the frame.
        raster_ = detail::rasterText(font_, px, text_);
        rasterScale_ = rasterScale;
        rasterVersion_ = version_;
    }
    // Stretched into the text's own box, so the choice of raster scale changes its sharpness but
    // not its size on screen.
    if (raster_) canvas.drawBitmap(raster_, localBox(), toScreen, color, alpha);
}

namespace display {
void recordDraws(bool on) {
    // Switching on takes effect with the next drawFrame, which starts the record; switching off
    // empties it.
    detail::recording = on;
    if (!on) detail::record() = {};
}
// Refers to the live record, which the next recorded frame overwrites: copy it to compare two
// frames.
const FrameDraws& lastFrameDraws() { return detail::record(); }
}  // namespace display

}  // namespace platform
