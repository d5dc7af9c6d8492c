#include "world/oitemproductioninfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/dequipmentinfo.h"
#include "data/dfriends.h"
#include "data/dhomeislandproductioninfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/tween.h"

namespace tindora {
namespace {

constexpr const char* kCloudPicture = "zzResources/Interface/InfoCloud.png";
constexpr const char* kSleepPicture = "zzResources/Interface/zzz.png";
constexpr double kTimeFontSize = 14;
constexpr double kTimeDisplayX = -14;
// How far a press may stray and still count as a release on the cloud.
constexpr double kReleaseTolerance = 28;

std::string twoDigits(double value, bool colon) {
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f%s", std::max(0.0, std::floor(value)), colon ? ":" : "");
    return text;
}

ItemProductionInfo::TimeDisplay makeTimeDisplay() {
    using namespace platform::display;
    ItemProductionInfo::TimeDisplay d;
    d.group = newGroup();
    d.hours = newText("00:", 0, 0, Font, kTimeFontSize, d.group.get());
    d.minutes = newText("00:", d.hours->width(), 0, Font, kTimeFontSize, d.group.get());
    d.seconds = newText("00", d.hours->width() + d.minutes->width(), 0, Font, kTimeFontSize, d.group.get());
    for (const auto& t : {d.hours, d.minutes, d.seconds}) t->setTextColor(0, 0, 0);
    d.group->x = -d.group->width() / 4;
    d.group->y = -d.group->height() + 5;
    return d;
}

// Runs onRelease when a press on the target ends within the tolerance of where it
// began; the press and its end are handled, so nothing below sees them.
platform::ListenerId addReleaseHandler(platform::DisplayObject& target, std::function<void()> onRelease) {
    struct Followed {
        std::uint64_t id = 0;
        double x = 0, y = 0;
    };
    auto followed = std::make_shared<std::optional<Followed>>();
    return target.addEventListener("touch", [followed, onRelease](platform::TouchEvent& e) {
        using platform::TouchPhase;
        if (e.phase == TouchPhase::Began) {
            if (*followed) return false;
            *followed = Followed{e.id, e.x, e.y};
            return true;
        }
        if (!*followed || (*followed)->id != e.id) return false;
        if (e.phase == TouchPhase::Moved) {
            if (std::hypot(e.x - (*followed)->x, e.y - (*followed)->y) <= kReleaseTolerance) return true;
            followed->reset();
            return false;
        }
        followed->reset();
        if (e.phase == TouchPhase::Cancelled) return false;
        onRelease();
        return true;
    });
}

}  // namespace

void ItemProductionInfo::TimeDisplay::setTime(const Util::HoursMinutesSeconds& t) {
    hours->setText(twoDigits(t.hours, true));
    minutes->setText(twoDigits(t.minutes, true));
    seconds->setText(twoDigits(t.seconds, false));
}

std::string ItemProductionInfo::TimeDisplay::text() const {
    return hours->text() + minutes->text() + seconds->text();
}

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

void ItemProductionInfo::dropReleaseHandler() {
    if (groupReleaseHandler) group->removeEventListener(groupReleaseHandler);
    groupReleaseHandler = 0;
}

void ItemProductionInfo::showCompleteItem(Action acquire, const std::string& iconPath) {
    if (curCustomItem) curCustomItem->removeSelf();
    curCustomItem.reset();
    zzz->isVisible = false;

    if (curProducedItem) curProducedItem->removeSelf();
    dropReleaseHandler();
    auto item = createIcon(iconPath);
    const double fit = std::min(kItemBox / item->width(), kItemBox / item->height());
    item->xScale = item->yScale = fit;
    group->insert(item);
    item->x = item->width() * fit / 2;
    item->y = item->height() * fit / 2;
    curProducedItem = item;

    std::weak_ptr<ItemProductionInfo> weak = weak_from_this();
    acquireItem = [weak, acquire] {
        auto self = weak.lock();
        if (!self || !self->curProducedItem) return;
        auto flying = self->curProducedItem;
        // Off towards the corner of the screen where the scene's origin lies.
        platform::transition::to(
            flying, {.time = kFlightMs, .x = -scene->x, .y = scene->y, .onComplete = [weak, flying] {
                         flying->removeSelf();
                         if (auto cloud = weak.lock(); cloud && !cloud->curProducedItem)
                             cloud->zzz->isVisible = true;
                     }});
        if (acquire) acquire();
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
    groupReleaseHandler = addReleaseHandler(*group, [weak] {
        if (auto self = weak.lock(); self && self->pressToAcquireItemHandler) {
            auto press = self->pressToAcquireItemHandler;
            press();
        }
    });
}

void ItemProductionInfo::start(TimeLeft timeLeft, Action acquire, Action onReady,
                               const std::string& iconPath) {
    zzz->isVisible = false;
    auto left = timeLeft ? timeLeft() : std::nullopt;
    if (!left) {
        if (onReady) onReady();
        showCompleteItem(acquire, iconPath);
        return;
    }
    if (!time) {
        time = makeTimeDisplay();
        group->insert(time->group);
        time->group->x += kTimeDisplayX;
    }
    time->group->isVisible = true;
    std::weak_ptr<ItemProductionInfo> weak = weak_from_this();
    auto tick = [weak, timeLeft, acquire, onReady, iconPath] {
        auto self = weak.lock();
        if (!self || !self->time) return;
        if (auto now = timeLeft()) {
            self->time->setTime(*now);
        } else {
            self->finish(acquire, onReady, iconPath);
        }
    };
    if (curTimer) EventBusForLevels::removeTimeListener(curTimer);
    curTimer = EventBusForLevels::addTimeListener(1000, [tick](const platform::TimerEvent&) { tick(); });
    tick();
}

void ItemProductionInfo::finish(Action acquire, Action onReady, const std::string& iconPath) {
    if (!time) return;
    EventBusForLevels::removeTimeListener(curTimer);
    curTimer = 0;
    time->group->removeSelf();
    time.reset();
    if (onReady) onReady();
    showCompleteItem(acquire, iconPath);
}

void ItemProductionInfo::showCustomItem(const platform::DisplayObjectPtr& picture) {
    if (curCustomItem) curCustomItem->removeSelf();
    if (curProducedItem) curProducedItem->removeSelf();
    curProducedItem.reset();
    acquireItem = nullptr;
    pressToAcquireItemHandler = nullptr;
    dropReleaseHandler();
    zzz->isVisible = false;
    if (picture) group->insert(picture);
    curCustomItem = picture;
}

std::shared_ptr<ItemProductionInfo> hangFriendBonusCloud(platform::Group& avatarGroup, const Json& friendId) {
    auto cloud = ItemProductionInfo::create();
    const double avatarHeight = avatarGroup.height() * avatarGroup.yScale;
    avatarGroup.insert(cloud->group);
    cloud->group->x = cloud->group->width() / 2;
    cloud->group->y = -avatarHeight / 2 - cloud->group->height() / 2 - 12;
    const Friends::BonusItemStatus bonus = Friends::getBonusItemStatus(friendId);
    if (bonus.ready) {
        cloud->showCompleteItem(
            [friendId, bonus] {
                EquipmentInfo::addEquipment(bonus.itemId, bonus.amount);
                Friends::collectCho(friendId);
            },
            HomeIslandProductionInfo::getProducedEquipmentIconLoc(bonus.itemId));
    }
    return cloud;
}

}  // namespace tindora
