// Small sound files for audio tests: a WAV of silence of a given length. The mixer
// tells a file's format by its content, so such a file may carry the game's ".mp3"
// name.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline void writeSilentWav(const std::string& path, int lengthMs, int rate = 22050) {
    const std::uint32_t samples =
        static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(lengthMs) / 1000;
    const std::uint32_t dataBytes = samples * 2;  // 16-bit mono
    std::vector<char> out;
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    out.resize(out.size() + dataBytes, 0);
    std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size()));
}

}  // namespace testsupport
