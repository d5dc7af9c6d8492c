// The frame data of the game's sprite sheets, by sheet name: each sheet's picture
// "<sheet>.png" has its frame list "<sheet>.frames.json" beside it at the top of
// the resource directory. Frames are in playing order, frame 1 first.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace tindora {

namespace SpriteSheetData {

struct Table {
    std::vector<platform::SheetFrame> frames;
};

// A new table on every call; nothing (with a line on standard error naming the
// file) when the sheet has no frame data or its data is broken.
std::optional<Table> getSpriteSheetData(const std::string& sheetName);

}  // namespace SpriteSheetData

}  // namespace tindora
