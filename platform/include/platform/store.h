// The in-app store and the offer wall of the device. The desktop has neither: with
// no provider, products never load, a purchase is reported failed with a clear
// error, the offer wall shows nothing (one line on standard error) and its updates
// report no credits. Tests install the scripted providers, which answer from a
// queue of outcomes and a balance of credits.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform::store {

struct Product {
    std::string productIdentifier, title, description, price;
};

// One report of the store about a purchase: `state` is "purchased", "restored",
// "cancelled" or "failed"; a failure carries the store's error type and text.
struct Transaction {
    long long id = 0;
    std::string state, productIdentifier, errorType, errorString;
};

using TransactionListener = std::function<void(const Transaction&)>;
using ProductsListener = std::function<void(const std::vector<Product>&)>;

inline constexpr const char* kNoStoreError = "App store not available";
inline constexpr const char* kNoStoreMessage = "This build has no in-app store; nothing was bought.";

// Starts the store with the listener of every later report; transactions not yet
// finished are delivered again to it at once.
void init(TransactionListener listener);
// Asks for the product data of the ids; the answer, if any, goes to the listener.
void loadProducts(const std::vector<std::string>& ids, ProductsListener listener);
// Starts the purchase of a product; its outcome arrives as a report.
void purchase(const std::string& productId);
// Tells the store that the report was handled: it is not delivered again.
void finishTransaction(const Transaction& transaction);

// ---- The scripted store of the tests.
// Installs it (empty queue, no products): a purchase is held until report() hands
// out the next queued outcome.
void useScriptedProvider();
void setScriptedProducts(std::vector<Product> products);
// The next outcome: a state, and for "failed" its error. A purchase with no outcome
// queued stays held.
void queueOutcome(const std::string& state, const std::string& errorType = {},
                  const std::string& errorString = {});
// Delivers the outcome of the oldest held purchase; false when none is held or no
// outcome is queued. A report with an empty product id is sent with `withoutProductId`.
bool report(bool withoutProductId = false);
// What the store was asked for: purchases started, product loads, inits.
const std::vector<std::string>& purchasesAsked();
int productLoadsAsked();
int initsAsked();
// The transactions handed out and not yet finished.
std::vector<Transaction> unfinished();
// Back to no provider; forgets listeners and scripts.
void reset();

}  // namespace platform::store

namespace platform::offerwall {

// The kit's report: an error, or the credits earned since the last report.
struct Report {
    bool isError = false;
    long long newCredits = 0;
};
using Listener = std::function<void(const Report&)>;

void init(const std::string& applicationKey, Listener listener);
// Asks for the credits earned since the last update; the answer goes to the listener.
void requestUpdate();
// Shows the wall of offers.
void showOffers();

// ---- The scripted offer wall of the tests: credits earned wait until the next
// update; a failure queued makes the next update an error.
void useScriptedProvider();
void earnCredits(long long credits);
void failNextUpdate();
int offersShown();
int updatesAsked();
const std::string& applicationKey();
void reset();

}  // namespace platform::offerwall
