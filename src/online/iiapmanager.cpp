/*
 * Carries a purchase from a list position to the granted goods. create() obtains the product data
 * and registers the transaction listener; tryToBuy() sends one purchase at a time to the store,
 * and onTransaction() takes the report, frees the manager for the next purchase and has the
 * purchase handler grant the goods. A stored flag then makes syncAfterStoreClosing() ask for a
 * sync. The listeners handed to the store check a weak pointer to alive_, so that a call after the
 * manager's end does not touch it.
 */
#include "online/iiapmanager.h"

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "foundation/tanalyticslogtags.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "online/events.h"
#include "online/iiapdata.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/timer.h"

namespace tindora {

namespace {

constexpr const char* kSyncAfterClosing = "syncAfterClosingStarmoneyStore";
constexpr const char* kConnectionFailureTitle = "Connection failure";
constexpr const char* kConnectionFailureMessage =
    "Could not complete transaction due to internet failure. Please reconnect and try again.";
constexpr const char* kPleaseWaitTitle = "Please wait";
constexpr const char* kPleaseWaitMessage =
    "Your last request to the store has not been handled by Apple. This is probably due to a slow internet "
    "connection. Please wait while the transaction completes.";

struct State {
    std::unique_ptr<IAPManager> manager;
};
State& state() { return Modules::state<State>(); }

// Positions count from 1, so index 1 reads list[0]. On a list of five, 0 and 6 give null, as does
// a product whose data has not arrived.
const ProductData* atPosition(const IAPManager& m, const std::vector<std::string>& list, int index) {
    if (index < 1 || index > static_cast<int>(list.size())) return nullptr;
    return m.getProductData(list[static_cast<std::size_t>(index - 1)]);
}

}  // namespace

void syncAfterStoreClosing() {
    auto& db = PersistanceManager::instance();
    if (db.loadNumber(kSyncAfterClosing) == 1.0) {
        EventBus::fireEvent(Event(events::doAutoSync));
        db.saveNumber(kSyncAfterClosing, 0);
    }
}

platform::store::ProductsListener getStoreItemsFetchedHandler(IAPManager& manager) {
    return [&manager](const std::vector<platform::store::Product>& list) {
        // The new list is built aside and replaces the old one whole, so a product that is no
        // longer reported disappears. One without an entry in the amounts table keeps gives empty.
        std::vector<ProductData> products;
        std::map<std::string, ProductData> byId;
        for (const auto& p : list) {
            ProductData d{p.productIdentifier, p.title, p.description, p.price, std::nullopt};
            const auto& amounts = IAPData::productAmounts();
            if (auto it = amounts.find(p.productIdentifier); it != amounts.end()) d.gives = it->second;
            products.push_back(d);
            byId[d.productIdentifier] = d;
        }
        manager.products = std::move(products);
        manager.productsById = std::move(byId);
        manager.initialized = true;
    };
}

void PurchaseHandler::handlePurchase(const platform::store::Transaction& transaction) {
    const std::string& id = transaction.productIdentifier;
    const auto& amounts = IAPData::productAmounts();
    const auto it = amounts.find(id);
    // An id outside the table grants nothing. The id ending in coins2 finds 36000, does not
    // contain "sm" and so adds 36000 caps.
    if (it == amounts.end()) return;
    const long long amount = it->second;
    if (id.find("sm") != std::string::npos) {
        User::addStarmoney(amount);
        platform::alert::show(Constants::Popups::Starmoney::StarmoneyGrantedHeader,
                              Messages::StarmoneyGrantedExplanation(static_cast<double>(amount)), {"OK"});
    } else if (id.find("coins") != std::string::npos) {
        User::addMoney(amount);
        EventBus::fireEvent(Event(events::moneyUpdate).set("amount", amount));
        platform::alert::show(Constants::Popups::Starmoney::MoneyGrantedHeader,
                              Messages::MoneyGrantedExplanation(static_cast<double>(amount)), {"OK"});
    }
}

IAPManager::IAPManager() {
    // alive_ already exists here, as default member initializers run before the constructor's
    // body. The lambda also captures this, so the expired() check has to come before any use of
    // the manager.
    transactionHandler = [this, alive = std::weak_ptr<char>(alive_)](const platform::store::Transaction& t) {
        if (alive.expired()) return;
        onTransaction(t);
    };
    storeItemsFetchedHandler = getStoreItemsFetchedHandler(*this);
}

IAPManager& IAPManager::create() {
    State& s = state();
    if (s.manager) return *s.manager;
    s.manager = std::make_unique<IAPManager>();
    IAPManager& m = *s.manager;
    if (SystemConstants::debugAppStore) {
        // The built-in list is handled at once, so initialized is true before create() returns;
        // otherwise it turns true when the store's list arrives.
        m.storeItemsFetchedHandler(IAPData::builtInProducts());
    } else {
        // The listener outlives nothing: a later manager (after a reset) brings its own.
        platform::store::loadProducts(IAPData::productIds(),
                                      [alive = std::weak_ptr<char>(m.alive_), &m](const auto& list) {
                                          if (!alive.expired()) m.storeItemsFetchedHandler(list);
                                      });
    }
    platform::store::init(m.transactionHandler);
    return m;
}

IAPManager* IAPManager::instance() { return state().manager.get(); }

bool IAPManager::tryToBuyStarmoney(int index, Handler onDone) {
    return tryToBuy(getStarmoneyOffers(), index, std::move(onDone));
}

bool IAPManager::tryToBuyMoney(int index, Handler onDone) {
    return tryToBuy(getMoneyOffers(), index, std::move(onDone));
}

// Whenever this returns false, onDone is dropped and does not run. The network is checked first:
// offline, both flags are cleared, so a purchase still awaiting its report no longer blocks the
// next try.
bool IAPManager::tryToBuy(const std::vector<std::string>& list, int index, Handler onDone) {
    if (!haveNetworkConnection()) {
        handlingTransaction = false;
        cancelled = false;
        platform::alert::show(kConnectionFailureTitle, kConnectionFailureMessage, {"OK"});
        return false;
    }
    if (handlingTransaction) {
        platform::performWithDelay(kPleaseWaitDelayMs, [](const platform::TimerEvent&) {
            platform::alert::show(kPleaseWaitTitle, kPleaseWaitMessage, {"OK"});
        });
        return false;
    }
    if (!initialized) {
        // The purchase is not queued behind the new request for product data; the caller has to
        // try again.
        reinit();
        return false;
    }
    handlingTransaction = true;
    if (index < 1 || index > static_cast<int>(list.size())) {
        handlingTransaction = false;
        EventBus::fireEvent(Event(events::error).set("errorType", errors::starmoneyStoreNotAvailable));
        return false;
    }
    // Stored before purchase(), so that a report arriving during that call already finds it.
    curTransactionHandler = std::move(onDone);
    platform::store::purchase(list[static_cast<std::size_t>(index - 1)]);
    return true;
}

void IAPManager::runDoneHandler() {
    // The member is emptied before the call, because the handler may start another purchase that
    // stores its own handler there. The explicit nullptr is needed since a moved-from
    // std::function has an unspecified value.
    Handler done = std::move(curTransactionHandler);
    curTransactionHandler = nullptr;
    if (done) done();
}

void IAPManager::onTransaction(const platform::store::Transaction& t) {
    // cancel() raises this flag only while a purchase is under way, and the next report uses it
    // up.
    if (cancelled) {
        handlingTransaction = false;
        cancelled = false;
        return;
    }
    if (!haveNetworkConnection()) {
        platform::alert::show(kConnectionFailureTitle, kConnectionFailureMessage, {"OK"});
        handlingTransaction = false;
        runDoneHandler();
        return;
    }
    // Cleared before the done handler runs, so that the handler can start a new purchase. The
    // handler also runs before the goods are granted and must not count on the new balance.
    handlingTransaction = false;
    platform::store::finishTransaction(t);
    runDoneHandler();
    if (t.state == "purchased") {
        purchaseHandler.handlePurchase(t);
        const std::string product = t.productIdentifier.empty() ? "Unknown" : t.productIdentifier;
        platform::analytics::logEvent(std::string(LogTags::CapsAndStarmoneyPurchasePrefix) + product);
        PersistanceManager::instance().saveNumber(kSyncAfterClosing, 1);
    } else if (t.state == "restored") {
        // Nothing more: the goods were granted when they were bought.
    } else {
        // Every state other than "purchased" and "restored" gets here. The cancel handler stays
        // set for later purchases, and the alert is kept for failures.
        if (cancelHandler) cancelHandler();
        if (t.state == "failed") platform::alert::show(t.errorType, t.errorString, {"OK"});
    }
}

// The pointer leads into productsById, which a newly arrived product list replaces, so callers
// must not keep it.
const ProductData* IAPManager::getProductData(const std::string& id) const {
    auto it = productsById.find(id);
    return it == productsById.end() ? nullptr : &it->second;
}

const ProductData* IAPManager::getStarmoneyItemData(int index) const {
    return atPosition(*this, getStarmoneyOffers(), index);
}
const ProductData* IAPManager::getMoneyItemData(int index) const {
    return atPosition(*this, getMoneyOffers(), index);
}
const std::vector<std::string>& IAPManager::getStarmoneyOffers() const {
    return IAPData::starmoneyProducts();
}
const std::vector<std::string>& IAPManager::getMoneyOffers() const { return IAPData::moneyProducts(); }

void IAPManager::reinit() {
    if (initialized) return;
    platform::store::loadProducts(IAPData::productIds(),
                                  [alive = std::weak_ptr<char>(alive_), this](const auto& list) {
                                      if (!alive.expired()) storeItemsFetchedHandler(list);
                                  });
    platform::store::init(transactionHandler);
}

}  // namespace tindora
