// Operations swapped for a while, in the running game: a swap stays in force across
// island changes and a restart, and its end puts back what it covered, in whatever
// order nested swaps end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/dfriends.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "support/gameharness.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"
#include "world/onewlootgenerator.h"

using namespace tindora;

namespace {

// The loot of the first object on the island in play, as the game asks for it.
void useFirstObject() {
    ASSERT_TRUE(level);
    for (const auto& member : level->objects.objects()) {
        if (auto* object = dynamic_cast<UsableObject*>(member.get())) {
            LootGenerator::createLoot()(*object, *level);
            return;
        }
    }
    FAIL() << "no object on island " << level->mapId;
}

class SwapsTest : public GameTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        setLevel(24, true);
        game.advance(100);
    }
    // A swapped loot operation that notes its name at each call.
    Override swapLoot(const std::string& name) {
        return LootGenerator::createLoot().override(
            [this, name](UsableObject&, IsometricLevel&) { calls.push_back(name); });
    }
    std::vector<std::string> calls;
};

TEST_F(SwapsTest, ASwapHoldsAcrossIslandChangesAndARestartAndItsEndPutsTheGamesOwnBack) {
    ASSERT_TRUE(LootGenerator::createLoot());
    ASSERT_FALSE(LootGenerator::createLoot().isSwapped());
    {
        Override tutorial = swapLoot("tutorial");
        setLevel(12, true);
        game.advance(100);
        EventBus::fireEvent(Event(events::restartGame));
        setLevel(24, true);
        game.advance(100);
        useFirstObject();
        EXPECT_EQ(calls, std::vector<std::string>{"tutorial"});
    }
    EXPECT_FALSE(LootGenerator::createLoot().isSwapped());
    useFirstObject();
    EXPECT_EQ(calls.size(), 1u) << "the game's own loot again";
}

TEST_F(SwapsTest, NestedSwapsEndInAnyOrderAndLeaveTheOthersInForce) {
    struct Case {
        const char* what;
        bool outerEndsFirst;
        std::vector<std::string> expected;  // after the first end, after the second
    };
    const Case kCases[] = {
        {"inner first", false, {"inner", "outer"}},
        {"outer first", true, {"inner", "inner"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        Override outer = swapLoot("outer");
        Override inner = swapLoot("inner");
        useFirstObject();
        (c.outerEndsFirst ? outer : inner).reset();
        setLevel(12, true);  // a level change between the two ends
        game.advance(100);
        useFirstObject();
        EXPECT_EQ(calls, (std::vector<std::string>{c.expected[0], c.expected[1]}));
        (c.outerEndsFirst ? inner : outer).reset();
        EXPECT_FALSE(LootGenerator::createLoot().isSwapped());
        useFirstObject();
        EXPECT_EQ(calls.size(), 2u);
        setLevel(24, true);
        game.advance(100);
    }
}

// A swap of a data-layer operation ends the same way; a swap that outlives the
// game's reset is harmless and no longer in force.
TEST_F(SwapsTest, AFriendsSwapEndsWithItsHolderAndOutlivesAReset) {
    Override swap = Friends::getFriendData.override([](const Json&) { return Json{{"name", "Jones"}}; });
    EXPECT_EQ(Friends::getFriendData(3)["name"], "Jones");
    swap.reset();
    EXPECT_TRUE(Friends::getFriendData(3).is_null());

    Override kept = Friends::getFriendData.override([](const Json&) { return Json{{"name", "Jones"}}; });
    Modules::resetAll();
    EXPECT_TRUE(Friends::getFriendData(3).is_null());
    EXPECT_FALSE(kept.active());
    kept.reset();
}

}  // namespace
