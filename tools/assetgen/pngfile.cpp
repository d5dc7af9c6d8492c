// Picture files. Cairo turns a surface into PNG pixels (colour type, alpha taken
// out of its premultiplied form); those pixels are then written again unfiltered
// and at the strongest compression. Our flat-coloured pictures come out smaller
// that way than with the adaptive row filters, and the game decodes them in about
// half the time, which every picture pays at its first draw. The pixels are the
// same either way.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assetgen.h"

namespace assetgen {
namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Reading {
    const std::string* bytes;
    std::size_t at;
};

void readFromString(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    if (r->bytes->size() - r->at < length) png_error(png, "cut short");
    std::memcpy(out, r->bytes->data() + r->at, length);
    r->at += length;
}

void writeToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}

// The picture of `cairoPng` written again; false when libpng refuses either side.
// Only C calls between the setjmp and a longjmp: no C++ object is skipped over.
bool recompress(const std::string& cairoPng, std::string& out) {
    Reading reading{&cairoPng, 0};
    png_structp in = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop inInfo = in ? png_create_info_struct(in) : nullptr;
    png_structp wr = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop wrInfo = wr ? png_create_info_struct(wr) : nullptr;
    bool ok = in && inInfo && wr && wrInfo;
    if (ok && setjmp(png_jmpbuf(in)) != 0) ok = false;
    if (ok) {
        png_set_read_fn(in, &reading, readFromString);
        png_read_png(in, inInfo, PNG_TRANSFORM_IDENTITY, nullptr);
    }
    if (ok && setjmp(png_jmpbuf(wr)) != 0) ok = false;
    if (ok) {
        png_uint_32 w = 0, h = 0;
        int depth = 0, colour = 0, interlace = 0;
        png_get_IHDR(in, inInfo, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
        png_set_write_fn(wr, &out, writeToString, flushNothing);
        png_set_compression_level(wr, 9);
        png_set_filter(wr, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(wr, wrInfo, w, h, depth, colour, interlace, PNG_COMPRESSION_TYPE_BASE,
                     PNG_FILTER_TYPE_BASE);
        png_color_16p background = nullptr;
        if (png_get_bKGD(in, inInfo, &background)) png_set_bKGD(wr, wrInfo, background);
        png_colorp palette = nullptr;
        int colours = 0;
        if (png_get_PLTE(in, inInfo, &palette, &colours)) png_set_PLTE(wr, wrInfo, palette, colours);
        png_bytep alphas = nullptr;
        int transparent = 0;
        png_color_16p key = nullptr;
        if (png_get_tRNS(in, inInfo, &alphas, &transparent, &key))
            png_set_tRNS(wr, wrInfo, alphas, transparent, key);
        png_write_info(wr, wrInfo);
        png_write_image(wr, png_get_rows(in, inInfo));
        png_write_end(wr, nullptr);
    }
    png_destroy_write_struct(&wr, &wrInfo);
    png_destroy_read_struct(&in, &inInfo, nullptr);
    return ok;
}

}  // namespace

void Surface::writePng(const std::string& path) const {
    ensureParentDir(path);
    std::string cairoPng, out;
    if (cairo_surface_write_to_png_stream(s, appendToString, &cairoPng) != CAIRO_STATUS_SUCCESS ||
        !recompress(cairoPng, out))
        throw GenError("cannot write " + path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file.flush()) throw GenError("cannot write " + path);
}

}  // namespace assetgen
