/*
 * Builds one facing of an avatar from nested groups, a group per body part with garment groups
 * inside, and animates it by tweening the part groups. An animation request passes through
 * AnimationPlayerAccess::assign, which lays out one pass of tracks, then sets a timer to repeat it
 * and another to report completion. A completion still waiting runs early when another animation
 * or a halt replaces it, and is dropped only when the graphics is destroyed. Because such a
 * completion may destroy the graphics, code that triggers one checks the alive pointer before
 * going on.
 */
#include "world/avatar/ajsonavatargraphics.h"

#include <iostream>
#include <set>

#include "data/dupgradesinfo.h"
#include "foundation/dmodules.h"
#include "platform/tween.h"
#include "world/avatar/aavatargraphicsinfo.h"

namespace tindora {

namespace {

using platform::Group;
using platform::Image;

// Child positions count from 1, so removing the first child until none is left empties the group.
void empty(Group& g) {
    while (g.numChildren() > 0) g.remove(1);
}

// The scale brings large artwork down to scene size: body parts and garments use 0.5, the objects
// of an animation 0.25.
std::shared_ptr<Image> picture(const std::string& path, double scale) {
    auto image = std::make_shared<Image>(path, platform::BaseDirectory::Resource, std::nullopt);
    image->xScale = image->yScale = scale;
    return image;
}

}  // namespace

// The animation player's way into a graphics' private state.
struct AnimationPlayerAccess {
    // Leaves pendingCompletion_ as it is, so a caller must have run or be dropping the completion,
    // or no timer would be left to deliver it.
    static void cancelTimers(JSONAvatarGraphics& g) {
        platform::cancelTimer(g.repeatTimer_);
        platform::cancelTimer(g.completionTimer_);
        g.repeatTimer_ = g.completionTimer_ = 0;
    }

    // Runs a waiting completion now; false when the graphics did not survive it.
    static bool completePending(JSONAvatarGraphics& g) {
        if (!g.pendingCompletion_) return true;
        // Moved out and cleared before the call because the completion may come back here: the
        // controller's one calls stand, which would otherwise run it again without end.
        auto done = std::move(g.pendingCompletion_);
        g.pendingCompletion_ = nullptr;
        platform::cancelTimer(g.completionTimer_);
        g.completionTimer_ = 0;
        // The destructor resets alive_, so the weak pointer expires if the completion destroyed
        // the graphics. This works only while alive_ is the sole owner; a shared copy held
        // elsewhere would hide the destruction.
        std::weak_ptr<bool> alive = g.alive_;
        done();
        return !alive.expired();
    }

    static void cancelTweens(JSONAvatarGraphics& g) {
        for (const auto& part : g.allGroups_) platform::transition::cancelAll(part.get());
    }

    // Sets up one pass from its first pose. Objects put in by the previous pass are taken out
    // first, so a tool does not stay in the hand when the next animation has none. Without an
    // animation it stops there and the parts keep their last pose.
    static void pass(JSONAvatarGraphics& g, const std::string& name, const Animation* animation) {
        cancelTweens(g);
        for (const auto& filled : g.filledObjects_)
            if (auto it = g.groups.find(filled); it != g.groups.end()) {
                empty(*it->second.group);
                it->second.image = nullptr;
            }
        g.filledObjects_.clear();
        if (!animation) return;
        for (const auto& [track, path] : AvatarGraphicsInfo::getObjectsForAnimation(name, *animation)) {
            auto it = g.groups.find(track);
            if (it == g.groups.end()) continue;
            empty(*it->second.group);
            auto image = picture(path, 0.25);
            it->second.group->insert(image);
            // Recorded before the tracks are assigned, since assignTransitionSeries places the
            // part's image at the track's origin.
            it->second.image = image;
            g.filledObjects_.push_back(track);
        }
        for (const auto& track : animation->tracks) {
            auto it = g.groups.find(track.name);
            if (it == g.groups.end()) {
                reportStrayTrack(g, name, track.name);
                continue;
            }
            // No completion is passed to the tweens; the end of the animation is timed by
            // completionTimer_ alone.
            JSONAnimationManager::assignTransitionSeries(it->second, track, nullptr, name);
        }
    }

    static void reportStrayTrack(const JSONAvatarGraphics& g, const std::string& name,
                                 const std::string& track) {
        struct Reported {
            std::set<std::string> tracks;  // already named on standard error
        };
        const std::string key = g.gender + "/" + g.type + "/" + name + "/" + track;
        // A looping animation meets the same stray track on each pass, so the key, made of gender,
        // facing, animation and track, lets it be printed only once.
        if (Modules::state<Reported>().tracks.insert(key).second)
            std::cerr << "JSONAnimationManager: the " << g.gender << " animation \"" << name << "\" ("
                      << g.type << ") moves \"" << track << "\", which is no group of that facing\n";
    }

    static void assign(const std::optional<std::string>& requested, const std::string& type,
                       JSONAvatarGraphics& g, const std::string& gender, std::optional<int> loops,
                       std::function<void()> onComplete) {
        // Must come first: the old completion may start animations or timers of its own, and the
        // lines below then replace them. If it destroyed the graphics, nothing here may be
        // touched.
        if (!completePending(g)) return;
        cancelTimers(g);
        const std::string name = AvatarGraphicsInfo::resolveAnimationName(type, requested, gender);
        g.current_ = name;
        auto animation = AvatarGraphicsInfo::getAnimation(type, name, gender);
        pass(g, name, animation.get());
        // Without an animation the base time is 0, yet a given completion is still scheduled, so a
        // caller waiting for the end is not left hanging.
        const double period =
            UpgradesInfo::getModifiedUseTime(animation ? animation->baseTotalTime : 0, name);
        JSONAvatarGraphics* self = &g;
        if (loops && animation) {
            // The callback's copy of the animation keeps it alive between passes. The plain self
            // pointer relies on the destructor cancelling this timer.
            g.repeatTimer_ = platform::performWithDelay(
                period,
                [self, name, animation](const platform::TimerEvent&) { pass(*self, name, animation.get()); },
                *loops);
        }
        // Zero loops has no end to report, so a completion passed with it is discarded and never
        // called.
        if (!onComplete || (loops && *loops == 0)) return;
        g.pendingCompletion_ = std::move(onComplete);
        // With a period of 1000 ms, 2 loops complete after 2000 ms and a single pass without a
        // loop count after 1000 ms.
        const double after = loops ? *loops * period : period;
        g.completionTimer_ = platform::performWithDelay(after, [self](const platform::TimerEvent&) {
            // The id and the stored completion are cleared before the call, and self is not used
            // after it, as the completion may start a new animation or destroy the graphics.
            self->completionTimer_ = 0;
            auto done = std::move(self->pendingCompletion_);
            self->pendingCompletion_ = nullptr;
            if (done) done();
        });
    }

    // Freezes the parts wherever their tweens have brought them; it is stand that gives a defined
    // pose.
    static void halt(JSONAvatarGraphics& g) {
        if (!completePending(g)) return;
        cancelTimers(g);
        cancelTweens(g);
    }
};

JSONAvatarGraphics::JSONAvatarGraphics(std::string type_, std::string gender_, platform::Group* parent)
    : group(std::make_shared<Group>()), type(std::move(type_)), gender(std::move(gender_)) {
    if (parent) parent->insert(group);
    for (const auto& name : AvatarGraphicsInfo::getGroupsForAnimationType(type, gender)) {
        auto part = std::make_shared<Group>();
        groups[name] = {part, nullptr};
        allGroups_.push_back(part);
        for (const auto& category : AvatarGraphicsInfo::getClothForBodyPart(name, gender)) {
            auto garment = std::make_shared<Group>();
            wearables[category] = garment;
            part->insert(1, garment);
        }
        // Inserting at position 1 puts each new part beneath the earlier ones, so the first name
        // in the list ends up in front. Garments are stacked the same way within their part.
        group->insert(1, part);
    }
    const auto body = AvatarGraphicsInfo::getBodyPartsForAnimationType(type, gender);
    for (const auto& part : body.parts) {
        auto it = groups.find(part);
        if (it == groups.end()) continue;
        auto image = picture(body.folder + "2x/" + part + ".png", 0.5);
        // The body picture goes in last at position 1, beneath the part's garments. A part without
        // a group in this facing is skipped.
        it->second.group->insert(1, image);
        it->second.image = image;
    }
}

JSONAvatarGraphics::~JSONAvatarGraphics() {
    // Nothing may call into a graphics that is gone: its timers stop without their
    // completion, and the tweens of its groups with the groups.
    *alive_ = false;
    // Beyond the flag set above, the expired pointer is what completePending and stand test after
    // running a completion.
    alive_.reset();
    AnimationPlayerAccess::cancelTimers(*this);
    AnimationPlayerAccess::cancelTweens(*this);
    pendingCompletion_ = nullptr;
    group->removeSelf();
}

// The "up" facing takes the opposite sign: "left" gives -1 for "down" and 1 for "up". The scale is
// set afresh, so repeating a direction does not flip it back, and an unknown word changes nothing.
void JSONAvatarGraphics::setDirection(const std::string& direction) {
    if (direction == "left")
        group->xScale = -1;
    else if (direction == "right")
        group->xScale = 1;
    else
        return;
    if (type == "up") group->xScale = -group->xScale;
}

void JSONAvatarGraphics::setAnimation(const std::optional<std::string>& name,
                                      std::function<void()> onComplete) {
    JSONAnimationManager::assignAnimation(name, type, *this, gender, std::nullopt, std::move(onComplete));
}

// A negative count is treated as 0, which repeats without a completion.
void JSONAvatarGraphics::loopAnimation(const std::optional<std::string>& name, int loops,
                                       std::function<void()> onComplete) {
    JSONAnimationManager::assignAnimation(name, type, *this, gender, std::max(0, loops),
                                          std::move(onComplete));
}

void JSONAvatarGraphics::stand() {
    std::weak_ptr<bool> alive = alive_;
    // Starting the walk puts the parts in its first pose and clears away animation objects; the
    // halt right after freezes them there. A waiting completion runs inside the first call, hence
    // the check before the second.
    JSONAnimationManager::assignAnimation(std::string("walk"), type, *this, gender, std::nullopt, nullptr);
    if (!alive.expired()) JSONAnimationManager::halt(*this);
}

void JSONAvatarGraphics::cancelAnimations() { JSONAnimationManager::halt(*this); }

void JSONAvatarGraphics::setAttachment(const std::vector<GraphicComponent>& components) {
    for (const auto& c : components) {
        auto it = wearables.find(c.groupName);
        if (it == wearables.end()) {
            std::cerr << "JSONAvatarGraphics: no garment group \"" << c.groupName << "\" on the " << gender
                      << " " << type << " avatar\n";
            continue;
        }
        auto image = picture(c.path, 0.5);
        // A garment replaces what its group held. If two components name the same group, the later
        // one stays.
        empty(*it->second);
        // The picture's own size, halved, puts its top-left corner at the offset.
        image->x = 0.5 * image->width() / 2 + c.offset.x;
        image->y = 0.5 * image->height() / 2 + c.offset.y;
        it->second->insert(image);
    }
}

namespace JSONAnimationManager {

void assignAnimation(const std::optional<std::string>& name, const std::string& type,
                     JSONAvatarGraphics& graphics, const std::string& gender, std::optional<int> loops,
                     std::function<void()> onComplete) {
    AnimationPlayerAccess::assign(name, type, graphics, gender, loops, std::move(onComplete));
}

// Sets the starting pose at once, then hands over the steps together, so a step's delay counts
// from the start of the pass and not from the step before. A track without steps only takes the
// pose, and its onComplete is not called.
void assignTransitionSeries(JSONAvatarGraphics::PartGroup& part, const AnimationTrack& track,
                            std::function<void()> onComplete, const std::string& name) {
    const auto& g = part.group;
    const bool hides = AvatarGraphicsInfo::hideObjectAfterAnimating(track.name);
    if (hides) g->isVisible = false;
    if (part.image) {
        part.image->x = track.xOrigin;
        part.image->y = track.yOrigin;
    }
    g->x = track.x0;
    g->y = track.y0;
    g->xScale = track.xScale0;
    g->yScale = track.yScale0;
    g->rotation = track.rotation0;
    std::weak_ptr<Group> weak = g;
    const std::size_t n = track.steps.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AnimationStep& step = track.steps[i];
        platform::TweenParams p;
        // Delay and duration go through the same time modifier and animation name as the period in
        // assign, which keeps the steps in time with the repeat.
        p.delay = UpgradesInfo::getModifiedUseTime(step.baseDelay, name);
        p.time = UpgradesInfo::getModifiedUseTime(step.baseDuration, name);
        p.rotation = step.rotation;
        p.xScale = step.xScale;
        p.yScale = step.yScale;
        p.x = step.x;
        p.y = step.y;
        // A part hidden above appears when its delayed first step starts, so it stays out of sight
        // during the wait.
        if (i == 0 && p.delay != 0)
            p.onStart = [weak] {
                if (auto o = weak.lock()) o->isVisible = true;
            };
        const bool last = i + 1 == n;
        // The last step is the last in the list. It hides the part again where the track asks for
        // it, before any completion runs.
        if (last && (hides || onComplete))
            p.onComplete = [weak, hides, onComplete] {
                if (hides)
                    if (auto o = weak.lock()) o->isVisible = false;
                if (onComplete) onComplete();
            };
        platform::transition::to(g, std::move(p));
    }
}

void halt(JSONAvatarGraphics& graphics) { AnimationPlayerAccess::halt(graphics); }

}  // namespace JSONAnimationManager

}  // namespace tindora
