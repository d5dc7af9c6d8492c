/*
 * Builds the display objects for loot. The picture functions choose a file and a box size by id or
 * amount, and the image getters pass that choice to fitted(), which scales the image and centres
 * it on its parent's origin. A treasure can get a glow beneath it, from one sprite sheet kept in
 * the module state and shared by later treasures. When the sheet or its sprite cannot be had, the
 * treasure is shown without the glow.
 */
#include "data/dlootinfo.h"

#include <algorithm>

#include "foundation/dmodules.h"
#include "sprites/uspritegrabber.h"

namespace tindora {

namespace LootInfo {
namespace {

const std::string kDropables = "zzResources/Dropables/";
const std::string kIcons = "zzResources/Interface/Icons/";
constexpr double kTreasureBox = 65;
constexpr double kGlowFactor = 1.7;

// One scale for both axes keeps the proportions, and the smaller ratio wins: a 100 x 200 picture
// in a box of 50 gets min(0.5, 0.25) = 0.25 and shows as 25 x 50. An image with no width or height
// keeps its scale, which avoids a division by zero.
std::shared_ptr<platform::Image> fitted(const Picture& picture, platform::Group* parent = nullptr) {
    auto image = platform::display::newImage(picture.file, platform::BaseDirectory::Resource, 0, 0, parent);
    const double w = image->naturalWidth(), h = image->naturalHeight();
    if (w > 0 && h > 0) {
        const double scale = std::min(picture.box / w, picture.box / h);
        image->xScale = image->yScale = scale;
    }
    image->x = 0;
    image->y = 0;
    return image;
}

// glowTried tells a sheet not yet asked for from one that failed, as glowSheet is null in both
// cases.
struct State {
    std::shared_ptr<GrabbedSheet> glowSheet;
    bool glowTried = false;
};

// The glow's sheet is a large picture: it is decoded when the first treasure shows
// it, not when the table loads, and once, whether it could be read or not.
GrabbedSheet* glowSheet() {
    auto& state = Modules::state<State>();
    if (!state.glowTried) {
        state.glowTried = true;
        state.glowSheet = grabSheet("glow");
    }
    return state.glowSheet.get();
}

// The glow behind a treasure: all frames of the sheet "glow", playing its default clip.
void addGlow(platform::Group& group, double size) {
    GrabbedSheet* sheet = glowSheet();
    if (!sheet) return;
    auto glow = sheet->grabSprite("", true);
    if (!glow) return;
    group.insert(glow);
    const double w = glow->width(), h = glow->height();
    if (w > 0 && h > 0) glow->xScale = glow->yScale = std::min(size / w, size / h);
    glow->x = 0;
    glow->y = 0;
    glow->playClip();
}

}  // namespace

Picture treasurePicture(int collectionId, int treasure) {
    return {
        "zzResources/Treasure/col" + std::to_string(collectionId) + "_" + std::to_string(treasure) + ".png",
        kTreasureBox};
}
Picture foodPicture(int foodId) { return {kDropables + "food_" + std::to_string(foodId) + ".png", 50}; }
Picture energyGamePicture() { return {kIcons + "MatcherIcon.png", 60}; }
Picture moneyPicture(double amount) {
    if (amount < 7) return {kDropables + "Money1.png", 35};
    return {kDropables + (amount < 15 ? "Money2.png" : "Money3.png"), 50};
}
Picture experiencePicture(double amount) {
    if (amount < 2) return {kDropables + "Xp1.png", 35};
    return {kDropables + (amount < 3 ? "Xp2.png" : "Xp3.png"), 50};
}
Picture woodPicture() { return {kIcons + "Wood.png", 50}; }

std::shared_ptr<platform::DisplayObject> getTreasureImage(int collectionId, int treasure, bool withGlow) {
    if (!withGlow) return fitted(treasurePicture(collectionId, treasure));
    auto group = platform::display::newGroup();
    // The glow goes in first because later children of a group are drawn over earlier ones; in the
    // other order it would cover the treasure. Its box is 65 x 1.7 = 110.5.
    addGlow(*group, kTreasureBox * kGlowFactor);
    fitted(treasurePicture(collectionId, treasure), group.get());
    return group;
}
std::shared_ptr<platform::DisplayObject> getFoodImage(int foodId) { return fitted(foodPicture(foodId)); }
std::shared_ptr<platform::DisplayObject> getEnergyGameLoot() { return fitted(energyGamePicture()); }
std::shared_ptr<platform::DisplayObject> getMoneyImage(double amount) { return fitted(moneyPicture(amount)); }
std::shared_ptr<platform::DisplayObject> getExperienceImage(double amount) {
    return fitted(experiencePicture(amount));
}
std::shared_ptr<platform::DisplayObject> getWoodImage() { return fitted(woodPicture()); }

int getFoodIdByPotency(int potency) {
    switch (potency) {
        case 1:
            return 17;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 0;
    }
}

}  // namespace LootInfo

}  // namespace tindora
