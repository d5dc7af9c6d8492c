/*
 * Shows a tool over a button with two faces, a repair price and an upgrade price, of which one is
 * visible at a time. setStatus picks the face and sets needsRepair, and act reads that flag on a
 * tap to repair the tool or open its upgrade. The work on events is shared: the view refreshes its
 * own upgrade price and energy cost, while the inventory calls setStatus and setLevel.
 */
#include "screens/inventory/iitoolview.h"

#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/events.h"
#include "screens/upgrades/iuupgradepopup.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kWidgetSize = 12;
constexpr double kActionTextSize = 16;

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group& parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, std::nullopt, size, &parent);
    t->setTextColor(0, 0, 0);
    return t;
}

// A label over a price, the two centred on the button's axis.
std::shared_ptr<platform::Group> pricePart(const std::string& label,
                                           const std::shared_ptr<NumberWithIcon>& price,
                                           platform::Group& parent) {
    auto part = platform::display::newGroup(&parent);
    auto text = blackText(label, kActionTextSize, *part);
    text->y = -10;
    part->insert(price->group);
    // The price is moved left by half its width to centre it: one 40 wide goes to x = -20.
    price->group->x = -shownWidth(*price->group) / 2;
    price->group->y = 11;
    return part;
}
}  // namespace

ToolView::ToolView(const ToolInfo::ToolData& data) : id(data.id) {
    group = platform::display::newGroup();
    // A tool without an energy cost shows 0.
    energyCostDisplay = std::make_shared<NumberWithIcon>(
        static_cast<double>(ToolInfo::getEnergyCost(id).value_or(0)),
        IconSource(platform::DisplayObjectPtr(createIcon(IconsLoc + "Energy.png", 6, 15))),
        NumberWithIcon::Options{.textSize = kWidgetSize});
    auto levelHolder = platform::display::newGroup();
    toolLevelDisplay = blackText(Messages::InstrumentLevel(data.level + 1), 14, *levelHolder);
    auto item = platform::display::newImage(data.iconPath);
    tool = std::make_shared<ButtonWithFrameAndTwoWidgets>(
        folder + "ButtonBackground.png",
        IconSource(platform::DisplayObjectPtr(ToolInfo::getStatusImage(data.status))), item,
        Widget::of(energyCostDisplay), Widget{levelHolder});
    // Offsets from where the button placed the holder, so they must come after tool is
    // constructed.
    levelHolder->x += 10;
    levelHolder->y -= 2;
    group->insert(tool->group);
    // Must follow tool, whose background it measures, and precede the tap handlers and setStatus,
    // which use the action and its two parts.
    buildAction();

    // The handlers capture a bare this; once the view and its alive_ are gone, a remaining tap
    // does nothing.
    std::weak_ptr<char> alive = alive_;
    auto onTap = [this, alive](platform::TouchEvent&) {
        if (!alive.expired()) act();
    };
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(tool->group, onTap);
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(action, onTap);

    // Other tools' upgrades arrive here too, hence the id check. The price is refreshed even while
    // the repair face covers for it.
    listeners_ += EventBus::subscribe(events::upgrade, [this](Event& e) {
        if (e.str("id") == id) showUpgradeCost();
    });
    listeners_ += EventBus::subscribe(events::toolStatus, [this](Event& e) {
        if (e.str("id") == id) energyCostDisplay->setValue(ToolInfo::getEnergyCost(id).value_or(0));
    });
    // Picks the first face; until then both parts are visible and the repair price is its initial
    // 0.
    setStatus(data.status);
}

void ToolView::buildAction() {
    action = platform::display::newGroup(group.get());
    auto face = centredPicture(folder + "ActionButton.png", *action);
    const NumberWithIcon::Options options{.textSize = kActionTextSize};
    repairCost_ = std::make_shared<NumberWithIcon>(0.0, IconSource(folder + "MoneyIcon.png"), options);
    upgradeCost_ =
        std::make_shared<NumberWithIcon>(std::string("--"), IconSource(IconsLoc + "Crystals.png"), options);
    repairPart_ = pricePart(Constants::Inventory::RepairLabel, repairCost_, *action);
    upgradePart_ = pricePart(Constants::Inventory::UpgradeLabel, upgradeCost_, *action);
    // First placed relative to the tool, then moved up with it: heights of 90 and 30 give 65, the
    // tool goes to -17.5 and the action ends at 47.5.
    action->y = tool->background->height() / 2 + kGap + face->height() / 2;
    // The pair stands centred on the item's own middle.
    const double half = (tool->background->height() + kGap + face->height()) / 2;
    tool->group->y = tool->background->height() / 2 - half;
    action->y += tool->group->y;
    showUpgradeCost();
}

// Changes nothing in the view itself; needsRepair flips when a new status reaches setStatus.
void ToolView::act() {
    if (needsRepair)
        ToolInfo::fix(id);
    else
        openUpgradeDescription(id);
}

void ToolView::setStatus(const std::string& status) {
    tool->setItemBackground(ToolInfo::getStatusImage(status));
    // Any status but Perfect, however slight the wear, selects the repair face.
    if (status == ToolInfo::statusName(ToolInfo::Status::Perfect))
        showUpgrade();
    else
        showRepairCost(ToolInfo::getRepairCost(id));
}

void ToolView::setLevel(int shownLevel) { toolLevelDisplay->setText(Messages::InstrumentLevel(shownLevel)); }

void ToolView::showUpgrade() {
    needsRepair = false;
    repairPart_->isVisible = false;
    upgradePart_->isVisible = true;
    // The text may differ in width from the last one, so the price is fetched and centred again on
    // each switch.
    showUpgradeCost();
}

void ToolView::showRepairCost(int cost) {
    needsRepair = true;
    // Set at once because the next line measures the group to centre it, and needs the final
    // text's width.
    repairCost_->setValueAtOnce(cost);
    repairCost_->group->x = -shownWidth(*repairCost_->group) / 2;
    repairPart_->isVisible = true;
    upgradePart_->isVisible = false;
}

// Also safe to call in repair mode: it alters the upgrade price and its position, not which face
// is visible.
void ToolView::showUpgradeCost() {
    upgradeCost_->setText(nextUpgradeCostText(id));
    upgradeCost_->group->x = -shownWidth(*upgradeCost_->group) / 2;
}

}  // namespace tindora
