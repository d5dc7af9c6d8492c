// The supplies window of the home island: four packages of supplies, the larger
// ones taking longer to produce, one paid in starmoney. A release on a package
// orders it (one pending order at a time); once paid, every window closes.
#pragma once
#include <memory>
#include <vector>

#include "screens/ih/ihproductionitemview.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"

namespace tindora {

struct SupplyOffer {
    int supplies, time, cost;
    bool useStarmoney;
};

namespace BuySupplies {
inline constexpr const char* kFolder = "zzResources/Interface/BuySupplies/";
// In the order the window shows them.
inline constexpr SupplyOffer kOffers[] = {
    {1, 5, 200, false}, {3, 35, 450, false}, {5, 55, 500, false}, {5, 5, 5, true}};
}  // namespace BuySupplies

class SupplyView {
  public:
    explicit SupplyView(const SupplyOffer& offer);
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<ProductionItemView> view;
};

class BuySuppliesView : public CachedWindow {
  public:
    BuySuppliesView();
    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *window_; }
    CloseableWindow& frame() { return *window_; }

    std::vector<std::shared_ptr<SupplyView>> tiles;

  private:
    std::shared_ptr<CloseableWindow> window_;
};

}  // namespace tindora
