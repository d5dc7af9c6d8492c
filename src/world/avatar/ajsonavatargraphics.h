// One facing of the avatar: a puppet of body-part pictures in layered groups, with
// garment groups on the parts and object groups for the tool and the particles of a
// use. Its animations are played by JSONAnimationManager.
//
// The completion of an animation belongs to its graphics alone: animating or halting
// one avatar never disturbs another's. And a completion is never lost: when a new
// animation, stand() or cancelAnimations() interrupts this graphics while a completion
// is still waiting, the completion runs first (so a use that a walk cuts short still
// uses its object and frees its actor), then the new request is carried out.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"

namespace tindora {

// A garment picture for a garment group: its top-left corner goes to `offset`.
struct GraphicComponent {
    std::string groupName;
    std::string path;
    platform::Point offset;
};

class JSONAvatarGraphics {
  public:
    struct PartGroup {
        std::shared_ptr<platform::Group> group;
        std::shared_ptr<platform::Image> image;  // the part's own picture, if it has one
    };

    // Builds one facing ("down" faces the screen, "up" faces away) of a gender, in a
    // group of its own inserted on top of `parent` when one is given.
    JSONAvatarGraphics(std::string type, std::string gender, platform::Group* parent = nullptr);
    ~JSONAvatarGraphics();
    JSONAvatarGraphics(const JSONAvatarGraphics&) = delete;
    JSONAvatarGraphics& operator=(const JSONAvatarGraphics&) = delete;

    // "left" or "right"; the facing-away pictures are drawn mirrored.
    void setDirection(const std::string& direction);

    // One pass; `onComplete` after the pass's length.
    void setAnimation(const std::optional<std::string>& name, std::function<void()> onComplete = {});
    // `loops` passes after the first, the completion after `loops` pass lengths; 0
    // repeats for ever and never completes.
    void loopAnimation(const std::optional<std::string>& name, int loops,
                       std::function<void()> onComplete = {});
    // The first pose of "walk", nothing moving, no tool in the hand.
    void stand();
    // Freezes everything where it is.
    void cancelAnimations();

    // Puts each component's picture into its garment group, replacing what was there.
    void setAttachment(const std::vector<GraphicComponent>& components);

    // True while a completion waits for its time.
    bool completionPending() const { return static_cast<bool>(pendingCompletion_); }
    // The name of the animation last assigned ("" before any).
    const std::string& currentAnimation() const { return current_; }

    std::shared_ptr<platform::Group> group;
    std::map<std::string, PartGroup> groups;                            // part or object name -> its group
    std::map<std::string, std::shared_ptr<platform::Group>> wearables;  // garment category -> its group
    std::string type;
    std::string gender;

  private:
    friend struct AnimationPlayerAccess;
    std::vector<std::shared_ptr<platform::Group>> allGroups_;  // every part group, the empty torso too
    platform::TimerId repeatTimer_ = 0;
    platform::TimerId completionTimer_ = 0;
    std::function<void()> pendingCompletion_;
    std::vector<std::string> filledObjects_;  // object groups the last pass filled
    std::string current_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct AnimationTrack;

namespace JSONAnimationManager {
// Plays `name` on the graphics: one pass, then with `loops` a new pass every pass
// length, `loops` times (0: for ever). `onComplete` follows after one pass without
// loops, after `loops` passes with them, never when looping for ever.
void assignAnimation(const std::optional<std::string>& name, const std::string& type,
                     JSONAvatarGraphics& graphics, const std::string& gender, std::optional<int> loops,
                     std::function<void()> onComplete);
// The start pose of one track and the tweens of its steps, with their times scaled
// for the animation `name`; `onComplete` after the last step.
void assignTransitionSeries(JSONAvatarGraphics::PartGroup& group, const AnimationTrack& track,
                            std::function<void()> onComplete, const std::string& name);
// Stops the graphics' timers and tweens; object pictures stay where they are.
void halt(JSONAvatarGraphics& graphics);
}  // namespace JSONAnimationManager

}  // namespace tindora
