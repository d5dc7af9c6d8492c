// A collection as one row: its name on top and its five treasure slots side by side
// below, with the counts the player holds. The archipelago collections pop-up and
// the treasure toast show collections this way.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/dcollectionsinfo.h"
#include "foundation/json.h"
#include "platform/display.h"
#include "toolkit/iccollectionitem.h"

namespace tindora {

class CollectionItems {
  public:
    static constexpr double kGap = 5;

    // A collection record, or a collection id to look up; nothing is shown for an id
    // the collections data does not hold but the name "?".
    explicit CollectionItems(const Json& collectionOrId, double textSize = 16);
    explicit CollectionItems(int collectionId, double textSize = 16);
    // A row for each collection of the archipelago, in the collections data's order.
    static std::vector<std::unique_ptr<CollectionItems>> ofArchipelago(int archipelagoIndex,
                                                                       double textSize = 16);

    void setComplete(bool flag);
    void addTreasure(int slot, int amount);
    void setTreasureCounters(const CollectionsInfo::Counts& counts);

    int id = 0;
    JsonValue collection;  // the record, null for an unknown id
    std::array<std::unique_ptr<CollectionItem>, 5> items;
    double itemWidth = 0;
    CollectionsInfo::Counts ownedItems{};
    bool isComplete = false;
    std::shared_ptr<platform::Group> group;
};

}  // namespace tindora
