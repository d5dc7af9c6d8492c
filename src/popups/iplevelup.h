// The level-up pop-up: the guide's congratulations, and what the new level brings
// (its caps, a full energy refill, the islands and decorations it opens). Building it
// credits the level's caps; the counters show them when it closes.
#pragma once
#include <array>
#include <memory>

#include "platform/display.h"
#include "popups/ipjohntalking.h"
#include "popups/ippopup.h"
#include "toolkit/iwcounters.h"

namespace tindora {

// The reward box of a level: caps and the refill on the left, islands and
// decorations on the right; counts of 0 are shown as they are.
class LevelUpReward {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/LevelUp/";
    explicit LevelUpReward(int level);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> area;
    std::unique_ptr<NumberWithIcon> money, refill, islands, decorations;
};

class LevelUpPopup {
  public:
    static constexpr const char* kFolder = LevelUpReward::kFolder;
    static std::shared_ptr<LevelUpPopup> create(int level);

    int level = 0;
    long long moneyReward = 0;
    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::unique_ptr<JohnTalking> guide;
    std::shared_ptr<platform::Text> youGet;
    std::unique_ptr<LevelUpReward> reward;

  private:
    LevelUpPopup() = default;
};

}  // namespace tindora
