// Where the garment pictures of each gender live, the folder of each category, and
// which picture of a many-picture garment goes into which garment group.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace tindora {

namespace GarmentConstants {

struct GenderTable {
    std::string garmentFolder;  // the garment pictures
    std::string IconsLoc;       // the preview icons of the appearance screen
    // A category or garment group -> the name of its folder.
    std::map<std::string, std::string> GarmentIconsLocations;
};

// "female" gives the female table; any other gender the male one.
const GenderTable& forGender(const std::string& gender);

// One picture of a garment: its component number and the suffix that, after the
// category, names its garment group.
struct ComponentSlot {
    int component = 0;
    std::string groupSuffix;
};
struct ComponentLists {
    std::vector<ComponentSlot> front;  // for the graphics facing the screen
    std::vector<ComponentSlot> back;   // for the graphics facing away
};

// The categories drawn from several pictures (Shirts, Pants, Shoes); nothing for others.
const ComponentLists* multiPictureComponents(const std::string& category, const std::string& gender);

}  // namespace GarmentConstants

}  // namespace tindora
