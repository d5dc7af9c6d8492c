// Pictures: variant files for larger screens, missing pictures, what is decoded
// and sent to the renderer, and what the headless screen draws compared with a
// stored reference.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/display.h"
#include "platform/drawrecord.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "support/scratchdir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes a w x h PNG: a colour with a darker left half, so orientation shows.
void writePng(const fs::path& file, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    SDL_Rect half{0, 0, w / 2, h / 2};
    SDL_FillRect(s, &half, SDL_MapRGBA(s->format, c.r / 3, c.g / 3, c.b / 3, c.a));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

class Pictures : public ::testing::Test {
  protected:
    void SetUp() override {
        display::reset();
        fs::create_directories(dir_ / "icons");
        scratch_.useAsResources();
    }
    void TearDown() override { display::reset(); }
    testsupport::ScratchDir scratch_{"pictures"};
    const fs::path dir_ = scratch_.path();
};

}  // namespace

TEST_F(Pictures, VariantFilesAreUsedForGivenSizesOnLargerScreens) {
    writePng(dir_ / "icons/both.png", 10, 10, {200, 0, 0, 255});
    writePng(dir_ / "icons/both@2.png", 20, 20, {200, 0, 0, 255});
    writePng(dir_ / "icons/both@ipad.png", 30, 30, {200, 0, 0, 255});
    writePng(dir_ / "icons/plain.png", 10, 10, {0, 200, 0, 255});
    writePng(dir_ / "icons/double.png", 10, 10, {0, 0, 200, 255});
    writePng(dir_ / "icons/double@2.png", 20, 20, {0, 0, 200, 255});
    struct Case {
        int screenW;
        const char* file;
        const char* want;
    };
    const Case cases[] = {
        {480, "icons/both.png", "icons/both.png"},       {960, "icons/both.png", "icons/both@2.png"},
        {1440, "icons/both.png", "icons/both@ipad.png"}, {960, "icons/plain.png", "icons/plain.png"},
        {1440, "icons/plain.png", "icons/plain.png"},    {1440, "icons/double.png", "icons/double@2.png"},
        {900, "icons/both.png", "icons/both.png"},  // 1.875 is not yet 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.screenW));
        display::setScreenSize(c.screenW, c.screenW * 2 / 3);
        auto img = display::newImageRect(c.file, 12, 8);
        EXPECT_EQ(img->path(), resourcePath(c.want));
        EXPECT_TRUE(img->loaded());
        EXPECT_DOUBLE_EQ(img->width(), 12);  // the variant is drawn at the asked size
        EXPECT_DOUBLE_EQ(img->height(), 8);
    }
    // At natural size the plain file is used whatever the screen.
    display::setScreenSize(1440, 960);
    auto natural = display::newImage("icons/both.png");
    EXPECT_EQ(natural->path(), resourcePath("icons/both.png"));
    EXPECT_DOUBLE_EQ(natural->width(), 10);
    EXPECT_DOUBLE_EQ(natural->x, 5);
}

TEST_F(Pictures, PicturesComeFromTheDocumentsDirectoryToo) {
    const std::string savedDocs = documentsDirectory();
    setDocumentsDirectory((dir_ / "docs").string());
    writePng(dir_ / "docs/avatar.png", 7, 9, {10, 20, 30, 255});
    auto img = display::newImage("avatar.png", BaseDirectory::Documents, 0, 0);
    EXPECT_TRUE(img->loaded());
    EXPECT_DOUBLE_EQ(img->width(), 7);
    EXPECT_DOUBLE_EQ(img->height(), 9);
    setDocumentsDirectory(savedDocs);
}

TEST_F(Pictures, AMissingPictureIsReportedOnceAndDrawnAsAPlaceholder) {
    testing::internal::CaptureStderr();
    auto a = display::newImageRect("icons/none.png", 40, 30);
    auto b = display::newImageRect("icons/none.png", 40, 30);
    fs::create_directories(dir_ / "bad");
    std::ofstream(dir_ / "bad/broken.png") << "not a picture";
    auto c = display::newImage("bad/broken.png");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(a->loaded());
    EXPECT_DOUBLE_EQ(a->width(), 40);
    EXPECT_DOUBLE_EQ(a->height(), 30);
    EXPECT_FALSE(c->loaded());
    EXPECT_GT(c->width(), 0);
    auto count = [&](const std::string& needle) {  // lines naming the file
        std::size_t n = 0;
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);) n += line.find(needle) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("icons/none.png"), 1u);
    EXPECT_EQ(count("bad/broken.png"), 1u);

    // The placeholder is visible where the picture would be.
    b->removeSelf();
    a->x = 240;
    a->y = 160;
    fs::path shot = dir_ / "placeholder.png";
    ASSERT_TRUE(display::saveScreenshot(shot.string()));
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4;
    };
    const Uint8* centre = pixel(230, 150);
    const Uint8* outside = pixel(400, 300);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 150);
    EXPECT_EQ(outside[0] + outside[1] + outside[2], 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
}

// A picture is measured from its file's header and decoded only when first drawn,
// and its pixels then live in the texture alone; what lies wholly outside the
// screen is neither decoded nor sent. An upright picture is sent as a copy, a
// turned one as triangles.
TEST_F(Pictures, OnlyWhatTheScreenShowsIsDecodedAndSent) {
    writePng(dir_ / "shown.png", 40, 30, {200, 0, 0, 255});
    writePng(dir_ / "turned.png", 40, 30, {0, 200, 0, 255});
    writePng(dir_ / "away.png", 40, 30, {0, 0, 200, 255});
    auto shown = display::newImage("shown.png", BaseDirectory::Resource, 100, 100);
    auto turned = display::newImage("turned.png", BaseDirectory::Resource, 200, 100);
    turned->rotation = 30;
    auto away = display::newImage("away.png", BaseDirectory::Resource, 600, 100);
    auto below = display::newImage("away.png", BaseDirectory::Resource, 100, -45);
    EXPECT_DOUBLE_EQ(shown->width(), 40);
    EXPECT_DOUBLE_EQ(shown->height(), 30);
    EXPECT_EQ(display::textureMemoryUsed(), 0u);

    display::recordDraws(true);
    ASSERT_TRUE(display::saveScreenshot((dir_ / "shown-shot.png").string()));
    const display::FrameDraws frame = display::lastFrameDraws();
    display::recordDraws(false);
    EXPECT_EQ(display::textureMemoryUsed(), 0u);
    EXPECT_EQ(frame.leftOut, 2);
    ASSERT_EQ(frame.sent.size(), 2u);
    using Kind = display::SentDraw::Kind;
    EXPECT_EQ(frame.sent[0].kind, Kind::Copy);
    EXPECT_EQ(fs::path(frame.sent[0].picture).filename(), "shown.png");
    EXPECT_DOUBLE_EQ(frame.sent[0].target.xMin, 100);
    EXPECT_DOUBLE_EQ(frame.sent[0].target.yMax, 130);
    EXPECT_EQ(frame.sent[1].kind, Kind::Triangles);
    EXPECT_EQ(fs::path(frame.sent[1].picture).filename(), "turned.png");
    EXPECT_EQ(frame.sent[1].vertices.size(), 6u * 4u);
    EXPECT_TRUE(display::lastFrameDraws().sent.empty());  // no longer recorded

    SDL_Surface* s = IMG_Load((dir_ / "shown-shot.png").c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + 125 * rgb->pitch + 135 * 4;
    EXPECT_EQ(p[0], 200);  // the shown picture's lighter part, decoded late and drawn
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
}

// A file whose header reads well but whose data is cut short (a download ended
// early) is found out when first drawn: reported once, and shown as a placeholder.
TEST_F(Pictures, APictureCutShortIsReportedOnceAndDrawnAsAPlaceholder) {
    writePng(dir_ / "whole.png", 40, 30, {200, 200, 0, 255});
    std::string bytes;
    {
        std::ifstream in(dir_ / "whole.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir_ / "cut.png", std::ios::binary) << bytes.substr(0, 40);
    auto cut = display::newImage("cut.png", BaseDirectory::Resource, 220, 145);
    EXPECT_DOUBLE_EQ(cut->width(), 40);
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(display::saveScreenshot((dir_ / "cut-shot.png").string()));
    const std::string err = testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) lines += line.find("cut.png") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    SDL_Surface* s = IMG_Load((dir_ / "cut-shot.png").c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + 150 * rgb->pitch + 230 * 4;
    EXPECT_GT(p[0] + p[2], 150);  // the placeholder's magenta
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
}

namespace {

// A picture with every channel varying (alpha too), so that a channel read in the
// wrong place or a colour converted on the way shows.
SDL_Surface* gradient(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, x * 8, y * 10, 255 - x * 5, static_cast<Uint8>(40 + (x * y * 7) % 216));
    return s;
}

// The file as SDL_image reads it, laid over black the way the headless screen lays a
// picture: the pixels every picture of the game must show, whichever way it was decoded.
std::vector<Uint32> overBlack(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    std::vector<Uint32> out;
    if (argb) {
        SDL_Surface* black =
            SDL_CreateRGBSurfaceWithFormat(0, argb->w, argb->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(black, nullptr, SDL_MapRGBA(black->format, 0, 0, 0, 255));
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(argb, nullptr, black, nullptr);
        for (int y = 0; y < black->h; ++y)
            for (int x = 0; x < black->w; ++x)
                out.push_back(static_cast<Uint32*>(black->pixels)[y * black->pitch / 4 + x] & 0xffffff);
        SDL_FreeSurface(black);
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(raw);
    return out;
}

// A w x h part of a screenshot at (x, y), as 0xRRGGBB.
std::vector<Uint32> shotPart(const fs::path& shot, int x0, int y0, int w, int h) {
    SDL_Surface* raw = IMG_Load(shot.c_str());
    SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    std::vector<Uint32> out;
    for (int y = y0; argb && y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            out.push_back(static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xffffff);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(raw);
    return out;
}

// A chunk spliced in after the header chunk of a PNG file.
void insertChunk(const fs::path& file, const std::string& type, const std::string& data) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto big = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const std::string body = type + data;
    const std::string chunk =
        big(static_cast<std::uint32_t>(data.size())) + body + big(SDL_crc32(0, body.data(), body.size()));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.insert(33, chunk);
}

// The kinds of PNG file a picture can come in, written with libpng.
enum class PngKind {
    Rgba8,
    Rgba8Interlaced,
    Rgba16,
    PaletteWithAlpha,
    Rgb8,
    Rgb8Interlaced,
    Rgb16,
    Palette,
    Gray8
};

// Writes `pixels` (RGBA, w x h) as `kind`; a palette kind needs at most 256 colours,
// Gray8 grey opaque pixels.
void writePngKind(const fs::path& file, int w, int h, const std::vector<std::array<png_byte, 4>>& pixels,
                  PngKind kind) {
    const bool alpha = kind == PngKind::Rgba8 || kind == PngKind::Rgba8Interlaced || kind == PngKind::Rgba16;
    const bool wide = kind == PngKind::Rgba16 || kind == PngKind::Rgb16;
    const bool palette = kind == PngKind::PaletteWithAlpha || kind == PngKind::Palette;
    const int channels = palette || kind == PngKind::Gray8 ? 1 : alpha ? 4 : 3;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto& p = pixels[static_cast<std::size_t>(y * w + x)];
            auto& row = rows[static_cast<std::size_t>(y)];
            if (palette) {
                std::size_t i = 0;
                while (i < colours.size() && !(colours[i].red == p[0] && colours[i].green == p[1] &&
                                               colours[i].blue == p[2] && alphas[i] == p[3]))
                    ++i;
                if (i == colours.size()) colours.push_back({p[0], p[1], p[2]}), alphas.push_back(p[3]);
                row.push_back(static_cast<png_byte>(i));
                continue;
            }
            for (int c = 0; c < channels; ++c) {
                row.push_back(p[static_cast<std::size_t>(c)]);
                if (wide)
                    row.push_back(p[static_cast<std::size_t>(c)]);  // v * 257: the same value in 16 bits
            }
        }
    }
    ASSERT_LE(colours.size(), 256u);
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    const int type = palette                  ? PNG_COLOR_TYPE_PALETTE
                     : kind == PngKind::Gray8 ? PNG_COLOR_TYPE_GRAY
                     : alpha                  ? PNG_COLOR_TYPE_RGB_ALPHA
                                              : PNG_COLOR_TYPE_RGB;
    const bool interlaced = kind == PngKind::Rgba8Interlaced || kind == PngKind::Rgb8Interlaced;
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), wide ? 16 : 8, type,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (palette) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (kind == PngKind::PaletteWithAlpha)
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// The screen's pixels (RGB) with one picture drawn on a grey ground, which shows
// its alpha as well as its colours.
std::vector<Uint8> drawnAlone(const fs::path& picture, const fs::path& shot) {
    display::reset();
    auto ground = display::newRect(0, 0, 480, 320);
    ground->fillColor = {90, 110, 130, 255};
    display::newImage(picture.filename().string(), BaseDirectory::Resource, 100, 80);
    std::vector<Uint8> out;
    if (!display::saveScreenshot(shot.string())) return out;
    SDL_Surface* s = IMG_Load(shot.c_str());
    if (!s) return out;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch;
        out.insert(out.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

// The game's pictures are decoded straight into their textures, other PNG files by
// SDL_image; either way a picture shows exactly the pixels SDL_image reads from its
// file. A file with a gamma of its own shows its stored values too, unconverted.
TEST_F(Pictures, APictureShowsItsFilesPixelsWhateverItsKind) {
    struct Case {
        const char* name;
        SDL_PixelFormatEnum format;  // of the surface saved
        int colourType;              // as the file's header gives it
        bool ownGamma;
    };
    const Case cases[] = {
        {"rgba", SDL_PIXELFORMAT_ARGB8888, 6, false},
        {"rgb", SDL_PIXELFORMAT_RGB24, 2, false},
        {"palette", SDL_PIXELFORMAT_INDEX8, 3, false},
        {"gamma", SDL_PIXELFORMAT_ARGB8888, 6, true},
    };
    constexpr int kW = 32, kH = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display::reset();
        const fs::path file = dir_ / (std::string(c.name) + ".png");
        SDL_Surface* picture = gradient(kW, kH);
        SDL_Surface* saved = SDL_ConvertSurfaceFormat(picture, c.format, 0);
        ASSERT_EQ(IMG_SavePNG(saved, file.c_str()), 0);
        SDL_FreeSurface(saved);
        SDL_FreeSurface(picture);
        if (c.ownGamma) insertChunk(file, "gAMA", std::string{0, 1, char(0x86), char(0xa0)});  // 1.0
        std::ifstream in(file, std::ios::binary);
        char head[26] = {};
        in.read(head, sizeof head);
        ASSERT_EQ(head[25], c.colourType);

        auto image = display::newImage(file.filename().string(), BaseDirectory::Resource, 100, 60);
        const fs::path shot = dir_ / (std::string(c.name) + "-shot.png");
        ASSERT_TRUE(display::saveScreenshot(shot.string()));
        const std::vector<Uint32> want = overBlack(file);
        ASSERT_EQ(want.size(), std::size_t{kW * kH});
        EXPECT_EQ(shotPart(shot, 100, 60, kW, kH), want);
        EXPECT_EQ(display::textureMemoryUsed(), 0u);  // the texture alone holds the pixels
    }
}

// Pixels given up once a texture holds them are made again with the next texture: a
// picture and a text hidden until their textures are retired look the same shown again.
TEST_F(Pictures, APictureAndATextShownAgainAfterTheirTexturesWereRetiredLookTheSame) {
    writePng(dir_ / "crate.png", 60, 40, {230, 150, 40, 255});
    auto crate = display::newImage("crate.png", BaseDirectory::Resource, 40, 40);
    auto label = display::newText("Tindora", 200, 100, "Helvetica", 18);
    const fs::path first = dir_ / "first.png", again = dir_ / "again.png";
    ASSERT_TRUE(display::saveScreenshot(first.string()));
    EXPECT_EQ(display::textureMemoryUsed(), 0u);
    crate->isVisible = label->isVisible = false;
    AppOptions headless;
    headless.headless = true;
    ASSERT_TRUE(initApp(headless));
    constexpr int kMoreThanTexturesAreKept = 310;  // frames
    for (int frame = 0; frame < kMoreThanTexturesAreKept; ++frame) ASSERT_TRUE(stepFrame());
    shutdownApp();
    clock::reset();
    ASSERT_TRUE(display::saveScreenshot((dir_ / "hidden.png").string()));
    crate->isVisible = label->isVisible = true;
    ASSERT_TRUE(display::saveScreenshot(again.string()));
    EXPECT_EQ(shotPart(again, 0, 0, 480, 320), shotPart(first, 0, 0, 480, 320));
    EXPECT_NE(shotPart(again, 0, 0, 480, 320), shotPart(dir_ / "hidden.png", 0, 0, 480, 320));
    EXPECT_EQ(display::textureMemoryUsed(), 0u);
}

// Only the fonts used last stay open: a text whose size was closed while many others
// were used is drawn the same when that size is opened again.
TEST_F(Pictures, ATextLooksTheSameAfterManyOtherSizesWereUsed) {
    const fs::path first = dir_ / "first.png", again = dir_ / "again.png", other = dir_ / "other.png";
    auto shot = [&](int size, const fs::path& file) {
        auto text = display::newText("Tindora 39", 20, 40, "Helvetica", size);
        EXPECT_TRUE(display::saveScreenshot(file.string()));
        text->removeSelf();
    };
    shot(18, first);
    for (int size = 6; size <= 60; size += 6) shot(size + 1, other);
    shot(18, again);
    EXPECT_EQ(shotPart(again, 0, 0, 480, 320), shotPart(first, 0, 0, 480, 320));
    EXPECT_NE(shotPart(other, 0, 0, 480, 320), shotPart(first, 0, 0, 480, 320));
}

// The same picture draws the same from every kind of PNG file: those the engine
// decodes itself (8 bits, RGB or RGBA, interlaced or not) and those it leaves to
// SDL_image (16 bits, palettes, grey).
TEST_F(Pictures, EveryKindOfPngFileOfAPictureDrawsTheSame) {
    constexpr int w = 48, h = 36;
    std::vector<std::array<png_byte, 4>> translucent, opaque, grey;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Blocks of 24 colours, red and blue unlike, alpha from 0 to 255.
            const auto bx = static_cast<png_byte>(x / 8), by = static_cast<png_byte>(y / 9);
            const auto r = static_cast<png_byte>(40 * bx + 30), g = static_cast<png_byte>(60 * by),
                       b = static_cast<png_byte>(250 - 35 * bx);
            translucent.push_back({r, g, b,
                                   static_cast<png_byte>(by == 0   ? 0
                                                         : by == 3 ? 255
                                                                   : 85 * by - 20)});
            opaque.push_back({r, g, b, 255});
            const auto v = static_cast<png_byte>(10 * bx + 50 * by);
            grey.push_back({v, v, v, 255});
        }
    }
    const struct {
        const char* name;
        const std::vector<std::array<png_byte, 4>>* pixels;
        std::vector<PngKind> kinds;  // the first is the reference
    } cases[] = {
        {"translucent",
         &translucent,
         {PngKind::Rgba16, PngKind::Rgba8, PngKind::Rgba8Interlaced, PngKind::PaletteWithAlpha}},
        {"opaque", &opaque, {PngKind::Rgb16, PngKind::Rgb8, PngKind::Rgb8Interlaced, PngKind::Palette}},
        {"grey", &grey, {PngKind::Gray8, PngKind::Rgb8}},
    };
    for (const auto& c : cases) {
        std::vector<Uint8> reference;
        for (std::size_t k = 0; k < c.kinds.size(); ++k) {
            SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(k));
            const fs::path file = dir_ / (std::string(c.name) + std::to_string(k) + ".png");
            writePngKind(file, w, h, *c.pixels, c.kinds[k]);
            testing::internal::CaptureStderr();
            const auto drawn = drawnAlone(file, dir_ / "kind-shot.png");
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            ASSERT_EQ(drawn.size(), 480u * 320u * 3u);
            if (k == 0) {
                reference = drawn;
                continue;
            }
            EXPECT_TRUE(drawn == reference);
        }
    }
}

namespace {

// Share of pixels whose channels differ by more than `slack`, and the mean difference.
struct Difference {
    double farShare = 1;
    double mean = 255;
};

Difference compare(const std::string& a, const std::string& b, int slack) {
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    Difference d;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ABGR8888, 0);
        long far = 0;
        double total = 0;
        for (int y = 0; y < ca->h; ++y) {
            auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
            auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
            for (int x = 0; x < ca->w; ++x) {
                int worst = 0;
                for (int k = 0; k < 3; ++k) {
                    int diff = std::abs(ra[x * 4 + k] - rb[x * 4 + k]);
                    worst = std::max(worst, diff);
                    total += diff;
                }
                if (worst > slack) ++far;
            }
        }
        d.farShare = static_cast<double>(far) / (ca->w * ca->h);
        d.mean = total / (3.0 * ca->w * ca->h);
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return d;
}

}  // namespace

TEST_F(Pictures, HeadlessScreenshotMatchesTheReference) {
    writePng(dir_ / "crate.png", 60, 40, {230, 150, 40, 255});
    writePng(dir_ / "gem.png", 30, 30, {60, 90, 240, 255});

    auto sky = display::newRect(-100, -100, 680, 520);
    sky->setFillColor(13, 176, 218);
    auto world = display::newGroup();
    world->x = 40;
    world->y = 20;
    auto ground = display::newRect(0, 200, 400, 80, world.get());
    ground->setFillColor(90, 160, 60);
    ground->setStrokeColor(40, 80, 20);
    ground->strokeWidth = 4;

    auto turned = display::newImage("crate.png", BaseDirectory::Resource, 60, 60, world.get());
    turned->rotation = 30;
    auto scaled = display::newImage("crate.png", BaseDirectory::Resource, 200, 40, world.get());
    scaled->xScale = 1.5;
    scaled->yScale = 0.75;
    auto ghost = display::newImage("crate.png", BaseDirectory::Resource, 110, 70, world.get());
    ghost->alpha = 0.5;
    auto faint = display::newImageRect("gem.png", 50, 50, world.get());
    faint->x = 330;
    faint->y = 120;
    faint->rotation = -20;
    faint->alpha = 0.5;
    auto halfGroup = display::newGroup(world.get());
    halfGroup->alpha = 0.5;
    auto sun = display::newCircle(380, 40, 25, halfGroup.get());
    sun->setFillColor(255, 230, 60);
    auto path = display::newLine(20, 180, 120, 150, world.get());
    path->append(220, 185);
    path->setColor(120, 40, 20);
    path->strokeWidth = 3;
    auto roof = display::newPolygon(300, 230, {{0, 30}, {30, 0}, {60, 30}}, world.get());
    roof->setFillColor(180, 30, 30, 128);
    auto label = display::newText("Tindora", 20, 280, "Helvetica", 18);
    label->setTextColor(255, 220, 0);

    const std::string reference =
        std::string(TINDORA_SOURCE_DIR) + "/tests/platform/data/screenshot_scene.png";
    fs::path shot = dir_ / "scene.png";
    ASSERT_TRUE(display::saveScreenshot(shot.string()));
    if (const char* update = std::getenv("TINDORA_UPDATE_REFERENCE"); update && std::string(update) == "1") {
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    }
    // Text rasterising may differ by a few edge pixels between font library builds.
    Difference d = compare(shot.string(), reference, 48);
    EXPECT_LT(d.farShare, 0.005) << "compare " << shot << " with " << reference;
    EXPECT_LT(d.mean, 1.5);
    if (!HasFailure()) return;
    fs::copy_file(shot, "screenshot_scene.actual.png", fs::copy_options::overwrite_existing);
}

TEST_F(Pictures, ObjectsWithBrokenNumbersAreSkippedNotDrawn) {
    writePng(dir_ / "crate.png", 60, 40, {230, 150, 40, 255});
    auto back = display::newRect(0, 0, 480, 320);
    back->setFillColor(200, 0, 0);
    auto lost = display::newRect(0, 0, 50, 50);
    lost->x = std::nan("");
    auto stretched = display::newImage("crate.png");
    stretched->xScale = INFINITY;
    auto huge = display::newRect(-1e30, -1e30, 2e30, 2e30);
    huge->setFillColor(0, 255, 0);
    auto spun = display::newCircle(100, 100, 20);
    spun->rotation = std::nan("");
    fs::path shot = dir_ / "broken.png";
    ASSERT_TRUE(display::saveScreenshot(shot.string()));
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    const Uint8* p = static_cast<const Uint8*>(rgb->pixels) + 160 * rgb->pitch + 240 * 4;
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    EXPECT_TRUE(display::hitTest(240, 160).size() >= 1);
}
