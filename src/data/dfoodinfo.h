// The player's foods: free foods eaten from a count, and foods bought with
// starmoney on the spot, both turned into energy.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace tindora {

struct FoodRecord {
    int id = 0;
    std::string slug;
    double refill_energy = 0;      // energy points, or percent of the maximum for a bought food
    long long starmoney_cost = 0;  // above 0: bought for starmoney instead of eaten from the count
};

namespace FoodInfo {
// Reads the stored counts over the defaults. Idempotent.
void load();

int getFoodCount(int id);
// Adds the amount and fires "foodQuantityChange" {id, newAmount}.
void addFood(int id, int amount = 0);
// True when eaten; a shortage fires "notEnoughStarmoney" or "notEnoughFood".
bool tryToUseFood(const FoodRecord& food);
// Bought foods first, then the free ones, each group by refill_energy.
std::vector<FoodRecord> getSortedFoods();
// Sets, stores and announces ("foodQuantityUpdate") every count of the map.
void setFoodCounts(const std::map<int, int>& counts);
std::map<int, int> getDefaultFoodCounts();
}  // namespace FoodInfo

}  // namespace tindora
