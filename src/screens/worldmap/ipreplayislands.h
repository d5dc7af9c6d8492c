// The islands of one group as a grid of tiles: a fully explored island shows its
// replay price and, on a tap and a confirmation, is restored unexplored for that
// price; an island still being explored shows how far the digging has got.
//
// It lives with the world map because its tiles show the map's progress badge; the
// map's module registers it with the pop-up manager as "ReplayIslands".
#pragma once
#include <memory>
#include <vector>

#include "popups/ippopup.h"
#include "screens/worldmap/iisland.h"

namespace tindora {

class ReplayIslands {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/ReplayIslands/";
    static constexpr double kColumnStep = 138, kRowStep = 118;
    static constexpr double kTileHeight = 113;

    // Makes the grid presentable through the pop-up manager; idempotent.
    static void registerPopup();
    static std::shared_ptr<ReplayIslands> create(int archipelagoIndex);

    struct Tile {
        int id = 0;
        bool complete = false;
        int cost = 0;
        std::shared_ptr<platform::Group> group;
        std::unique_ptr<NumberWithIcon> price;
        std::unique_ptr<IslandProgress> progress;
    };

    // Where the n-th tile (from 1) of the grid stands: three to a row.
    static platform::Point tilePosition(int n);

    // Charges the island's price, resets it and closes the grid; with too little
    // starmoney the need-starmoney pop-up opens and nothing is reset.
    void replay(int mapId);

    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::vector<std::unique_ptr<Tile>> tiles;
    int archipelagoIndex = 0;

  private:
    ReplayIslands() = default;
    void addTile(const Json& island, const std::string& folder, int n);
};

}  // namespace tindora
