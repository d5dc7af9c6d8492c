// The display layers every part of the game draws into, the world's shared
// constants, the empty slots other modules fill, and a few functions used
// everywhere. The first game module to load.
//
// Layers, bottom to top: `background` (on the stage, sky blue, 100 px beyond the
// content area), `root` {`scene`, `sceneScroller`, `interface`, `screen`, then
// pop-ups and covers inserted above}, and the hidden `invis` for parking objects.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

class IsometricLevel;
class FriendHomeIsland;
// The island in play (built by the island world).
using Level = IsometricLevel;
class Actor;
class Preloader;

namespace Global {
// Builds the layers and sets the constants once; Modules::resetAll() forgets them.
void load();
bool loaded();
}  // namespace Global

extern std::shared_ptr<platform::Rect> background;
extern std::shared_ptr<platform::Group> root;
extern std::shared_ptr<platform::Group> scene;
extern std::shared_ptr<platform::Rect> sceneScroller;
extern std::shared_ptr<platform::Group> interface;
extern std::shared_ptr<platform::Rect> screen;
extern std::shared_ptr<platform::Group> invis;

extern std::string Font;      // "Velmarc"
extern double FontSize;       // 15
extern double HeaderSize;     // 30
extern std::string Device;    // the device's model name
extern std::string IconsLoc;  // "zzResources/Interface/Icons/"

// The unit of the isometric grid: a map cell is a diamond 4 x 2 units (88 x 44).
extern double cellHalfWidth;
extern double sceneWidth, sceneHeight;
extern double levelOffsetX, levelOffsetY;

enum class GameState { IslandExplore = 1, HomeIsland = 2 };
extern GameState curGameState;

// Slots the game manager, the levels and the loading screen fill.
extern std::shared_ptr<Preloader> preloader;
extern std::shared_ptr<Level> level;
extern std::shared_ptr<FriendHomeIsland> curHomeIslandInfo;  // the last friend's island visited
extern std::shared_ptr<Actor> controlledCharacter;

struct IconSize {
    double width, height;
};
// Display sizes of interface pictures by base name (file name without folders
// and ".png"), whatever folder the picture lies in.
const std::map<std::string, IconSize>& IconSizesByName();

// Swallows the touch: the listener of `interface`, input blockers and modal backgrounds.
bool touchEater(platform::TouchEvent& event);

// An interface image with its top-left corner at its parent's origin: at the given
// size when both are given, else at the table's size for its base name, else at
// the picture's natural size. Made on the stage; the caller inserts it.
std::shared_ptr<platform::Image> createIcon(const std::string& path, std::optional<double> width = {},
                                            std::optional<double> height = {});

// A content point in the coordinates of `scene` (undoing its position and scale).
platform::Point getSceneCoordinates(double x, double y);

// Whether the probe host of the settings answers (a TCP connection to its port).
// The caller waits at most the probe's time-out of the settings, a fraction of a
// second, so that the frame does not freeze.
bool haveNetworkConnection();

// A new table with the same keys and values: handles inside are shared, not copied.
template <typename Table>
Table tableCopy(const Table& table) {
    return Table(table);
}

}  // namespace tindora
