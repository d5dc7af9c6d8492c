// Purchases in the in-app store, one at a time. The manager holds the product data
// (the built-in list while `debugAppStore` is on, else the store's answer), starts a
// purchase of a list position and handles the store's reports; the purchase handler
// grants what a completed purchase bought. The store's report is trusted as it
// comes: the game has no server of its own that could check a receipt.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store.h"

namespace tindora {

struct ProductData {
    std::string productIdentifier, title, description, price;
    std::optional<long long> gives;
};

class PurchaseHandler {
  public:
    // Grants the goods of the transaction's product: starmoney for an id holding
    // "sm", else caps for one holding "coins", else nothing.
    void handlePurchase(const platform::store::Transaction& transaction);
};

class IAPManager {
  public:
    using Handler = std::function<void()>;
    static constexpr double kPleaseWaitDelayMs = 30;

    // The one manager, built by the first call (the store's listeners, the product
    // data asked for or taken from the built-in list, the store initialised).
    static IAPManager& create();
    // The manager, or nothing before the first create().
    static IAPManager* instance();

    // Position 1 to 5 of the starmoney or caps list; true when the purchase went to
    // the store. The done handler runs once, when the store reports.
    bool tryToBuyStarmoney(int index, Handler onDone);
    bool tryToBuyMoney(int index, Handler onDone);

    const ProductData* getProductData(const std::string& id) const;
    const ProductData* getStarmoneyItemData(int index) const;
    const ProductData* getMoneyItemData(int index) const;
    const std::vector<std::string>& getStarmoneyOffers() const;
    const std::vector<std::string>& getMoneyOffers() const;
    // Asks the store for the product data and initialises it again, unless a
    // product list has arrived.
    void reinit();
    void cancel() { cancelled = handlingTransaction; }
    void setCancelHandler(Handler handler) { cancelHandler = std::move(handler); }

    std::vector<ProductData> products;
    std::map<std::string, ProductData> productsById;
    bool initialized = false;
    bool handlingTransaction = false;
    bool cancelled = false;
    Handler curTransactionHandler;
    Handler cancelHandler;
    platform::store::TransactionListener transactionHandler;
    platform::store::ProductsListener storeItemsFetchedHandler;
    PurchaseHandler purchaseHandler;

    IAPManager();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

  private:
    bool tryToBuy(const std::vector<std::string>& list, int index, Handler onDone);
    void onTransaction(const platform::store::Transaction& transaction);
    void runDoneHandler();
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// A completed purchase asks for a sync once the starmoney store closes (stored, so
// the request outlives the store): the store's close handlers call this, which
// fires "doAutoSync" and clears the request.
void syncAfterStoreClosing();

// The product-list listener of a manager: stores the list, gives each record what
// it grants and indexes it by id.
platform::store::ProductsListener getStoreItemsFetchedHandler(IAPManager& manager);

}  // namespace tindora
