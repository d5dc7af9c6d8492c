// A small sprite sheet for tests, written into a directory as <name>.png and
// <name>.frames.json. Frame i (from 1) is a 10 x 8 block of its own colour
// (frameColor), trimmed out of a 20 x 20 box at the offset frameOffset(i); the
// blocks stand side by side in the picture. Frame names are prefix + i in three
// digits + ".png", unless names are given.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

struct Rgb {
    std::uint8_t r, g, b;
};

inline Rgb frameColor(int i) {
    return {static_cast<std::uint8_t>(40 + (i * 37) % 200), static_cast<std::uint8_t>(200 - (i * 53) % 150),
            static_cast<std::uint8_t>(60 + (i * 29) % 180)};
}

struct Offset {
    int x, y;
};
inline Offset frameOffset(int i) { return {(i * 3) % 11, (i * 5) % 13}; }

constexpr int kFrameBoxSize = 20;
constexpr int kFramePictureWidth = 10;
constexpr int kFramePictureHeight = 8;

// An RGBA PNG without compression, so tests need no image library.
inline void writeRgbaPng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    auto crc32 = [](const std::vector<std::uint8_t>& data) {
        std::uint32_t c = 0xffffffffu;
        for (std::uint8_t byte : data) {
            c ^= byte;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    auto be32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
    };
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        be32(png, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        be32(png, crc32(body));
    };
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, static_cast<std::uint32_t>(w));
    be32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);

    std::vector<std::uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t pos = 0;
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xff));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n & 0xff));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);
    chunk("IDAT", z);
    chunk("IEND", {});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
}

inline std::string frameName(const std::string& prefix, int i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", i);
    return prefix + digits + ".png";
}

// Writes the sheet; returns the frame names in order.
inline std::vector<std::string> writeTestSheet(const std::string& dir, const std::string& sheetName,
                                               int frames, const std::string& prefix = "frame",
                                               std::vector<std::string> names = {}) {
    const int w = frames * kFramePictureWidth, h = kFramePictureHeight;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= frames; ++i) {
        Rgb c = frameColor(i);
        for (int y = 0; y < h; ++y) {
            for (int x = (i - 1) * kFramePictureWidth; x < i * kFramePictureWidth; ++x) {
                auto* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        }
        if (static_cast<int>(names.size()) < i) names.push_back(frameName(prefix, i));
        Offset o = frameOffset(i);
        list.push_back(
            {{"name", names[static_cast<std::size_t>(i - 1)]},
             {"textureRect",
              {{"x", (i - 1) * kFramePictureWidth},
               {"y", 0},
               {"width", kFramePictureWidth},
               {"height", kFramePictureHeight}}},
             {"spriteColorRect",
              {{"x", o.x}, {"y", o.y}, {"width", kFramePictureWidth}, {"height", kFramePictureHeight}}},
             {"spriteSourceSize", {{"width", kFrameBoxSize}, {"height", kFrameBoxSize}}},
             {"trimmed", true},
             {"rotated", false}});
    }
    writeRgbaPng(dir + "/" + sheetName + ".png", w, h, rgba);
    std::ofstream(dir + "/" + sheetName + ".frames.json") << nlohmann::json{{"frames", list}}.dump(1);
    names.resize(static_cast<std::size_t>(frames));
    return names;
}

}  // namespace testsupport
