/*
 * Keeps the lists of "shop_items.json" in one shared state, read on the first call that needs them
 * and sorted in place on the first request for all categories. Ordering an item changes nothing
 * here: it joins the item with its object record and fires an event for others to act on.
 */
#include "data/dstoreinfo.h"

#include <iostream>

#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "foundation/uutilfunctions.h"

namespace tindora {

namespace StoreInfo {
namespace {

struct State {
    bool loaded = false;
    bool sorted = false;
    Json categories = Json::object();
};

State& state() { return Modules::state<State>(); }

// Whatever is not a readable number counts as 0, so an item without a cost or level sorts as 0 and
// an order without an id looks up object 0.
double field(const Json& item, const char* key) {
    if (!item.is_object() || !item.contains(key)) return 0;
    return dataNumber(item[key]).value_or(0);
}

}  // namespace

void load() {
    if (state().loaded) return;
    // Set before the read, so a file that cannot be loaded is not tried again and the store stays
    // empty.
    state().loaded = true;
    auto file = loadTable("shop_items.json", TableShape::object);
    if (!file) return;
    for (const auto& [key, items] : file->items()) {
        if (!items.is_array()) {
            std::cerr << "store: shop_items.json category " << key << " is not a list\n";
            continue;
        }
        state().categories[key] = items;
    }
}

Json sortItems(const Json& items) {
    std::vector<Json> list(items.begin(), items.end());
    // Both conditions must hold, so some pairs have no order: of cost 10, level 3 and cost 5,
    // level 7 neither goes before the other, and their places depend on the input's order.
    auto sorted = Util::sort(list, [](const Json& item, const Json*, const Json& current) {
        return field(current, "starmoney_cost") >= field(item, "starmoney_cost") &&
               field(current, "level") > field(item, "level");
    });
    return Json(sorted);
}

const Json& getObjectsByCategory() {
    load();
    if (!state().sorted) {
        state().sorted = true;
        for (auto& [key, items] : state().categories.items()) items = sortItems(items);
    }
    return state().categories;
}

Json getObjectsInCategory(const std::string& key) {
    load();
    // Without this test operator[] would add a null category to the shared state.
    if (!state().categories.contains(key)) return Json::array();
    return state().categories[key];
}

const Json& StoreCategories() {
    static const Json categories = Json::array({
        {{"iconPath", "zzResources/Interface/Store/Trees.png"}, {"name", "Trees"}, {"type", "tree"}},
        {{"iconPath", "zzResources/Interface/Store/Plants.png"}, {"name", "Plants"}, {"type", "plant"}},
        {{"iconPath", "zzResources/Interface/Store/Decorations.png"},
         {"name", "Decorations"},
         {"type", "decor"}},
    });
    return categories;
}

std::string getItemIcon(int objectId) { return ObjectInfo::getIconLoc(objectId); }

void orderItem(const Json& item) {
    const int id = static_cast<int>(field(item, "id"));
    const ObjectRecord& object = ObjectInfo::getObjectInfoById(id);
    // A null record goes out as an empty object, so listeners get an object either way.
    const Json record = object.json.is_null() ? Json::object() : object.json;
    const std::string& slug = object.slug;
    Event e(events::storeItemSelected);
    e.set("levelDescription", Json(record))
        .set("storeDescription", Json(item))
        .set("iconLoc", "zzResources/Objects/" + slug + "_1.png");
    EventBus::fireEvent(e);
}

}  // namespace StoreInfo

}  // namespace tindora
