// Not enough equipment for an obstacle: the count the player has against the count
// the obstacle needs, the missing pieces for starmoney (and the interrupted use
// goes on at once), or the merchant's roulette for more.
#pragma once
#include <any>
#include <memory>
#include <string>

#include "foundation/json.h"
#include "popups/ippopup.h"
#include "popups/ipstarmoneybutton.h"
#include "toolkit/iwcounters.h"

namespace tindora {

struct UsableObject;
class IsometricLevel;

class NeedEquipmentPopup {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/NeedEquipment/";

    // The fields of the "notEnoughEquipment" error {id, available, needed, imagePath}
    // (counts rounded; no picture: the equipment's own) and the object whose use it
    // interrupted (a UsableObject*), if any.
    static std::shared_ptr<NeedEquipmentPopup> create(const std::string& id, double available, double needed,
                                                      const std::string& imagePath = "",
                                                      const std::any& objectBeingUsed = {});

    // Buys the missing pieces and, on the island where the use was interrupted, uses
    // the object again; with too little starmoney the pop-up stays and the
    // need-starmoney pop-up opens above it.
    void buy();

    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> count;
    std::unique_ptr<NumberWithIcon> counter;
    std::unique_ptr<StarmoneyButton> buyButton;
    std::shared_ptr<platform::Group> merchantButton;
    std::string id;
    int missing = 0;
    long long price = 0;

  private:
    NeedEquipmentPopup() = default;
    void resumeUse() const;

    std::weak_ptr<UsableObject> objectBeingUsed_;
    std::weak_ptr<IsometricLevel> island_;
};

}  // namespace tindora
