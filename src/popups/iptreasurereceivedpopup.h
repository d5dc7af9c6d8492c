// The toast of a treasure found: the collection's row slides in at the top right,
// stays 2.5 s and fades; a touch on it opens the collections screen at that
// collection. Trading a collection away (a count going down) shows none; several
// treasures found in a row stack their toasts, the newest on top.
#pragma once
#include <memory>
#include <vector>

#include "foundation/json.h"
#include "platform/display.h"
#include "popups/ipcollectionitems.h"

namespace tindora {

class TreasureReceivedPopup : public std::enable_shared_from_this<TreasureReceivedPopup> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/TreasureReceived/";
    static constexpr double kSlideMs = 500, kStayMs = 2500, kFadeMs = 500;
    static constexpr double kTop = 35, kOverhang = 45;

    // Hears "treasureAddUpdate" from now on; idempotent.
    static void load();
    // Builds the toast of a collection and slides it in.
    static std::shared_ptr<TreasureReceivedPopup> create(int collectionId, int treasureId);
    // The toasts on screen, oldest first.
    static std::vector<std::shared_ptr<TreasureReceivedPopup>> showing();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::unique_ptr<CollectionItems> items;
    int collectionId = 0;
    int treasureId = 0;

  private:
    TreasureReceivedPopup() = default;
    void slideIn();
    void remove();
};

}  // namespace tindora
