/*
 * Shows each tab as two picture groups, one for the active and one for the inactive state, and
 * switches between them by visibility. A release runs Tab::select, which shows the tab active and
 * calls the handler the pane gave it; TabPane::select then turns the previous tab off, records the
 * new one and tells the pane's own handler. The scrollable variant adds a scroll box and places it
 * under the row.
 */
#include "toolkit/iwtabs.h"

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/iwcounters.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

Tab::Tab(const TabSpec& spec, std::optional<TabGroups> shared, int i, SelectHandler handler)
    : index(i), selectHandler(std::move(handler)) {
    auto inactiveImage = createIcon(spec.inactiveImageLoc);
    activeImage_ = createIcon(spec.activeImageLoc);
    if (shared) {
        inactive = platform::display::newGroup(shared->inactiveGroup.get());
        active = platform::display::newGroup(shared->activeGroup.get());
    } else {
        group = platform::display::newGroup();
        inactive = platform::display::newGroup(group.get());
        active = platform::display::newGroup(group.get());
    }
    inactive->insert(inactiveImage);
    active->insert(activeImage_);
    // Both state groups start visible, so one must be hidden before the tab is shown.
    setActive(false);
    if (spec.icons) setIcon(spec.icons->active, spec.icons->inactive);
    if (spec.label) setLabel(*spec.label);
    // With shared groups the active picture has no handler: a selected tab ignores releases.
    ListenerUtils::addReleaseHandler(
        shared ? platform::DisplayObjectPtr(inactive) : platform::DisplayObjectPtr(group),
        [this, alive = std::weak_ptr<char>(alive_)](platform::TouchEvent&) {
            if (!alive.expired()) select();
        });
}

// Does not check whether the tab is already active. A tab with its own group reports repeated
// releases too, and TabPane::select drops them by comparing the index.
void Tab::select() {
    if (disabled) return;
    setActive(true);
    if (selectHandler) selectHandler(index);
}

void Tab::setActive(bool flag) {
    active->isVisible = flag;
    inactive->isVisible = !flag;
}

void Tab::setPos(double x, double y) {
    if (group) {
        group->x = x;
        group->y = y;
        return;
    }
    // Shared groups hold the two states in different parents, so both must be moved to stay in
    // step.
    active->x = inactive->x = x;
    active->y = inactive->y = y;
}

void Tab::setX(double x) {
    if (group)
        group->x = x;
    else
        active->x = inactive->x = x;
}

double Tab::getWidth() const { return group ? group->width() : inactive->width(); }

void Tab::setIcon(const std::string& activePicture, std::optional<std::string> inactivePicture) {
    auto place = [](const std::string& path, platform::Group& state) {
        auto icon = createIcon(path);
        state.insert(icon);
        icon->x += 10;
        icon->y += 5;
    };
    place(activePicture, *active);
    // Without an inactive picture the active one serves for both states.
    place(inactivePicture.value_or(activePicture), *inactive);
}

void Tab::setLabel(const std::string& text) {
    for (auto* state : {active.get(), inactive.get()}) {
        auto label = BlurryTextFixer::newText(text, 0, 0, std::nullopt, kLabelSize, state);
        label->setTextColor(0, 0, 0);
        label->x = activeImage_->x + 10;
        // Measured from the picture's top edge: a picture at y 0 and 40 high with a label shown 24
        // high gives -20 + 24 = 4.
        label->y = activeImage_->y - activeImage_->height() / 2 + shownHeight(*label);
    }
}

void Tab::disable() {
    if (group) return;
    disabled = true;
    active->isVisible = inactive->isVisible = false;
}

TabPane::TabPane(const std::vector<TabSpec>& specs, std::optional<TabGroups> shared) {
    group = platform::display::newGroup();
    double x = 0;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // Tab indices start at 1, leaving 0 in curSelectedIndex to mean that nothing is selected
        // yet.
        const int index = static_cast<int>(i) + 1;
        auto tab = std::make_shared<Tab>(specs[i], shared, index, [this](int at) { select(at); });
        tab->setX(x);
        // Neighbours overlap by kOverlap: tabs 50 wide stand at 0, 48.3 and 96.6.
        x += tab->getWidth() - kOverlap;
        tabs.push_back(std::move(tab));
    }
    // No tabSelectHandler can be set yet, so this first selection is not reported; an owner that
    // needs it must read curSelectedIndex.
    if (!tabs.empty()) select(1);
}

// Reselecting the current tab or passing an index out of range changes nothing and calls no
// handler. The state is updated before the handler runs, so a handler that reads curTab or
// curSelectedIndex sees the new tab.
void TabPane::select(int index) {
    if (index == curSelectedIndex || index < 1 || index > static_cast<int>(tabs.size())) return;
    if (curTab) curTab->setActive(false);
    curTab = tabs[index - 1];
    curTab->setActive(true);
    curSelectedIndex = index;
    if (tabSelectHandler) tabSelectHandler(index);
}

TabPaneWithScrollableContents::TabPaneWithScrollableContents(const std::vector<TabSpec>& specs,
                                                             std::optional<TabGroups> shared, ScrollSpec spec)
    : tabs(std::make_shared<TabPane>(specs, shared)), scrollSpec(std::move(spec)) {
    group = platform::display::newGroup();
    group->insert(tabs->group);
    scroller = ScrollBox::create(scrollSpec.bg, scrollSpec.scrollMeterYOffset.value_or(0));
}

void TabPaneWithScrollableContents::setPos(double x, double y) {
    group->x = x;
    group->y = y;
    const double bgWidth = scroller->background->width(), bgHeight = scroller->background->height();
    scroller->group->x = x + bgWidth / 2 + 10;
    // Depends on the row's height, so the row must be built first. With y 10, a row 40 high and a
    // background 200 high, the scroller's centre lands at 10 + 40 + 100 - 3 = 147 and the bar at
    // 247.
    scroller->group->y = y + group->height() + bgHeight / 2 - 3;
    scroller->scrollBar->x = x + bgWidth / 2 - scroller->scrollBar->width() / 2;
    scroller->scrollBar->y = scroller->group->y + bgHeight / 2;
}

}  // namespace tindora
