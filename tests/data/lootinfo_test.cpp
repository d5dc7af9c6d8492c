// Loot pictures: which file, and fitted into which box.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dlootinfo.h"
#include "databasefixture.h"

using namespace tindora;

// Amounts on both sides of each threshold: 6 and 7, then 14 and 15 for money. Only the smallest
// money and experience pictures use the 35 box; their larger ones share 50.
TEST(LootInfo, PictureThresholds) {
    struct Case {
        LootInfo::Picture got;
        const char* file;
        double box;
    };
    const Case cases[] = {
        {LootInfo::moneyPicture(6), "zzResources/Dropables/Money1.png", 35},
        {LootInfo::moneyPicture(7), "zzResources/Dropables/Money2.png", 50},
        {LootInfo::moneyPicture(14), "zzResources/Dropables/Money2.png", 50},
        {LootInfo::moneyPicture(15), "zzResources/Dropables/Money3.png", 50},
        {LootInfo::experiencePicture(1), "zzResources/Dropables/Xp1.png", 35},
        {LootInfo::experiencePicture(2), "zzResources/Dropables/Xp2.png", 50},
        {LootInfo::experiencePicture(3), "zzResources/Dropables/Xp3.png", 50},
        {LootInfo::treasurePicture(30, 2), "zzResources/Treasure/col30_2.png", 65},
        {LootInfo::foodPicture(17), "zzResources/Dropables/food_17.png", 50},
        {LootInfo::energyGamePicture(), "zzResources/Interface/Icons/MatcherIcon.png", 60},
        {LootInfo::woodPicture(), "zzResources/Interface/Icons/Wood.png", 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.file, c.file);
        EXPECT_EQ(c.got.box, c.box) << c.file;
    }
    // The id does not follow the potency's order, so each pair is checked by itself.
    EXPECT_EQ(LootInfo::getFoodIdByPotency(1), 17);
    EXPECT_EQ(LootInfo::getFoodIdByPotency(2), 3);
    EXPECT_EQ(LootInfo::getFoodIdByPotency(3), 5);
}

class LootImageTest : public DatabaseFixture {
  protected:
    // The display is reset first, while the base fixture is still up.
    void TearDown() override {
        platform::display::reset();
        DatabaseFixture::TearDown();
    }
};

TEST_F(LootImageTest, PicturesAreFittedIntoTheirBox) {
    auto image = LootInfo::getFoodImage(17);
    const auto bounds = image->contentBounds();
    // The longer side fills the box. Equal scales below show that the shorter side follows in
    // proportion.
    EXPECT_NEAR(std::max(bounds.width(), bounds.height()), 50, 0.5);
    EXPECT_EQ(image->xScale, image->yScale);
    // Without the glow the picture is returned by itself; with it, picture and glow come in a
    // group.
    EXPECT_FALSE(LootInfo::getTreasureImage(30, 1, false)->isGroup());
    auto glowing = LootInfo::getTreasureImage(30, 1, true);
    EXPECT_TRUE(glowing->isGroup());
    const auto glowBounds = glowing->contentBounds();
    // The glow is the larger part and sets the bounds: 65 * 1.7 = 110.5.
    EXPECT_NEAR(std::max(glowBounds.width(), glowBounds.height()), 65 * 1.7, 1);  // the glow's box
    // Opposite edges cancel out when the middle lies at 0.
    EXPECT_NEAR(glowBounds.xMin + glowBounds.xMax, 0, 1);  // centred on the group's origin
}
