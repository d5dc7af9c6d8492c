/*
 * Plays an avatar through two prebuilt facings, one visible at a time, and carries out the use of
 * an object. A use goes from useObject through faceObject and spendAndPlay to either the tracing
 * game or startJob, which runs a tool animation or the cloud and finally reaches endJob to free
 * the actor. Facing, walk and stand calls start with finishEffects, so an effect still showing is
 * closed against the facing it began on. Nonzero timer ids mark the effects that are running. The
 * notices are separate: event subscriptions lead to showAmount or showNeedMoreEnergy, and both
 * hand their picture to animateInfo.
 */
#include "world/avatar/ajsonavatarcontroller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dconfig.h"
#include "data/dequipmentinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dobjectinfo.h"
#include "data/dtoolinfo.h"
#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "data/errors.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/tween.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/events.h"
#include "toolkit/iwcounters.h"
#include "world/aactor.h"
#include "world/events.h"
#include "world/oisometriclevel.h"
#include "world/osceneobject.h"

namespace tindora {
namespace {
constexpr const char* kTracer = "tracer";

struct ControllerState {
    // Kept in the module state and not in a controller, so a replacement set once applies to each
    // controller that reaches useObject.
    JSONAvatarController::ObjectUse objectUse;
};

// The animation a use plays by the object's instrument; none means the cloud.
std::optional<std::string> useAnimationFor(const std::string& instrument) {
    static const std::map<std::string, std::string> animations = {
        {"axe", "chop"},    {"knife", "hack"},    {"shovel", "dig"}, {"pick", "pick"},
        {"hammer", "pick"}, {"aqualung", "fish"}, {"", "search"},
    };
    // The lookup tells a listed tool from equipment: "axe" gives "chop", an empty instrument gives
    // "search", and "dynamite" or "wrench" finds nothing, which sends startJob to the cloud.
    auto it = animations.find(instrument);
    if (it == animations.end()) return std::nullopt;
    return it->second;
}

const char* cloudSoundFor(const std::string& instrument) {
    if (instrument == "dynamite") return "S_DYNAMITE";
    if (instrument == "wrench") return "S_WRENCH";
    return "S_FIGHT_OBSTACLE";
}

// A dig tile has no entry in the object table: its cost is its instrument's.
double energyNeeded(const UsableObject& object, const std::string& instrument) {
    if (object.type == UsableObjectInfo::Type::Tile) return InventoryInfo::getInstrumentUseCost(instrument);
    return ObjectInfo::getUseCost(object.id, instrument, &object).energy;
}

// "+5", "-3", "+2.5": the plain number without trailing zeros.
std::string signedAmount(double amount) {
    // Only the plus is added by hand, since printf writes the minus itself. Ten significant digits
    // with a sign and an exponent fit well within the 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%s%.10g", amount > 0 ? "+" : "", amount);
    return text;
}

// Null when the sheet cannot be had. Callers then go on without the picture, so a use never
// depends on its effect being drawn.
std::shared_ptr<GrabbedSprite> effectSprite(const char* sheet, const char* clip, int frames, double passMs) {
    auto grabbed = grabSheet(sheet);
    if (!grabbed) return nullptr;
    return grabbed->grabSprite("", false, {{clip, {1, frames, passMs, JSONAvatarController::kUsePasses}}});
}
}  // namespace

// Both facings must exist before faceAwayFromScreen, because show touches the two of them. Its
// finishEffects call is harmless here, although curGraphics is still null, because the timer ids
// are still zero.
JSONAvatarController::JSONAvatarController(std::string gender_, bool useParamNotifications_)
    : gender(gender_.empty() ? "male" : std::move(gender_)), useParamNotifications(useParamNotifications_) {
    // Made out of sight: the level takes the group into its object layer.
    group = platform::display::newGroup(invis ? invis.get() : nullptr);
    faceDownGraphics = std::make_unique<JSONAvatarGraphics>("down", gender, group.get());
    faceUpGraphics = std::make_unique<JSONAvatarGraphics>("up", gender, group.get());
    // The same offset on both facings keeps the avatar at one height when they are swapped.
    faceDownGraphics->group->y = 3;
    faceUpGraphics->group->y = 3;
    faceAwayFromScreen();
    if (useParamNotifications) listenForNotices();
}

// Callbacks that outlive the controller hold their own copy of the flag, see false and return
// before touching it. Subscriptions, timers and notice tweens go first, while the members they
// refer to still exist.
JSONAvatarController::~JSONAvatarController() {
    *alive_ = false;
    stopListening();
    for (auto timer : {cloudTimer_, cloudJobTimer_, aqualungTimer_}) platform::cancelTimer(timer);
    for (auto& [type, notice] : objectCache) platform::transition::cancelAll(notice->group.get());
    objectCache.clear();
    faceDownGraphics.reset();
    faceUpGraphics.reset();
    if (cloudSprite) cloudSprite->removeSelf();
    group->removeSelf();
}

// The effects end before the swap because cloudHider makes the current facing visible: run after
// the hiding, it would bring the old facing back beside the new one.
void JSONAvatarController::show(JSONAvatarGraphics& shown, JSONAvatarGraphics& hidden) {
    finishEffects();
    shown.group->isVisible = true;
    hidden.group->isVisible = false;
    // This does more than stop the picture. A tool use still playing on the facing being hidden
    // completes here, while curGraphics still points to that facing.
    hidden.cancelAnimations();
    curGraphics = &shown;
    group->insert(shown.group);
}

void JSONAvatarController::faceAwayFromScreen() { show(*faceUpGraphics, *faceDownGraphics); }

void JSONAvatarController::faceScreen() { show(*faceDownGraphics, *faceUpGraphics); }

// Only a diagonal movement turns the avatar. For dx = 4, dy = -2 it faces away and looks right;
// for dx = 4, dy = 0 it keeps its facing and direction and only restarts the walk.
void JSONAvatarController::setWalkAnimation(double dx, double dy) {
    finishEffects();
    if (dx != 0 && dy != 0) {
        if (dy > 0) {
            faceScreen();
        } else {
            faceAwayFromScreen();
        }
        curGraphics->setDirection(dx > 0 ? "right" : "left");
    }
    // Zero loops means a walk without a completion. If a tool use is still waiting on this facing,
    // its completion runs before the walk begins.
    curGraphics->loopAnimation("walk", 0);
}

void JSONAvatarController::setStandAnimation() {
    finishEffects();
    // finishEffects closes a cloud, while a tool animation keeps its completion in the graphics;
    // stand runs that one before taking the pose.
    curGraphics->stand();
}

void JSONAvatarController::stop() {
    finishEffects();
    curGraphics->stand();
}

void JSONAvatarController::setClothes(const WearablesState& wearables) {
    wearables.assignToGraphics(gender, *faceDownGraphics, faceUpGraphics.get());
}

// ---- Using an object

void JSONAvatarController::faceObject(const Actor& actor, const UsableObject& object) {
    // The screen facing is taken even when a group is absent. With equal x the facing keeps the
    // direction it last had.
    faceScreen();
    if (!actor.group || !object.group) return;
    if (actor.group->x < object.group->x) {
        curGraphics->setDirection("right");
    } else if (actor.group->x > object.group->x) {
        curGraphics->setDirection("left");
    }
}

JSONAvatarController::ObjectUse& JSONAvatarController::objectUse() {
    return Modules::state<ControllerState>().objectUse;
}

void JSONAvatarController::useObject(IsometricLevel& level, Actor& actor, UsableObject& object) {
    faceObject(actor, object);
    // The replacement is asked for after the facing, so it receives an avatar already turned to
    // the object and takes over the payment too.
    if (const ObjectUse& replaced = objectUse()) {
        replaced(*this, level, actor, object);
    } else {
        spendAndPlay(level, actor, object);
    }
}

// The order keeps a refusal free of cost: energy is only compared first, equipment or tool wear is
// taken next, and energy is spent once that has succeeded. From holdUse onward, a way out that
// does not lead to startJob must call storeHeldUse itself.
void JSONAvatarController::spendAndPlay(IsometricLevel& level, Actor& actor, UsableObject& object) {
    const std::string instrument =
        object.instrument.empty() ? ObjectInfo::getUsageInstrument(object.id) : object.instrument;
    // The cost may be fractional while the available energy is whole. With 2 available and 2.5
    // needed the use is refused.
    const double needed = energyNeeded(object, instrument);
    const int available = User::getEnergy();
    if (available < needed) {
        EventBus::fireEvent(Event(events::error)
                                .set("errorType", errors::notEnoughEnergy)
                                .set("errorData", Json{{"available", available}, {"needed", needed}}));
        cancelObjectUse(level, actor, object);
        return;
    }
    // What the use spends is stored with its record, when it completes.
    ChangeTracker::holdUse(&object);
    // An instrument the inventory does not list (the tracing game) is no equipment.
    const bool paid = InventoryInfo::isConsumed(instrument)
                          ? EquipmentInfo::tryToUseEquipment(instrument, object.equipmentCost, &object)
                          : ToolInfo::tryToUse(instrument);
    if (!paid) {
        ChangeTracker::storeHeldUse();
        cancelObjectUse(level, actor, object);
        return;
    }
    // Rounding up cannot overdraw: a whole amount that covers 2.5 is at least 3, and 3 is what is
    // spent.
    User::spendEnergy(static_cast<int>(std::ceil(needed)));
    ChangeTracker::useSpent();
    // A reusable object never opens the game, even if it counts as a minigame object; it goes
    // straight to the job.
    if (!ObjectInfo::isReusable(object) && ObjectInfo::isMinigameObject(object)) {
        // The game's outcome does not give back what it cost.
        ChangeTracker::storeHeldUse();
        startTracingGame(level, actor, object);
    } else {
        startJob(level, actor, object);
    }
}

// Within this class it is called before startJob has marked the actor busy, so it leaves the busy
// flag and the job handler alone.
void JSONAvatarController::cancelObjectUse(IsometricLevel&, Actor&, UsableObject& object) {
    object.finishUse();
    curGraphics->stand();
}

void JSONAvatarController::startTracingGame(IsometricLevel& level, Actor& actor, UsableObject& object) {
    // The object's use is closed and the avatar stands before the game opens, so the actor is not
    // held busy while the player traces.
    cancelObjectUse(level, actor, object);
    // The game may end after the island or the object has gone.
    std::weak_ptr<UsableObject> usedObject = object.weak_from_this();
    std::weak_ptr<IsometricLevel> island = level.weak_from_this();
    // The handler captures no controller, so a win still counts if the avatar has been rebuilt. An
    // object or level not owned by a shared_ptr would give an empty weak pointer, and the win
    // would then do nothing.
    Callback victory = [usedObject, island] {
        auto o = usedObject.lock();
        auto l = island.lock();
        if (!o || !l || l->hasBeenLeft()) return;
        o->use();
        l->resortObjects();
    };
    Callback loss = [] {};
    EventBus::fireEvent(Event(events::openMiniGame)
                            .set("name", kTracer)
                            .set("victoryHandler", std::move(victory))
                            .set("lossHandler", std::move(loss)));
}

// Marks the actor busy until endJob. The actor is kept as a plain pointer, so it must outlive the
// job or the job must be ended first.
void JSONAvatarController::startJob(IsometricLevel& level, Actor& actor, UsableObject& object) {
    curAvatar = &actor;
    actor.busy = true;
    jobCompleteHandler = [this] {
        if (curAvatar) curAvatar->busy = false;
        curAvatar = nullptr;
    };
    const auto animation = useAnimationFor(object.instrument);
    if (!animation) {
        startCloud(level, actor, object);
        return;
    }
    // The shower only decorates the "fish" animation. The object is used by the animation's
    // completion below, not by the aqualung's timer.
    if (*animation == "fish") aqualungShower();
    std::weak_ptr<UsableObject> usedObject = object.weak_from_this();
    std::weak_ptr<IsometricLevel> island = level.weak_from_this();
    auto alive = alive_;
    // The completion comes after two periods of the animation, or earlier if a walk, stand or turn
    // replaces it. Either way the object is used at that moment, unless it or the island has gone.
    curGraphics->loopAnimation(*animation, kUsePasses, [this, alive, usedObject, island] {
        if (!*alive) return;
        auto o = usedObject.lock();
        auto l = island.lock();
        if (o && l && !l->hasBeenLeft()) {
            o->use();
            l->resortObjects();
        }
        // Left unused (the island was left, or it had been used meanwhile), it stays paid.
        ChangeTracker::storeHeldUse();
        // The graphics has already released this completion before calling it, so stand does not
        // run it a second time.
        curGraphics->stand();
        endJob();
    });
}

// Unlike a tool animation, the cloud uses the object at its start and passes on the time for which
// the cloud hides the scene. Ending the cloud early therefore only has to restore the avatar and
// free the actor.
void JSONAvatarController::startCloud(IsometricLevel& level, Actor& actor, UsableObject& object) {
    actor.setObjectPosition(static_cast<int>(object.x), static_cast<int>(object.y));
    // Made on the first cloud and kept; the modified pass time is read only then. Two unmodified
    // passes of 800 ms fill the 1600 ms shown.
    if (!cloudSprite) {
        cloudSprite = effectSprite("spritesheet_cloud", "cloud", kCloudFrames,
                                   UpgradesInfo::getModifiedUseTime(kCloudClipMs, "cloud"));
    }
    curGraphics->stand();
    cloudShower();
    object.use(kCloudShownMs);
    auto alive = alive_;
    cloudTimer_ = platform::performWithDelay(kCloudShownMs, [this, alive](const platform::TimerEvent&) {
        if (!*alive) return;
        // A timer clears its id as it fires, since finishEffects reads a nonzero id as a cloud
        // still under way.
        cloudTimer_ = 0;
        cloudHider();
    });
    cloudJobTimer_ = platform::performWithDelay(kCloudShownMs, [this, alive](const platform::TimerEvent&) {
        if (!*alive) return;
        cloudJobTimer_ = 0;
        endJob();
    });
    EventBus::fireEvent(Event(events::sound).set("id", cloudSoundFor(object.instrument)));
    // Sorted after the actor has been moved onto the object's place, so the drawing order takes
    // the new position into account.
    level.resortObjects();
}

void JSONAvatarController::cloudShower() {
    curGraphics->group->isVisible = false;
    if (!cloudSprite) return;
    // The sprite goes into the avatar's group, not the facing's, because the facing has just been
    // hidden and would hide the cloud with it.
    group->insert(cloudSprite);
    cloudSprite->show(0, 0);
    cloudSprite->playClip("cloud");
}

void JSONAvatarController::cloudHider() {
    curGraphics->group->isVisible = true;
    if (cloudSprite) cloudSprite->hide();
}

// The sprite is made once and sits inside the facing, so it mirrors with the avatar. Without a
// sheet it returns before setting a timer, and finishEffects then finds nothing to hide.
void JSONAvatarController::aqualungShower() {
    if (!aqualungSprite) {
        aqualungSprite = effectSprite("spritesheet_aqualung", "tool", kAqualungFrames,
                                      UpgradesInfo::getModifiedUseTime(kAqualungClipMs, "tool"));
        if (!aqualungSprite) return;
        curGraphics->group->insert(aqualungSprite);
        // Frames may differ in size, so the place is worked out again on sprite events.
        aqualungListener_ =
            aqualungSprite->addSpriteListener([this](platform::SpriteEvent&) { placeAqualung(); });
    }
    aqualungSprite->isVisible = true;
    // Must follow the line that makes the sprite visible, because placeAqualung returns at once
    // for a hidden one.
    placeAqualung();
    aqualungSprite->prepare("tool");
    aqualungSprite->play();
    auto alive = alive_;
    platform::cancelTimer(aqualungTimer_);
    aqualungTimer_ = platform::performWithDelay(kAqualungShownMs, [this, alive](const platform::TimerEvent&) {
        if (!*alive) return;
        aqualungTimer_ = 0;
        aqualungHider();
    });
}

void JSONAvatarController::aqualungHider() {
    platform::cancelTimer(aqualungTimer_);
    aqualungTimer_ = 0;
    if (aqualungSprite) aqualungSprite->hide();
}

// Its bottom-left corner stays at (-5, -12) of the facing, whatever the frame's box.
void JSONAvatarController::placeAqualung() {
    if (!aqualungSprite || !aqualungSprite->isVisible) return;
    // A frame 40 wide and 30 high gets x = 20 - 5 = 15 and y = -15 - 12 = -27, so its left edge is
    // at -5 and its bottom at -12.
    aqualungSprite->x = aqualungSprite->width() / 2 - 5;
    aqualungSprite->y = -aqualungSprite->height() / 2 - 12;
}

// The aqualung is only hidden, as its job ends with the tool animation. For a cloud the ids are
// cleared before endJob, so a handler that leads back here finds no cloud to end again.
void JSONAvatarController::finishEffects() {
    if (aqualungTimer_) aqualungHider();
    if (cloudTimer_ || cloudJobTimer_) {
        platform::cancelTimer(cloudTimer_);
        platform::cancelTimer(cloudJobTimer_);
        cloudTimer_ = cloudJobTimer_ = 0;
        cloudHider();
        endJob();
    }
}

void JSONAvatarController::endJob() {
    // The handler is taken out before it runs: a second endJob does nothing, and a job started
    // from within the handler keeps its own.
    auto handler = std::move(jobCompleteHandler);
    jobCompleteHandler = nullptr;
    if (handler) handler();
}

// ---- Notices

void JSONAvatarController::listenForNotices() {
    for (const char* type : {events::energyUpdate, events::moneyUpdate, events::experienceUpdate}) {
        std::string name = type;
        // The handlers capture this controller, so the subscriptions must be dropped before it
        // goes; remove and the destructor both do so.
        listeners[name] = EventBus::subscribe(name, [this, name](Event& e) { showAmount(name, e); });
    }
    listeners[events::notEnoughEnergy] =
        EventBus::subscribe(events::notEnoughEnergy, [this](Event&) { showNeedMoreEnergy(); });
}

void JSONAvatarController::stopListening() { listeners.clear(); }

void JSONAvatarController::showAmount(const std::string& type, const Event& event) {
    if (event.flag("skipNotification") || !event.has("amount")) return;
    const double amount = event.num("amount");
    if (amount == 0) return;
    // The lookup creates an empty entry that is filled at once below, which lets the lift loop use
    // the cached notices without a null check.
    auto& notice = objectCache[type];
    if (!notice) {
        static const std::map<std::string, std::string> icons = {
            {events::energyUpdate, "Energy.png"},
            {events::moneyUpdate, "Money.png"},
            {events::experienceUpdate, "Experience.png"},
        };
        auto icon = createIcon(IconsLoc + icons.at(type));
        NumberWithIcon::Options options;
        options.textSize = kNoticeTextSize;
        // Fits the icon into a 32 by 32 box without distortion: a 64 by 32 icon gets min(0.5, 1) =
        // 0.5. An icon without size keeps the default scale and avoids a division by zero.
        if (icon->width() > 0 && icon->height() > 0)
            options.scale = std::min(kNoticeIconBox / icon->width(), kNoticeIconBox / icon->height());
        notice = std::make_unique<NumberWithIcon>(signedAmount(amount), icon, options);
        // Done once, when the notice is made, since animateInfo sets y and leaves x as it is.
        notice->group->x -= notice->group->width() / 4;
    }
    const auto& color = amount > 0 ? config().positiveColor : config().negativeColor;
    notice->field->setTextColor(color.red, color.green, color.blue);
    notice->setText(signedAmount(amount));
    platform::transition::cancelAll(notice->group.get());
    // Caps and experience of one pickup come together: a notice still rising keeps
    // its place and the new one rises above it.
    double lift = 0;
    for (const auto& [other, shownNotice] : objectCache) {
        // Only a notice still visible over this avatar adds lift: one 40 high adds 40 * 0.9 = 36.
        if (other != type && shownNotice->group->isVisible && shownNotice->group->parent() == group.get())
            lift += shownNotice->group->height() * kNoticeScale;
    }
    notice->group->isVisible = true;
    // Hidden and not removed at the end, because the cache shows the same notice again. The weak
    // pointer keeps the tween's callback from holding the group alive.
    std::weak_ptr<platform::Group> shown = notice->group;
    animateInfo(
        notice->group,
        [shown] {
            if (auto g = shown.lock()) g->isVisible = false;
        },
        lift);
}

// Each call builds its own holder and removes it when the rise ends; nothing is cached here.
void JSONAvatarController::showNeedMoreEnergy() {
    auto holder = platform::display::newGroup(group.get());
    auto picture = createIcon(kNeedMoreEnergyPicture);
    holder->insert(picture);
    picture->x = picture->y = 0;  // centred on the holder's origin
    std::weak_ptr<platform::Group> made = holder;
    animateInfo(holder, [made] {
        if (auto g = made.lock()) g->removeSelf();
    });
}

void JSONAvatarController::animateInfo(const platform::DisplayObjectPtr& object,
                                       std::function<void()> onComplete, double lift) {
    platform::transition::cancelAll(object.get());
    group->insert(object);
    const double facing = curGraphics->group->height();
    const double own = object->height();
    // This is where the rise ends, as the tween below runs from its own values to those set on the
    // object. With a facing 120 high, a notice 40 high and no lift, it starts at -60 - 40 = -100
    // and ends at -60 - 20 - 100 = -180, fading from 0.99 to 0.
    object->y = -facing / 2 - own / 2 - kNoticeRise - lift;
    object->alpha = 0;
    object->xScale = object->yScale = kNoticeScale;
    platform::TweenParams rise;
    rise.time = kNoticeMs;
    rise.y = -facing / 2 - own - lift;
    rise.alpha = 0.99;
    rise.onComplete = std::move(onComplete);
    platform::transition::from(object, std::move(rise));
}

void JSONAvatarController::notify(const std::string& text, std::optional<platform::Color> color) {
    // Green unless a colour is given. Only red, green and blue reach the label, since the fade
    // sets its alpha.
    const platform::Color shown = color.value_or(platform::Color{0, 255, 0, 255});
    auto label = platform::display::newText(text, 0, 0, Font, 18);
    label->setTextColor(shown.r, shown.g, shown.b);
    label->x = 0;
    label->y = -label->height() / 2;
    animateInfo(label);
}

void JSONAvatarController::remove() {
    // A use under way completes before the avatar goes (a new gender rebuilds it).
    finishEffects();
    // finishEffects does not reach a tool animation, whose completion waits in the graphics.
    // Standing runs it now, while the controller and its actor pointer are still in place.
    if (curGraphics->completionPending()) curGraphics->stand();
    stopListening();
    // The level is asked to drop its character only if that character draws with this very group;
    // otherwise just the group is taken off the display.
    if (level && level->character && level->character->group == group) {
        level->removeCharacter(level->character.get());
    } else {
        group->removeSelf();
    }
}

}  // namespace tindora
