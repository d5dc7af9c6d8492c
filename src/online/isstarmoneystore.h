// The older starmoney store: a window with two tabs at the left of its items area,
// each showing one row of offers with their prices and amounts. Nothing opens it;
// "showStarmoneyStore" opens the scrollable store.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/iiapmanager.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"

namespace tindora {

class TransactionPending;

class OfferingsPanel {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Starmoney/";
    struct Type {
        std::string name;
        std::vector<std::string> offers;
    };
    static const Type& Starmoney();
    static const Type& Money();

    // The price label of a product record: "Unavailable" without one or without a
    // price, else the price raised to whole cents with two decimals and "$".
    static std::string priceLabel(const ProductData* product);
    // The amount label: "xx" without a record or an amount; up to 1000 the amount;
    // above it the whole thousands and "K", or ".5K" when a half thousand or more
    // is left over (1500 and 2500 read "1.5K" and "2.5K").
    static std::string amountLabel(const ProductData* product);

    OfferingsPanel(const Type& type, double width);
    ~OfferingsPanel();
    void startTransaction();
    void cancelTransaction();

    struct Tile {
        std::shared_ptr<platform::Group> group;
        std::shared_ptr<platform::Text> price, amount;
    };
    std::vector<Tile> tiles;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<TransactionPending> transactionPending;
    std::function<void()> transactionCanceller, transactionPendingRemover;

  private:
    void release(int index);
    Type type_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class StarmoneyStore : public CachedWindow, public ScreenWindow {
  public:
    StarmoneyStore();
    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *this; }
    CloseableWindow& frame() { return *window_; }
    // Refused, with its alert, when offline or while the products have not arrived.
    void open(const Event& args) override;
    void close() override { window_->close(); }
    int addCloseHandler(CloseHandler handler) override;

    void setStarmoneyTab();
    void setMoneyTab();
    // "money" selects the caps tab, any other name the starmoney tab.
    void setTab(const std::string& name);

    std::shared_ptr<OfferingsPanel> starmoneyOfferings, moneyOfferings;
    std::shared_ptr<platform::Group> starmoneyActive, moneyActive, starmoneyTab, moneyTab;
    std::shared_ptr<platform::Image> itemsArea;

  private:
    std::shared_ptr<CloseableWindow> window_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tindora
