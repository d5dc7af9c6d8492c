/*
 * Finds the pictures of a garment item and the offset at which each one sits in its garment group.
 * Offsets are read once into the module state, on the first lookup that needs them, while paths
 * are put together from the folder tables, the component and the item number.
 * getGraphicComponentsForWearable() joins the two: split categories take their slots from
 * GarmentConstants, the others use component 0, plus component 1 for the back of Headwear. Items
 * count from 1 for callers and in file names, but from 0 in the stored lists.
 */
#include "world/avatar/agarmentinfo.h"

#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "world/avatar/agarmentconstants.h"

namespace tindora {

namespace {

// category -> component -> item (from 0) -> offset
using Offsets = std::map<std::string, std::vector<std::vector<platform::Point>>>;

struct State {
    bool loaded = false;
    Offsets male, female;
};

State& state() { return Modules::state<State>(); }

Offsets readOffsets(const std::string& file) {
    Offsets offsets;
    auto json = loadInfo(file);
    if (!json) return offsets;
    if (!json->is_object()) {
        std::cerr << "GarmentInfo: " << file << " must be an object of categories\n";
        return offsets;
    }
    for (const auto& [category, data] : json->items()) {
        // "scale" stands among the categories in the file but is none, so it must not reach the
        // "offsets" check, which would report it.
        if (category == "scale") continue;
        const std::string where = "GarmentInfo: " + file + " " + category + ": ";
        if (!data.is_object() || !data.contains("offsets") || !data["offsets"].is_array()) {
            std::cerr << where << "needs a list \"offsets\"\n";
            continue;
        }
        auto& components = offsets[category];
        for (const auto& list : data["offsets"]) {
            // The list is added before its shape is checked, so a malformed component keeps its
            // place as an empty list and the numbers of later components do not shift.
            auto& items = components.emplace_back();
            if (!list.is_array()) {
                std::cerr << where << "a component's offsets must be a list\n";
                continue;
            }
            for (const auto& xy : list) {
                std::optional<double> x, y;
                if (xy.is_array() && xy.size() == 2) {
                    x = dataNumber(xy[0]);
                    y = dataNumber(xy[1]);
                }
                if (!x || !y) std::cerr << where << "an offset must be [x, y]\n";
                // A bad offset still takes up its place, with 0 for each coordinate that could not
                // be read; skipping it would give every later item its neighbour's offset.
                items.push_back({x.value_or(0), y.value_or(0)});
            }
        }
    }
    return offsets;
}

const Offsets& offsetsOf(const std::string& gender) {
    // Loading here lets every offset lookup work without an earlier call to load().
    GarmentInfo::load();
    return gender == "female" ? state().female : state().male;
}

const std::vector<std::vector<platform::Point>>* categoryOffsets(const std::string& category,
                                                                 const std::string& gender) {
    const auto& all = offsetsOf(gender);
    auto it = all.find(category);
    return it == all.end() ? nullptr : &it->second;
}

// The folder a category's pictures are taken from, without the garment folder.
std::string folderName(const std::string& category, const std::string& gender) {
    // These two share a folder that is named after neither, so they are settled before the table
    // lookup.
    if (category == "Face_things_1" || category == "Face_things_2") return "Face_things";
    const auto& names = GarmentConstants::forGender(gender).GarmentIconsLocations;
    auto it = names.find(category);
    // A category that the table does not list is taken to be its own folder name.
    return it == names.end() ? category : it->second;
}

// Shirts, component 1, item 3 for the male gives "zzResources/Wearables/Male/Shirts/1_3.png".
std::string picturePath(const std::string& category, int component, int item, const std::string& gender) {
    return GarmentInfo::getFolderOfCategory(category, gender) + std::to_string(component) + "_" +
           std::to_string(item) + ".png";
}

// The item's offset of a component; nothing when the file does not hold it.
std::optional<platform::Point> offsetOf(const std::string& category, int component, int item,
                                        const std::string& gender) {
    const auto* components = categoryOffsets(category, gender);
    if (!components || component < 0 || component >= int(components->size())) return std::nullopt;
    const auto& items = (*components)[component];
    // Items start at 1: with 12 offsets, item 1 reads index 0 and item 12 index 11, while 0 and 13
    // give nothing.
    if (item < 1 || item > int(items.size())) return std::nullopt;
    return items[item - 1];
}

}  // namespace

namespace GarmentInfo {

void load() {
    State& s = state();
    if (s.loaded) return;
    // Set before the files are read, so a failed read is not repeated and its gender keeps no
    // items.
    s.loaded = true;
    s.male = readOffsets("WM_data.json");
    s.female = readOffsets("WF_data.json");
}

// Builds paths from the slots alone and does not consult the offsets, so an item that does not
// exist still gets paths; getGraphicComponentsForWearable() does that check.
GarmentComponentLists getDataForGarmentComponents(const std::string& category, int item,
                                                  const std::string& gender) {
    GarmentComponentLists lists;
    const auto* slots = GarmentConstants::multiPictureComponents(category, gender);
    if (!slots) return lists;
    auto fill = [&](const std::vector<GarmentConstants::ComponentSlot>& from,
                    std::vector<GarmentComponentData>& to) {
        for (const auto& slot : from)
            to.push_back(
                {slot.groupSuffix, picturePath(category, slot.component, item, gender), slot.component});
    };
    fill(slots->front, lists.front);
    fill(slots->back, lists.back);
    return lists;
}

GraphicComponents getGraphicComponentsForWearable(const std::string& category, int item,
                                                  const std::string& gender) {
    GraphicComponents result;
    if (GarmentConstants::multiPictureComponents(category, gender)) {
        // This must precede the path building, since the item number goes into the file names.
        // With 10 items, 14 becomes 10; with none it becomes 0, which offsetOf() turns down.
        if (gender == "female" && category == "Pants")
            item = std::min(item, getItemCategoryCount(gender, category));
        const auto data = getDataForGarmentComponents(category, item, gender);
        // Stops at the first component without an offset. The result may then be half filled,
        // which is why the failure path returns a fresh empty one.
        auto fill = [&](const std::vector<GarmentComponentData>& from, std::vector<GraphicComponent>& to) {
            for (const auto& d : from) {
                auto offset = offsetOf(category, d.offsetIndex, item, gender);
                if (!offset) return false;
                to.push_back({category + d.groupSuffix, d.path, *offset});
            }
            return true;
        };
        if (fill(data.front, result.front) && fill(data.back, result.back)) return result;
    } else {
        auto front = offsetOf(category, 0, item, gender);
        if (front) {
            const std::string folder =
                GarmentConstants::forGender(gender).garmentFolder + folderName(category, gender) + "/";
            result.front.push_back({category, folder + "0_" + std::to_string(item) + ".png", *front});
            // Other unsplit categories have no picture for the back. Headwear needs both: without
            // an offset in component 1 the front is dropped too, and the item is reported as
            // missing.
            if (category != "Headwear") return result;
            if (auto back = offsetOf(category, 1, item, gender)) {
                result.back.push_back({category, folder + "1_" + std::to_string(item) + ".png", *back});
                return result;
            }
        }
    }
    std::cerr << "GarmentInfo: the " << gender << " " << category << " have no item " << item << "\n";
    return {};
}

int getItemCategoryCount(const std::string& gender, const std::string& category) {
    const auto* components = categoryOffsets(category, gender);
    if (!components || components->empty()) return 0;
    // The first component's list stands for the whole category; a shorter list in another
    // component shows up only when offsetOf() finds no entry for the item.
    return int(components->front().size());
}

std::string getFolderOfCategory(const std::string& category, const std::string& gender) {
    return GarmentConstants::forGender(gender).garmentFolder + folderName(category, gender) + "/";
}

std::string getPreviewFolderOfCategory(const std::string& category, const std::string& gender) {
    return GarmentConstants::forGender(gender).IconsLoc + folderName(category, gender) + "/";
}

}  // namespace GarmentInfo

}  // namespace tindora
