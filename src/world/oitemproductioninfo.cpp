/*
 * Runs the cloud through its states: asleep, counting down, offering an item or showing some other
 * picture. A countdown ends in finish, which hands over to showCompleteItem; that installs the
 * collection and the release listener, and collecting takes both away again. The fields time and
 * curProducedItem tell which state holds, so each change of state must keep them in step with the
 * display. Timers, transitions and listeners hold the cloud weakly and do nothing to it once it is
 * gone.
 */
#include "world/oitemproductioninfo.h"

#include <algorithm>
#include <cmath>

#include "data/dequipmentinfo.h"
#include "data/dfriends.h"
#include "data/dhomeislandproductioninfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/tween.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {

constexpr const char* kCloudPicture = "zzResources/Interface/InfoCloud.png";
constexpr const char* kSleepPicture = "zzResources/Interface/zzz.png";
constexpr double kTimeFontSize = 14;
constexpr double kTimeDisplayX = -14;

}  // namespace

std::shared_ptr<ItemProductionInfo> ItemProductionInfo::create() {
    Global::load();
    std::shared_ptr<ItemProductionInfo> cloud(new ItemProductionInfo());
    cloud->group = platform::display::newGroup();
    cloud->background = createIcon(kCloudPicture);
    cloud->group->insert(cloud->background);
    cloud->zzz = createIcon(kSleepPicture);
    cloud->group->insert(cloud->zzz);
    cloud->zzz->x += 5;
    cloud->zzz->y -= 5;
    return cloud;
}

// Zeroing the id makes a second call harmless.
void ItemProductionInfo::dropReleaseHandler() {
    if (groupReleaseHandler) ListenerUtils::removeReleaseHandler(group, groupReleaseHandler);
    groupReleaseHandler = 0;
}

void ItemProductionInfo::showCompleteItem(Action acquire, const std::string& iconPath) {
    if (curCustomItem) curCustomItem->removeSelf();
    curCustomItem.reset();
    zzz->isVisible = false;

    // The old picture leaves the group here; the field itself is overwritten below. Its release
    // listener must go too, or one release would be handled twice.
    if (curProducedItem) curProducedItem->removeSelf();
    dropReleaseHandler();
    auto item = createIcon(iconPath);
    // The smaller ratio keeps the proportions inside the box: a 70 x 50 picture gets min(0.5, 0.7)
    // = 0.5 and becomes 35 x 25, placed at (17.5, 12.5). Smaller pictures are enlarged the same
    // way.
    const double fit = std::min(kItemBox / item->width(), kItemBox / item->height());
    item->xScale = item->yScale = fit;
    group->insert(item);
    item->x = item->width() * fit / 2;
    item->y = item->height() * fit / 2;
    curProducedItem = item;

    std::weak_ptr<ItemProductionInfo> weak = weak_from_this();
    acquireItem = [weak, acquire] {
        auto self = weak.lock();
        // An empty curProducedItem means the item was already collected or replaced, so a late
        // call does nothing.
        if (!self || !self->curProducedItem) return;
        auto flying = self->curProducedItem;
        // Off towards the corner of the screen where the scene's origin lies.
        platform::transition::to(
            flying, {.time = kFlightMs, .x = -scene->x, .y = scene->y, .onComplete = [weak, flying] {
                         flying->removeSelf();
                         // An item shown during the flight keeps the cloud awake.
                         if (auto cloud = weak.lock(); cloud && !cloud->curProducedItem)
                             cloud->zzz->isVisible = true;
                     }});
        if (acquire) acquire();
        // From here the cloud offers nothing; the picture lives on in the transition's callback
        // until it lands.
        self->acquireItem = nullptr;
        self->pressToAcquireItemHandler = nullptr;
        self->curProducedItem.reset();
        self->dropReleaseHandler();
    };
    pressToAcquireItemHandler = [weak] {
        auto self = weak.lock();
        if (self && self->acquireItem) {
            auto collect = self->acquireItem;
            collect();
        }
    };
    groupReleaseHandler = ListenerUtils::addReleaseHandler(group, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock(); self && self->pressToAcquireItemHandler) {
            // Called through a copy, because collecting clears this field while the function is
            // still running.
            auto press = self->pressToAcquireItemHandler;
            press();
        }
    });
}

void ItemProductionInfo::start(TimeLeft timeLeft, Action acquire, Action onReady,
                               const std::string& iconPath) {
    zzz->isVisible = false;
    auto left = timeLeft ? timeLeft() : std::nullopt;
    // A missing timeLeft function counts as a finished production, so the item appears at once.
    if (!left) {
        if (onReady) onReady();
        showCompleteItem(acquire, iconPath);
        return;
    }
    // Restarting during a countdown reuses the display.
    if (!time) {
        time = std::make_unique<TimeDisplay>(kTimeFontSize);
        group->insert(time->group);
        time->group->x = kTimeDisplayX;
    }
    time->group->isVisible = true;
    std::weak_ptr<ItemProductionInfo> weak = weak_from_this();
    auto tick = [weak, timeLeft, acquire, onReady, iconPath] {
        auto self = weak.lock();
        // Without a time display the countdown has ended, so a leftover tick must not finish it
        // again.
        if (!self || !self->time) return;
        if (auto now = timeLeft()) {
            self->time->setTime({.hours = now->hours, .minutes = now->minutes, .seconds = now->seconds});
        } else {
            self->finish(acquire, onReady, iconPath);
        }
    };
    // Dropping the earlier timer keeps two countdowns from ticking side by side.
    if (curTimer) EventBusForLevels::removeTimeListener(curTimer);
    curTimer = EventBusForLevels::addTimeListener(1000, [tick](const platform::TimerEvent&) { tick(); });
    // Shows the time at once instead of after the first second. curTimer must be set by now,
    // because this tick may already call finish, which removes that timer.
    tick();
}

void ItemProductionInfo::finish(Action acquire, Action onReady, const std::string& iconPath) {
    if (!time) return;
    EventBusForLevels::removeTimeListener(curTimer);
    curTimer = 0;
    time->group->removeSelf();
    time.reset();
    // The countdown is fully taken down before onReady runs, so a call to finish from inside it
    // returns at the first check.
    if (onReady) onReady();
    showCompleteItem(acquire, iconPath);
}

void ItemProductionInfo::showCustomItem(const platform::DisplayObjectPtr& picture) {
    if (curCustomItem) curCustomItem->removeSelf();
    if (curProducedItem) curProducedItem->removeSelf();
    curProducedItem.reset();
    // The waiting item's collection is forgotten without being run.
    acquireItem = nullptr;
    pressToAcquireItemHandler = nullptr;
    dropReleaseHandler();
    zzz->isVisible = false;
    // A null picture simply empties the cloud, with the sleep sign still hidden.
    if (picture) group->insert(picture);
    curCustomItem = picture;
}

std::shared_ptr<ItemProductionInfo> hangFriendBonusCloud(platform::Group& avatarGroup, const Json& friendId) {
    auto cloud = ItemProductionInfo::create();
    // Measured before the cloud is inserted, since afterwards the group's height would include the
    // cloud.
    const double avatarHeight = avatarGroup.height() * avatarGroup.yScale;
    avatarGroup.insert(cloud->group);
    cloud->group->x = cloud->group->width() / 2;
    // With an avatar height of 100 and a cloud 60 high, y becomes -50 - 30 - 12 = -92, which
    // leaves a gap of 12 between them.
    cloud->group->y = -avatarHeight / 2 - cloud->group->height() / 2 - 12;
    const Friends::BonusItemStatus bonus = Friends::getBonusItemStatus(friendId);
    if (bonus.ready) {
        cloud->showCompleteItem(
            [friendId = JsonValue(friendId), bonus] {
                EquipmentInfo::addEquipment(bonus.itemId, bonus.amount);
                Friends::collectCho(friendId);
            },
            HomeIslandProductionInfo::getProducedEquipmentIconLoc(bonus.itemId));
    }
    return cloud;
}

}  // namespace tindora
