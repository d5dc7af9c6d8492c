// The island-complete pop-up: the guide's praise and the island's reward, credited
// when the pop-up is built and shown on the counters when it closes, however it closes.
#pragma once
#include <memory>

#include "foundation/json.h"
#include "platform/display.h"
#include "popups/ipjohntalking.h"
#include "popups/ippopup.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class IslandCompletePopup {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/IslandComplete/";
    // {id, xp, money}: the "islandComplete" event's data.
    static std::shared_ptr<IslandCompletePopup> create(const Json& data);

    long long xp = 0, money = 0;
    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::unique_ptr<JohnTalking> guide;
    std::unique_ptr<NumberWithIcon> xpCounter, moneyCounter;
    std::shared_ptr<platform::Group> collectButton;

  private:
    IslandCompletePopup() = default;
};

}  // namespace tindora
