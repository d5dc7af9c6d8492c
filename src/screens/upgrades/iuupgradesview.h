// The upgrades screen: every perk with its level and the crystals of its next
// level, two to a column in a scroll box under the caps, starmoney and crystals
// strip. A perk's tap opens its upgrade pop-up; a purchase stamps the new level
// onto the screen. A kept screen of the windows cache.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dsubscription.h"
#include "screens/upgrades/iuupgradeitem.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwresourceoutput.h"
#include "toolkit/iwscrollbox.h"

namespace tindora {

class UpgradesView : public CachedWindow {
  public:
    static inline const std::string folder = "zzResources/Interface/Upgrades/";

    // Registers the screen with the windows cache; idempotent.
    static void loadModule();
    static std::shared_ptr<UpgradesView> create();

    std::shared_ptr<platform::Group> group() override { return window_->group; }
    CloseableWindow& frame() { return *window_; }
    ScreenWindow& window() override { return *window_; }

    std::shared_ptr<ScrollBox> scrollBox;
    std::shared_ptr<ResourceOutput> resourceOutput;
    std::vector<std::shared_ptr<UpgradePair>> pairs;
    std::map<std::string, std::shared_ptr<UpgradeItem>> itemsByType;

  private:
    std::shared_ptr<CloseableWindow> window_;
    UpgradesView() = default;
    void build();
    Subscriptions listeners_;
};

}  // namespace tindora
