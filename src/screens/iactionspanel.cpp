/*
 * Lays out a column of mode icons and keeps one highlight picture behind the active one. Taps and
 * highlight meet only on the event bus: a tap fires the input event, and the panel's own
 * subscription then moves the highlight. The code relies on the child order in an icon's group:
 * the highlight goes in at position 1, which makes the icon picture child 2.
 */
#include "screens/iactionspanel.h"

#include <algorithm>

#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "screens/events.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

std::unique_ptr<ActionsPanel> ActionsPanel::create(const Icons& icons) {
    std::unique_ptr<ActionsPanel> panel(new ActionsPanel());
    panel->build(icons);
    return panel;
}

std::unique_ptr<ActionsPanel> ActionsPanel::newHomeIslandPanel(const Icons& icons) {
    std::unique_ptr<ActionsPanel> panel(new ActionsPanel());
    panel->home_ = true;
    panel->build(icons);
    // Has to follow build(), because the slot is placed below the last icon.
    panel->addBuySlot();
    return panel;
}

ActionsPanel::~ActionsPanel() {
    // The subscriptions capture `this`, so they go before the display objects they work on.
    listeners_.clear();
    if (group) group->removeSelf();
}

void ActionsPanel::build(const Icons& modes) {
    using namespace platform::display;
    group = newGroup();
    selectedActionBackground = createIcon(std::string(kFolder) + "InputSelector.png");
    double top = 0;
    for (const auto& [mode, picture] : modes) {
        auto iconGroup = newGroup(group.get());
        iconGroup->y = top;
        auto image = createIcon(picture);
        iconGroup->insert(image);
        image->x = 0;
        // Each icon starts where the last one ended plus the gap: pictures 40 high put the groups
        // at 0, 55 and 110.
        top += image->height() + kIconGap;
        icons.push_back(iconGroup);
        iconGroupsByInputType[mode] = iconGroup;
        // The handler keeps its own copy, as the caller's list may be gone by the time of a tap.
        const std::string actionType = mode;
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(
            image, [this, actionType](platform::TouchEvent&) {
                // Choosing another mode gives up the decoration being placed, before listeners
                // hear of the new mode.
                if (home_) removeItemPlacementIcon();
                EventBus::fireEvent(Event(events::input).set("actionType", actionType));
            });
    }
    // Behind the first icon until a mode is announced.
    if (!icons.empty()) {
        icons.front()->insert(1, selectedActionBackground);
        selectedActionBackground->x = 0;
        // child(2) is the icon only because the highlight has just been inserted below it.
        selectedActionBackground->y = icons.front()->child(2)->y;
    } else {
        group->insert(1, selectedActionBackground);
    }
    listeners_ +=
        EventBus::subscribe(events::input, [this](Event& e) { iconHighlightSwitcher(e.str("actionType")); });
}

// The buy slot keeps its listeners for the panel's whole life: the panel lives as
// long as the game, and the slot must follow the store's choices on every visit of
// the home island, the first after the tutorial island included. A change of
// island only clears the picture.
void ActionsPanel::addBuySlot() {
    auto slot = platform::display::newGroup(group.get());
    double top = 0;
    if (!icons.empty()) {
        const auto& last = icons.back();
        // The last child is the icon picture, with or without the highlight beneath it. A last
        // icon at 110 and 40 high puts the slot at 110 + 40 + 15 = 165.
        top = last->y + last->child(last->numChildren())->height() + kIconGap;
    }
    slot->y = top;
    iconGroupsByInputType[kBuy] = slot;
    listeners_ += EventBus::subscribe(events::storeItemSelected, [this, slot](Event& e) {
        removeItemPlacementIcon();
        auto picture = platform::display::newImage(e.str("iconLoc"));
        // The smaller ratio fits both sides into the slot: 80 by 20 gives min(0.5, 2) = 0.5. Small
        // pictures are enlarged, and the floor of 1 prevents a division by zero.
        const double scale = std::min(kBuySlotSize / std::max(picture->width(), 1.0),
                                      kBuySlotSize / std::max(picture->height(), 1.0));
        picture->xScale = picture->yScale = scale;
        slot->insert(picture);
        picture->x = 0;
        picture->y = picture->height() * scale / 2;
        curItemPlacementIcon_ = picture;
        iconHighlightSwitcher(kBuy);
    });
    listeners_ +=
        EventBus::subscribe(events::levelAboutToChange, [this](Event&) { removeItemPlacementIcon(); });
    listeners_ += EventBus::subscribe(events::levelChanged, [this](Event&) { removeItemPlacementIcon(); });
}

void ActionsPanel::removeItemPlacementIcon() {
    if (curItemPlacementIcon_) curItemPlacementIcon_->removeSelf();
    curItemPlacementIcon_.reset();
}

void ActionsPanel::iconHighlightSwitcher(const std::string& mode) {
    auto it = iconGroupsByInputType.find(mode);
    // Each panel hears every mode, including modes it has no icon for; its highlight then stays
    // put.
    if (it == iconGroupsByInputType.end()) return;
    auto& target = it->second;
    target->insert(1, selectedActionBackground);
    selectedActionBackground->x = 0;
    if (mode == kBuy) {
        // The slot may be empty and its pictures differ in height, so the highlight takes the
        // slot's fixed middle, 20.
        selectedActionBackground->y = kBuySlotSize / 2;
    } else if (target->numChildren() >= 2) {
        selectedActionBackground->y = target->child(2)->y;
    }
}

std::string ActionsPanel::highlighted() const {
    for (const auto& [mode, g] : iconGroupsByInputType)
        if (selectedActionBackground->parent() == g.get()) return mode;
    // Reached when the highlight lies directly in the panel's group, as in a panel built without
    // icons.
    return {};
}

}  // namespace tindora
