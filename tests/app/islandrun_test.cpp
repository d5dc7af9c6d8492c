// A long headless run of the real game: a script of taps walks the avatar about
// island 24, digs every tile the avatar can reach and collects the loot, switches
// to the home island and back, visits the demonstration friend and collects its
// bonus, and nothing along the way fires an "error".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/dequipmentinfo.h"
#include "data/dfriends.h"
#include "data/dislandsinfo.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "foundation/ufiles.h"
#include "platform/alert.h"
#include "platform/display.h"
#include "platform/touch.h"
#include "support/gameharness.h"
#include "support/islandbuild.h"
#include "world/aactor.h"
#include "world/avatar/awearablesstate.h"
#include "world/events.h"
#include "world/isometry.h"
#include "world/lgamemanager.h"
#include "world/ofriendhomeisland.h"
#include "world/oisometriclevel.h"
#include "world/oitemproductioninfo.h"

using namespace tindora;

namespace {

// The content point of a subcell's middle at the scene's current place and zoom.
platform::Point onScreen(int ox, int oy) {
    const auto at = Isometry::getIsometricPointFromObjectPoint(ox, oy);
    return scene->localToContent(at.x, at.y);
}

// A walkable subcell a few steps from the avatar, inside the screen.
std::optional<Isometry::Cell> somewhereToWalk(int step) {
    const int x0 = controlledCharacter->objectX, y0 = controlledCharacter->objectY;
    const int dx[] = {3, 0, -3, 0}, dy[] = {0, 3, 0, -3};
    for (int k = 0; k < 4; ++k) {
        const int x = x0 + dx[(step + k) % 4], y = y0 + dy[(step + k) % 4];
        if (!level->pathfindingMap.contains(x, y) || !Islands::isLandWalkable(level->pathfindingMap, x, y))
            continue;
        const auto p = onScreen(x, y);
        if (p.x > 20 && p.x < 460 && p.y > 20 && p.y < 260) return Isometry::Cell{x, y};
    }
    return std::nullopt;
}

// A pop-up that explains something (the first worn tool) covers the island until
// the player taps its dim area, as a player would.
bool popUpShown() {
    for (const auto& child : root->children()) {
        const auto* cover = dynamic_cast<const platform::Rect*>(child.get());
        if (cover && cover->isVisible && cover->width() == platform::display::contentWidth + 80 &&
            cover->fillColor.a == 90)
            return true;
    }
    return false;
}
int closePopUps(GameHarness& game) {
    // The sync at launch finds no network: its alert is answered first.
    for (const auto& open : platform::alert::openAlerts()) platform::alert::press(open.id, 1);
    int closed = 0;
    while (popUpShown() && closed < 5) {
        game.tap(4, 4);
        game.advance(100);
        ++closed;
    }
    return closed;
}

// Puts the middle of the screen over a subcell.
void lookAt(int ox, int oy) {
    const auto p = Isometry::getIsometricPointFromObjectPoint(ox, oy);
    scene->x = platform::display::contentWidth / 2 - p.x * scene->xScale;
    scene->y = platform::display::contentHeight / 2 - p.y * scene->yScale;
}

}  // namespace

TEST(IslandRun, WalkSwitchHomeAndBackVisitTheFriend) {
    GameHarness game;
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(game.boot());
    game.advance(300);  // the game has started and entered the tutorial island
    std::vector<std::string> errors;
    EventBus::addChangeListener(events::error, [&](Event& e) { errors.push_back(e.str("errorType")); });
    // The demonstration friend, as the home-island tutorial introduces it.
    Override friendData = Friends::getFriendData.override([](const Json& id) {
        return idText(id) == "0" ? Json{{"id", 0},
                                        {"gender", "male"},
                                        {"hasCho", 1},
                                        {"clothes", WearablesState::create("male").serialize()}}
                                 : Friends::defaultGetFriendData(id);
    });
    Override bonusStatus = Friends::getBonusItemStatus.override([](const Json& id) {
        auto status = Friends::defaultGetBonusItemStatus(id);
        status.ready = idText(id) == "0";
        return status;
    });

    // Walks the avatar about with taps: each one ends on the tapped subcell.
    int walks = 0, popUps = 0;
    auto walkAbout = [&](int taps) {
        for (int i = 0; i < taps; ++i) {
            SCOPED_TRACE(testing::Message() << "walk " << i);
            popUps += closePopUps(game);
            const auto target = somewhereToWalk(i);
            if (!target) continue;
            closePopUps(game);
            const auto p = onScreen(target->x, target->y);
            game.tap(p.x, p.y);
            game.advance(3000);
            controlledCharacter->updatePositionFromAvatarMovement();
            EXPECT_EQ(controlledCharacter->objectX, target->x);
            EXPECT_EQ(controlledCharacter->objectY, target->y);
            ++walks;
        }
    };
    // The walk taps work in walk mode; an exploration island lands in use mode.
    auto walkMode = [] { EventBus::fireEvent(Event(events::input).set("actionType", "walk")); };

    setLevel(24);
    game.advance(500);
    walkMode();
    walkAbout(6);

    // Every dig tile the avatar can reach: pressed and released, walked to and dug;
    // what it throws is tapped up. Energy and the shovel are kept up between digs.
    EventBus::fireEvent(Event(events::input).set("actionType", "use"));
    const auto island = buildIsland("24");
    ASSERT_TRUE(island);
    const auto unreachable = island->unreachable();
    int dug = 0, collected = 0, behindObstacles = 0;
    for (const auto& cell : island->digTiles) {
        popUps += closePopUps(game);
        if (std::find(unreachable.begin(), unreachable.end(), cell) != unreachable.end()) continue;
        SCOPED_TRACE(testing::Message() << "dig " << cell.x << ", " << cell.y);
        // Behind an obstacle that stays until it is cleared, or under a picture that
        // takes presses: not reached by digging alone.
        const UsableObject* tile = level->getObjectAt(cell.x, cell.y);
        ASSERT_TRUE(tile);
        if (!ActorPaths::toObject(level->pathfindingMap,
                                  {controlledCharacter->objectX, controlledCharacter->objectY}, *tile)) {
            ++behindObstacles;
            continue;
        }
        if (User::getEnergy() < 10) User::addEnergy(User::getMaxEnergy(), false, true);
        for (const auto& tool : ToolInfo::getBrokenTools()) ToolInfo::fix(tool.id, 0);
        lookAt(2 * cell.x - 1, 2 * cell.y - 1);
        // A tap on a pickup that has just gone lands on the island and sends the
        // avatar off: the next press waits for it, as a player would.
        for (int t = 0; t < 20000 && controlledCharacter->busy; t += 50) game.advance(50);
        closePopUps(game);
        const auto p = std::optional(onScreen(2 * cell.x - 1, 2 * cell.y - 1));
        platform::input::injectMouseDown(p->x, p->y);
        game.advance(100);
        if (!tile->infoView) {
            // A picture that takes presses itself (the merchant) stands in front.
            platform::input::injectMouseUp(p->x, p->y);
            game.advance(600);
            ++behindObstacles;
            continue;
        }
        platform::input::injectMouseUp(p->x, p->y);
        for (int t = 0; t < 20000 && !controlledCharacter->busy; t += 50) game.advance(50);
        for (int t = 0; t < 20000 && controlledCharacter->busy; t += 50) game.advance(50);
        game.advance(700);  // the loot lands
        popUps += closePopUps(game);
        EXPECT_TRUE(level->isCellUsed(cell.x, cell.y));
        dug += level->isCellUsed(cell.x, cell.y);
        for (int i = level->lootGroup->numChildren(); i >= 1; --i) {
            const auto pickup = level->lootGroup->child(i);
            if (!pickup || !pickup->isVisible) continue;
            const auto b = pickup->contentBounds();
            game.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            ++collected;
            closePopUps(game);
        }
        game.advance(600);
        closePopUps(game);
    }
    EXPECT_EQ(dug + behindObstacles, static_cast<int>(island->digTiles.size() - unreachable.size()));
    EXPECT_LT(behindObstacles, 10);
    EXPECT_GT(collected, dug / 2);
    EXPECT_GT(dug, 50);
    EXPECT_GE(popUps, 1);  // the worn tool's explanation, and the level-ups of the digging
    walkMode();

    setHomeIsland();
    game.advance(500);
    ASSERT_EQ(level->mapId, "homeIsland");
    walkAbout(4);

    setLastVisitedLevel();
    game.advance(500);
    ASSERT_EQ(level->mapId, "24");
    walkMode();
    walkAbout(4);

    const int vegetables = EquipmentInfo::getEquipmentCount("vegetables");
    setHomeIsland(0);
    game.advance(500);
    ASSERT_TRUE(curHomeIslandInfo && curHomeIslandInfo->level == level);
    walkAbout(4);
    const auto cloud = curHomeIslandInfo->friendAvatar->bonusInfo->group->contentBounds();
    for (int i = 0; i < 2; ++i) {
        game.tap((cloud.xMin + cloud.xMax) / 2, (cloud.yMin + cloud.yMax) / 2);
        game.advance(1000);
    }
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("vegetables"), vegetables + 1);

    setLevel(24);
    game.advance(2000);
    EXPECT_EQ(level->mapId, "24");
    EXPECT_GE(walks, 14);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    EXPECT_EQ(game.errors(), "");
}
