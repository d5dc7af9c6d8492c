// Decoded pictures and rasterised texts, shared by the display objects and the
// canvases that draw them. Internal to the platform: it names SDL types.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"

namespace platform::detail {

// An RGBA picture with an id unique for the process, which canvases key their
// textures by. A picture read from a file is decoded when a texture is first made
// of it (one that is never drawn never is), gives its decoded pixels up once the
// texture holds them (they would be kept twice otherwise) and decodes them again
// if another texture is ever made of it; a text's raster does the same, drawn anew
// from its font and text. A plain PNG (8-bit RGB or RGBA, not interlaced: every
// picture the game ships) can be decoded straight into a texture's own memory, so
// that no other copy of its pixels is ever made.
struct Bitmap {
    // `path`: the file the pixels come from, or empty when they cannot be read again.
    explicit Bitmap(SDL_Surface* s, std::string path = {});
    // Pixels that `again` makes anew, of the same size, whenever they are wanted again.
    Bitmap(SDL_Surface* s, std::function<SDL_Surface*()> again);
    // A picture of the file at `path`, of the size its header gives, not decoded yet;
    // `plainPng`: the header names a plain PNG (see above).
    Bitmap(int width, int height, std::string path, bool plainPng = false);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    const std::uint64_t id;
    int width() const { return width_; }
    int height() const { return height_; }
    // The decoded pixels, read or made again when they were given up; null when
    // that fails (reported).
    SDL_Surface* pixels();
    // Gives the decoded pixels up when they can be read or made again.
    void releasePixels();
    // Whether `decodeInto` may be tried: a plain PNG file whose pixels are not held.
    bool decodesInPlace() const { return plainPng_ && !surface_ && !unreadable_; }
    // Decodes the file as ARGB8888 into `pixels`, width x height with rows `pitch`
    // bytes apart. Done: every pixel written. NotPlain: the file is not plain after all
    // (a transparent colour); `pixels()` serves. Failed: reported once, and
    // unreadable() from now on.
    enum class InPlace { Done, NotPlain, Failed };
    InPlace decodeInto(void* pixels, int pitch);
    // True once decoding the file failed (a file cut short after its header).
    bool unreadable() const { return unreadable_; }
    // The file the pixels come from; empty for a text's raster.
    const std::string& path() const { return path_; }

  private:
    SDL_Surface* surface_;
    int width_, height_;
    std::string path_;
    std::function<SDL_Surface*()> again_;
    bool unreadable_ = false;  // decoding failed once: not tried again every frame
    bool plainPng_ = false;
};

// Bytes held by every picture and text raster alive now.
std::size_t bitmapMemoryInUse();

// The picture at a full path, shared while anyone holds it; null when it cannot
// be loaded, which is reported once per path on standard error. A PNG file is only
// measured here, from its header; its pixels are decoded when first drawn.
std::shared_ptr<Bitmap> loadBitmap(const std::string& path);

// The font file for a font name: fonts/<name>.ttf in the resource directory,
// else DejaVu Sans; empty when neither exists.
std::string fontFile(const std::string& name);

// Measures a text (lines split at '\n') at a pixel size.
Point measureText(const std::string& font, double size, const std::string& text);

// White glyphs on transparency, lines left-aligned; drawn tinted with the text's colour.
std::shared_ptr<Bitmap> rasterText(const std::string& font, int pixelSize, const std::string& text);

}  // namespace platform::detail
