// The thought cloud over a visiting friend's avatar. It sleeps ("zzz") until it
// shows an item; a release on the cloud then collects the item once: it flies off,
// the collection runs and the cloud sleeps again. It can also count a production
// down (hours, minutes, seconds) and show the item when the time is up, or show any
// other picture.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/devent.h"
#include "foundation/dreplaceable.h"
#include "foundation/uutilfunctions.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class ItemProductionInfo : public std::enable_shared_from_this<ItemProductionInfo> {
  public:
    static constexpr double kItemBox = 35;
    static constexpr double kFlightMs = 500;

    // The time left of a production, or nothing once it is done.
    using TimeLeft = std::function<std::optional<Util::HoursMinutesSeconds>()>;
    using Action = std::function<void()>;

    // A sleeping cloud, not yet in any group.
    static std::shared_ptr<ItemProductionInfo> create();

    // Shows the item of the picture at iconPath; a release on the cloud collects it
    // through acquireItem, which runs `acquire`.
    void showCompleteItem(Action acquire, const std::string& iconPath);
    // Counts down while timeLeft answers a time, every second on a timer of the
    // current level; then runs onReady and shows the item.
    void start(TimeLeft timeLeft, Action acquire, Action onReady, const std::string& iconPath);
    // Ends a countdown under way (nothing without one): onReady, then the item.
    void finish(Action acquire, Action onReady, const std::string& iconPath);
    // Shows a picture in place of any item; an item waiting to be collected is dropped.
    void showCustomItem(const platform::DisplayObjectPtr& picture);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background, zzz;
    std::unique_ptr<TimeDisplay> time;  // while counting down
    platform::TimerId curTimer = 0;
    std::shared_ptr<platform::Image> curProducedItem;
    // The collection of the waiting item. Called through this field at the moment of
    // the release, so that a tutorial may wrap it for one collection and put it back.
    Replaceable<void()> acquireItem;
    Action pressToAcquireItemHandler;
    platform::ListenerId groupReleaseHandler = 0;
    platform::DisplayObjectPtr curCustomItem;

  private:
    ItemProductionInfo() = default;
    void dropReleaseHandler();
};

// Hangs a bonus cloud over a visiting friend's avatar (centred above its head) and,
// when the friend's bonus is ready, shows the equipment item; collecting it adds the
// equipment and marks the bonus collected. The friend's home island calls it with
// its avatar's group when it builds the visit.
std::shared_ptr<ItemProductionInfo> hangFriendBonusCloud(platform::Group& avatarGroup, const Json& friendId);

}  // namespace tindora
