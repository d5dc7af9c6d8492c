// Frames of the loot for people to look at: a throw of every kind of pickup in
// the air and on the ground, and the tap meter during a combo.
#include <gtest/gtest.h>

#include "foundation/urandom.h"
#include "lootfixture.h"
#include "toolkit/inewtapmeter.h"

using namespace tindora;
using LootGenerator::Loot;

TEST_F(LootTest, FramesOfAThrowAndOfTheTapMeter) {
    // A patch of sand under the stand-in loot layer.
    const auto centre = Isometry::getIsometricPointFromObjectPoint(20, 20);
    scene->x = 240 - centre.x;
    scene->y = 200 - centre.y;
    auto sand = platform::display::newRect(centre.x - 240, centre.y - 200, 480, 320, scene.get());
    sand->setFillColor(226, 205, 150);
    scene->insert(lootGroup);
    Random::seed(7);

    const Loot all{std::make_pair(4, 2), true, 20.0, 3.0};
    LootGenerator::createLootItems(digTile(14, 22), all, ground);
    LootGenerator::createLootItems(digTile(26, 18), Loot{std::nullopt, false, 4.0, 1.0}, ground);
    Override subcell = LootGenerator::playerSubcell().override([] { return Isometry::Point{20, 12}; });
    Json food = Json::array({{{"id", 3}, {"amount", 1}}, {{"id", 17}, {"amount", 1}}});
    EventBus::fireEvent(Event(events::generateLoot).set("lootType", "food").set("params", food));
    game.advance(300);
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "loot-throw.png").string()));
    game.advance(1500);
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "loot-landed.png").string()));

    TapMeter& meter = LootObject::tapMeter();
    for (int i = 0; i < 20; ++i) meter.tap();
    // The five badges in a row under the meter, as each level shows its own.
    for (int level = 1; level <= TapMeter::kLevels; ++level) {
        auto badge = platform::display::newImageRect(
            std::string(TapMeter::kPictures) + "Level" + std::to_string(level) + "Reward.png", 32, 32);
        badge->x = 60 + 40 * level;
        badge->y = 100;
    }
    game.advance(3600);  // well into the level-3 window: the meter flashes
    EXPECT_TRUE(meter.group->isVisible);
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "loot-tapmeter.png").string()));
}
