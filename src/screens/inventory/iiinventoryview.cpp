/*
 * Assembles the inventory window and keeps its items in step with the game's events. build creates
 * the window, the resource strips, the category buttons and the scroll box, then selects the tools
 * and subscribes. A category's views are built when setTab switches to it, and are stored both in
 * order and by id, so that the event handlers can find the one to update. Opening goes through
 * Opener, which shows the window and then lets onOpen pick a tab.
 */
#include "screens/inventory/iiinventoryview.h"

#include "data/dequipmentinfo.h"
#include "data/dfoodinfo.h"
#include "data/dtoolinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/events.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kStripY = 52;
constexpr double kCategoryY = 92;
constexpr double kCategoryGap = 5;
constexpr double kContentsY = 207;
constexpr double kOverlayAboveCentre = 48;

struct State {
    bool loaded = false;
};

// Gives the scroll box the view along with its group, for any of the three item types.
template <typename View>
ScrollBoxItem itemOf(const std::shared_ptr<View>& view) {
    return {view->group, view};
}
}  // namespace

// ---- InventoryCategoryButton

InventoryCategoryButton::InventoryCategoryButton(const std::string& name, const std::string& icon) {
    group = platform::display::newGroup();
    inactiveBackground_ = centredPicture(InventoryView::folder + "InventoryCategory.png", *group);
    activeBackground_ = centredPicture(InventoryView::folder + "ActiveCategory.png", *group);
    const double w = inactiveBackground_->width();
    // The label's centre is 35% of the width from the left edge: on a button 100 wide, x is -50 +
    // 35 = -15. The icon's right edge ends 8 pixels short of the right edge.
    auto label = BlurryTextFixer::newText(name, -w / 2 + w * 0.35, 0, std::nullopt, 14, group.get());
    label->setTextColor(0, 0, 0);
    auto picture = centredPicture(InventoryView::folder + icon, *group);
    picture->x = w / 2 - 8 - picture->width() / 2;
    // Both backgrounds are in place from the start and just one is to show, so a button begins
    // inactive until setTab activates it.
    deactivate();
}

void InventoryCategoryButton::activate() {
    activeBackground_->isVisible = true;
    inactiveBackground_->isVisible = false;
}

void InventoryCategoryButton::deactivate() {
    activeBackground_->isVisible = false;
    inactiveBackground_->isVisible = true;
}

// ---- InventoryView

void InventoryView::loadModule() {
    State& s = Modules::state<State>();
    // The flag lives in the module state, so a repeated call leaves the registered factory alone.
    if (s.loaded) return;
    s.loaded = true;
    WindowsCache::registerScreen(ScreenClass::InventoryView, [] { return create(); });
}

std::shared_ptr<InventoryView> InventoryView::create() {
    // The constructor is private, which rules out make_shared here.
    std::shared_ptr<InventoryView> view(new InventoryView());
    view->build();
    return view;
}

InventoryView::InventoryView() = default;
InventoryView::~InventoryView() = default;

void InventoryView::build() {
    CloseableWindow::Options options;
    options.iconPicture = IconsLoc + "Inventory.png";
    options.headerText = "Inventory";
    window_ = CloseableWindow::create(options);
    auto& g = *window_->group;
    const double middle = window_->width / 2;

    resourceOutput = std::make_shared<ResourceOutput>();
    energyOutput = std::make_shared<EnergyStarmoneyOutput>();
    for (const auto& strip : {resourceOutput->group, energyOutput->group}) {
        g.insert(strip);
        strip->x = middle;
        strip->y = kStripY;
    }

    const std::pair<const char*, const char*> categories[] = {
        {Constants::Inventory::ToolsTab, "ToolsIcon.png"},
        {Constants::Inventory::EquipmentTab, "EquipmentIcon.png"},
        {Constants::Inventory::FoodTab, "FoodIcon.png"},
    };
    auto row = platform::display::newGroup(&g);
    // x is the left edge of the next button. Three buttons 100 wide get centres 50, 155 and 260
    // and leave x at 315; the last gap is taken off again below, so the row is 310 wide and starts
    // 155 left of the middle.
    double x = 0;
    for (const auto& [name, icon] : categories) {
        auto button = std::make_shared<InventoryCategoryButton>(name, icon);
        row->insert(button->group);
        const double w = button->group->width();
        button->group->x = x + w / 2;
        x += w + kCategoryGap;
        // Taken before the push_back, so the first button gets 1, matching Category, whose values
        // start at 1.
        const int index = static_cast<int>(tabs.size()) + 1;
        // tabs holds the buttons, so an expired button tells the handler that the view behind this
        // is gone. A shared pointer here would let the button's own handler keep it alive.
        std::weak_ptr<InventoryCategoryButton> alive = button;
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(button->group,
                                                             [this, alive, index](platform::TouchEvent&) {
                                                                 if (!alive.expired()) setTab(index);
                                                             });
        tabs.push_back(button);
    }
    row->x = middle - (x - kCategoryGap) / 2;
    row->y = kCategoryY;

    contents = ScrollBox::create(folder + "ScrollArea.png");
    auto overlay = centredPicture(folder + "ScrollOverlay.png", *contents->group);
    contents->group->insert(1, overlay);
    overlay->y = -kOverlayAboveCentre;
    g.insert(contents->group);
    contents->group->x = middle;
    contents->group->y = kContentsY;

    // Needs the strips, tabs and contents made above. curTabIndex is still 0, so the early return
    // in setTab does not stop this first selection.
    setTab(Tools);
    window_->updateHorizontalCovers();
    listen();
}

void InventoryView::Opener::open(const Event& args) {
    // The window opens first, then onOpen reads the same arguments; calling the window's open
    // directly would skip the tab choice.
    view_.window_->open(args);
    view_.onOpen(args);
}

int InventoryView::Opener::addCloseHandler(CloseHandler handler) {
    return view_.window_->addCloseHandler(std::move(handler));
}

void InventoryView::onOpen(const Event& args) {
    // Without tabToOpen the category selected last stays.
    if (args.has("tabToOpen")) setTab(static_cast<int>(args.num("tabToOpen")));
}

void InventoryView::setAppropriateResourceOutput(int index) {
    const bool food = index == Food;
    resourceOutput->group->isVisible = !food;
    energyOutput->group->isVisible = food;
}

void InventoryView::setTab(int index) {
    // Choosing the current category again rebuilds nothing, and an index outside 1 to 3 is dropped
    // before it can reach tabs[index - 1].
    if (index == curTabIndex || index < Tools || index > Food) return;
    setAppropriateResourceOutput(index);
    if (curTab) curTab->deactivate();
    // tabs counts from 0 and categories from 1: Food, 3, is tabs[2].
    curTab = tabs[index - 1];
    curTab->activate();
    curTabIndex = index;
    // The items left behind are never shown again: they go with the scroll box's list.
    contents->clearItems();
    curItems = buildItems(index);
    contents->setItems(curItems);
}

// Replaces the lists of the asked category alone; those of the other two keep their last views
// until they are built again. setTab admits just the three categories, so the default case is the
// food.
std::vector<ScrollBoxItem> InventoryView::buildItems(int index) {
    std::vector<ScrollBoxItem> items;
    switch (index) {
        case Tools:
            tools.clear();
            toolsById.clear();
            for (const auto& record : ToolInfo::getSortedTools()) {
                auto view = std::make_shared<ToolView>(record);
                tools.push_back(view);
                toolsById[view->id] = view;
                items.push_back(itemOf(view));
            }
            break;
        case Equipment:
            equipment.clear();
            equipmentById.clear();
            for (const auto& entry : EquipmentInfo::getSortedEquipment()) {
                auto view = std::make_shared<EquipmentItemView>(entry);
                equipment.push_back(view);
                equipmentById[view->id] = view;
                items.push_back(itemOf(view));
            }
            break;
        default:
            food.clear();
            foodById.clear();
            for (const auto& record : FoodInfo::getSortedFoods()) {
                auto view = std::make_shared<FoodView>(record);
                food.push_back(view);
                foodById[record.id] = view;
                items.push_back(itemOf(view));
            }
            break;
    }
    return items;
}

// Empties the lists and maps that the event handlers search, but leaves curItems and the scroll
// box as they are.
void InventoryView::clearItems() {
    tools.clear();
    toolsById.clear();
    equipment.clear();
    equipmentById.clear();
    food.clear();
    foodById.clear();
}

// Each acts on the items of the latest build of its category, when there are any.
void InventoryView::listen() {
    // The handlers use this and the maps. listeners_ is declared last in the class, so it is
    // destroyed first, while the maps still exist.
    listeners_ += EventBus::subscribe(events::toolStatus, [this](Event& e) {
        if (auto it = toolsById.find(e.str("id")); it != toolsById.end())
            it->second->setStatus(e.str("newStatus"));
    });
    // The event's level counts from 0 and the label from 1: level 2 is shown as 3.
    listeners_ += EventBus::subscribe(events::upgrade, [this](Event& e) {
        if (auto it = toolsById.find(e.str("id")); it != toolsById.end())
            it->second->setLevel(static_cast<int>(e.num("level")) + 1);
    });
    listeners_ += EventBus::subscribe(events::equipment, [this](Event& e) {
        if (auto it = equipmentById.find(e.str("id")); it != equipmentById.end())
            it->second->setCount(static_cast<int>(e.num("count")));
    });
    // A food pickup's tap announces food that was already counted when the pickup
    // appeared: the count shown is the stored one, not the shown one plus the amount.
    listeners_ += EventBus::subscribe(events::foodQuantityChangeUpdate, [this](Event& e) {
        const int id = static_cast<int>(e.num("id"));
        // A priced food has no count and is passed over before the stored amount is read.
        if (auto it = foodById.find(id); it != foodById.end() && it->second->count)
            it->second->setCount(FoodInfo::getFoodCount(id));
    });
    // Here the event carries the new total itself, so it is shown directly; setCount ignores a
    // priced food.
    listeners_ += EventBus::subscribe(events::foodQuantityUpdate, [this](Event& e) {
        const int id = static_cast<int>(e.num("id"));
        if (auto it = foodById.find(id); it != foodById.end())
            it->second->setCount(static_cast<int>(e.num("newAmount")));
    });
}

}  // namespace tindora
