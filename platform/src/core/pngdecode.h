// PNG files decoded by libpng straight into the layout every picture is kept in.
// Internal to the platform.
#pragma once
#include <SDL.h>

#include <string>

namespace platform::detail {

struct PngDecoded {
    // ARGB8888, owned by the caller; null when the file is not taken here or cannot be read.
    SDL_Surface* surface = nullptr;
    // True when the file is not of the kinds taken here (see decodePng): another
    // decoder reads it.
    bool declined = false;
    std::string error;  // why a file taken here could not be read
};

// A PNG of 8 bits a channel, RGB or RGBA, without a transparent colour (the kinds
// every picture of the game is), decoded without a second copy of its pixels and
// the pass that converts one into the other. The pixels equal those SDL_image
// gives after conversion to ARGB8888. Any other file is declined.
PngDecoded decodePng(const std::string& path);

}  // namespace platform::detail
