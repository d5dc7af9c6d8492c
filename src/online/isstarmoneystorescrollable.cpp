/*
 * Builds the starmoney store's window, fills its list with offer tiles and covers it with a panel
 * while a purchase runs. A press goes from a tile's release handler to its action, which asks
 * IAPManager to buy and, once the purchase has started, calls transactionStarter;
 * transactionCanceller takes the panel down again. The constructor sets these two functions before
 * it fills the list, because the tiles copy them. Callbacks that may outlive their tile or store
 * hold a weak pointer to alive_ and check it before they touch a member.
 */
#include "online/isstarmoneystorescrollable.h"

#include "data/dpersistancemanager.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tanalyticslogtags.h"
#include "foundation/tconstants.h"
#include "online/events.h"
#include "online/isuperrewardsmanager.h"
#include "platform/analytics.h"
#include "platform/events.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {

using namespace StarmoneyStore_;

std::string bankPicture(const std::string& name) { return std::string(kFolder) + "Bank/" + name; }

void fireError(const char* kind) { EventBus::fireEvent(Event(events::error).set("errorType", kind)); }

}  // namespace

// ---- The pending panel

TransactionPending::TransactionPending(std::function<void()> handler) : closeHandler(std::move(handler)) {
    group = platform::display::newGroup();
    auto picture = createIcon(kPendingPicture);
    group->insert(picture);
    centreOn(*picture, platform::display::contentWidth / 2, platform::display::contentHeight / 2);
    if (auto sheet = grabSheet("spinner")) {
        if (auto spinner = sheet->grabSprite("", true)) {
            group->insert(spinner);
            spinner->playClip();
            // The picture must be centred before this line, as its bounds are read here. The
            // spinner's left edge ends up 20 inside the picture's: a spinner 40 wide gets its
            // centre 20 + 20 = 40 in from that edge.
            spinner->x = picture->contentBounds().xMin + 20 + spinner->width() / 2;
            spinner->y = platform::display::contentHeight / 2;
        }
    }
    group->addEventListener(platform::events::touch, touchEater);
    group->addEventListener(platform::events::tap, touchEater);
}

void TransactionPending::remove() {
    // The group doubles as the mark that the panel is still up, so a second call does nothing. The
    // store relies on this: after close() its canceller calls remove() once more.
    if (!group) return;
    group->removeSelf();
    group.reset();
}

void TransactionPending::close() {
    remove();
    // The handler moves into a local before it runs. The store's canceller drops the store's
    // pointer to this panel, which can destroy the panel and its closeHandler while the call is
    // still going on.
    if (auto handler = std::move(closeHandler)) handler();
}

// ---- The tiles

OfferTile::OfferTile(const std::string& picture, Action action) {
    group = platform::display::newGroup();
    image = createIcon(picture);
    group->insert(image);
    centreOn(*image, 0, 0);
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
        image,
        [this, alive = std::weak_ptr<char>(alive_), action = std::move(action)](platform::TouchEvent& e) {
            // Tested before shownArea, which is a member and is gone with the tile.
            if (alive.expired()) return;
            // The point where the press began decides, not the point of release.
            if (shownArea && !shownArea(e.xStart, e.yStart)) return;  // under the window's mask
            action();
        });
}

namespace {

// The action of an offer at a position: the offer wall in offer-wall mode, else a
// purchase that starts the pending panel once the store has it.
OfferTile::Action offerAction(bool starmoney, int index, std::function<void()> starter,
                              std::function<void()> canceller) {
    // The mode is read when the tile is built, so a tile keeps its kind of action for life. In
    // offer-wall mode the index picks only the tile's picture; both functions are dropped.
    if (offerWallMode()) return [] { SuperRewardsManager::create().showOffers(); };
    return [starmoney, index, starter = std::move(starter), canceller = std::move(canceller)] {
        IAPManager& iap = IAPManager::create();
        const bool started =
            starmoney ? iap.tryToBuyStarmoney(index, canceller) : iap.tryToBuyMoney(index, canceller);
        // The panel goes up only when the manager reports that the purchase has begun; a refused
        // one leaves the store open to touches.
        if (started && starter) starter();
    };
}

}  // namespace

StarmoneyOffer::StarmoneyOffer(const ProductData*, int index, std::function<void()> starter,
                               std::function<void()> canceller)
    : OfferTile(bankPicture("sm" + std::to_string(index) + ".png"),
                offerAction(true, index, std::move(starter), std::move(canceller))) {}

MoneyOffer::MoneyOffer(const ProductData*, int index, std::function<void()> starter,
                       std::function<void()> canceller)
    : OfferTile(bankPicture("coin" + std::to_string(index) + ".png"),
                offerAction(false, index, std::move(starter), std::move(canceller))) {}

PromoOffer::PromoOffer()
    : OfferTile(bankPicture("promo.png"), [] { EventBus::fireEvent(Event(events::showPromoCodeWindow)); }) {}

// ---- The store

void StarmoneyStoreScrollable::registerScreen() {
    WindowsCache::registerScreen(
        ScreenClass::StarmoneyStoreScrollable,
        []() -> std::shared_ptr<CachedWindow> { return std::make_shared<StarmoneyStoreScrollable>(); });
}

StarmoneyStoreScrollable::StarmoneyStoreScrollable() {
    IAPManager::create();

    CloseableWindow::Options options;
    options.iconPicture = std::string(kFolder) + "StarmoneyWindowIcon.png";
    options.headerText = Constants::StarmoneyStoreHeader;
    options.background = std::string(kFolder) + "WindowMask.png";
    window_ = CloseableWindow::create(options);
    auto& g = *window_->group;

    TabGroups shared{platform::display::newGroup(), platform::display::newGroup()};
    auto spec = [](const char* label, const std::string& kind, const std::string& icon) {
        TabSpec s;
        s.inactiveImageLoc = std::string(kFolder) + kind + "TabInactive.png";
        s.activeImageLoc = std::string(kFolder) + kind + "TabActive.png";
        const std::string iconPath = std::string(kFolder) + icon;
        s.icons = TabSpec::Icons{iconPath, iconPath};
        s.label = label;
        return s;
    };
    tabPane = std::make_shared<TabPaneWithScrollableContents>(
        std::vector<TabSpec>{spec("Starmoney", "Starmoney", "StarmoneyCategoryIcon.png"),
                             spec("Bottle caps", "Money", "MoneyCategoryIcon.png")},
        shared, TabPaneWithScrollableContents::ScrollSpec{std::string(kFolder) + "ScrollArea.png"});
    curItems = tabPane->scroller;

    const double cw = platform::display::contentWidth, ch = platform::display::contentHeight;
    // Read after the tab pane has been built, as the groups are empty before that. Both groups get
    // the same position, so an active tab lies exactly over its inactive picture. With a content
    // width of 480 and tabs 300 wide, x is 240 - 150 = 90.
    const double tabsX = cw / 2 - shared.inactiveGroup->width() / 2;
    for (const auto& tabs : {shared.activeGroup, shared.inactiveGroup}) {
        tabs->x = tabsX;
        tabs->y = ch / 2 - 101;
    }
    tabPane->setPos(cw / 2 - 213, ch / 2 - 42);
    contentFrame = createIcon(std::string(kFolder) + "SMStoreContentFrame.png");
    centreOn(*contentFrame, cw / 2, ch / 2 + 50);

    // From the bottom: the list (below the rest of the window), the inactive tabs,
    // the frame, the active tabs, the scroll bar. The window's picture is a mask open
    // over the list, and it and the frame let touches through to the tiles; beneath
    // everything an unseen cover keeps the window swallowing every touch.
    g.insert(1, curItems->group);
    auto cover = platform::display::newRect(0, 0, cw, ch);
    cover->isVisible = false;
    cover->isHitTestable = true;
    // Goes in at the same index as the list a few lines above and so pushes the list up by one. In
    // the other order the cover would lie over the tiles and take their touches.
    g.insert(1, cover);
    window_->background->passesTouches = true;
    contentFrame->passesTouches = true;
    g.insert(shared.inactiveGroup);
    g.insert(contentFrame);
    g.insert(shared.activeGroup);
    g.insert(curItems->scrollBar);

    // The vector counts from 0, so [1] is the caps tab, while the select handler below gets 1 for
    // the first tab, "Starmoney".
    if (offerWallMode() && tabPane->tabs->tabs.size() > 1) tabPane->tabs->tabs[1]->disable();
    tabPane->setTabSelectHandler([this](int index) {
        if (index == 1)
            setStarmoneyItems();
        else
            setMoneyItems();
    });

    platform::analytics::logEvent(LogTags::StarmoneyStoreOpened);

    // In offer-wall mode the credits earned while the store was open are asked for at its closing.
    window_->addCloseHandler([](ScreenWindow&) {
        if (offerWallMode()) SuperRewardsManager::create().givePurchases();
        syncAfterStoreClosing();
    });

    std::weak_ptr<char> alive = alive_;
    transactionStarter = [this, alive] {
        if (alive.expired()) return;
        // transactionCanceller is assigned further down, but it is read here only when a purchase
        // starts, so the panel gets the finished function. The panel goes into the window's parent
        // to lie over the whole window; without a parent it goes into the window's own group.
        transactionPending = std::make_shared<TransactionPending>(transactionCanceller);
        if (auto* parent = window_->group->parent())
            parent->insert(transactionPending->group);
        else
            window_->group->insert(transactionPending->group);
    };
    transactionCanceller = [this, alive] {
        // The manager is told even if the store has gone in the meantime; everything after the
        // alive check needs the store. instance() is used so that a cancel does not make a manager
        // just to stop it.
        if (auto* iap = IAPManager::instance()) iap->cancel();
        if (alive.expired()) return;
        if (transactionPending) transactionPending->remove();
        transactionPending.reset();
    };
    // Must follow the two assignments above: tiles built earlier would copy empty functions, and a
    // purchase would then run without its panel.
    setStarmoneyItems();
    window_->updateHorizontalCovers();
}

StarmoneyStoreScrollable::~StarmoneyStoreScrollable() {
    // The panel may hang in the window's parent, so removing the window's own group would leave it
    // on screen, swallowing touches.
    if (transactionPending) transactionPending->remove();
}

void StarmoneyStoreScrollable::open(const Event& args) {
    // Declined, the window stays out of the tree: its cover would swallow every touch.
    auto decline = [this](const char* error) {
        declined_ = true;
        if (auto g = group()) g->removeSelf();
        fireError(error);
    };
    if (!haveNetworkConnection()) return decline(errors::connectionError);
    EventBus::fireEvent(Event(events::syncRequest).set("needLogin", true).set("handler", Callback([] {})));
    IAPManager& iap = IAPManager::create();
    if (!iap.initialized) {
        // The products are asked for again on the way out, so that a later opening can succeed.
        iap.reinit();
        return decline(errors::starmoneyStoreNotAvailable);
    }
    declined_ = false;
    window_->open(args);
}

int StarmoneyStoreScrollable::addCloseHandler(CloseHandler handler) {
    // The cache hears the window's closing as the store's.
    return window_->addCloseHandler(
        [this, alive = std::weak_ptr<char>(alive_), handler = std::move(handler)](ScreenWindow&) {
            if (!alive.expired()) handler(*this);
        });
}

void StarmoneyStoreScrollable::showItems(std::vector<ScrollBoxItem> items) {
    // A tile scrolled under the mask shows nothing and is not pressed.
    std::weak_ptr<ScrollBox> list = curItems;
    for (auto& item : items) {
        // The cast is unchecked: each item handed to showItems() must hold an OfferTile.
        auto tile = std::static_pointer_cast<OfferTile>(item.object);
        // The list is held weakly because it owns the items and through them the tiles; a strong
        // pointer here would close a ring and none of them would be freed. A press after the list
        // has gone counts as outside.
        tile->shownArea = [list](double x, double y) {
            auto l = list.lock();
            if (!l || !l->background) return false;
            const auto b = l->background->contentBounds();
            return x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax;
        };
    }
    curItems->setItems(std::move(items));
}

void StarmoneyStoreScrollable::setStarmoneyItems() {
    auto& iap = IAPManager::create();
    std::vector<ScrollBoxItem> items;
    auto promo = std::make_shared<PromoOffer>();
    // The item carries the tile beside its group. With the group alone the tile would die at the
    // end of this method, and its handler would find alive_ expired.
    items.push_back({promo->group, promo});
    const auto& ids = iap.getStarmoneyOffers();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Offers count from 1 whatever the promo tile does to the list: ids[2] becomes offer 3,
        // shows "sm3.png" and buys position 3, though it is the fourth item.
        auto tile = std::make_shared<StarmoneyOffer>(iap.getProductData(ids[i]), static_cast<int>(i) + 1,
                                                     transactionStarter, transactionCanceller);
        items.push_back({tile->group, tile});
    }
    showItems(std::move(items));
}

void StarmoneyStoreScrollable::setMoneyItems() {
    auto& iap = IAPManager::create();
    std::vector<ScrollBoxItem> items;
    const auto& ids = iap.getMoneyOffers();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto tile = std::make_shared<MoneyOffer>(iap.getProductData(ids[i]), static_cast<int>(i) + 1,
                                                 transactionStarter, transactionCanceller);
        items.push_back({tile->group, tile});
    }
    showItems(std::move(items));
}

}  // namespace tindora
