// The pictures of the loot that springs from a used tile or object, each fitted
// into a square box (scaled to keep its proportions, which may enlarge it), and
// the matcher's food prizes by potency.
#pragma once
#include <memory>
#include <string>

#include "platform/display.h"

namespace tindora {

namespace LootInfo {

// A loot picture: its file and the box it is fitted into.
struct Picture {
    std::string file;
    double box = 0;
};
Picture treasurePicture(int collectionId, int treasure);
Picture foodPicture(int foodId);
Picture energyGamePicture();
Picture moneyPicture(double amount);       // Money1 below 7, Money2 below 15, else Money3
Picture experiencePicture(double amount);  // Xp1 below 2, Xp2 below 3, else Xp3
Picture woodPicture();

// With the glow: a new group holding the glow (1.7 x the box) under the picture,
// both centred on the group's origin. Without: the picture itself.
std::shared_ptr<platform::DisplayObject> getTreasureImage(int collectionId, int treasure, bool withGlow);
std::shared_ptr<platform::DisplayObject> getFoodImage(int foodId);
std::shared_ptr<platform::DisplayObject> getEnergyGameLoot();
std::shared_ptr<platform::DisplayObject> getMoneyImage(double amount);
std::shared_ptr<platform::DisplayObject> getExperienceImage(double amount);
std::shared_ptr<platform::DisplayObject> getWoodImage();

// Potency 1 -> food 17, 2 -> 3, 3 -> 5; 0 for another potency.
int getFoodIdByPotency(int potency);

}  // namespace LootInfo

}  // namespace tindora
