// The bonus window: six timed bonuses sold for starmoney, in two rows of three. A
// running bonus shows the time it has left in place of its price; a release on a
// bonus that is not running buys it when the player has the starmoney.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwcounters.h"

namespace tindora {

struct BonusDescription {
    std::string name;
    long long cost;
    std::string type;  // "duration" or "single_use": both run 24 hours
};

class BonusPurchaseView : public CachedWindow {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Bonuses/";
    static constexpr double kGap = 10;
    // In table order; each row shows its first bonus in the middle, the second to
    // its right, the third to its left.
    static const std::vector<BonusDescription>& bonuses();
    static Json descriptionOf(const BonusDescription& bonus);

    BonusPurchaseView();
    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *window_; }
    CloseableWindow& frame() { return *window_; }

    // What a release on a bonus's button does.
    void buy(const BonusDescription& bonus);

    std::map<std::string, std::shared_ptr<ButtonWithLabelIconWidget>> buttonsByName;
    std::map<std::string, std::shared_ptr<TimeDisplay>> timeDisplaysByName;

  private:
    void showTime(const std::string& name, const Json& time);
    std::shared_ptr<CloseableWindow> window_;
    Subscription bonusTime_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
