// The dig tutorial on island 1. A new player is led along a fixed plan of eleven
// tiles: the arrow shows the next tile to dig, every dig yields loot fixed by the
// number of digs so far (caps, experience, the five treasures of the tutorial
// collection, one matcher token), and the hint names what waits on the ground.
// When the plan is used up the gods give a plank of holy wood; once it is picked
// up the completion message opens, the boat shows, and a tap on the boat ends the
// tutorial on the home island.
//
// Everything it swaps (the loot of a use, the pickups' collection, the building
// of the assembled-collection pop-up and, on the one it builds, its closing and
// its reward) is held by an Override, and every listener by a Subscription: all
// of it ends with the tutorial, at a resume, and also when the player leaves
// island 1 before it is done. Only "digTutorialComplete" is stored; a restart
// resumes with the planned cells not yet used.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/dreplaceable.h"
#include "foundation/dsubscription.h"
#include "platform/display.h"
#include "platform/timer.h"

namespace tindora {

class CollectionAssembled;
class GrabbedSheet;
class GrabbedSprite;
class LootObject;
class MessageCloud;
class PopupWindow;
class UsableObject;
class IsometricLevel;

// The plank the gods give: an animation over the avatar that calls its function
// when it ends and then takes itself away.
class HolyWood {
  public:
    static std::shared_ptr<HolyWood> create(std::function<void()> onEnd);
    ~HolyWood();
    void remove();
    // Jumps to the last frame and stands there.
    void stop();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<GrabbedSprite> sprite;
    std::shared_ptr<GrabbedSheet> spritesheet;
    int frameCount = 0;

  private:
    HolyWood() = default;
    std::function<void()> onEnd_;
    platform::ListenerId listener_ = 0;
};

// The message that the dig tutorial is done: its text over the wood, an arrow and
// the boat; OK removes it and runs the function once.
class DigTutorialCompletePopup {
  public:
    static std::shared_ptr<DigTutorialCompletePopup> create(std::function<void()> onOK);

    std::shared_ptr<PopupWindow> window;
    std::shared_ptr<platform::Group> group;

  private:
    DigTutorialCompletePopup() = default;
    std::function<void()> onOK_;
};

class TutorialLevel : public std::enable_shared_from_this<TutorialLevel> {
  public:
    static constexpr int kTutorialMap = 1;
    using Cell = std::pair<int, int>;

    // Starts the tutorial (or, past it, goes to the home island); the tutorial in
    // progress stays reachable through current() until it ends.
    static std::shared_ptr<TutorialLevel> create();
    static std::shared_ptr<TutorialLevel> current();
    ~TutorialLevel();

    // The plan as it was at the start: the eleven cells, in the order they are dug.
    static const std::vector<Cell>& plan();

    void giveWood();
    void spawnExitShip();
    void finishDiggingTutorial();
    // Ends the tutorial without finishing it: everything swapped is put back.
    void abandon();

    // What the tutorial shows now, for the tests and the speech bubble.
    const std::vector<Cell>& tiles() const { return tiles_; }
    std::optional<Cell> curTile() const { return curTile_; }
    int usedTiles() const { return usedTiles_; }
    int treasureNumber() const { return treasureNumber_; }
    const std::string& message() const { return message_; }
    const std::shared_ptr<MessageCloud>& messageCloud() const { return messageCloud_; }
    const std::shared_ptr<GrabbedSprite>& tilePointer() const { return tilePointer_; }
    const std::shared_ptr<DigTutorialCompletePopup>& completePopup() const { return completePopup_; }
    // True while the arrow rests on the assembled collection's pop-up.
    bool pointerTaken() const { return pointerTaken_; }
    std::shared_ptr<CollectionAssembled> interceptedPopup() const { return intercepted_.lock(); }
    const std::shared_ptr<HolyWood>& holyWood() const { return holyWood_; }
    // The pickups of each kind the tutorial threw that still lie on the ground.
    int count(const std::string& kind) const;

  private:
    struct Pickup {
        std::string kind;
        std::weak_ptr<LootObject> loot;
        std::shared_ptr<bool> done;
    };

    TutorialLevel() = default;
    void start();
    void resume();
    void onUse(int x, int y);
    void scriptedLoot(UsableObject& object, IsometricLevel& on);
    void registerPickup(const std::string& kind, const std::shared_ptr<LootObject>& loot);
    void chooseNextHint();
    void pointAtTile(const Cell& cell);
    void pointAtPickup(LootObject& loot);
    void parkPointer();
    void say(const std::string& text);
    void takeNextTile();
    void woodCollected();
    void intercept(CollectionAssembled& popup);
    void endSwaps();
    void dropBubbleAndArrow();
    void startHomeIslandTutorial();

    std::shared_ptr<MessageCloud> messageCloud_;
    std::shared_ptr<GrabbedSheet> pointerSheet_;
    std::shared_ptr<GrabbedSprite> tilePointer_;
    std::vector<Cell> tiles_;
    std::optional<Cell> curTile_;
    int usedTiles_ = 0;
    int treasureNumber_ = 0;
    int curenergy_ = 1;
    std::string message_;
    std::vector<Pickup> pickups_;
    std::shared_ptr<HolyWood> holyWood_;
    std::shared_ptr<DigTutorialCompletePopup> completePopup_;
    bool pointerTaken_ = false;
    std::weak_ptr<CollectionAssembled> intercepted_;
    std::weak_ptr<LootObject> wood_;
    platform::ListenerId boatTap_ = 0;
    std::weak_ptr<platform::Group> boatGroup_;
    std::vector<platform::TimerId> timers_;
    bool woodGiven_ = false;

    Override normalLootGenerator_;
    Override collectionAssembledPopupCreater_;
    std::vector<Override> interceptSwaps_;
    std::vector<Override> pickupSwaps_;
    Subscriptions listeners_;
};

}  // namespace tindora
