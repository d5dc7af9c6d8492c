// Pictures through SDL2_image and texts through SDL2_ttf. Neither needs SDL's
// video subsystem, so the display tree works the same with or without a window.
#include "core/bitmap.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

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

// The fonts used last stay open: texts are re-rasterised often, at the few sizes a
// screen uses. Each size open holds a face and its rendered glyphs (100 to 300 KB),
// and a text scaled by a tween passes through many sizes for a moment: a size is
// closed once this many others were used after it (opening one again takes 0.15 ms).
constexpr std::size_t kOpenFonts = 8;

struct Fonts {
    struct Open {
        TTF_Font* font;
        std::uint64_t lastUse;
    };
    bool initialised = false;
    bool failed = false;
    std::map<std::pair<std::string, int>, Open> open;
    std::uint64_t uses = 0;
    ~Fonts() {
        for (auto& [key, o] : open) TTF_CloseFont(o.font);
        if (initialised) TTF_Quit();
    }
    void closeLeastRecent() {
        auto oldest = std::min_element(open.begin(), open.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        open.erase(oldest);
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
    if (auto it = f.open.find(key); it != f.open.end()) {
        it->second.lastUse = ++f.uses;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        reportOnce("font:" + file, "Could not open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    if (f.open.size() >= kOpenFonts) f.closeLeastRecent();
    f.open[key] = {font, ++f.uses};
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

Bitmap::Bitmap(SDL_Surface* s, std::function<SDL_Surface*()> again) : Bitmap(s) { again_ = std::move(again); }

Bitmap::Bitmap(int width, int height, std::string path, bool plainPng)
    : id(nextBitmapId++),
      surface_(nullptr),
      width_(width),
      height_(height),
      path_(std::move(path)),
      plainPng_(plainPng) {}

Bitmap::~Bitmap() {
    pictureBytes -= bytesOf(surface_);
    SDL_FreeSurface(surface_);
}

SDL_Surface* Bitmap::pixels() {
    if (decodesInPlace()) {
        // Straight into the surface: SDL_image would read the file into one of its own
        // format first and hold both while converting.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        const InPlace read = s ? decodeInto(s->pixels, s->pitch) : InPlace::NotPlain;
        if (read == InPlace::Done) {
            surface_ = s;
            pictureBytes += bytesOf(surface_);
            return surface_;
        }
        SDL_FreeSurface(s);
        if (read == InPlace::Failed) return nullptr;
    }
    if (!surface_ && again_ && !unreadable_) {
        surface_ = again_();
        if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
        unreadable_ = !surface_;
        pictureBytes += bytesOf(surface_);
    }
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

namespace {
// libpng reports a fault by a long jump back into the reader; the message is kept
// for the one line the engine prints.
[[noreturn]] void pngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

struct PngFile {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};
}  // namespace

// Read as SDL_image reads a PNG (no gamma or colour-space conversion, trailing chunks
// left unread), with the rows laid where the caller wants them.
Bitmap::InPlace Bitmap::decodeInto(void* pixels, int pitch) {
    if (!decodesInPlace() || pitch < width_ * 4) return InPlace::NotPlain;
    std::string message = "cannot open the file";
    std::vector<png_bytep> rows(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) rows[y] = static_cast<png_bytep>(pixels) + std::ptrdiff_t{y} * pitch;
    PngFile f;
    f.file = std::fopen(path_.c_str(), "rb");
    if (f.file) f.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, pngError, pngWarning);
    if (f.png) f.info = png_create_info_struct(f.png);
    volatile InPlace outcome = InPlace::Failed;
    volatile bool resized = false;
    if (f.info && setjmp(png_jmpbuf(f.png)) == 0) {
        png_init_io(f.png, f.file);
        png_read_info(f.png, f.info);
        png_uint_32 w = 0, h = 0;
        int depth = 0, colour = 0, interlace = 0;
        png_get_IHDR(f.png, f.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
        if (static_cast<int>(w) != width_ || static_cast<int>(h) != height_) {
            resized = true;
        } else if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) ||
                   interlace != PNG_INTERLACE_NONE || png_get_valid(f.png, f.info, PNG_INFO_tRNS)) {
            outcome = InPlace::NotPlain;
        } else {
            // ARGB8888 is blue, green, red, alpha in a little-endian machine's memory.
            const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
            if (little) png_set_bgr(f.png);
            if (colour == PNG_COLOR_TYPE_RGB) {
                png_set_filler(f.png, 0xff, little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
            } else if (!little) {
                png_set_swap_alpha(f.png);
            }
            png_read_image(f.png, rows.data());
            outcome = InPlace::Done;
        }
    }
    if (outcome == InPlace::NotPlain) plainPng_ = false;
    if (outcome != InPlace::Failed) return outcome;
    unreadable_ = true;
    // The file changed size under us: the picture's box stays as first read.
    reportOnce("image:" + path_, resized ? "Picture " + path_ + " changed while shown"
                                         : "Could not load picture " + path_ + ": " + message);
    return InPlace::Failed;
}

void Bitmap::releasePixels() {
    if ((path_.empty() && !again_) || !surface_) return;
    pictureBytes -= bytesOf(surface_);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

std::size_t bitmapMemoryInUse() { return pictureBytes; }

namespace {
// The size a PNG file declares in its header chunk, which comes first in every PNG,
// and whether it is plain (8 bits a channel, RGB or RGBA, not interlaced); false for
// any other file, which is then decoded to learn its size.
bool pngSize(const std::string& path, int& width, int& height, bool& plain) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    unsigned char head[29] = {};  // the signature, then the header chunk's length, name and data
    const std::size_t got = SDL_RWread(file, head, 1, sizeof head);
    const bool read = got >= 24;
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
    const int depth = head[24], colour = head[25], interlace = head[28];
    plain = got == sizeof head && depth == 8 &&
            (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) && interlace == 0;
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
    int w = 0, h = 0;
    if (bool plain = false; pngSize(path, w, h, plain)) {
        bitmap = std::make_shared<Bitmap>(w, h, path, plain);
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

namespace {
SDL_Surface* rasterSurface(const std::string& font, int pixelSize, const std::string& text) {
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
    return out;
}
}  // namespace

std::shared_ptr<Bitmap> rasterText(const std::string& font, int pixelSize, const std::string& text) {
    SDL_Surface* out = rasterSurface(font, pixelSize, text);
    if (!out) return nullptr;
    return std::make_shared<Bitmap>(out,
                                    [font, pixelSize, text] { return rasterSurface(font, pixelSize, text); });
}

}  // namespace platform::detail
