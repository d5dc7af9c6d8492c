// The island-complete pop-up: the guide's praise and the island's reward, credited
// when the pop-up is built and shown on the counters when it closes, however it closes.
#pragma once
#include <memory>

#include "platform/display.h"
#include "popups/ipjohntalking.h"
#include "popups/ippopup.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class IslandCompletePopup {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/IslandComplete/";
    // The island's reward: the experience and caps of the "islandComplete" event's data.
    static std::shared_ptr<IslandCompletePopup> create(long long xp, long long money);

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
