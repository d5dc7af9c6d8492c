// The friend's bonus cloud: its countdown on the level's timer, the item it shows and
// the one collection a release on it makes, and the bonus of a visited friend.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/databasefixture.h"
#include "data/dchangetracker.h"
#include "data/dequipmentinfo.h"
#include "data/dfriends.h"
#include "data/dhomeislandproductioninfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "world/oitemproductioninfo.h"

using namespace tindora;
namespace display = platform::display;

namespace {

constexpr const char* kIcon = "zzResources/Interface/Icons/shovel.png";

std::string shown(const TimeDisplay& t) { return t.hours->text() + t.minutes->text() + t.seconds->text(); }

class BonusCloudTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        display::reset();
        platform::input::reset();
        Global::load();
        ChangeTracker::load();
        EquipmentInfo::load();
        Friends::load();
        // The friend's avatar stands in the middle of the screen.
        avatar = display::newGroup(scene.get());
        display::newRect(-20, -60, 40, 60, avatar.get())->setFillColor(200, 120, 80);
        avatar->x = 240;
        avatar->y = 200;
    }
    void TearDown() override {
        display::reset();
        DatabaseFixture::TearDown();
    }
    void tapOn(const ItemProductionInfo& cloud) {
        const auto b = cloud.group->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseUp(x, y);
    }

    std::shared_ptr<platform::Group> avatar;
};

}  // namespace

// Started with 2 s left: 00:00:02, a second later 00:00:01, then the item, onReady once.
TEST_F(BonusCloudTest, CountdownShowsTheTimeThenTheItem) {
    auto cloud = ItemProductionInfo::create();
    avatar->insert(cloud->group);
    const double end = platform::getTimer() + 2000;
    auto timeLeft = [end]() -> std::optional<Util::HoursMinutesSeconds> {
        const double left = std::ceil((end - platform::getTimer()) / 1000);
        if (left <= 0) return std::nullopt;
        return Util::secondsToHoursMinutesSeconds(left);
    };
    int ready = 0, acquired = 0;
    cloud->start(
        timeLeft, [&] { ++acquired; }, [&] { ++ready; }, kIcon);
    EXPECT_FALSE(cloud->zzz->isVisible);
    ASSERT_TRUE(cloud->time);
    EXPECT_EQ(shown(*cloud->time), "00:00:02");
    platform::clock::advance(1000);
    ASSERT_TRUE(cloud->time);
    EXPECT_EQ(shown(*cloud->time), "00:00:01");
    EXPECT_EQ(ready, 0);
    platform::clock::advance(1000);
    EXPECT_FALSE(cloud->time) << "the countdown is gone";
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(cloud->curProducedItem);
    EXPECT_LE(cloud->curProducedItem->contentBounds().width(), ItemProductionInfo::kItemBox + 1e-9);
    platform::clock::advance(3000);
    EXPECT_EQ(ready, 1);
    tapOn(*cloud);
    EXPECT_EQ(acquired, 1);

    // Started after its time is up: the item at once.
    auto late = ItemProductionInfo::create();
    avatar->insert(late->group);
    late->start([] { return std::optional<Util::HoursMinutesSeconds>{}; }, {}, [&] { ++ready; }, kIcon);
    EXPECT_EQ(ready, 2);
    EXPECT_TRUE(late->curProducedItem);
    EXPECT_FALSE(late->time);
    late->finish(
        {}, [&] { ++ready; }, kIcon);
    EXPECT_EQ(ready, 2) << "no countdown to finish";
}

// A countdown belongs to the level: a level change stops it.
TEST_F(BonusCloudTest, CountdownEndsWithTheLevel) {
    auto cloud = ItemProductionInfo::create();
    int ready = 0;
    cloud->start(
        [] {
            return std::optional<Util::HoursMinutesSeconds>(Util::HoursMinutesSeconds{1, 2, 3});
        },
        {}, [&] { ++ready; }, kIcon);
    EXPECT_EQ(shown(*cloud->time), "01:02:03");
    EventBus::fireEvent(Event("levelAboutToChange"));
    EXPECT_FALSE(platform::timerActive(cloud->curTimer));
}

// The visited friend's ready bonus: shown in the cloud above its head; one release
// adds the equipment once, marks the bonus collected, and the cloud sleeps again once
// the item has flown off.
TEST_F(BonusCloudTest, FriendsReadyBonusIsCollectedOnce) {
    Override status = Friends::getBonusItemStatus.override([](const Json&) {
        return Friends::BonusItemStatus{"wrench", 1, true};
    });
    std::vector<Json> collected;
    Override collect = Friends::collectCho.override([&](const Json& id) { collected.push_back(id); });
    const int before = EquipmentInfo::getEquipmentCount("wrench");

    auto cloud = hangFriendBonusCloud(*avatar, 7);
    EXPECT_EQ(cloud->group->parent(), avatar.get());
    // Half the avatar's height, half the cloud's and 12 px above the avatar's origin.
    EXPECT_DOUBLE_EQ(cloud->group->y, -60.0 / 2 - cloud->group->height() / 2 - 12);
    ASSERT_TRUE(cloud->curProducedItem);
    EXPECT_EQ(cloud->curProducedItem->path(),
              platform::resourcePath(HomeIslandProductionInfo::getProducedEquipmentIconLoc("wrench")));
    EXPECT_FALSE(cloud->zzz->isVisible);

    tapOn(*cloud);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("wrench"), before + 1);
    EXPECT_EQ(collected, std::vector<Json>{7});
    EXPECT_FALSE(cloud->curProducedItem);
    EXPECT_FALSE(cloud->zzz->isVisible) << "until the item has flown off";
    platform::clock::advance(ItemProductionInfo::kFlightMs + 100);
    EXPECT_TRUE(cloud->zzz->isVisible);
    tapOn(*cloud);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("wrench"), before + 1) << "collected once";
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(BonusCloudTest, FriendWithoutABonusShowsSleep) {
    Override status = Friends::getBonusItemStatus.override([](const Json&) {
        return Friends::BonusItemStatus{"meat", 1, false};
    });
    int collected = 0;
    Override collect = Friends::collectCho.override([&](const Json&) { ++collected; });
    auto cloud = hangFriendBonusCloud(*avatar, 3);
    EXPECT_TRUE(cloud->zzz->isVisible);
    EXPECT_FALSE(cloud->curProducedItem);
    tapOn(*cloud);
    EXPECT_EQ(collected, 0);
}

// A tutorial may wrap the collection for one release and put it back.
TEST_F(BonusCloudTest, CollectionCanBeWrapped) {
    auto cloud = ItemProductionInfo::create();
    avatar->insert(cloud->group);
    int acquired = 0, wrapped = 0;
    cloud->showCompleteItem([&] { ++acquired; }, kIcon);
    auto original = cloud->acquireItem;
    cloud->acquireItem = [&, original] {
        ++wrapped;
        original();
    };
    tapOn(*cloud);
    EXPECT_EQ(wrapped, 1);
    EXPECT_EQ(acquired, 1);

    // A custom picture takes the place of an item waiting to be collected.
    cloud->showCompleteItem([&] { ++acquired; }, kIcon);
    cloud->showCustomItem(display::newRect(0, 0, 10, 10));
    EXPECT_FALSE(cloud->curProducedItem);
    tapOn(*cloud);
    EXPECT_EQ(acquired, 1);
}
