/*
 * Builds one collection's row, a name centred above five treasure slots laid out from left to
 * right, and passes later count changes on to those slots. The constructor settles the record and
 * the id first, because the counts and the slots are both looked up by id, and it places the title
 * last, because its position depends on the finished row's width. The changing methods write
 * ownedItems and the slot widgets together.
 */
#include "popups/ipcollectionitems.h"

#include <nlohmann/json.hpp>

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"

namespace tindora {

std::vector<std::unique_ptr<CollectionItems>> CollectionItems::ofArchipelago(int archipelagoIndex,
                                                                             double textSize) {
    std::vector<std::unique_ptr<CollectionItems>> rows;
    for (const auto& collection : CollectionsInfo::getCollectionsOnArchipelago(archipelagoIndex))
        rows.push_back(std::make_unique<CollectionItems>(collection, textSize));
    return rows;
}

CollectionItems::CollectionItems(int collectionId, double textSize)
    : CollectionItems(Json(collectionId), textSize) {}

CollectionItems::CollectionItems(const Json& collectionOrId, double textSize) {
    // An object is taken as the record itself and a number is looked up; anything else gives null,
    // which leaves id at 0 and the name at "?".
    collection = collectionOrId.is_object()   ? collectionOrId
                 : collectionOrId.is_number() ? CollectionsInfo::getCollectionById(collectionOrId.get<int>())
                                              : Json();
    const Json& record = collection;
    if (record.is_object() && record.contains("id") && record["id"].is_number()) id = record["id"].get<int>();
    ownedItems = CollectionsInfo::getOwnedItemsFromCollectionCount(id);

    group = platform::display::newGroup();
    const std::string name = record.is_object() && record.contains("name") && record["name"].is_string()
                                 ? record["name"].get<std::string>()
                                 : "?";
    auto title = BlurryTextFixer::newText(name, 0, 0, Font, textSize, group.get());
    title->setTextColor(48, 25, 0);

    double x = 0;
    const double top = title->height() + 4;
    for (int i = 0; i < 5; ++i) {
        auto& slot = items[static_cast<std::size_t>(i)];
        slot = std::make_unique<CollectionItem>(id, i + 1, ownedItems[static_cast<std::size_t>(i)]);
        group->insert(slot->group);
        slot->group->x = x;
        slot->group->y = top;
        itemWidth = slot->width;
        x += slot->width + kGap;
    }
    // The loop adds a gap after the last slot too, so one is taken off: with slots 60 wide x ends
    // at 325, the row is 320 wide and the title's centre goes to 160.
    const double rowWidth = x - kGap;
    title->x = rowWidth / 2;
    title->y = title->height() / 2;
    setComplete(CollectionsInfo::isAssembled(ownedItems));
}

void CollectionItems::setComplete(bool flag) {
    if (flag == isComplete) return;
    isComplete = flag;
    for (auto& slot : items) slot->setComplete(flag);
}

void CollectionItems::addTreasure(int slot, int amount) {
    // Slots are numbered from 1 here but from 0 in the arrays; a number outside 1 to 5 is dropped
    // before it can index past them.
    if (slot < 1 || slot > 5) return;
    const auto i = static_cast<std::size_t>(slot - 1);
    ownedItems[i] += amount;
    items[i]->add(amount);
    // This can only take the complete mark away; a set that becomes whole here stays unmarked
    // until setComplete(true) is called.
    if (!CollectionsInfo::isAssembled(ownedItems)) setComplete(false);
}

void CollectionItems::setTreasureCounters(const CollectionsInfo::Counts& counts) {
    ownedItems = counts;
    for (std::size_t i = 0; i < 5; ++i) items[i]->setCount(counts[i]);
}

}  // namespace tindora
