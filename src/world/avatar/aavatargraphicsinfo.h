// Which groups, pictures and animations the avatar has: the draw orders and body parts
// of each facing, the garment categories of each body part, and the animation files
// named by the gender's animation index, each read once and then shared.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/devent.h"

namespace tindora {

// One step of a track: from `delay` after the start of a pass, over `duration`, the
// group glides to the values given. The times are the file's, never scaled.
struct AnimationStep {
    double baseDelay = 0;
    double baseDuration = 0;
    std::optional<double> rotation, xScale, yScale, x, y;
};

// What one group does over a pass: its start pose and its steps in order.
struct AnimationTrack {
    std::string name;
    double xOrigin = 0, yOrigin = 0;  // where the centre of the group's picture lies
    double x0 = 0, y0 = 0, xScale0 = 1, yScale0 = 1, rotation0 = 0;
    std::vector<AnimationStep> steps;
};

struct Animation {
    std::string name;          // the name it is played under ("walk", "dig", ...)
    double baseTotalTime = 0;  // one pass, in milliseconds
    std::vector<AnimationTrack> tracks;
};

// Reads an animation file's JSON; nothing, with a line naming `file`, when it is not one.
std::optional<Animation> parseAnimation(const std::string& file, const std::string& name, const Json& json);

namespace AvatarGraphicsInfo {

// Reads both genders' animation indexes; idempotent.
void load();

// The name an animation is played under: the empty name stands for "search", a name
// that the facing's index does not hold for "hack".
std::string resolveAnimationName(const std::string& type, const std::optional<std::string>& name,
                                 const std::string& gender);

// The animation of a facing, read on first use and shared; nothing (with a line) when
// its file is missing or broken.
std::shared_ptr<const Animation> getAnimation(const std::string& type, const std::optional<std::string>& name,
                                              const std::string& gender);

// The animation file names of a facing's index, by animation name.
std::map<std::string, std::string> getAnimationFiles(const std::string& type, const std::string& gender);

// The draw order of a facing, from the top down.
const std::vector<std::string>& getGroupsForAnimationType(const std::string& type, const std::string& gender);

struct BodyParts {
    std::string folder;  // the facing's folder of body-part pictures
    std::vector<std::string> parts;
};
BodyParts getBodyPartsForAnimationType(const std::string& type, const std::string& gender);

// Track name to picture path for the tracks that carry a picture of their own.
std::map<std::string, std::string> getObjectsForAnimation(const std::optional<std::string>& name,
                                                          const Animation& animation);

// The garment categories of a body part, from the top down; empty for other names.
const std::vector<std::string>& getClothForBodyPart(const std::string& part, const std::string& gender);

// Particles and stars vanish when their track ends; the tool stays in the hand.
bool hideObjectAfterAnimating(const std::string& track);

}  // namespace AvatarGraphicsInfo

}  // namespace tindora
