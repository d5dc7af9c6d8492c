// What the avatar is made of, per gender: its animation index, the folders of its
// body-part pictures, the body parts, the draw orders of its two facings and the
// garment groups each body part carries.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace tindora {

namespace GraphicsConstants {

struct GenderTable {
    std::string InfoFilePath;      // the animation index, read at load
    std::string BodyPartsLoc;      // the gender's body-part folder
    std::string FacingScreenPath;  // pictures of the "down" facing
    std::string FacingAwayPath;    // pictures of the "up" facing
    std::string AnimationsLoc;     // kept for completeness: the animation files live in the resource root
    std::map<std::string, std::string> BodyPartsLocationsByCategory;  // facing -> folder
    std::vector<std::string> BodyParts;
    // The draw orders, from the top of the display down. "torso" stands twice in
    // the "down" orders: the later place is the torso, the earlier an empty group.
    std::vector<std::string> ToolUseGroups;   // "down", facing the screen
    std::vector<std::string> FaceAwayGroups;  // "up", facing away
    // Garment groups of each body part, from the top down within the part.
    std::map<std::string, std::vector<std::string>> GarmentPartsFront;

    const std::vector<std::string>& groupsByCategory(const std::string& type) const {
        return type == "up" ? FaceAwayGroups : ToolUseGroups;
    }
};

// "female" gives the female table; any other gender the male one.
const GenderTable& forGender(const std::string& gender);

// Folders of the pictures that object tracks carry while an animation plays.
inline constexpr const char* ParticlesLoc = "zzResources/Animations/Images/";
inline constexpr const char* ToolsLoc = "zzResources/Instruments/";

}  // namespace GraphicsConstants

// The tracks that carry a picture of their own while an animation plays.
namespace AnimationObjectGroups {
const std::map<std::string, int>& table();  // object1 = 1, object2 = 1, object3 = 1, star = 2, tool = 3
bool contains(const std::string& track);
}  // namespace AnimationObjectGroups

}  // namespace tindora
