// The rules of the avatar's data files on the shipped resource directory: every
// picture the animation index, the animation files and the clothes data name exists;
// every track moves a group of its facing; a pass lasts its totalTime; the parts stay
// joined all through every animation; and every category's offset lists match.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "datacheck.h"
#include "platform/files.h"
#include "world/avatar/aavatargraphicsinfo.h"
#include "world/avatar/agarmentinfo.h"
#include "world/avatar/agraphicsconstants.h"
#include "world/avatar/awearablesstate.h"

using namespace tindora;

namespace {

class AvatarDataCheck : public DataCheck {
  protected:
    // A missing picture is collected and not failed on at once, so one run lists every gap. The
    // second argument says which animation or garment asked for it.
    void needPicture(const std::string& path, const std::string& who) {
        if (!std::filesystem::exists(platform::resourcePath(path)))
            problems.push_back(who + ": missing " + path);
    }
};

const char* const kGenders[] = {"male", "female"};
const char* const kFacings[] = {"down", "up"};

// A track's values at a moment of a pass, its steps played one after another as
// linear tweens that start from where the values stand.
struct Sample {
    // Position and rotation of a track, the rotation in degrees.
    double x, y, rotation;
};
Sample sampleAt(const AnimationTrack& t, double ms) {
    // A track starts from its own initial values, so at 0 ms the result is exactly these.
    Sample s{t.x0, t.y0, t.rotation0};
    for (const auto& step : t.steps) {
        // Delays count from the start of the pass, not from the end of the step before. The loop
        // stops at the first step that has not begun, which relies on the steps being sorted by
        // delay.
        if (ms <= step.baseDelay) break;
        // The share of the step that has passed, held at 1 once it is over. With x at 0 and a step
        // to 10 that starts at 100 ms and lasts 200 ms, 200 ms gives 0.5 and x = 5. A step without
        // duration jumps to its target and avoids a division by zero.
        const double k =
            step.baseDuration <= 0 ? 1 : std::min(1.0, (ms - step.baseDelay) / step.baseDuration);
        // A value the step does not name keeps its place. A finished step has k = 1 and leaves the
        // value on its target, from where the next step goes on.
        auto move = [k](double& v, const std::optional<double>& to) {
            if (to) v += (*to - v) * k;
        };
        move(s.x, step.x);
        move(s.y, step.y);
        move(s.rotation, step.rotation);
    }
    return s;
}

// Where a point of the world lies in a part's own frame.
std::pair<double, double> inFrame(const Sample& frame, double x, double y) {
    // Undoes the frame's shift and then its rotation. For a frame at (10, 10) turned by 90
    // degrees, the world point (10, 15) has dx = 0 and dy = 5 and lands at (5, 0).
    const double a = -frame.rotation * M_PI / 180, dx = x - frame.x, dy = y - frame.y;
    return {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
}

TEST_F(AvatarDataCheck, AnimationsNameOnlyWhatExistsAndMoveOnlyTheirFacingsGroups) {
    for (const char* gender : kGenders)
        for (const char* facing : kFacings) {
            const auto files = AvatarGraphicsInfo::getAnimationFiles(facing, gender);
            const std::string where = std::string(gender) + " " + facing;
            if (!files.count("walk")) problems.push_back(where + ": no \"walk\"");
            // Tool work and standing are required only for the facing down; the facing up needs no
            // more than the walk.
            if (std::string(facing) == "down")
                for (const char* name : {"stand", "chop", "hack", "dig", "pick", "fish", "search"})
                    if (!files.count(name)) problems.push_back(where + ": no \"" + name + "\"");
            const auto& order = AvatarGraphicsInfo::getGroupsForAnimationType(facing, gender);
            const std::set<std::string> groups(order.begin(), order.end());
            const auto body = AvatarGraphicsInfo::getBodyPartsForAnimationType(facing, gender);
            for (const auto& part : body.parts) needPicture(body.folder + "2x/" + part + ".png", where);
            for (const auto& [name, file] : files) {
                const auto animation = AvatarGraphicsInfo::getAnimation(facing, name, gender);
                const std::string who = where + " \"" + name + "\" (" + file + ")";
                // The checks below read the animation, so a broken one is noted and left out while
                // the loop goes on with the next.
                if (!animation) {
                    problems.push_back(who + ": missing or broken");
                    continue;
                }
                // The pass ends with the latest step of any track: a step with delay 300 and
                // duration 200 ends at 500 ms.
                double end = 0;
                for (const auto& track : animation->tracks) {
                    if (!groups.count(track.name))
                        problems.push_back(who + ": track " + track.name + " is no group here");
                    for (const auto& s : track.steps) end = std::max(end, s.baseDelay + s.baseDuration);
                }
                // One millisecond of difference is allowed for rounding. For a pass that ends at
                // 500, a totalTime of 501 is accepted and 502 is reported.
                if (std::abs(end - animation->baseTotalTime) > 1)
                    problems.push_back(who + ": totalTime " + std::to_string(animation->baseTotalTime) +
                                       " is not the pass's length " + std::to_string(end));
                for (const auto& [track, path] : AvatarGraphicsInfo::getObjectsForAnimation(name, *animation))
                    needPicture(path, who + " " + track);
            }
        }
    EXPECT_TRUE(problems.empty()) << report();
}

// The joints keep their place on the torso at every moment, so no gap opens at the
// neck, the shoulders or the hips, and the tool stays in the hand.
TEST_F(AvatarDataCheck, PartsStayJoinedThroughEveryAnimation) {
    for (const char* gender : kGenders)
        for (const char* facing : kFacings)
            for (const auto& [name, file] : AvatarGraphicsInfo::getAnimationFiles(facing, gender)) {
                const auto animation = AvatarGraphicsInfo::getAnimation(facing, name, gender);
                // Animations that cannot be read are reported by the test above, so they are
                // passed over here.
                if (!animation) continue;
                std::map<std::string, const AnimationTrack*> tracks;
                // The map points into the animation's own list, so it may be used only while that
                // animation is alive, here for one turn of the loop.
                for (const auto& t : animation->tracks) tracks[t.name] = &t;
                // Every joint is measured against the torso, so without its track there is nothing
                // to compare with.
                if (!tracks.count("torso")) {
                    problems.push_back(std::string(gender) + " " + name + ": no torso track");
                    continue;
                }
                const auto& torso = *tracks["torso"];
                for (const char* part :
                     {"head", "frontArm", "backArm", "frontLeg", "backLeg", "chest", "tool"}) {
                    if (!tracks.count(part)) continue;
                    const std::string who = std::string(gender) + " " + facing + " " + name + " " + part;
                    // The joint's place on the torso at the start of the pass is the reference.
                    // Measured in the torso's frame it stays the same when both move or turn
                    // together, and only a shift between them shows.
                    const auto rest = inFrame(sampleAt(torso, 0), tracks[part]->x0, tracks[part]->y0);
                    double worst = 0, worstAt = 0;
                    // The pass is sampled every 5 ms, so 500 ms means 101 moments. This catches
                    // gaps that open between two steps and close again by the end.
                    for (double ms = 0; ms <= animation->baseTotalTime; ms += 5) {
                        const Sample p = sampleAt(*tracks[part], ms);
                        const auto now = inFrame(sampleAt(torso, ms), p.x, p.y);
                        const double off = std::hypot(now.first - rest.first, now.second - rest.second);
                        if (off > worst) worst = off, worstAt = ms;
                        if (std::string(part) == "tool") {
                            const Sample arm = sampleAt(*tracks["frontArm"], ms);
                            // The tool has to follow the front arm in position and angle, not just
                            // keep its distance from the torso. The differences are added up, so a
                            // turn of 0.02 degrees alone is already too much.
                            if (std::abs(arm.x - p.x) + std::abs(arm.y - p.y) +
                                    std::abs(arm.rotation - p.rotation) >
                                0.01)
                                problems.push_back(who + ": leaves the hand at " + std::to_string(ms) +
                                                   " ms");
                        }
                    }
                    // Up to three quarters of a pixel is tolerated. Only the largest shift of a
                    // part is reported, with its moment, which keeps one bad track from filling
                    // the report.
                    if (worst > 0.75)
                        problems.push_back(who + ": the joint moves " + std::to_string(worst) + " px at " +
                                           std::to_string(worstAt) + " ms");
                }
            }
    EXPECT_TRUE(problems.empty()) << report();
}

TEST_F(AvatarDataCheck, EveryGarmentHasItsPicturesAndOneOffsetPerItem) {
    // The number of offset lists a category needs, one for each component. Categories not named
    // here need a single list, and the female shirts are set to 7 further down.
    const std::map<std::string, int> components = {
        {"Shirts", 6}, {"Pants", 6}, {"Shoes", 4}, {"Headwear", 2}};
    for (const char* gender : kGenders) {
        const std::string data = std::string(gender) == "female" ? "WF_data.json" : "WM_data.json";
        // The new variable hides the fixture's method of the same name, so the call needs this->.
        const Json file = this->file(data);
        // The default clothes decide which categories must exist, so a category dropped from the
        // data file is noticed.
        for (const auto& [category, item] : WearablesState::defaults(gender)) {
            const std::string where = data + " " + category + ": ";
            if (!file.contains(category)) {
                problems.push_back(where + "missing");
                continue;
            }
            const Json& offsets = file[category]["offsets"];
            int want = components.count(category) ? components.at(category) : 1;
            if (category == "Shirts" && std::string(gender) == "female") want = 7;
            // The type is tested first, because a size means nothing for a value that is no array.
            // A wrong number of lists ends the checks of this category.
            if (!offsets.is_array() || int(offsets.size()) != want) {
                problems.push_back(where + "needs " + std::to_string(want) + " component lists");
                continue;
            }
            // An item picks its entry from each component list by number, so all the lists have to
            // be as long as this count.
            const int count = GarmentInfo::getItemCategoryCount(gender, category);
            for (const auto& list : offsets)
                if (int(list.size()) != count)
                    problems.push_back(where + "component lists of different lengths");
            if (count < 4) problems.push_back(where + "fewer than 4 items");
            // Items count from 1, so a default item 4 needs at least four entries. Otherwise a new
            // player would start in clothes that do not exist.
            if (item > count)
                problems.push_back(where + "the default item " + std::to_string(item) + " is missing");
            for (int i = 1; i <= count; ++i) {
                const auto parts = GarmentInfo::getGraphicComponentsForWearable(category, i, gender);
                // A garment needs a picture in front of the body; the list behind it may be empty.
                if (parts.front.empty())
                    problems.push_back(where + "item " + std::to_string(i) + " has no pictures");
                for (const auto* list : {&parts.front, &parts.back})
                    for (const auto& p : *list) needPicture(p.path, where + "item " + std::to_string(i));
                needPicture(
                    GarmentInfo::getPreviewFolderOfCategory(category, gender) + std::to_string(i) + ".png",
                    where + "preview");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << report();
}

}  // namespace
