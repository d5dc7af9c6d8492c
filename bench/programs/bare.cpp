// The bare SDL program of the memory comparison: replays a recorded frame of the
// game for a number of frames and ends; the benchmark reads its peak memory.
//   tindora_bare FRAME_FILE FRAMES
#include <cstdlib>
#include <iostream>

#include "programs/barereplay.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tindora_bare FRAME_FILE FRAMES\n";
        return 2;
    }
    platform::display::FrameDraws frame;
    if (!bare::readFrame(argv[1], frame)) {
        std::cerr << "tindora_bare: " << argv[1] << " holds no recorded frame\n";
        return 1;
    }
    bare::Replay replay(std::move(frame));
    if (!replay.ok()) return 1;
    const int frames = std::atoi(argv[2]);
    for (int i = 0; i < frames; ++i) replay.drawFrame();
    std::cout << bare::memoryLine() << "\n";
    return 0;
}
