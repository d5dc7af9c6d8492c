/*
 * Turns one island group's record into a grid of tiles and carries out the replay a player
 * confirms there. The create call reads the record, adds a tile per listed island other than the
 * home one, and only then attaches tap handlers to the complete ones. A tap leads to the
 * confirmation, which leads to replay, where the price is paid before anything is reset. The
 * handlers hold the grid weakly, while the pop-up is handed a strong pointer to it.
 */
#include "screens/worldmap/ipreplayislands.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "data/duser.h"
#include "data/dworldmapinfo.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/ufiles.h"
#include "popups/ipconfirmreplay.h"
#include "popups/ippopupmanager.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {

// The box an island's picture is fitted into, keeping its proportions: a picture 246 wide and 103
// high gets min(0.5, 1) = 0.5.
constexpr double kPictureW = 123, kPictureH = 103;

std::string in(const char* name) { return std::string(ReplayIslands::kFolder) + name; }

// Reads an integer field leniently: a record that is no object, a missing key or a value without a
// number gives 0, and a fraction is cut off. An island without an id therefore counts as id 0 and
// gets no tile.
int whole(const Json& record, const char* key) {
    const Json v = record.is_object() ? record.value(key, Json()) : Json();
    return static_cast<int>(dataNumber(v).value_or(0));
}

}  // namespace

void ReplayIslands::registerPopup() {
    if (PopupManager::isRegistered("ReplayIslands")) return;
    PopupManager::registerPopup("ReplayIslands", [](const PopupManager::Argument& a) {
        const Json& value = a.value;
        // An argument that is no number opens group 0.
        const int index = value.is_number() ? value.get<int>() : 0;
        // The pointer from create dies with this statement, so the grid depends on the
        // keepUntilClosed call made there to stay alive.
        return create(index)->group;
    });
}

platform::Point ReplayIslands::tilePosition(int n) {
    // Tile 5 has c = 1 and r = 1, so it stands in the middle column at x = 0, y = 118 - 56.5 + 18
    // = 79.5.
    const int c = (n - 1) % 3, r = (n - 1) / 3;
    return {(c - 1) * kColumnStep, r * kRowStep - kTileHeight / 2 + 18};
}

std::shared_ptr<ReplayIslands> ReplayIslands::create(int archipelagoIndex) {
    std::shared_ptr<ReplayIslands> p(new ReplayIslands());
    p->archipelagoIndex = archipelagoIndex;
    p->popup =
        Popup::create(in("Background.png"), std::nullopt, std::string(Constants::Popups::ReplayIslands), 20);
    p->group = p->popup->group;

    // Each level of the record is checked before it is read, so an unknown group ends as an empty
    // grid.
    const Json archipelago = WorldMapInfo::getDataForArchipelago(archipelagoIndex);
    const std::string folder = archipelago.is_object() ? archipelago.value("path", std::string()) : "";
    const Json data = archipelago.is_object() ? archipelago.value("data", Json()) : Json();
    const Json islands = data.is_object() ? data.value("islands", Json::array()) : Json::array();
    int n = 0;
    for (const auto& island : islands) {
        // Id 0 is the home island, which has nothing to replay.
        if (whole(island, "id") == 0) continue;
        // The count grows only for islands that get a tile, so a skipped one leaves no hole in the
        // grid.
        p->addTile(island, folder, ++n);
    }
    // A complete island asks first; one still being explored does nothing.
    std::weak_ptr<ReplayIslands> weak = p;
    for (const auto& tile : p->tiles) {
        if (!tile->complete) continue;
        // The handler keeps the id and cost by value, because replay erases tiles and a pointer to
        // one could outlive it.
        ListenerUtils::addFocusedReleaseHandler(
            tile->group, [weak, id = tile->id, cost = tile->cost](platform::TouchEvent&) {
                if (!weak.lock()) return;
                ConfirmReplay::show(cost, [weak, id] {
                    if (auto self = weak.lock()) self->replay(id);
                });
            });
    }
    p->popup->keepUntilClosed(p);
    return p;
}

void ReplayIslands::addTile(const Json& island, const std::string& folder, int n) {
    auto tile = std::make_unique<Tile>();
    tile->id = whole(island, "id");
    const Json status = WorldMapInfo::getIslandStatus(tile->id);
    const int used = whole(status, "usedTiles"), total = whole(status, "totalTiles");
    tile->complete = status.is_object() && status.value("isComplete", false);
    tile->cost = IslandsInfo::getReplayCost(tile->id);

    tile->group = platform::display::newGroup(group.get());
    auto background = createIcon(in(tile->complete ? "ReopenableIsland.png" : "InProgressBackground.png"));
    tile->group->insert(background);
    background->x = background->y = 0;

    const std::string name = island.is_object() ? island.value("name", std::string()) : "";
    auto picture = platform::display::newImage(folder + name + ".png");
    tile->group->insert(picture);
    const double w = picture->width(), h = picture->height();
    // A picture without a size keeps its scale, which avoids a division by zero.
    if (w > 0 && h > 0) picture->xScale = picture->yScale = std::min(kPictureW / w, kPictureH / h);
    picture->x = 0;
    picture->y = -6;

    // At the tile's bottom: the price, or the progress so far.
    const double bottom = kTileHeight / 2 - 6;
    if (tile->complete) {
        NumberWithIcon::Options o;
        o.textSize = 22;
        tile->price =
            std::make_unique<NumberWithIcon>(static_cast<double>(total), IconsLoc + "Starmoney.png", o);
        tile->group->insert(tile->price->group);
        // The box need not be centred on the group's origin: one from -10 to 50 across moves the
        // group to x = -20, and a yMax of 12 puts it at y = 50.5 - 12 = 38.5.
        const auto box = tile->price->group->localBox();
        tile->price->group->x = -(box.xMin + box.xMax) / 2;
        tile->price->group->y = bottom - box.yMax;
    } else {
        tile->progress = std::make_unique<IslandProgress>(total);
        tile->progress->setProgress(used);
        tile->group->insert(tile->progress->group);
        const auto box = tile->progress->group->localBox();
        tile->progress->group->x = -(box.xMin + box.xMax) / 2;
        tile->progress->group->y = bottom - box.yMax;
    }
    const auto at = tilePosition(n);
    tile->group->x = at.x;
    tile->group->y = at.y;
    tiles.push_back(std::move(tile));
}

void ReplayIslands::replay(int mapId) {
    const auto it =
        std::find_if(tiles.begin(), tiles.end(), [mapId](const auto& t) { return t->id == mapId; });
    // A paid island's tile is gone, so confirming it a second time stops here without another
    // charge.
    if (it == tiles.end()) return;
    if (!User::tryToSpendStarmoney((*it)->cost)) return;
    (*it)->group->removeSelf();
    // This destroys the tile and invalidates the iterator, so the cost has to be read before it;
    // the steps below use mapId alone.
    tiles.erase(it);
    IslandsInfo::replayIsland(mapId, IslandsInfo::getTileInfo(mapId).side, archipelagoIndex);
    popup->close();
}

}  // namespace tindora
