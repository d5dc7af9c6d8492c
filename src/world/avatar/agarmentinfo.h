// The pictures that make up each garment item and where they sit on the avatar's
// garment groups, from the offset files "WM_data.json" and "WF_data.json".
#pragma once
#include <string>
#include <vector>

#include "world/avatar/ajsonavatargraphics.h"

namespace tindora {

namespace GarmentInfo {

// Reads both offset files; idempotent.
void load();

struct GraphicComponents {
    std::vector<GraphicComponent> front;  // for the graphics facing the screen
    std::vector<GraphicComponent> back;   // for the graphics facing away
};
// The pictures of an item. Female pants past the last item show the last one; any
// other item the offset file does not hold has no pictures (with a line).
GraphicComponents getGraphicComponentsForWearable(const std::string& category, int item,
                                                  const std::string& gender);

struct GarmentComponentData {
    std::string groupSuffix;
    std::string path;
    int offsetIndex = 0;  // the component's position in the category's offset lists
};
struct GarmentComponentLists {
    std::vector<GarmentComponentData> front, back;
};
// For Shirts, Pants and Shoes: the pictures of an item by garment group; empty otherwise.
GarmentComponentLists getDataForGarmentComponents(const std::string& category, int item,
                                                  const std::string& gender);

// The number of items of a category (0 when the file has none). Gender first.
int getItemCategoryCount(const std::string& gender, const std::string& category);
// garmentFolder + the category's folder + "/".
std::string getFolderOfCategory(const std::string& category, const std::string& gender);
// The folder of the appearance screen's icons of a category, named 1 to n.
std::string getPreviewFolderOfCategory(const std::string& category, const std::string& gender);

}  // namespace GarmentInfo

}  // namespace tindora
