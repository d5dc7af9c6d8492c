// The starmoney store: two tabs, "Starmoney" and "Bottle caps", each a horizontal
// list of offer tiles; the starmoney list starts with the promo tile that opens the
// earn-starmoney pop-up. A tap on an offer buys it in the in-app store and covers
// the store with the pending panel until the store reports. In offer-wall mode the
// caps tab is hidden and the starmoney tiles show the offer wall. The windows
// cache builds a new store for every "showStarmoneyStore" and destroys it on close.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "online/iiapmanager.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwtabs.h"

namespace tindora {

namespace StarmoneyStore_ {
inline constexpr const char* kFolder = "zzResources/Interface/StarmoneyScrollable/";
inline constexpr const char* kPendingPicture = "zzResources/Interface/ConnectingToAppStore.png";
}  // namespace StarmoneyStore_

// Covers the store while a purchase is in flight: a picture and a spinner, and every
// touch swallowed. remove() takes it away once; close() also runs the close handler.
class TransactionPending {
  public:
    explicit TransactionPending(std::function<void()> closeHandler);
    void remove();
    void close();

    std::shared_ptr<platform::Group> group;
    std::function<void()> closeHandler;
};

// A tile of the store's list: its picture shows the offer; a release runs its action.
class OfferTile {
  public:
    using Action = std::function<void()>;
    virtual ~OfferTile() = default;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> image;
    // Where a press may start for the action to run (the open part of the store's
    // mask); anywhere when not set.
    std::function<bool(double x, double y)> shownArea;

  protected:
    OfferTile(const std::string& picture, Action action);

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class StarmoneyOffer : public OfferTile {
  public:
    StarmoneyOffer(const ProductData* productData, int index, std::function<void()> transactionStarter,
                   std::function<void()> transactionCanceller);
};

class MoneyOffer : public OfferTile {
  public:
    MoneyOffer(const ProductData* productData, int index, std::function<void()> transactionStarter,
               std::function<void()> transactionCanceller);
};

class PromoOffer : public OfferTile {
  public:
    PromoOffer();
};

class StarmoneyStoreScrollable : public CachedWindow, public ScreenWindow {
  public:
    // Registers the store with the windows cache (at the loading of the screens).
    static void registerScreen();

    StarmoneyStoreScrollable();
    ~StarmoneyStoreScrollable() override;

    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *this; }
    CloseableWindow& frame() { return *window_; }

    // The opening the windows cache calls: refused, with its alert, when offline or
    // while the store's products have not arrived.
    void open(const Event& args) override;
    bool declinedToOpen() const override { return declined_; }
    void close() override { window_->close(); }
    int addCloseHandler(CloseHandler handler) override;

    void setStarmoneyItems();
    void setMoneyItems();

    std::shared_ptr<TabPaneWithScrollableContents> tabPane;
    std::shared_ptr<platform::Image> contentFrame;
    std::shared_ptr<ScrollBox> curItems;
    std::function<void()> transactionStarter, transactionCanceller;
    std::shared_ptr<TransactionPending> transactionPending;

  private:
    void showItems(std::vector<ScrollBoxItem> items);
    std::shared_ptr<CloseableWindow> window_;
    bool declined_ = false;  // the last opening found no network or no store
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
