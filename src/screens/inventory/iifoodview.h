// One food of the inventory: its picture with the energy it gives, and under it
// its starmoney price (a food bought on the spot) or the count the player holds
// (a free food). A tap on either eats it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/dfoodinfo.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class FoodView {
  public:
    static inline const std::string folder = "zzResources/Interface/Inventory/Food/";
    static constexpr double kGap = 5;

    explicit FoodView(const FoodRecord& food);
    FoodView(const FoodView&) = delete;
    FoodView& operator=(const FoodView&) = delete;

    // Only a free food shows a count.
    void setCount(int n);
    bool isFree() const { return food.starmoney_cost <= 0; }

    FoodRecord food;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<ButtonWithFrameAndTwoWidgets> button;
    std::shared_ptr<platform::Group> action;
    std::optional<int> count;
    std::shared_ptr<platform::Text> counter;

  private:
    void eat();
    std::shared_ptr<NumberWithIcon> refill_, price_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
