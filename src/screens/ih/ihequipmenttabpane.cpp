/*
 * Draws a row of tabs above a background and swaps the items shown on it when another tab is
 * picked. A release on a tab goes to TabRow::setSelectedTab, which restyles the old and new tabs
 * and then calls the select handlers; the pane's own handler, added first, switches the visible
 * contents. Contents are built per tab by setItems and stay hidden until their tab is current. Tab
 * and item indices both count from 1.
 */
#include "screens/ih/ihequipmenttabpane.h"

#include "foundation/global.h"
#include "screens/ih/ihproductionitemview.h"
#include "toolkit/iwcounters.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {
std::string picture(const char* name) { return std::string(BuyEquipment::kFolder) + name + ".png"; }
constexpr double kItemGap = 5;
constexpr double kSelectedIconScale = 1.1;
}  // namespace

EquipmentTab::EquipmentTab(const std::string& iconPath) {
    group = platform::display::newGroup();
    for (const char* name : {"TabBackground", "CategoryBackground"}) {
        auto image = createIcon(picture(name));
        group->insert(image);
        centreOn(*image, 0, 0);
    }
    itemIcon = createIcon(iconPath);
    group->insert(itemIcon);
    centreOn(*itemIcon, 0, 0);
    EquipmentTabShade = createIcon(picture("DarkenedTab"));
    group->insert(EquipmentTabShade);
    centreOn(*EquipmentTabShade, 0, 0);
    // The group is shared and may outlive the tab, so the listener holds a weak token that expires
    // with the tab and tests it before touching this.
    ListenerUtils::addReleaseHandler(group,
                                     [this, alive = std::weak_ptr<char>(alive_)](platform::TouchEvent&) {
                                         if (!alive.expired() && touchHandler) touchHandler();
                                     });
    setSelected(false);
}

// The icon is centred again after the scale changes, so that it grows and shrinks about the tab's
// middle.
void EquipmentTab::setSelected(bool flag) {
    selected = flag;
    EquipmentTabShade->isVisible = !flag;
    const double s = flag ? kSelectedIconScale : 1;
    itemIcon->xScale = itemIcon->yScale = s;
    centreOn(*itemIcon, 0, 0);
}

// Lays the tabs edge to edge, each centred on its own half width: two tabs 60 wide stand at 30 and
// 90, and the row's width is 120. With at least one icon the first tab ends up selected; with
// none, curTab stays null and curIndex 0.
TabRow::TabRow(const std::shared_ptr<platform::Group>& tabs, const std::shared_ptr<platform::Group>& selected,
               const std::vector<std::string>& iconPaths)
    : tabGroup(tabs), selectedGroup(selected) {
    double x = 0;
    int index = 1;
    for (const auto& path : iconPaths) {
        auto tab = std::make_shared<EquipmentTab>(path);
        tab->index = index;
        tabGroup->insert(tab->group);
        const double w = shownWidth(*tab->group);
        tab->group->x = x + w / 2;
        x += w;
        height = std::max(height, shownHeight(*tab->group));
        // The handler keeps the row's address, so the row must stay where it was built; the pane
        // holds it through a unique_ptr.
        tab->setTouchHandler([this, index] { setSelectedTab(index); });
        tabsByIndex.emplace(index, tab);
        ++index;
    }
    width = x;
    if (!tabsByIndex.empty()) setSelectedTab(1);
}

// An unknown index changes nothing. Picking the current tab again still runs the handlers. The old
// tab goes back to the group behind the background and the new one moves to the group in front;
// both groups share one position, so a tab keeps its place on screen.
void TabRow::setSelectedTab(int index) {
    auto it = tabsByIndex.find(index);
    if (it == tabsByIndex.end()) return;
    if (curTab) {
        curTab->setSelected(false);
        tabGroup->insert(curTab->group);
    }
    curTab = it->second.get();
    curTab->setSelected(true);
    selectedGroup->insert(curTab->group);
    curIndex = index;
    // A copy: a handler may add another.
    auto handlers = selectHandlers;
    for (const auto& handler : handlers) handler(index);
}

void TabRow::setPosition(double x, double y) {
    tabGroup->x = selectedGroup->x = x;
    tabGroup->y = selectedGroup->y = y;
}

EquipmentTabPane::EquipmentTabPane(const std::vector<std::string>& iconPaths) {
    group = platform::display::newGroup();
    auto tabGroup = platform::display::newGroup(group.get());
    background = createIcon(picture("ItemsBackground"));
    group->insert(background);
    auto selectedGroup = platform::display::newGroup(group.get());
    tabs = std::make_unique<TabRow>(tabGroup, selectedGroup, iconPaths);
    // The row stands on the background's upper edge, centred on it.
    const double bw = shownWidth(*background);
    // A row 40 high gets y = -18; its tabs are centred on the row's y, so their lower edges reach
    // 2 px into the background.
    tabs->setPosition(bw / 2 - tabs->width / 2, -tabs->height / 2 + 2);
    // The row chose its first tab in its constructor, before a handler could be added, so the
    // index is read here by hand.
    curTabIndex = tabs->getCurTabIndex();
    tabs->addTabSelectHandler([this, alive = std::weak_ptr<char>(alive_)](int index) {
        if (alive.expired()) return;
        if (auto it = tabContentsByIndex.find(curTabIndex); it != tabContentsByIndex.end())
            it->second->isVisible = false;
        if (auto it = tabContentsByIndex.find(index); it != tabContentsByIndex.end())
            it->second->isVisible = true;
        curTabIndex = index;
    });
}

// Replaces whatever the tab showed before: the old contents leave the group first. An empty list
// is allowed and leaves the tab with an empty group.
void EquipmentTabPane::setItems(int tabIndex, std::vector<Item> items) {
    if (auto it = tabContentsByIndex.find(tabIndex); it != tabContentsByIndex.end()) it->second->removeSelf();
    auto contents = platform::display::newGroup();
    double x = items.empty() ? 0 : shownWidth(*items.front().group) / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& item = items[i];
        contents->insert(item.group);
        const double w = shownWidth(*item.group);
        // x moves from centre to centre: two items 100 wide start at 50, step to 105 past the gap
        // and then to 155.
        if (i > 0) x += w / 2;
        item.group->x = x;
        item.group->y = 0;
        x += w / 2 + kItemGap;
        const int itemIndex = static_cast<int>(i) + 1;
        ListenerUtils::addReleaseHandler(
            item.group,
            [this, tabIndex, itemIndex, alive = std::weak_ptr<char>(alive_)](platform::TouchEvent&) {
                if (alive.expired()) return;
                auto handlers = itemSelectHandlers;
                for (const auto& handler : handlers) handler(tabIndex, itemIndex);
            });
    }
    // The box runs over the items' real extent, so its middle is what gets centred. Items spanning
    // 0 to 205 on a background 400 wide put the contents at 200 - 102.5 = 97.5.
    const auto b = contents->localBox();
    contents->x = shownWidth(*background) / 2 - (b.xMin + b.xMax) / 2;
    contents->y = shownHeight(*background) / 2;
    contents->isVisible = tabIndex == curTabIndex;
    // In front of the background, behind the selected tab.
    // (1-based: the place of the selected tab's group, the last child.)
    group->insert(group->numChildren(), contents);
    // Storing the items keeps their owners, and so their widgets, alive; the previous list for
    // this tab is dropped here.
    itemsByTabIndex[tabIndex] = std::move(items);
    tabContentsByIndex[tabIndex] = contents;
}

}  // namespace tindora
