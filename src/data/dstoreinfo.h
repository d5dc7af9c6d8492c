// The decoration store: its items by category from "shop_items.json", sorted once
// for display, and the ordering of an item, which hands it to the buy strategy.
#pragma once
#include <string>

#include "foundation/json.h"

namespace tindora {

namespace StoreInfo {

void load();  // reads "shop_items.json" (once)

// category key -> its items; each list is sorted at the first call and kept sorted.
const Json& getObjectsByCategory();
// The items of one category (sorted once getObjectsByCategory has run); empty when unknown.
Json getObjectsInCategory(const std::string& key);
// The sorting rule on its own: an item goes before the first element whose
// starmoney_cost is at least the item's and whose level is above the item's.
Json sortItems(const Json& items);

// The three category records {iconPath, name, type} (nothing in the running game reads them).
const Json& StoreCategories();

// The store's picture of an object (the object table's icon).
std::string getItemIcon(int objectId);

// Fires "storeItemSelected" {levelDescription = the object's record, storeDescription = the
// item, iconLoc = "zzResources/Objects/" + slug + "_1.png"}.
void orderItem(const Json& item);

}  // namespace StoreInfo

}  // namespace tindora
