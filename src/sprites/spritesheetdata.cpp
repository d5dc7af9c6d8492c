#include "sprites/spritesheetdata.h"

#include <map>

#include "foundation/dmodules.h"
#include "platform/files.h"

namespace tindora {

namespace SpriteSheetData {
namespace {

// Parsed once per file: obstacles and spinners grab their sheet for every sprite.
struct State {
    std::map<std::string, std::optional<Table>> cache;
};

std::map<std::string, std::optional<Table>>& cache() { return Modules::state<State>().cache; }

}  // namespace

std::optional<Table> getSpriteSheetData(const std::string& sheetName) {
    auto& c = cache();
    const std::string path = platform::resourcePath(sheetName + ".frames.json");
    auto it = c.find(path);
    if (it == c.end()) {
        std::optional<Table> table;
        if (auto frames = platform::loadSheetFrames(path)) table = Table{std::move(*frames)};
        it = c.emplace(path, std::move(table)).first;
    }
    return it->second;
}

}  // namespace SpriteSheetData

}  // namespace tindora
