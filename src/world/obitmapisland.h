// The terrain picture of an island, put together from the pre-rendered segment
// pictures that "mapSizes.json" declares for its map id; the home islands, the
// player's and the friends', all use the pictures of map 44.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"

namespace tindora {

struct MapSegments {
    int columns = 0;  // w of the map's entry
    int rows = 0;     // h
};

class BitmapIsland {
  public:
    // A group holding every segment of the map at its natural size, segment (i, j)
    // centred at (i x segmentWidth, j x segmentHeight), column by column. An id
    // without an entry gives an empty group, with a line on standard error.
    explicit BitmapIsland(const std::string& mapId);

    std::shared_ptr<platform::Group> group;

    // The map id whose pictures a map id uses ("homeIsland" uses 44).
    static std::string pictureId(const std::string& mapId);
    // The segment picture of column i, row j, counted from 0.
    static std::string segmentFile(const std::string& mapId, int column, int row);
    // The entry of "mapSizes.json" (read once); nothing without one.
    static std::optional<MapSegments> segments(const std::string& mapId);
    static double segmentWidth();
    static double segmentHeight();
};

}  // namespace tindora
