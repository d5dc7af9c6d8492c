// One tool of the inventory: its picture on the colour of its wear, its energy cost
// and level, and the button under it that repairs it for caps or, when perfect,
// leads to its upgrade for crystals.
#pragma once
#include <memory>
#include <string>

#include "data/dtoolinfo.h"
#include "foundation/dsubscription.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class ToolView {
  public:
    static inline const std::string folder = "zzResources/Interface/Inventory/Tools/";
    static constexpr double kGap = 5;

    explicit ToolView(const ToolInfo::ToolData& tool);
    ToolView(const ToolView&) = delete;
    ToolView& operator=(const ToolView&) = delete;

    void setStatus(const std::string& status);
    void setLevel(int shownLevel);
    void showUpgrade();
    void showRepairCost(int cost);

    std::string id;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<ButtonWithFrameAndTwoWidgets> tool;
    std::shared_ptr<platform::Group> action;
    std::shared_ptr<NumberWithIcon> energyCostDisplay;
    std::shared_ptr<platform::Text> toolLevelDisplay;
    bool needsRepair = false;

  private:
    void buildAction();
    // A repair in repair mode, the upgrade pop-up in upgrade mode.
    void act();
    void showUpgradeCost();

    std::shared_ptr<platform::Group> repairPart_, upgradePart_;
    std::shared_ptr<NumberWithIcon> repairCost_, upgradeCost_;
    // Its own tool's "upgrade" and "toolStatus", for as long as the view lives.
    Subscriptions listeners_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
