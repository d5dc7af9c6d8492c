// A bare SDL program's frame, for the benchmarks that set the game's frame against
// it: the pictures a recorded frame sent, each read once with SDL_image and made a
// texture in the output's format, copied with SDL_RenderCopy; fills with SDL_RenderFillRect; triangles
// (turned pictures, shapes) with SDL_RenderGeometry, as any program would draw them.
// It draws on a software renderer over a surface the size of the game's headless
// screen, and needs nothing of the game but the record's plain struct.
#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "platform/drawrecord.h"

namespace bare {

class Replay {
  public:
    // Reads every picture the frame names; `ok()` false when one fails (with a line on standard error).
    explicit Replay(platform::display::FrameDraws frame);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;
    bool ok() const { return ok_; }
    void drawFrame();
    std::size_t pictures() const { return textures_.size(); }
    // Sent draws without a picture file to read (a text's raster): left out of the replay.
    int withoutFile() const { return withoutFile_; }

  private:
    platform::display::FrameDraws frame_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    bool ok_ = true;
    int withoutFile_ = 0;
};

// The record as text, one draw a line, so that a separate program can replay it.
bool writeFrame(const platform::display::FrameDraws& frame, const std::string& file);
bool readFrame(const std::string& file, platform::display::FrameDraws& frame);

// Draws that were sent although they lie wholly outside the output: the record's count of those.
int sentOutside(const platform::display::FrameDraws& frame);

// The process's memory for the comparison, as one line: "peakKb N fileKb M", its peak
// resident memory (VmHWM) and the part of the resident memory now that files map
// (the executable's and the libraries' pages, shared with every process that maps them).
std::string memoryLine();

}  // namespace bare
