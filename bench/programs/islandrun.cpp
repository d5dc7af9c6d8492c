// The game's side of the memory comparison: the game as its executable runs it,
// headless, on the island the level switcher lands on (the largest shipped), for a
// number of frames; then the last frame's draws are written for the bare program
// to replay.
//   tindora_islandrun FRAME_FILE FRAMES DOCUMENTS
#include <iostream>
#include <string>
#include <vector>

#include "app/debugging.h"
#include "app/main.h"
#include "foundation/dmodules.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/drawrecord.h"
#include "programs/barereplay.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: tindora_islandrun FRAME_FILE FRAMES DOCUMENTS\n";
        return 2;
    }
    std::string frames = argv[2], documents = argv[3];
    std::vector<char*> args{argv[0],       const_cast<char*>("--headless"),  const_cast<char*>("--frames"),
                            frames.data(), const_cast<char*>("--documents"), documents.data(),
                            nullptr};
    platform::display::recordDraws(true);
    const int code = platform::runApp(static_cast<int>(args.size()) - 1, args.data(), [] {
        return tindora::Main::launch([] { tindora::Debug::run("testLevelSwitching"); });
    });
    tindora::Modules::resetAll();
    if (code != 0) return code;
    if (!bare::writeFrame(platform::display::lastFrameDraws(), argv[1])) return 1;
    std::cout << bare::memoryLine() << "\n";
    return 0;
}
