// What a frame sent to its renderer, in the order sent, kept only while asked for:
// the benchmarks replay it with bare SDL calls and check what was left out.
#pragma once
#include <string>
#include <vector>

#include "platform/display.h"

namespace platform::display {

struct SentDraw {
    enum class Kind {
        Fill,       // `target` filled with `color`
        Copy,       // `source` pixels of `picture` copied to `target`, tinted by `color`
        Triangles,  // `vertices` (x, y, u, v each, in threes), textured by `picture` when it has one
    };
    Kind kind = Kind::Fill;
    std::string picture;    // the file a picture was read from; empty for a fill or a text's raster
    Bounds source, target;  // pixels of the picture and of the output
    bool flipX = false, flipY = false;
    Color color;  // tint or fill, alpha included
    std::vector<float> vertices;
};

struct FrameDraws {
    int outputWidth = 0, outputHeight = 0;
    std::vector<SentDraw> sent;
    int leftOut = 0;  // shapes and pictures not sent because they lay wholly outside the output
};

// From the next frame on (or no longer), each frame's draws replace the last's.
void recordDraws(bool on);
const FrameDraws& lastFrameDraws();

}  // namespace platform::display
