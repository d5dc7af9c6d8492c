/*
 * Turns the animation files of both genders into shared Animation objects and answers which
 * groups, pictures and garments belong to a facing. The index lookups call load() themselves,
 * which fills the index in the module state once. getAnimation() then resolves the name, looks in
 * the cache and, only on a miss, reads the file and hands it to parseAnimation(). Failures are
 * cached as well, so a facing and name that failed is not tried again. A type other than "up"
 * counts as "down", and a gender other than "female" as male. The remaining queries need only the
 * constant tables or the animation passed in.
 */
#include "world/avatar/aavatargraphicsinfo.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "world/avatar/agraphicsconstants.h"

namespace tindora {

namespace {

// The gender keys are those of genderKey() and the facings are "down" and "up". Lookups must
// reduce their arguments to these first, because operator[] would add a stray empty entry for
// another spelling.
struct State {
    bool loaded = false;
    // gender -> facing -> animation name -> file name (without the gender's prefix)
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> index;
    // gender -> "facing_name" -> the animation as read; a failed read is kept as null
    std::map<std::string, std::map<std::string, std::shared_ptr<const Animation>>> cache;
};

State& state() { return Modules::state<State>(); }

const char* prefixOf(const std::string& gender) { return gender == "female" ? "AF" : "AM"; }

std::string genderKey(const std::string& gender) { return gender == "female" ? "female" : "male"; }

void readIndex(const std::string& gender) {
    const std::string file = GraphicsConstants::forGender(gender).InfoFilePath;
    auto json = loadInfo(file);
    auto& facings = state().index[gender];
    if (!json || !json->is_object()) {
        // Only a file that was read but has the wrong shape gets a line here. Either way the index
        // stays empty, and getAnimation() then gives null for every name of this gender.
        if (json) std::cerr << "AvatarGraphicsInfo: " << file << " must be an object of facings\n";
        return;
    }
    for (const char* facing : {"down", "up"}) {
        auto it = json->find(facing);
        if (it == json->end() || !it->is_object()) {
            std::cerr << "AvatarGraphicsInfo: " << file << " has no animations for \"" << facing << "\"\n";
            continue;
        }
        for (const auto& [name, fileName] : it->items()) {
            // An entry that is no string is left out, so resolveAnimationName() later treats its
            // name as unknown and gives "hack".
            if (fileName.is_string())
                facings[facing][name] = fileName.get<std::string>();
            else
                std::cerr << "AvatarGraphicsInfo: " << file << " " << facing << "." << name
                          << " is no file name\n";
        }
    }
}

// An absent key and a value that dataNumber() cannot read both give the fallback without a
// message, so a bad pose value does not fail its track.
double number(const Json& track, const char* key, double fallback) {
    auto it = track.find(key);
    if (it == track.end()) return fallback;
    return dataNumber(*it).value_or(fallback);
}

// Unlike number(), this keeps "not given" apart from 0: a step without "x" leaves x unset instead
// of sending the group to 0.
std::optional<double> optionalNumber(const Json& step, const char* key) {
    auto it = step.find(key);
    if (it == step.end()) return std::nullopt;
    return dataNumber(*it);
}

}  // namespace

// All or nothing: the first malformed track or step drops the whole animation, whereas a bad
// number inside one only falls back to its default or stays unset.
std::optional<Animation> parseAnimation(const std::string& file, const std::string& name, const Json& json) {
    auto fail = [&](const std::string& why) -> std::optional<Animation> {
        std::cerr << "AvatarGraphicsInfo: " << file << ": " << why << "\n";
        return std::nullopt;
    };
    if (!json.is_object()) return fail("must be an object");
    // The contains() test must come first, because operator[] on a const Json requires the key to
    // exist.
    auto total = json.contains("totalTime") ? dataNumber(json["totalTime"]) : std::nullopt;
    if (!total || *total <= 0) return fail("totalTime must be a number above 0");
    auto tracks = json.find("animation");
    if (tracks == json.end() || !tracks->is_array()) return fail("animation must be a list of tracks");
    Animation animation;
    animation.name = name;
    animation.baseTotalTime = *total;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        const Json& t = (*tracks)[i];
        // The message counts tracks from 1, as there is no name to report them by.
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string())
            return fail("track " + std::to_string(i + 1) + " has no name");
        AnimationTrack track;
        track.name = t["name"].get<std::string>();
        track.xOrigin = number(t, "xOrigin", 0);
        track.yOrigin = number(t, "yOrigin", 0);
        track.x0 = number(t, "x0", 0);
        track.y0 = number(t, "y0", 0);
        // Scales fall back to 1, the unscaled size; 0 would shrink the group to nothing.
        track.xScale0 = number(t, "xScale0", 1);
        track.yScale0 = number(t, "yScale0", 1);
        track.rotation0 = number(t, "rotation0", 0);
        if (auto steps = t.find("transformations"); steps != t.end()) {
            if (!steps->is_array()) return fail("track " + track.name + ": transformations must be a list");
            for (const Json& s : *steps) {
                if (!s.is_object()) return fail("track " + track.name + ": a step must be an object");
                AnimationStep step;
                // Negative times are raised to 0: a delay of -50 becomes 0, while 200 stays 200.
                step.baseDelay = std::max(0.0, number(s, "delay", 0));
                step.baseDuration = std::max(0.0, number(s, "duration", 0));
                step.rotation = optionalNumber(s, "rotation");
                step.xScale = optionalNumber(s, "xScale");
                step.yScale = optionalNumber(s, "yScale");
                step.x = optionalNumber(s, "x");
                step.y = optionalNumber(s, "y");
                track.steps.push_back(step);
            }
        }
        animation.tracks.push_back(std::move(track));
    }
    return animation;
}

namespace AvatarGraphicsInfo {

void load() {
    State& s = state();
    if (s.loaded) return;
    // Set before reading, so an index that fails to load is not read again on later calls.
    s.loaded = true;
    readIndex("male");
    readIndex("female");
}

std::string resolveAnimationName(const std::string& type, const std::optional<std::string>& name,
                                 const std::string& gender) {
    // Returned without a look at the index, so "search" may be absent there; getAnimation() then
    // reports it and gives null.
    if (name && name->empty()) return "search";
    load();
    // When the index lacks the facing, operator[] adds an empty map, so the reference is valid and
    // the name falls through to "hack".
    const auto& facing = state().index[genderKey(gender)][type == "up" ? "up" : "down"];
    if (!name || !facing.count(*name)) return "hack";
    return *name;
}

std::shared_ptr<const Animation> getAnimation(const std::string& type, const std::optional<std::string>& name,
                                              const std::string& gender) {
    load();
    const std::string g = genderKey(gender), facing = type == "up" ? "up" : "down";
    // Resolving before the key is built lets all unknown names of a facing share one cache entry:
    // "xyz", if not in the index, is kept under "down_hack" just like "hack" itself.
    const std::string resolved = resolveAnimationName(facing, name, g);
    auto& cache = state().cache[g];
    const std::string key = facing + "_" + resolved;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const Animation> animation;
    const auto& files = state().index[g][facing];
    if (auto f = files.find(resolved); f == files.end()) {
        std::cerr << "AvatarGraphicsInfo: no animation \"" << resolved << "\" for the " << g << " facing "
                  << facing << "\n";
    } else {
        // The index holds names without the prefix: an entry "walk.inf" is read as "AMwalk.inf"
        // for the male and "AFwalk.inf" for the female.
        const std::string file = prefixOf(g) + f->second;
        if (auto json = loadInfo(file))
            if (auto parsed = parseAnimation(file, resolved, *json))
                animation = std::make_shared<const Animation>(std::move(*parsed));
    }
    // Stored on failure too: a later call finds the null and returns it without reading or
    // printing again.
    cache[key] = animation;
    return animation;
}

std::map<std::string, std::string> getAnimationFiles(const std::string& type, const std::string& gender) {
    load();
    // A copy of the index entries as they stand, still without the "AM" or "AF" that
    // getAnimation() puts in front.
    return state().index[genderKey(gender)][type == "up" ? "up" : "down"];
}

const std::vector<std::string>& getGroupsForAnimationType(const std::string& type,
                                                          const std::string& gender) {
    return GraphicsConstants::forGender(gender).groupsByCategory(type);
}

BodyParts getBodyPartsForAnimationType(const std::string& type, const std::string& gender) {
    const auto& t = GraphicsConstants::forGender(gender);
    return {type == "up" ? t.FacingAwayPath : t.FacingScreenPath, t.BodyParts};
}

std::map<std::string, std::string> getObjectsForAnimation(const std::optional<std::string>& name,
                                                          const Animation& animation) {
    // For "dig", the track "object1" gets "zzResources/Animations/Images/dig_particle.png" and
    // "tool" gets "zzResources/Instruments/dig_tool.png"; "star" has the same picture under every
    // name.
    const std::string n = name.value_or("hack");
    std::map<std::string, std::string> objects;
    for (const auto& track : animation.tracks) {
        // This exact match comes first, so a track "object4" gets no picture although the looser
        // "object" test below would accept it.
        if (!AnimationObjectGroups::contains(track.name)) continue;
        if (track.name == "star")
            objects[track.name] = std::string(GraphicsConstants::ParticlesLoc) + "star.png";
        else if (track.name.find("object") != std::string::npos)
            objects[track.name] = GraphicsConstants::ParticlesLoc + n + "_particle.png";
        else if (track.name == "tool")
            objects[track.name] = GraphicsConstants::ToolsLoc + n + "_tool.png";
    }
    return objects;
}

const std::vector<std::string>& getClothForBodyPart(const std::string& part, const std::string& gender) {
    // Static, so that the reference returned for a part without garments, such as "shadow", stays
    // valid after the call.
    static const std::vector<std::string> none;
    const auto& parts = GraphicsConstants::forGender(gender).GarmentPartsFront;
    auto it = parts.find(part);
    return it == parts.end() ? none : it->second;
}

bool hideObjectAfterAnimating(const std::string& track) {
    // Body-part groups are not in the table, so they give false, as the tool does.
    return AnimationObjectGroups::contains(track) && track != "tool";
}

}  // namespace AvatarGraphicsInfo

}  // namespace tindora
