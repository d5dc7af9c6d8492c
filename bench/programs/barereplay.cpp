/*
 * Replays a recorded frame through plain SDL calls, carries that record to and from a text file,
 * and measures it. The constructor does the slow work once: it makes the surface, a renderer on it
 * and one texture for each picture file. Each drawFrame then walks the sent draws in their
 * recorded order and looks the textures up by file name. writeFrame and readFrame must agree on
 * the order of the fields, as the text carries no names for them.
 */
#include "programs/barereplay.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <vector>

namespace bare {
namespace {

using platform::display::FrameDraws;
using platform::display::SentDraw;

// Clamped first, since converting a double outside the range of Uint8 is undefined; the cast then
// drops the fraction, so 300 gives 255 and 127.9 gives 127.
Uint8 channel(double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 255.0)); }

SDL_FRect rectOf(const platform::Bounds& b) {
    return {static_cast<float>(b.xMin), static_cast<float>(b.yMin), static_cast<float>(b.width()),
            static_cast<float>(b.height())};
}

// Triangles are measured by their vertices, four floats each with x and y first; other kinds, and
// triangles without vertices, by their target. Vertices at (10, 5), (30, 5) and (10, 25) give x 10
// to 30 and y 5 to 25.
platform::Bounds boundsOf(const SentDraw& d) {
    if (d.kind != SentDraw::Kind::Triangles || d.vertices.empty()) return d.target;
    platform::Bounds b{d.vertices[0], d.vertices[1], d.vertices[0], d.vertices[1]};
    for (std::size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
        b.xMin = std::min<double>(b.xMin, d.vertices[i]), b.xMax = std::max<double>(b.xMax, d.vertices[i]);
        b.yMin = std::min<double>(b.yMin, d.vertices[i + 1]),
        b.yMax = std::max<double>(b.yMax, d.vertices[i + 1]);
    }
    return b;
}

}  // namespace

Replay::Replay(FrameDraws frame) : frame_(std::move(frame)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, frame_.outputWidth, frame_.outputHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    // Without a surface the renderer stays null too, so the one check below covers both failures.
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        std::cerr << "bare: no software renderer: " << SDL_GetError() << "\n";
        ok_ = false;
        return;
    }
    for (const SentDraw& d : frame_.sent) {
        // These draws need no texture: a fill has only its colour, and triangles without vertices
        // draw nothing.
        if (d.kind == SentDraw::Kind::Fill || (d.kind == SentDraw::Kind::Triangles && d.vertices.empty()))
            continue;
        // A copy without a file can't be replayed and is counted; triangles without one are plain
        // shapes, drawn later in their vertex colour.
        if (d.picture.empty()) {
            if (d.kind == SentDraw::Kind::Copy) ++withoutFile_;
            continue;
        }
        if (textures_.count(d.picture)) continue;
        // In the output's own format, the fastest to copy from (a picture read as RGBA
        // would be swizzled pixel by pixel at every copy).
        SDL_Surface* read = IMG_Load(d.picture.c_str());
        SDL_Surface* s = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(read);
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
        SDL_FreeSurface(s);
        // The loop goes on after a failure, so one run names every unreadable picture.
        if (!t) {
            std::cerr << "bare: could not read " << d.picture << ": " << IMG_GetError() << "\n";
            ok_ = false;
            continue;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures_[d.picture] = t;
    }
}

// Textures go before the renderer that owns them, and the surface last, because the renderer draws
// into it.
Replay::~Replay() {
    for (auto& [file, t] : textures_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Replay::drawFrame() {
    if (!renderer_) return;
    // Set anew each frame, because the fills below change the renderer's draw colour.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    for (const SentDraw& d : frame_.sent) {
        const SDL_Color c{channel(d.color.r), channel(d.color.g), channel(d.color.b), channel(d.color.a)};
        SDL_Texture* t = nullptr;
        if (!d.picture.empty()) {
            auto it = textures_.find(d.picture);
            // A picture that failed to load has no entry, and its draws are skipped.
            if (it == textures_.end()) continue;
            t = it->second;
        }
        switch (d.kind) {
            case SentDraw::Kind::Fill: {
                const SDL_FRect r = rectOf(d.target);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &r);
                break;
            }
            case SentDraw::Kind::Copy: {
                if (!t) continue;
                const SDL_Rect from{static_cast<int>(d.source.xMin), static_cast<int>(d.source.yMin),
                                    static_cast<int>(d.source.width()), static_cast<int>(d.source.height())};
                const SDL_FRect to = rectOf(d.target);
                // The colour and alpha stay on the texture, which several draws may share, so they
                // are set before every copy.
                SDL_SetTextureColorMod(t, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t, c.a);
                const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
                if (flip)
                    SDL_RenderCopyExF(renderer_, t, &from, &to, 0, nullptr,
                                      static_cast<SDL_RendererFlip>(flip));
                else
                    SDL_RenderCopyF(renderer_, t, &from, &to);
                break;
            }
            case SentDraw::Kind::Triangles: {
                vertices.clear();
                // Whole groups of four floats only: ten floats give two vertices, and the last two
                // are left.
                for (std::size_t i = 0; i + 3 < d.vertices.size(); i += 4)
                    vertices.push_back(
                        {{d.vertices[i], d.vertices[i + 1]}, c, {d.vertices[i + 2], d.vertices[i + 3]}});
                // With no index list SDL takes the vertices three by three in order; a null
                // texture leaves just their colours.
                SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                                   0);
                break;
            }
        }
    }
    SDL_RenderPresent(renderer_);
}

bool writeFrame(const FrameDraws& frame, const std::string& file) {
    std::ofstream out(file);
    out << frame.outputWidth << ' ' << frame.outputHeight << ' ' << frame.leftOut << '\n';
    for (const SentDraw& d : frame.sent) {
        // Quoting keeps an empty name, or one with spaces, a single field for the reader.
        out << static_cast<int>(d.kind) << ' ' << std::quoted(d.picture);
        for (double v :
             {d.source.xMin, d.source.yMin, d.source.xMax, d.source.yMax, d.target.xMin, d.target.yMin,
              d.target.xMax, d.target.yMax, d.color.r, d.color.g, d.color.b, d.color.a})
            out << ' ' << v;
        // The vertex count comes before the floats so that readFrame knows how many belong to this
        // draw.
        out << ' ' << d.flipX << ' ' << d.flipY << ' ' << d.vertices.size();
        for (float v : d.vertices) out << ' ' << v;
        out << '\n';
    }
    return static_cast<bool>(out);
}

// Replaces whatever the frame held. On false it may be partly filled, with the draws read before
// the bad one.
bool readFrame(const std::string& file, FrameDraws& frame) {
    std::ifstream in(file);
    frame = {};
    if (!(in >> frame.outputWidth >> frame.outputHeight >> frame.leftOut)) return false;
    int kind = 0;
    while (in >> kind) {
        SentDraw d;
        d.kind = static_cast<SentDraw::Kind>(kind);
        std::size_t n = 0;
        in >> std::quoted(d.picture) >> d.source.xMin >> d.source.yMin >> d.source.xMax >> d.source.yMax >>
            d.target.xMin >> d.target.yMin >> d.target.xMax >> d.target.yMax >> d.color.r >> d.color.g >>
            d.color.b >> d.color.a >> d.flipX >> d.flipY >> n;
        d.vertices.resize(n);
        for (float& v : d.vertices) in >> v;
        if (!in || kind < 0 || kind > 2) return false;
        frame.sent.push_back(std::move(d));
    }
    // The loop ends when no further kind can be read; only the end of the file counts as success,
    // so a stray word there gives false.
    return in.eof();
}

int sentOutside(const FrameDraws& frame) {
    int outside = 0;
    for (const SentDraw& d : frame.sent) {
        const platform::Bounds b = boundsOf(d);
        // Touching an edge counts as outside: at an output width of 480, a draw starting at x 480
        // is counted and one starting at 479 is not.
        if (b.xMax <= 0 || b.yMax <= 0 || b.xMin >= frame.outputWidth || b.yMin >= frame.outputHeight)
            ++outside;
    }
    return outside;
}

std::string memoryLine() {
    std::ifstream status("/proc/self/status");
    std::string line, peak = "0", file = "0";
    // stol skips the blanks after the colon and stops at the unit, so "VmHWM:   5120 kB" gives
    // "5120". A line that never appears leaves its "0".
    auto number = [](const std::string& l) { return std::to_string(std::stol(l.substr(l.find(':') + 1))); };
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) peak = number(line);
        if (line.rfind("RssFile:", 0) == 0) file = number(line);
    }
    return "peakKb " + peak + " fileKb " + file;
}

}  // namespace bare
