/*
 * Builds the tiles of the upgrade screen and plays the stamp that marks a new level. upgradeView()
 * refreshes a tile's level and cost and, when asked to animate and given a layer, calls stamp().
 * That moves the tile's group into the layer, enlarged and partly faded, and lets it settle;
 * endStamp() then returns it to its recorded parent, index and position. UpgradePair sets one or
 * two such tiles in a column.
 */
#include "screens/upgrades/iuupgradeitem.h"

#include "foundation/global.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/upgrades/iuupgradepopup.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kIconScale = 0.9;
constexpr double kIconAboveCentre = 15;
constexpr double kCostAboveBottom = 5;

}  // namespace

UpgradeItem::UpgradeItem(const UpgradesInfo::UpgradeRecord& record) : id(record.type) {
    group = platform::display::newGroup();
    // The background must stay the group's first child: showCost() and UpgradePair read the tile's
    // height from child(1), and children count from 1.
    auto background = centredPicture(folder + "UpgradeBackground.png", *group);
    auto icon = createIcon(UpgradesInfo::getIconLoc(id));
    group->insert(icon);
    icon->xScale = icon->yScale = kIconScale;
    icon->x = 0;
    icon->y = -kIconAboveCentre;

    const double w = background->width(), h = background->height();
    auto badge = platform::display::newGroup(group.get());
    auto badgeBackground = centredPicture(folder + "Icons/LevelBackground.png", *badge);
    auto arrow = centredPicture(folder + "Icons/UpgradeArrow.png", *badge);
    arrow->x = badgeBackground->width() / 2;
    levelView = BlurryTextFixer::newText("0", 0, 0, std::nullopt, 16, badge.get());
    levelView->setTextColor(0, 0, 0);
    badge->x = -w / 2 + 4 + badgeBackground->width() / 2;
    badge->y = -h / 2 + 4 + badgeBackground->height() / 2;

    cost = std::make_shared<NumberWithIcon>(std::string("--"), IconSource(IconsLoc + "Crystals.png"),
                                            NumberWithIcon::Options{.textSize = 20});
    group->insert(cost->group);
    // Replaces the "0" and "--" given above with the real level and cost, without a stamp.
    upgradeView(UpgradesInfo::getUpgradeLevel(id), false);

    // The handler takes a copy of the type, so it does not depend on the tile itself.
    const std::string type = id;
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
        group, [type](platform::TouchEvent&) { openUpgradeDescription(type); });
}

UpgradeItem::~UpgradeItem() {
    // The end of the scale transition calls back into this object, so neither transition may
    // outlast it.
    platform::transition::cancel(stampAlpha_);
    platform::transition::cancel(stampScale_);
}

void UpgradeItem::upgradeView(int level, bool animate, platform::Group* stampLayer) {
    levelView->setText(std::to_string(level));
    showCost();
    if (animate && stampLayer) stamp(*stampLayer);
}

// Moved left by a quarter of its width, its bottom edge 5 pixels above the item's.
void UpgradeItem::showCost() {
    // The text comes first, because the box measured below depends on it. With a box from -10 to
    // 30 and a shown width of 40, x = -10 - 10 = -20, which puts the box's centre at -10.
    cost->setText(nextUpgradeCostText(id));
    const double h = group->child(1)->height();
    const platform::Bounds box = cost->group->localBox();
    cost->group->x = -shownWidth(*cost->group) / 4 - (box.xMin + box.xMax) / 2;
    cost->group->y = h / 2 - kCostAboveBottom - box.yMax;
}

void UpgradeItem::stamp(platform::Group& layer) {
    // A stamp still under way lands first, so the item's place is its own.
    if (stamping()) endStamp();
    home_ = group->parent();
    // A tile that is in no group has no place to return to, so it is not stamped.
    if (!home_) return;
    homeX_ = group->x;
    homeY_ = group->y;
    homeIndex_ = 0;
    for (int i = 1; i <= home_->numChildren(); ++i)
        if (home_->child(i).get() == group.get()) homeIndex_ = i;
    // Going through content coordinates keeps the tile where it is on screen when its parent
    // changes: content point (130, 240) becomes (120, 220) in an unscaled layer whose origin is at
    // (10, 20).
    const platform::Point onScreen = home_->localToContent(homeX_, homeY_);
    const platform::Point there = layer.contentToLocal(onScreen.x, onScreen.y);
    layer.insert(group);
    group->x = there.x;
    group->y = there.y;
    group->xScale = group->yScale = kStampScale;
    group->alpha = kStampAlpha;
    std::weak_ptr<char> alive = alive_;
    stampAlpha_ = platform::transition::to(group, {.time = kStampFadeMs, .alpha = 1});
    stampScale_ = platform::transition::to(group, {.time = kStampScaleMs,
                                                   .xScale = 1,
                                                   .yScale = 1,
                                                   .easing = platform::easing::outBack,
                                                   .onComplete = [this, alive] {
                                                       if (!alive.expired()) endStamp();
                                                   }});
}

void UpgradeItem::endStamp() {
    platform::transition::cancel(stampAlpha_);
    platform::transition::cancel(stampScale_);
    stampAlpha_ = stampScale_ = 0;
    // Cancelling can leave the tile half way, so the final scale and opacity are set outright.
    group->xScale = group->yScale = 1;
    group->alpha = 1;
    if (!home_) return;
    home_->insert(homeIndex_, group);
    group->x = homeX_;
    group->y = homeY_;
    // Cleared so that a further call does not put the tile back a second time.
    home_ = nullptr;
}

UpgradePair::UpgradePair(const UpgradesInfo::UpgradeRecord& first,
                         const std::optional<UpgradesInfo::UpgradeRecord>& second) {
    group = platform::display::newGroup();
    item1 = std::make_shared<UpgradeItem>(first);
    group->insert(item1->group);
    const double h = item1->group->child(1)->height();
    // The group's origin is the first tile's lower edge: at a height of 80 it spans -80 to 0, and
    // the second starts kGap below. Without a second record item2 stays null and the first keeps
    // the same place.
    item1->group->y = -h / 2;
    if (second) {
        item2 = std::make_shared<UpgradeItem>(*second);
        group->insert(item2->group);
        item2->group->y = h / 2 + kGap;
    }
}

}  // namespace tindora
