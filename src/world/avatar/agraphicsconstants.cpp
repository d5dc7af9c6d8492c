/*
 * Holds the fixed make-up of the avatar for each gender, and the set of track names that bring
 * their own picture. Each table is built once, on first use, and then handed out by reference. The
 * group names are the link to the other avatar code: animation tracks are matched by them, and the
 * garment groups are spelled as a category plus the suffix from GarmentConstants.
 */
#include "world/avatar/agraphicsconstants.h"

namespace tindora {

namespace {

GraphicsConstants::GenderTable makeTable(const std::string& gender) {
    const bool female = gender == "female";
    GraphicsConstants::GenderTable t;
    t.InfoFilePath = female ? "AFanimations.inf" : "AManimations.inf";
    t.BodyPartsLoc = female ? "zzResources/BodyParts/Female/" : "zzResources/BodyParts/Male/";
    // Both facing paths extend BodyPartsLoc, so it has to be set before them.
    t.FacingScreenPath = t.BodyPartsLoc + "FacingScreen/";
    t.FacingAwayPath = t.BodyPartsLoc + "FacingAway/";
    t.AnimationsLoc = female ? "zzResources/Animations/Female/" : "zzResources/Animations/Male/";
    t.BodyPartsLocationsByCategory = {{"down", t.FacingScreenPath}, {"up", t.FacingAwayPath}};
    if (female) {
        // Only the female has a "chest" part, and with it a "ShirtsChest" garment group. A part
        // added here also needs a place in both draw orders, and an entry in GarmentPartsFront if
        // it carries garments; "shadow" carries none.
        t.BodyParts = {"frontArm", "head", "chest", "frontLeg", "backLeg", "backArm", "torso", "shadow"};
        t.ToolUseGroups = {"object1", "object2", "object3",  "star",  "frontArm", "tool",    "chest",
                           "head",    "torso",   "frontLeg", "torso", "backLeg",  "backArm", "shadow"};
        // Facing away, the chest lies at the very bottom, below even the shadow, whereas facing
        // the screen it lies above the head.
        t.FaceAwayGroups = {"frontArm", "frontLeg", "torso", "backLeg", "head", "backArm", "shadow", "chest"};
        t.GarmentPartsFront = {{"frontArm", {"ShirtsFront"}},
                               {"head", {"Headwear", "Face_decor", "Eyes", "Nose", "Mouth"}},
                               {"chest", {"ShirtsChest"}},
                               {"frontLeg", {"ShoesFront", "PantsFront"}},
                               {"backLeg", {"ShoesBack", "PantsBack"}},
                               {"backArm", {"ShirtsBack"}},
                               {"torso", {"Shirts", "Pants"}}};
    } else {
        t.BodyParts = {"frontArm", "head", "frontLeg", "backLeg", "backArm", "torso", "shadow"};
        t.ToolUseGroups = {"object1", "object2",  "object3", "star",    "frontArm", "tool",  "head",
                           "torso",   "frontLeg", "torso",   "backLeg", "backArm",  "shadow"};
        t.FaceAwayGroups = {"frontArm", "frontLeg", "torso", "backLeg", "head", "backArm", "shadow"};
        t.GarmentPartsFront = {{"frontArm", {"ShirtsFront"}},
                               {"head", {"Headwear", "Eyes", "Noses", "Mustaches", "Mouths", "Beards"}},
                               {"frontLeg", {"ShoesFront", "PantsFront"}},
                               {"backLeg", {"ShoesBack", "PantsBack"}},
                               {"backArm", {"ShirtsBack"}},
                               {"torso", {"Shirts", "Pants"}}};
    }
    return t;
}

}  // namespace

const GraphicsConstants::GenderTable& GraphicsConstants::forGender(const std::string& gender) {
    // Both tables are built on the first call, whichever gender is asked for, and stay valid until
    // the program ends.
    static const GenderTable male = makeTable("male"), female = makeTable("female");
    return gender == "female" ? female : male;
}

const std::map<std::string, int>& AnimationObjectGroups::table() {
    static const std::map<std::string, int> groups = {
        {"object1", 1}, {"object2", 1}, {"object3", 1}, {"star", 2}, {"tool", 3}};
    return groups;
}

// Matches the whole name, case included: "object1" is found, but "object4" and "Tool" are not.
bool AnimationObjectGroups::contains(const std::string& track) { return table().count(track) > 0; }

}  // namespace tindora
