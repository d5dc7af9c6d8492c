// The equipment window's tabs: a tab per equipment item (its icon on a category
// background, darkened while not selected), the row that keeps exactly one of them
// selected, and the pane that shows the items of the selected tab over a background,
// the unselected tabs behind it and the selected one in front.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace tindora {

namespace BuyEquipment {
inline constexpr const char* kFolder = "zzResources/Interface/BuyEquipment/";
}

class EquipmentTab {
  public:
    explicit EquipmentTab(const std::string& iconPath);
    EquipmentTab(const EquipmentTab&) = delete;
    EquipmentTab& operator=(const EquipmentTab&) = delete;
    void setSelected(bool selected);
    void setTouchHandler(std::function<void()> handler) { touchHandler = std::move(handler); }

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> EquipmentTabShade;
    std::shared_ptr<platform::Image> itemIcon;
    std::function<void()> touchHandler;
    int index = 0;
    bool selected = false;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class TabRow {
  public:
    using SelectHandler = std::function<void(int index)>;
    TabRow(const std::shared_ptr<platform::Group>& tabGroup,
           const std::shared_ptr<platform::Group>& selectedGroup, const std::vector<std::string>& iconPaths);
    // Indices count from 1.
    void setSelectedTab(int index);
    void addTabSelectHandler(SelectHandler handler) { selectHandlers.push_back(std::move(handler)); }
    void setPosition(double x, double y);
    int getCurTabIndex() const { return curIndex; }

    std::shared_ptr<platform::Group> tabGroup, selectedGroup;
    std::map<int, std::shared_ptr<EquipmentTab>> tabsByIndex;
    EquipmentTab* curTab = nullptr;
    int curIndex = 0;
    std::vector<SelectHandler> selectHandlers;
    double width = 0, height = 0;
};

class EquipmentTabPane {
  public:
    struct Item {
        std::shared_ptr<platform::Group> group;
        std::shared_ptr<void> owner{};  // what keeps the item's widgets alive
    };
    using ItemSelectHandler = std::function<void(int tabIndex, int itemIndex)>;

    explicit EquipmentTabPane(const std::vector<std::string>& iconPaths);
    EquipmentTabPane(const EquipmentTabPane&) = delete;
    EquipmentTabPane& operator=(const EquipmentTabPane&) = delete;
    void addTabSelectHandler(TabRow::SelectHandler handler) { tabs->addTabSelectHandler(std::move(handler)); }
    void addItemSelectHandler(ItemSelectHandler handler) { itemSelectHandlers.push_back(std::move(handler)); }
    void setItems(int tabIndex, std::vector<Item> items);

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> background;
    std::unique_ptr<TabRow> tabs;
    int curTabIndex = 0;
    std::map<int, std::vector<Item>> itemsByTabIndex;
    std::map<int, std::shared_ptr<platform::Group>> tabContentsByIndex;
    std::vector<ItemSelectHandler> itemSelectHandlers;

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
