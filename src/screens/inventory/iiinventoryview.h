// The inventory: the player's tools (repair for caps, upgrade for crystals), the
// equipment (ordered from the merchant's roulette) and the food (eaten for
// energy), one category at a time in a scroll box, with the caps, starmoney and
// crystals strip over the tools and equipment and the energy bar over the food.
// A kept screen of the windows cache: "showMenu" {menu = InventoryView, args =
// {tabToOpen}} opens it on a category.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dsubscription.h"
#include "screens/inventory/iiequipmentitemview.h"
#include "screens/inventory/iifoodview.h"
#include "screens/inventory/iitoolview.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwresourceoutput.h"
#include "toolkit/iwscrollbox.h"

namespace tindora {

// A category button: its name on the left, its icon on the right, over the
// active or the inactive background.
class InventoryCategoryButton {
  public:
    InventoryCategoryButton(const std::string& name, const std::string& icon);
    void activate();
    void deactivate();
    bool active() const { return activeBackground_->isVisible; }

    std::shared_ptr<platform::Group> group;

  private:
    std::shared_ptr<platform::Image> inactiveBackground_, activeBackground_;
};

class InventoryView : public CachedWindow {
  public:
    static inline const std::string folder = "zzResources/Interface/Inventory/";
    enum Category { Tools = 1, Equipment = 2, Food = 3 };

    // Registers the screen with the windows cache; idempotent.
    static void loadModule();
    static std::shared_ptr<InventoryView> create();
    InventoryView(const InventoryView&) = delete;
    InventoryView& operator=(const InventoryView&) = delete;
    ~InventoryView() override;

    std::shared_ptr<platform::Group> group() override { return window_->group; }
    CloseableWindow& frame() { return *window_; }
    ScreenWindow& window() override { return opener_; }
    // Selects the category `tabToOpen` when the opening asks for one.
    void onOpen(const Event& args);
    void setTab(int index);
    void setAppropriateResourceOutput(int index);
    void cleanup() override {}
    void clearItems();

    std::vector<std::shared_ptr<InventoryCategoryButton>> tabs;
    std::shared_ptr<InventoryCategoryButton> curTab;
    int curTabIndex = 0;
    std::shared_ptr<ScrollBox> contents;
    std::vector<ScrollBoxItem> curItems;
    std::vector<std::shared_ptr<ToolView>> tools;
    std::map<std::string, std::shared_ptr<ToolView>> toolsById;
    std::vector<std::shared_ptr<EquipmentItemView>> equipment;
    std::map<std::string, std::shared_ptr<EquipmentItemView>> equipmentById;
    std::vector<std::shared_ptr<FoodView>> food;
    std::map<int, std::shared_ptr<FoodView>> foodById;
    std::shared_ptr<ResourceOutput> resourceOutput;
    std::shared_ptr<EnergyStarmoneyOutput> energyOutput;

  private:
    // The window, with the opening's arguments handed to onOpen.
    class Opener : public ScreenWindow {
      public:
        explicit Opener(InventoryView& view) : view_(view) {}
        void open(const Event& args) override;
        void close() override { view_.window_->close(); }
        int addCloseHandler(CloseHandler handler) override;

      private:
        InventoryView& view_;
    };

    InventoryView();
    void build();
    std::vector<ScrollBoxItem> buildItems(int index);
    void listen();

    std::shared_ptr<CloseableWindow> window_;
    Opener opener_{*this};
    Subscriptions listeners_;
};

}  // namespace tindora
