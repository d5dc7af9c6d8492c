#include "world/avatar/ajsonavatarcontroller.h"

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "world/aactor.h"

namespace tindora {
namespace {
struct ControllerState {
    JSONAvatarController::ObjectUse objectUse;
};
}  // namespace

JSONAvatarController::JSONAvatarController(std::string gender_, bool useParamNotifications_)
    : gender(gender_.empty() ? "male" : std::move(gender_)), useParamNotifications(useParamNotifications_) {
    // Made out of sight: the level takes the group into its object layer.
    group = platform::display::newGroup(invis ? invis.get() : nullptr);
    faceDownGraphics = std::make_unique<JSONAvatarGraphics>("down", gender, group.get());
    faceUpGraphics = std::make_unique<JSONAvatarGraphics>("up", gender, group.get());
    faceDownGraphics->group->y = 3;
    faceUpGraphics->group->y = 3;
    faceAwayFromScreen();
}

JSONAvatarController::~JSONAvatarController() {
    faceDownGraphics.reset();
    faceUpGraphics.reset();
    group->removeSelf();
}

void JSONAvatarController::show(JSONAvatarGraphics& shown, JSONAvatarGraphics& hidden) {
    shown.group->isVisible = true;
    hidden.group->isVisible = false;
    hidden.cancelAnimations();
    curGraphics = &shown;
    group->insert(shown.group);
}

void JSONAvatarController::faceAwayFromScreen() { show(*faceUpGraphics, *faceDownGraphics); }

void JSONAvatarController::faceScreen() { show(*faceDownGraphics, *faceUpGraphics); }

void JSONAvatarController::setWalkAnimation(double dx, double dy) {
    if (dx != 0 && dy != 0) {
        if (dy > 0) {
            faceScreen();
        } else {
            faceAwayFromScreen();
        }
        curGraphics->setDirection(dx > 0 ? "right" : "left");
    }
    curGraphics->loopAnimation("walk", 0);
}

void JSONAvatarController::setStandAnimation() { curGraphics->stand(); }

void JSONAvatarController::stop() { curGraphics->stand(); }

void JSONAvatarController::faceObject(const Actor& actor, const UsableObject& object) {
    faceScreen();
    if (!actor.group || !object.group) return;
    if (actor.group->x < object.group->x) {
        curGraphics->setDirection("right");
    } else if (actor.group->x > object.group->x) {
        curGraphics->setDirection("left");
    }
}

void JSONAvatarController::useObject(IsometricLevel& level, Actor& actor, UsableObject& object) {
    faceObject(actor, object);
    if (const ObjectUse& use = objectUse()) {
        use(*this, level, actor, object);
    } else {
        curGraphics->stand();
    }
}

JSONAvatarController::ObjectUse& JSONAvatarController::objectUse() {
    return Modules::state<ControllerState>().objectUse;
}

void JSONAvatarController::setClothes(const WearablesState& wearables) {
    wearables.assignToGraphics(gender, *faceDownGraphics, faceUpGraphics.get());
}

}  // namespace tindora
