/*
 * Runs a two-tab shop for in-app purchases, with one OfferingsPanel per currency, both built up
 * front and switched by visibility. A release on a tile asks the shared IAPManager to start the
 * purchase, and if it starts, a TransactionPending cover goes over the store. The cover goes away
 * through transactionPendingRemover, which the panel hands to the manager and also calls itself in
 * cancelTransaction(). StarmoneyStore::open() shows the window only with a network connection and
 * an initialized manager.
 */
#include "online/isstarmoneystore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/dpersistancemanager.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tanalyticslogtags.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "online/events.h"
#include "online/iiapdata.h"
#include "online/isstarmoneystorescrollable.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/events.h"
#include "toolkit/iwcounters.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {

// Both words serve as labels and as markers: release() and the price fitting compare a tile's text
// with them to tell whether the product can be sold.
constexpr const char* kUnavailable = "Unavailable";
constexpr const char* kNoAmount = "xx";
constexpr const char* kNoStoreTitle = "App store not available";
constexpr const char* kNoStoreMessage = "Could not connect to the app store, please try again later";

std::shared_ptr<platform::Text> brownText(const std::string& text, double size, platform::Group& parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, Font, size, &parent);
    t->setTextColor(48, 25, 0);
    return t;
}

// Both pictures are centred on the group's origin, so moving the group moves the whole tab look.
std::shared_ptr<platform::Group> lookOf(const std::string& back, const std::string& icon,
                                        platform::Group& parent) {
    auto g = platform::display::newGroup(&parent);
    auto b = createIcon(std::string(OfferingsPanel::kFolder) + back);
    g->insert(b);
    centreOn(*b, 0, 0);
    auto i = createIcon(std::string(OfferingsPanel::kFolder) + icon);
    g->insert(i);
    centreOn(*i, 0, 0);
    return g;
}

}  // namespace

const OfferingsPanel::Type& OfferingsPanel::Starmoney() {
    static const Type t{"starmoney", IAPData::starmoneyProducts()};
    return t;
}

const OfferingsPanel::Type& OfferingsPanel::Money() {
    static const Type t{"money", IAPData::moneyProducts()};
    return t;
}

// Only the leading number counts, so text after it is ignored, while text without a leading
// number, "inf" and "nan" give the unavailable label. A price of "1.991" is 199.1 cents, raised to
// 200 and shown as "2.00$".
std::string OfferingsPanel::priceLabel(const ProductData* product) {
    if (!product || product->price.empty()) return kUnavailable;
    char* end = nullptr;
    const double price = std::strtod(product->price.c_str(), &end);
    if (end == product->price.c_str() || !std::isfinite(price)) return kUnavailable;
    // Raised to whole cents; the small margin keeps 2.99 from reading 3.00.
    const double cents = std::ceil(price * 100 - 1e-6);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f$", cents / 100);
    return text;
}

std::string OfferingsPanel::amountLabel(const ProductData* product) {
    if (!product || !product->gives) return kNoAmount;
    const long long amount = *product->gives;
    // Up to 1000 the number is written out. Above it the label rounds down to a half thousand:
    // 2400 reads "2K", 2700 reads "2.5K".
    if (amount <= 1000) return std::to_string(amount);
    const double thousands = amount / 1000.0;
    const double whole = std::floor(thousands);
    // A half thousand or more shows as ".5K"; whole thousands never carry it.
    const bool half = thousands - whole >= 0.5;
    return std::to_string(static_cast<long long>(whole)) + (half ? ".5K" : "K");
}

OfferingsPanel::OfferingsPanel(const Type& type, double width) : type_(type) {
    group = platform::display::newGroup();
    IAPManager& iap = IAPManager::create();
    const double share = width / static_cast<double>(type.offers.size());
    for (std::size_t i = 0; i < type.offers.size(); ++i) {
        // Counted from 1, as the picture files and the manager's purchase calls expect. release()
        // takes 1 off again to find the tile.
        const int index = static_cast<int>(i) + 1;
        const ProductData* product = iap.getProductData(type.offers[i]);
        Tile tile;
        tile.group = platform::display::newGroup(group.get());
        auto picture = createIcon(std::string(kFolder) + type.name + std::to_string(index) + ".png");
        tile.group->insert(picture);
        centreOn(*picture, 0, 0);
        const std::string price = priceLabel(product);
        tile.price = brownText(price, price == kUnavailable ? 16 : 28, *tile.group);
        tile.price->y = -shownHeight(*picture) / 2 - 14;
        tile.amount = brownText(amountLabel(product), 16, *tile.group);
        tile.amount->y = shownHeight(*picture) / 2 + 10;
        // Each tile sits in the middle of its share, measured from the panel's centre: four offers
        // in 400 px lie at -150, -50, 50 and 150.
        tile.group->x = -width / 2 + share * (static_cast<double>(i) + 0.5);
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(
            picture, [this, alive = std::weak_ptr<char>(alive_), index](platform::TouchEvent&) {
                if (!alive.expired()) release(index);
            });
        tiles.push_back(tile);
    }
    // Prices wider than their share of the row are shrunk to fit beside their
    // neighbours, all of the row's prices alike so that they read as one row.
    auto fitOf = [share](const platform::Text& t) { return std::min(1.0, (share - 6) / shownWidth(t)); };
    // With a share of 100 px, a price 117.5 px wide needs 94 / 117.5 = 0.8, and every real price
    // gets that factor. The unavailable label is left out here and fitted by itself below, so it
    // cannot shrink the prices beside it.
    double fit = 1;
    for (const auto& t : tiles)
        if (t.price->text() != kUnavailable) fit = std::min(fit, fitOf(*t.price));
    for (const auto& t : tiles) {
        const double f = t.price->text() == kUnavailable ? fitOf(*t.price) : fit;
        t.price->xScale *= f;
        t.price->yScale *= f;
    }
    std::weak_ptr<char> alive = alive_;
    // Captures nothing and looks the manager up when called, so it does nothing when there is no
    // manager.
    transactionCanceller = [] {
        if (auto* m = IAPManager::instance()) m->cancel();
    };
    // May be called after the panel is gone or more than once: the expired pointer covers the
    // first case, the reset cover the second.
    transactionPendingRemover = [this, alive] {
        if (alive.expired() || !transactionPending) return;
        transactionPending->remove();
        transactionPending.reset();
    };
    iap.setCancelHandler(transactionPendingRemover);
}

OfferingsPanel::~OfferingsPanel() {
    // The cover usually sits in a group outside this panel, so it would stay on screen if it were
    // not removed here.
    if (transactionPending) transactionPending->remove();
}

void OfferingsPanel::release(int index) {
    const Tile& tile = tiles[static_cast<std::size_t>(index - 1)];
    // A product lacking either its price or its amount gets the alert, and the manager is not
    // asked.
    if (tile.price->text() == kUnavailable || tile.amount->text() == kNoAmount) {
        platform::alert::show(kNoStoreTitle, kNoStoreMessage, {"OK"});
        return;
    }
    IAPManager& iap = IAPManager::create();
    const bool started = type_.name == Money().name ? iap.tryToBuyMoney(index, transactionPendingRemover)
                                                    : iap.tryToBuyStarmoney(index, transactionPendingRemover);
    // No cover appears for a purchase that did not start.
    if (started) startTransaction();
}

void OfferingsPanel::startTransaction() {
    transactionPending = std::make_shared<TransactionPending>(transactionCanceller);
    // Above the store: into the group that holds the store's window.
    if (auto* top = group->parent() ? group->parent()->parent() : nullptr)
        top->insert(transactionPending->group);
    else
        group->insert(transactionPending->group);
}

// The remover is called here as well, so the cover goes even if the manager does not call it. A
// second call finds no cover and returns.
void OfferingsPanel::cancelTransaction() {
    if (transactionCanceller) transactionCanceller();
    if (transactionPendingRemover) transactionPendingRemover();
}

StarmoneyStore::StarmoneyStore() {
    IAPManager::create();
    platform::analytics::logEvent(LogTags::StarmoneyStoreOpened);

    CloseableWindow::Options options;
    options.iconPicture = std::string(OfferingsPanel::kFolder) + "WindowIcon.png";
    options.headerText = Constants::StarmoneyStoreHeader;
    window_ = CloseableWindow::create(options);
    auto& g = *window_->group;

    itemsArea = createIcon(std::string(OfferingsPanel::kFolder) + "ItemsAreaAndBackground.png");
    // Scaled before it is measured, since the tabs and the panels are placed from its shown size.
    itemsArea->xScale *= 0.9991;
    const double cx = platform::display::contentWidth / 2 + 18,
                 cy = platform::display::contentHeight / 2 + 22;
    const double areaW = shownWidth(*itemsArea), areaH = shownHeight(*itemsArea);

    // Insertion order sets the layers: the plain tabs lie under the items area, the active looks
    // above it.
    starmoneyTab = lookOf("TopItem.png", "StarmoneyCategory.png", g);
    moneyTab = lookOf("BottomItem.png", "MoneyCategory.png", g);
    g.insert(itemsArea);
    centreOn(*itemsArea, cx, cy);
    starmoneyActive = lookOf("TopItemActive.png", "StarmoneyCategorySelected.png", g);
    moneyActive = lookOf("BottomItemActive.png", "MoneyCategorySelected.png", g);
    // Lets the tabs reach 4 px into the area: with an area 400 px wide, their right edge is at cx
    // - 196 and the area's left edge at cx - 200.
    const double tabX = cx - areaW / 2 - starmoneyTab->width() / 2 + 4;
    for (const auto& t : {starmoneyTab, starmoneyActive}) {
        t->x = tabX;
        t->y = cy - areaH / 4;
    }
    for (const auto& t : {moneyTab, moneyActive}) {
        t->x = tabX;
        t->y = cy + areaH / 4;
    }
    std::weak_ptr<char> alive = alive_;
    ListenerUtils::addReleaseHandler(starmoneyTab, [this, alive](platform::TouchEvent&) {
        if (!alive.expired()) setStarmoneyTab();
    });
    ListenerUtils::addReleaseHandler(moneyTab, [this, alive](platform::TouchEvent&) {
        if (!alive.expired()) setMoneyTab();
    });

    // The address tells which member is being filled and so which product type it gets. Taking 30
    // off the width leaves 15 px free on each side.
    for (auto* panel : {&starmoneyOfferings, &moneyOfferings}) {
        *panel = std::make_shared<OfferingsPanel>(
            panel == &starmoneyOfferings ? OfferingsPanel::Starmoney() : OfferingsPanel::Money(), areaW - 30);
        g.insert((*panel)->group);
        (*panel)->group->x = cx;
        (*panel)->group->y = cy + 4;
    }

    window_->addCloseHandler([](ScreenWindow&) { syncAfterStoreClosing(); });
    setStarmoneyTab();
    window_->updateHorizontalCovers();
}

void StarmoneyStore::open(const Event& args) {
    if (!haveNetworkConnection()) {
        EventBus::fireEvent(Event(events::error).set("errorType", errors::connectionError));
        return;
    }
    IAPManager& iap = IAPManager::create();
    // The manager is started again for a later attempt, but this call still ends with the error
    // and the window stays shut.
    if (!iap.initialized) {
        iap.reinit();
        EventBus::fireEvent(Event(events::error).set("errorType", errors::starmoneyStoreNotAvailable));
        return;
    }
    window_->open(args);
}

// Wraps the handler so that it receives this store instead of the inner window. The number
// returned is the window's own for that handler.
int StarmoneyStore::addCloseHandler(CloseHandler handler) {
    return window_->addCloseHandler(
        [this, alive = std::weak_ptr<char>(alive_), handler = std::move(handler)](ScreenWindow&) {
            if (!alive.expired()) handler(*this);
        });
}

// The plain tabs are never hidden: the active look is simply shown over one of them. Each tab
// method sets all four flags, so it works from either state.
void StarmoneyStore::setStarmoneyTab() {
    starmoneyActive->isVisible = true;
    starmoneyOfferings->group->isVisible = true;
    moneyActive->isVisible = false;
    moneyOfferings->group->isVisible = false;
}

void StarmoneyStore::setMoneyTab() {
    starmoneyActive->isVisible = false;
    starmoneyOfferings->group->isVisible = false;
    moneyActive->isVisible = true;
    moneyOfferings->group->isVisible = true;
}

// Every name but "money" selects the starmoney tab, the empty one included.
void StarmoneyStore::setTab(const std::string& name) {
    if (name == "money")
        setMoneyTab();
    else
        setStarmoneyTab();
}

}  // namespace tindora
