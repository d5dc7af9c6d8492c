// What an actor draws and animates itself with: the avatar's two facings (toward
// the screen and away from it), turned by the legs of a walk, dressed in the
// player's clothes. When the actor has arrived beside an object, the controller
// checks and spends what the use costs (energy, then equipment or tool wear), plays
// the use (the tool's animation, a cloud of dust for equipment, or the tracing game
// for a guarded obstacle) and then uses the object. The player's controller also
// shows small rising notices over the avatar when energy, caps or experience change.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/deventbus.h"
#include "foundation/dreplaceable.h"
#include "foundation/dsubscription.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "world/avatar/ajsonavatargraphics.h"
#include "world/avatar/awearablesstate.h"

namespace tindora {

struct UsableObject;
class GrabbedSprite;

class Actor;
class IsometricLevel;
class NumberWithIcon;

class JSONAvatarController {
  public:
    // Passes of a use animation and of the effect clips.
    static constexpr int kUsePasses = 2;
    // The cloud over an obstacle cleared with equipment; the object's loot waits as long.
    static constexpr double kCloudClipMs = 800;
    static constexpr int kCloudFrames = 28;
    static constexpr double kCloudShownMs = 1600;
    static constexpr double kAqualungClipMs = 1040;
    static constexpr int kAqualungFrames = 26;
    static constexpr double kAqualungShownMs = 2 * 1040;
    // The rising notices.
    static constexpr double kNoticeMs = 1500;
    static constexpr double kNoticeScale = 0.9;
    static constexpr double kNoticeRise = 100;
    static constexpr double kNoticeIconBox = 32;
    static constexpr double kNoticeTextSize = 25;
    static constexpr const char* kNeedMoreEnergyPicture =
        "zzResources/Animations/Notifications/NeedMoreEnergy.png";

    // A controller facing away from the screen; "male" when no gender is given.
    // With the flag it is the player's and shows the player's notices.
    explicit JSONAvatarController(std::string gender = "male", bool useParamNotifications = false);
    // Without remove(), a use under way is dropped silently with the controller.
    ~JSONAvatarController();
    JSONAvatarController(const JSONAvatarController&) = delete;
    JSONAvatarController& operator=(const JSONAvatarController&) = delete;

    void faceAwayFromScreen();
    void faceScreen();
    // Turns the avatar by the signs of a movement (a zero component turns nothing)
    // and starts the walk afresh.
    void setWalkAnimation(double dx, double dy);
    // The current facing stands.
    void setStandAnimation();
    void stop();
    // Front garments on the facing toward the screen, back ones on the other.
    void setClothes(const WearablesState& wearables);

    // Faces the screen, turned toward the object by their horizontal scene places.
    void faceObject(const Actor& actor, const UsableObject& object);
    // The use of an object beside which the actor has arrived: the avatar faces it,
    // then the checks and the cost, then the job or the tracing game. A refused use
    // spends nothing.
    void useObject(IsometricLevel& level, Actor& actor, UsableObject& object);
    // Replaces what follows the facing (a test watches the hand-over with it); empty,
    // the rules of the use run.
    using ObjectUse = Replaceable<void(JSONAvatarController&, IsometricLevel&, Actor&, UsableObject&)>;
    static ObjectUse& objectUse();
    // Ends a use that will not happen: the object's selection and panel go, the
    // avatar stands. Nothing spent is given back.
    void cancelObjectUse(IsometricLevel& level, Actor& actor, UsableObject& object);

    // Plays the rising notice on a display object over the avatar's head.
    // `lift` raises the whole rise, so that notices that start together stand one
    // above the other.
    void animateInfo(const platform::DisplayObjectPtr& object, std::function<void()> onComplete = {},
                     double lift = 0);
    // A rising text notice.
    void notify(const std::string& text, std::optional<platform::Color> color = std::nullopt);

    // Takes the controller down: a use under way completes first, the notices stop
    // listening and the avatar's group leaves the level (or the display).
    void remove();

    // True from the start of a use's animation or cloud to its completion.
    bool jobUnderWay() const { return static_cast<bool>(jobCompleteHandler); }

    std::string gender;
    bool useParamNotifications = false;
    std::shared_ptr<platform::Group> group;
    std::unique_ptr<JSONAvatarGraphics> faceDownGraphics;  // toward the screen
    std::unique_ptr<JSONAvatarGraphics> faceUpGraphics;    // away from it
    JSONAvatarGraphics* curGraphics = nullptr;

    Actor* curAvatar = nullptr;  // the actor whose use is under way
    // Frees the actor of the use under way; empty when no use is under way.
    std::function<void()> jobCompleteHandler;
    std::map<std::string, Subscription> listeners;                       // the notices', by event type
    std::map<std::string, std::unique_ptr<NumberWithIcon>> objectCache;  // one notice per event type
    std::shared_ptr<GrabbedSprite> cloudSprite;
    std::shared_ptr<GrabbedSprite> aqualungSprite;

  private:
    void show(JSONAvatarGraphics& shown, JSONAvatarGraphics& hidden);
    void spendAndPlay(IsometricLevel& level, Actor& actor, UsableObject& object);
    void startJob(IsometricLevel& level, Actor& actor, UsableObject& object);
    void startCloud(IsometricLevel& level, Actor& actor, UsableObject& object);
    void startTracingGame(IsometricLevel& level, Actor& actor, UsableObject& object);
    void cloudShower();
    void cloudHider();
    void aqualungShower();
    void aqualungHider();
    void placeAqualung();
    // Completes a cloud or an aqualung still showing, so that a walk, a stand or a
    // new avatar never leaves the avatar hidden or the actor busy.
    void finishEffects();
    void endJob();
    void listenForNotices();
    void stopListening();
    void showAmount(const std::string& type, const Event& event);
    void showNeedMoreEnergy();

    platform::TimerId cloudTimer_ = 0;
    platform::TimerId cloudJobTimer_ = 0;
    platform::TimerId aqualungTimer_ = 0;
    platform::ListenerId aqualungListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tindora
