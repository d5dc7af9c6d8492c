// Pictures through SDL2_image and texts through SDL2_ttf. Neither needs SDL's
// video subsystem, so the display tree works the same with or without a window.
#include "core/bitmap.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "core/pngdecode.h"
#include "platform/files.h"

namespace platform::detail {
namespace {

std::uint64_t nextBitmapId = 1;

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::set<std::string>& reported() {
    static std::set<std::string> s;
    return s;
}

void reportOnce(const std::string& key, const std::string& line) {
    if (reported().insert(key).second) std::cerr << line << "\n";
}

// Fonts stay open for the whole run: texts are re-rasterised often.
struct Fonts {
    bool initialised = false;
    bool failed = false;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    ~Fonts() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (initialised) TTF_Quit();
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

TTF_Font* openFont(const std::string& name, int pixelSize) {
    Fonts& f = fonts();
    if (!f.initialised && !f.failed) {
        if (TTF_Init() != 0) {
            f.failed = true;
            std::cerr << "Text cannot be drawn: " << TTF_GetError() << "\n";
        } else {
            f.initialised = true;
        }
    }
    if (!f.initialised) return nullptr;
    std::string file = fontFile(name);
    if (file.empty()) {
        reportOnce("font:" + name, "No font file for \"" + name + "\" and no fallback at " + kFallbackFont);
        return nullptr;
    }
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        reportOnce("font:" + file, "Could not open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    f.open[key] = font;
    return font;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    if (out.empty() || (!text.empty() && text.back() == '\n')) out.push_back("");
    return out;
}

}  // namespace

namespace {
std::size_t pictureBytes = 0;

std::size_t bytesOf(const SDL_Surface* s) {
    return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
}
}  // namespace

// The file's pixels as ARGB; null, reported once per path, when it cannot be read.
SDL_Surface* decode(const std::string& path) {
    PngDecoded png = decodePng(path);
    if (!png.declined) {
        if (!png.surface) reportOnce("image:" + path, "Could not load picture " + path + ": " + png.error);
        return png.surface;
    }
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        reportOnce("image:" + path, "Could not load picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!rgba) reportOnce("image:" + path, "Could not convert picture " + path + ": " + SDL_GetError());
    return rgba;
}

Bitmap::Bitmap(SDL_Surface* s, std::string path)
    : id(nextBitmapId++), surface_(s), width_(s ? s->w : 0), height_(s ? s->h : 0), path_(std::move(path)) {
    pictureBytes += bytesOf(surface_);
}

Bitmap::Bitmap(int width, int height, std::string path)
    : id(nextBitmapId++), surface_(nullptr), width_(width), height_(height), path_(std::move(path)) {}

Bitmap::~Bitmap() {
    pictureBytes -= bytesOf(surface_);
    SDL_FreeSurface(surface_);
}

SDL_Surface* Bitmap::pixels() {
    if (!surface_ && !path_.empty() && !unreadable_) {
        surface_ = decode(path_);
        // The file changed size under us: the picture's box stays as first read.
        if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
            reportOnce("image-size:" + path_, "Picture " + path_ + " changed while shown");
        }
        unreadable_ = !surface_;
        pictureBytes += bytesOf(surface_);
    }
    return surface_;
}

void Bitmap::releasePixels() {
    if (path_.empty() || !surface_) return;
    pictureBytes -= bytesOf(surface_);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

std::size_t bitmapMemoryInUse() { return pictureBytes; }

namespace {
// The size a PNG file declares in its header chunk, which comes first in every PNG;
// false for any other file, which is then decoded to learn its size.
bool pngSize(const std::string& path, int& width, int& height) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    unsigned char head[24];
    const bool read = SDL_RWread(file, head, 1, sizeof head) == sizeof head;
    SDL_RWclose(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!read || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    auto big = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = big(16), h = big(20);
    constexpr std::uint32_t kLargest = 1u << 14;  // beyond any texture a renderer takes
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}
}  // namespace

std::shared_ptr<Bitmap> loadBitmap(const std::string& path) {
    // Shared while in use; a file read again after everyone let go may have changed
    // (the player's picture in the documents directory is downloaded anew).
    static std::map<std::string, std::weak_ptr<Bitmap>> cache;
    if (auto it = cache.find(path); it != cache.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    std::shared_ptr<Bitmap> bitmap;
    if (int w = 0, h = 0; pngSize(path, w, h)) {
        bitmap = std::make_shared<Bitmap>(w, h, path);
    } else {
        SDL_Surface* rgba = decode(path);
        if (!rgba) return nullptr;
        bitmap = std::make_shared<Bitmap>(rgba, path);
    }
    cache[path] = bitmap;
    return bitmap;
}

std::string fontFile(const std::string& name) {
    std::string own = resourcePath("fonts/" + name + ".ttf");
    if (fileExists(own)) return own;
    if (fileExists(kFallbackFont)) return kFallbackFont;
    return "";
}

Point measureText(const std::string& font, double size, const std::string& text) {
    const int px = std::max(1, static_cast<int>(std::lround(size)));
    TTF_Font* f = openFont(font, px);
    auto all = lines(text);
    if (!f) return {0.6 * px * static_cast<double>(text.size()), static_cast<double>(px) * all.size()};
    int widest = 0;
    for (const auto& line : all) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return {static_cast<double>(widest), static_cast<double>(TTF_FontLineSkip(f)) * all.size()};
}

std::shared_ptr<Bitmap> rasterText(const std::string& font, int pixelSize, const std::string& text) {
    TTF_Font* f = openFont(font, pixelSize);
    if (!f) return nullptr;
    auto all = lines(text);
    const int skip = TTF_FontLineSkip(f);
    std::vector<SDL_Surface*> rendered;
    int widest = 1;
    for (const auto& line : all) {
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) widest = std::max(widest, s->w);
        rendered.push_back(s);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, widest, std::max(1, skip * static_cast<int>(all.size())), 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            if (!rendered[i]) continue;
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
            SDL_Rect at{0, static_cast<int>(i) * skip, rendered[i]->w, rendered[i]->h};
            SDL_BlitSurface(rendered[i], nullptr, out, &at);
        }
    }
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    if (!out) return nullptr;
    return std::make_shared<Bitmap>(out);
}

}  // namespace platform::detail
