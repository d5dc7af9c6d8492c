// Which collections an archipelago hides and how far the player has got with each:
// one row per collection, the first of the table at the bottom. The world map opens
// it from its treasure counter, at once, on top of everything.
#pragma once
#include <memory>
#include <vector>

#include "platform/display.h"
#include "popups/ipcollectionitems.h"
#include "popups/ippopup.h"

namespace tindora {

class ArchipelagoCollectionsPopup : public std::enable_shared_from_this<ArchipelagoCollectionsPopup> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/ArchipelagoCollections/";
    static constexpr double kWidth = 400, kHeight = 270;
    static constexpr double kStackScale = 0.9;
    static constexpr double kStackBelowCentre = 60;

    // `archipelagoIndex` from 1; the group is shown at once.
    static std::shared_ptr<ArchipelagoCollectionsPopup> create(int archipelagoIndex);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<Popup> popup;
    std::vector<std::unique_ptr<CollectionItems>> rows;

  private:
    ArchipelagoCollectionsPopup() = default;
    void build(int archipelagoIndex);
};

}  // namespace tindora
