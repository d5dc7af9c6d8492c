/*
 * Builds the fixed garment tables of both genders: picture folders, and the split of Shirts, Pants
 * and Shoes into numbered pictures. The tables are made on first use and live until the program
 * ends, so the references and pointers handed out stay valid. A category plus a slot's suffix
 * gives the garment group, as in "Shirts" + "Front" = "ShirtsFront".
 */
#include "world/avatar/agarmentconstants.h"

namespace tindora {

namespace {

using GarmentConstants::ComponentLists;

GarmentConstants::GenderTable makeTable(bool female) {
    GarmentConstants::GenderTable t;
    t.garmentFolder = female ? "zzResources/Wearables/Female/" : "zzResources/Wearables/Male/";
    t.IconsLoc = female ? "zzResources/Wearables/FemalePreview/" : "zzResources/Wearables/MalePreview/";
    const std::vector<std::string> own =
        female ? std::vector<std::string>{"Headwear", "Eyes", "Nose", "Mouth", "Face_decor"}
               : std::vector<std::string>{"Headwear", "Eyes", "Noses", "Mustaches", "Mouths", "Beards"};
    for (const auto& c : own) t.GarmentIconsLocations[c] = c;
    // A category and its garment groups share one folder, so "ShirtsBack" and "Shirts" both lead
    // to "Shirts".
    for (const char* c : {"Shirts", "ShirtsFront", "ShirtsBack"}) t.GarmentIconsLocations[c] = "Shirts";
    if (female) t.GarmentIconsLocations["ShirtsChest"] = "Shirts";
    for (const char* c : {"Pants", "PantsFront", "PantsBack", "PantsTop"})
        t.GarmentIconsLocations[c] = "Pants";
    for (const char* c : {"Shoes", "ShoesFront", "ShoesBack"}) t.GarmentIconsLocations[c] = "Shoes";
    return t;
}

// The numbers differ by gender and facing: component 1 of the Pants facing the screen is
// "PantsFront" for the male but "PantsBack" for the female. An empty suffix means the group named
// like the category itself; Shoes have no such slot.
const std::map<std::string, ComponentLists>& multiPicture(bool female) {
    static const ComponentLists shoes = {{{0, "Front"}, {1, "Back"}}, {{2, "Front"}, {3, "Back"}}};
    static const std::map<std::string, ComponentLists> male = {
        {"Shirts", {{{1, "Front"}, {2, "Back"}, {0, ""}}, {{4, "Front"}, {5, "Back"}, {3, ""}}}},
        {"Pants", {{{1, "Front"}, {2, "Back"}, {0, ""}}, {{3, "Front"}, {4, "Back"}, {5, ""}}}},
        {"Shoes", shoes}};
    static const std::map<std::string, ComponentLists> fem = {
        {"Shirts",
         {{{1, "Front"}, {2, "Chest"}, {0, ""}, {5, "Back"}}, {{3, "Front"}, {6, "Back"}, {4, ""}}}},
        {"Pants", {{{0, "Front"}, {1, "Back"}, {2, ""}}, {{3, "Front"}, {4, "Back"}, {5, ""}}}},
        {"Shoes", shoes}};
    return female ? fem : male;
}

}  // namespace

const GarmentConstants::GenderTable& GarmentConstants::forGender(const std::string& gender) {
    static const GenderTable male = makeTable(false), female = makeTable(true);
    return gender == "female" ? female : male;
}

const ComponentLists* GarmentConstants::multiPictureComponents(const std::string& category,
                                                               const std::string& gender) {
    const auto& table = multiPicture(gender == "female");
    auto it = table.find(category);
    // Null tells the caller that the category is not split, which is how GarmentInfo chooses
    // between its two ways of building an item.
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace tindora
