// What an actor draws and animates itself with: the avatar's two facings (toward
// the screen and away from it), turned by the legs of a walk, dressed in the
// player's clothes, and the hand-over of an object the actor has walked to.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "world/avatar/ajsonavatargraphics.h"
#include "world/avatar/awearablesstate.h"

namespace tindora {

struct UsableObject;

class Actor;
class IsometricLevel;

class JSONAvatarController {
  public:
    // A controller facing away from the screen; "male" when no gender is given.
    // With the flag it is the player's and shows the player's notices.
    explicit JSONAvatarController(std::string gender = "male", bool useParamNotifications = false);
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
    // Faces the screen, turned toward the object by their horizontal places.
    void faceObject(const Actor& actor, const UsableObject& object);

    // The actor has arrived beside the object: the avatar faces it and the use runs
    // (objectUse()).
    void useObject(IsometricLevel& level, Actor& actor, UsableObject& object);
    // What a use does once the avatar faces the object: the rules that spend and play
    // it. Until they are installed the avatar stands facing the object.
    using ObjectUse = std::function<void(JSONAvatarController&, IsometricLevel&, Actor&, UsableObject&)>;
    static ObjectUse& objectUse();

    // Front garments on the facing toward the screen, back ones on the other.
    void setClothes(const WearablesState& wearables);

    std::string gender;
    bool useParamNotifications = false;
    std::shared_ptr<platform::Group> group;
    std::unique_ptr<JSONAvatarGraphics> faceDownGraphics;  // toward the screen
    std::unique_ptr<JSONAvatarGraphics> faceUpGraphics;    // away from it
    JSONAvatarGraphics* curGraphics = nullptr;

  private:
    void show(JSONAvatarGraphics& shown, JSONAvatarGraphics& hidden);
};

}  // namespace tindora
