/*
 * Builds the equipment window and turns a release on an offer into an order. The constructor fills
 * an EquipmentTabPane with one tab per equipment icon and gives each tab the same list of offers.
 * The pane reports a release as a tab index and an item index, which are translated into an
 * equipment id and an offer for HomeIslandProductionInfo.
 */
#include "screens/ih/ihmerchantview.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dequipmentinfo.h"
#include "data/dhomeislandproductioninfo.h"
#include "foundation/global.h"
#include "screens/ih/ihproductionitemview.h"

namespace tindora {

namespace {
constexpr double kPaneY = 110;
}

// Tab 1 is ids()[0]; an index below 1 or past the last id gives an empty string, which the select
// handler treats as no offer. The ids must stand in the same order as the icons, or a tab would
// order another item than it shows.
std::string MerchantView::equipmentIdOfTab(int tabIndex) {
    const auto& ids = EquipmentInfo::ids();
    if (tabIndex < 1 || tabIndex > static_cast<int>(ids.size())) return {};
    return ids[static_cast<std::size_t>(tabIndex - 1)];
}

MerchantView::MerchantView() {
    CloseableWindow::Options options;
    options.iconPicture = std::string(BuyEquipment::kFolder) + "WindowIcon.png";
    options.headerText = "Order equipment";
    window_ = CloseableWindow::create(options);
    // The window's group swallows touches and taps, as every closeable window does.
    auto& g = *window_->group;

    const auto& icons = HomeIslandProductionInfo::getEquipmentIcons();
    storeContents = std::make_unique<EquipmentTabPane>(icons);
    g.insert(storeContents->group);
    storeContents->group->x = 240 - shownWidth(*storeContents->background) / 2;
    storeContents->group->y = kPaneY;

    const auto& offers = HomeIslandProductionInfo::getEquipmentOffers();
    for (std::size_t tab = 0; tab < icons.size(); ++tab) {
        std::vector<EquipmentTabPane::Item> items;
        for (const auto& offer : offers) {
            auto item = platform::display::newGroup();
            auto frame = createIcon(std::string(BuyEquipment::kFolder) + "Item.png");
            item->insert(frame);
            centreOn(*frame, 0, 0);
            // An offer without a number shows 0 for it, and one without a currency is priced in
            // caps.
            auto view = std::make_shared<ProductionItemView>(
                icons[tab], offer.value("amount", 0.0), offer.value("time", 0.0), offer.value("cost", 0.0),
                offer.value("currency", "caps") == "starmoney");
            item->insert(view->group);
            centreOn(*view->group, 0, 0);
            // The view travels as the item's owner, so the pane keeps it alive for as long as it
            // holds the item.
            items.push_back({item, view});
        }
        storeContents->setItems(static_cast<int>(tab) + 1, std::move(items));
    }
    // The window asks for "the tab index" as the item to order; the orders name
    // equipment by its id, so the tab's equipment id is what is ordered.
    storeContents->addItemSelectHandler([](int tabIndex, int itemIndex) {
        const std::string id = equipmentIdOfTab(tabIndex);
        // The offer is looked up again at release time. The second item on tab 3 gives ids()[2]
        // and getOfferByIndex(2).
        const Json offer = HomeIslandProductionInfo::getOfferByIndex(itemIndex);
        if (id.empty() || offer.is_null()) {
            std::cerr << "The merchant window has no offer " << itemIndex << " on tab " << tabIndex << "\n";
            return;
        }
        HomeIslandProductionInfo::orderEquipment(id, offer);
    });
    window_->updateHorizontalCovers();
}

}  // namespace tindora
