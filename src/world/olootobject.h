// A pickup: one piece of loot lying on the island (a treasure, a matcher token, a
// heap of caps, an experience token, food or wood). It is thrown out of the used
// object in a bouncing arc; a tap collects it, and it then flies to the top-left
// corner, where the heads-up display shows the gain. A pickup whose gain is already
// credited blinks after 10 s and collects itself about 14 s after it was made, so
// that no gain is left unseen; the matcher token and food wait for a tap.
//
// Loading the module builds the game's one tap meter into `interface`; every
// pickup collected by a tap counts one tap on it. Between "pauseTapMeter" and
// "resumeTapMeter" the pickups' clocks stand still.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/dreplaceable.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"

namespace tindora {

class TapMeter;

class LootObject : public std::enable_shared_from_this<LootObject> {
  public:
    static constexpr double kWaitMs = 10000;
    static constexpr double kBlinkLimitMs = 14000;
    static constexpr double kBlinkTickMs = 30;
    static constexpr double kFlightMs = 500;
    static constexpr double kAlphaTolerance = 0.1;
    static constexpr int kThrowMinMs = 300, kThrowMaxMs = 600;
    static constexpr int kThrowMinHeight = 60, kThrowMaxHeight = 100;

    // Builds the tap meter and starts hearing the pause events. Idempotent.
    static void load();
    static TapMeter& tapMeter();
    // Whether the pickups' clocks stand still.
    static bool paused();

    // A pickup not yet on the island: the image hidden at the origin of a new group.
    // Unless it is discarded at a level change, its wait before blinking starts now.
    static std::shared_ptr<LootObject> create(platform::DisplayObjectPtr image,
                                              std::function<void()> listener, bool discardOnLevelChange);
    ~LootObject();
    LootObject(const LootObject&) = delete;
    LootObject& operator=(const LootObject&) = delete;

    // Puts the pickup into the loot layer at (x0, y0) and throws it to (x1, y1).
    void spawn(const std::shared_ptr<platform::Group>& lootGroup, double x0, double y0, double x1, double y1);
    // The same after `delayMs`; the pickup belongs to the registry from now, so that
    // a level change before it leaves settles it with the rest.
    void spawnAfter(double delayMs, const std::shared_ptr<platform::Group>& lootGroup, double x0, double y0,
                    double x1, double y1);
    // Takes the pickup away without its effect.
    void remove();
    // Collects it at once, without a flight and without a tap counted.
    void pickup(bool ignoreTap = false);

    // Whether its collection (by a tap or by itself) has begun.
    bool collecting() const { return collecting_; }
    bool removed() const { return !group; }
    bool thrown() const { return thrown_; }

    platform::DisplayObjectPtr image;
    std::shared_ptr<platform::Group> group;
    std::vector<platform::TweenId> transformations;
    std::function<void()> pickupListener;
    // The collection by a tap. The tap handler and the self-collection call what it
    // holds at that moment, so that a tutorial can swap it for a while.
    Replaceable<void()> pickupFunction;
    std::function<void()> removeFunction;
    bool discardOnLevelChange = false;
    platform::TimerId curTimer = 0;  // the wait before blinking, then the blinking
    bool ignoreTap = false;          // the collection counts nothing on the tap meter

  private:
    LootObject() = default;
    void collectByTap();
    void removal();
    void detach();
    void wait(double ms);
    void startBlinking();
    void blink(double now);
    // The pickup's own clock: ms since it was made, without the paused time.
    double age() const;

    platform::ListenerId tapHandler_ = 0;
    platform::TimerId spawnTimer_ = 0;
    bool collecting_ = false;
    bool thrown_ = false;
    double createdAt_ = 0, pausedBefore_ = 0;
    // Blinking.
    double phase_ = 0, frequency_ = 0, elapsed_ = 0, last_ = 0, pausedAtLast_ = 0;
};

}  // namespace tindora
