/*
 * Registers the upgrades screen with the windows cache and builds it: a framed window, then a
 * scroll box with the perks two to a column, then two event subscriptions. The build fills
 * itemsByType, through which both handlers reach the perks, so a purchase redraws one item and a
 * general refresh goes over them all.
 */
#include "screens/upgrades/iuupgradesview.h"

#include "foundation/dmodules.h"
#include "foundation/tconstants.h"
#include "screens/events.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwscrolldrag.h"

namespace tindora {
namespace {
constexpr double kStripY = 51;
constexpr double kScrollY = 186;
constexpr double kOverlayAboveCentre = 28;

struct State {
    bool loaded = false;
};
}  // namespace

void UpgradesView::loadModule() {
    State& s = Modules::state<State>();
    if (s.loaded) return;
    s.loaded = true;
    WindowsCache::registerScreen(ScreenClass::UpgradesView, [] { return create(); });
}

std::shared_ptr<UpgradesView> UpgradesView::create() {
    std::shared_ptr<UpgradesView> view(new UpgradesView());
    view->build();
    return view;
}

void UpgradesView::build() {
    CloseableWindow::Options options;
    options.iconPicture = folder + "WindowIcon.png";
    options.headerText = Constants::Upgrades::Header;
    window_ = CloseableWindow::create(options);
    auto& g = *window_->group;
    const double middle = window_->width / 2;

    // Right above the background, beneath the window's icon, header and close icon.
    scrollBox = ScrollBox::create(folder + "ScrollBackground.png");
    g.insert(2, scrollBox->group);
    scrollBox->group->x = middle;
    scrollBox->group->y = kScrollY;
    auto overlay = platform::display::newImage(folder + "ScrollOverlay.png");
    // Inserting at 3 and then at 4 puts the overlay over the scroll box and the resource strip
    // over both.
    g.insert(3, overlay);
    overlay->x = middle;
    overlay->y = kScrollY - kOverlayAboveCentre;
    resourceOutput = std::make_shared<ResourceOutput>();
    g.insert(4, resourceOutput->group);
    resourceOutput->group->x = middle;
    resourceOutput->group->y = kStripY;

    const auto perks = UpgradesInfo::getSortedUpgrades();
    std::vector<ScrollBoxItem> items;
    // Five perks give the pairs 0-1 and 2-3 and a last column with perk 4 alone, its second left
    // empty.
    for (std::size_t i = 0; i < perks.size(); i += 2) {
        std::optional<UpgradesInfo::UpgradeRecord> second;
        if (i + 1 < perks.size()) second = perks[i + 1];
        auto pair = std::make_shared<UpgradePair>(perks[i], second);
        for (const auto& item : {pair->item1, pair->item2})
            if (item) itemsByType[item->id] = item;
        pairs.push_back(pair);
        items.push_back({pair->group, pair});
    }
    scrollBox->setItems(items);

    listeners_ += EventBus::subscribe(events::upgrade, [this](Event& e) {
        auto it = itemsByType.find(e.str("id"));
        // An id with no item on this screen is ignored; a known one is stamped onto the window's
        // group.
        if (it != itemsByType.end())
            it->second->upgradeView(static_cast<int>(e.num("level")), true, window_->group.get());
    });
    listeners_ += EventBus::subscribe(events::update_interface, [this](Event&) {
        const auto levels = UpgradesInfo::getCurUpgradeLevels();
        for (const auto& [type, item] : itemsByType) {
            auto level = levels.find(type);
            // A perk missing from the levels counts as level 0, and a refresh redraws it without
            // the stamp.
            item->upgradeView(level == levels.end() ? 0 : level->second, false);
        }
    });
}

}  // namespace tindora
