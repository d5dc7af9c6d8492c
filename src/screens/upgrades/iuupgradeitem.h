// A perk of the upgrades screen: its picture, its level in the corner badge and
// the crystals of its next level; and the pair of perks stacked in one column.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/dupgradesinfo.h"
#include "platform/display.h"
#include "platform/tween.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class UpgradeItem {
  public:
    static inline const std::string folder = "zzResources/Interface/Upgrades/";
    static constexpr double kStampScale = 10;
    static constexpr double kStampAlpha = 0.3;
    static constexpr double kStampFadeMs = 300;
    static constexpr double kStampScaleMs = 400;

    explicit UpgradeItem(const UpgradesInfo::UpgradeRecord& record);
    UpgradeItem(const UpgradeItem&) = delete;
    UpgradeItem& operator=(const UpgradeItem&) = delete;
    ~UpgradeItem();

    // Shows the level and the perk's next cost; with `animate` the item is stamped
    // onto `stampLayer` (the screen's window) and comes back to its place.
    void upgradeView(int level, bool animate, platform::Group* stampLayer = nullptr);
    bool stamping() const { return stampScale_ != 0; }

    std::string id;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Text> levelView;
    std::shared_ptr<NumberWithIcon> cost;

  private:
    void showCost();
    void stamp(platform::Group& layer);
    void endStamp();

    platform::Group* home_ = nullptr;
    int homeIndex_ = 0;
    double homeX_ = 0, homeY_ = 0;
    platform::TweenId stampAlpha_ = 0, stampScale_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class UpgradePair {
  public:
    static constexpr double kGap = 5;
    UpgradePair(const UpgradesInfo::UpgradeRecord& first,
                const std::optional<UpgradesInfo::UpgradeRecord>& second);
    std::shared_ptr<UpgradeItem> getItem1() const { return item1; }
    std::shared_ptr<UpgradeItem> getItem2() const { return item2; }

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<UpgradeItem> item1, item2;
};

}  // namespace tindora
