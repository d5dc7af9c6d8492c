// The equipment window of the home island: a tab per equipment item, each with the
// merchant's four offers; a release on an offer orders it for that tab's item.
#pragma once
#include <memory>
#include <string>

#include "screens/ih/ihequipmenttabpane.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"

namespace tindora {

class MerchantView : public CachedWindow {
  public:
    MerchantView();
    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *window_; }
    CloseableWindow& frame() { return *window_; }

    // The equipment of a tab (from 1), in the order of the tabs' icons.
    static std::string equipmentIdOfTab(int tabIndex);

    std::unique_ptr<EquipmentTabPane> storeContents;

  private:
    std::shared_ptr<CloseableWindow> window_;
};

}  // namespace tindora
