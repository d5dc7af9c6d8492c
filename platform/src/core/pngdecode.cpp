/*
 * Decodes a PNG from disk straight into the pixels of an SDL surface. The signature and header are
 * read first, and a file outside the accepted kinds is declined before any surface is made. From
 * the setjmp on, a libpng failure jumps back and becomes an error text. Work owns the file, the
 * libpng structs and the surface, so each return releases whatever exists by then; only the last
 * step hands the surface over.
 */
#include "core/pngdecode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace platform::detail {
namespace {

// Everything the decoding touches after its setjmp lives here, reached through a
// pointer libpng holds: nothing a longjmp returns to is kept in a register.
struct Work {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
    char message[160] = {};
    ~Work() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
        SDL_FreeSurface(surface);
    }
};

// Libpng does not allow an error handler to return, hence the jump. The text is copied into a
// fixed buffer in Work, which outlives the jump and needs no allocation.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* work = static_cast<Work*>(png_get_error_ptr(png));
    std::snprintf(work->message, sizeof work->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}
// Warnings are dropped and decoding goes on.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

PngDecoded decodePng(const std::string& path) {
    PngDecoded out;
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) {
        out.declined = true;  // the byte order below is ARGB8888's in memory on little-endian machines only
        return out;
    }
    Work work;
    work.file = std::fopen(path.c_str(), "rb");
    png_byte signature[8];
    if (!work.file || std::fread(signature, 1, sizeof signature, work.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        out.declined = true;
        return out;
    }
    work.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &work, onError, onWarning);
    if (work.png) work.info = png_create_info_struct(work.png);
    if (!work.png || !work.info) {
        out.declined = true;
        return out;
    }
    // An error in a libpng call below arrives here a second time, with 1 instead of 0.
    if (setjmp(png_jmpbuf(work.png)) != 0) {
        out.error = work.message;
        return out;
    }
    png_init_io(work.png, work.file);
    // The signature is already consumed, so libpng must not look for it again.
    png_set_sig_bytes(work.png, sizeof signature);
    png_read_info(work.png, work.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(work.png, work.info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    // Sides up to 16384 are taken; 16385 is declined.
    if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA) ||
        png_get_valid(work.png, work.info, PNG_INFO_tRNS) || w > (1u << 14) || h > (1u << 14)) {
        out.declined = true;
        return out;
    }
    // ARGB8888 lies in memory as blue, green, red, alpha here, while libpng gives red first. RGB
    // files also get an opaque fourth byte.
    png_set_bgr(work.png);
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(work.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(work.png);
    // Applies the settings above to info, so the row size checked below is the final one: 400
    // bytes for a width of 100.
    png_read_update_info(work.png, work.info);
    work.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
    if (!work.surface || png_get_rowbytes(work.png, work.info) != 4 * static_cast<png_size_t>(w)) {
        out.error = work.surface ? "unexpected row size" : SDL_GetError();
        return out;
    }
    // Rows are placed by the surface's pitch, which may be wider than the pixels.
    work.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        work.rows[y] = static_cast<png_bytep>(work.surface->pixels) + y * work.surface->pitch;
    png_read_image(work.png, work.rows.data());
    png_read_end(work.png, nullptr);
    // As a converted picture would be: blended only when its file has an alpha channel.
    SDL_SetSurfaceBlendMode(work.surface,
                            colour == PNG_COLOR_TYPE_RGB_ALPHA ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    out.surface = work.surface;
    // Ownership has passed to the caller; left set, ~Work would free the surface just returned.
    work.surface = nullptr;
    return out;
}

}  // namespace platform::detail
