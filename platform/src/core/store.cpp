#include "platform/store.h"

#include <deque>
#include <iostream>

#include "platform/timer.h"

namespace platform::store {

namespace {

struct Outcome {
    std::string state, errorType, errorString;
};

struct State {
    TransactionListener listener;
    bool scripted = false;
    std::vector<Product> products;
    std::deque<Outcome> outcomes;
    std::deque<std::string> held;  // purchases waiting for their outcome
    std::vector<Transaction> unfinished;
    std::vector<std::string> asked;
    int loads = 0, inits = 0;
    long long nextId = 1;
};

State& state() {
    static State s;
    return s;
}

// Hands a report to the listener; a copy, since the listener may start another purchase.
void deliver(const Transaction& t) {
    auto listener = state().listener;
    if (listener) listener(t);
}

}  // namespace

void init(TransactionListener listener) {
    State& s = state();
    s.listener = std::move(listener);
    ++s.inits;
    const auto again = s.unfinished;
    for (const auto& t : again) deliver(t);
}

void loadProducts(const std::vector<std::string>& ids, ProductsListener listener) {
    State& s = state();
    ++s.loads;
    if (!s.scripted) {
        std::cerr << "No in-app store on this device: the product data of " << ids.size()
                  << " products does not load" << std::endl;
        return;
    }
    if (s.products.empty() || !listener) return;
    std::vector<Product> asked;
    for (const auto& p : s.products) {
        for (const auto& id : ids)
            if (id == p.productIdentifier) asked.push_back(p);
    }
    listener(asked);
}

void purchase(const std::string& productId) {
    State& s = state();
    s.asked.push_back(productId);
    if (!s.scripted) {
        // Reported a moment later, as a store would: never inside the call that started it.
        Transaction t{s.nextId++, "failed", productId, kNoStoreError, kNoStoreMessage};
        s.unfinished.push_back(t);
        std::cerr << "No in-app store on this device: the purchase of " << productId << " fails" << std::endl;
        performWithDelay(1, [t](const TimerEvent&) { deliver(t); });
        return;
    }
    s.held.push_back(productId);
}

void finishTransaction(const Transaction& transaction) {
    auto& list = state().unfinished;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == transaction.id) {
            list.erase(it);
            return;
        }
    }
}

void useScriptedProvider() {
    reset();
    state().scripted = true;
}

void setScriptedProducts(std::vector<Product> products) { state().products = std::move(products); }

void queueOutcome(const std::string& state_, const std::string& errorType, const std::string& errorString) {
    state().outcomes.push_back({state_, errorType, errorString});
}

bool report(bool withoutProductId) {
    State& s = state();
    if (s.held.empty() || s.outcomes.empty()) return false;
    const Outcome o = s.outcomes.front();
    s.outcomes.pop_front();
    const std::string id = s.held.front();
    s.held.pop_front();
    Transaction t{s.nextId++, o.state, withoutProductId ? std::string() : id, o.errorType, o.errorString};
    s.unfinished.push_back(t);
    deliver(t);
    return true;
}

const std::vector<std::string>& purchasesAsked() { return state().asked; }
int productLoadsAsked() { return state().loads; }
int initsAsked() { return state().inits; }
std::vector<Transaction> unfinished() { return state().unfinished; }

void reset() { state() = State{}; }

}  // namespace platform::store

namespace platform::offerwall {

namespace {

struct State {
    Listener listener;
    std::string key;
    bool scripted = false;
    long long credits = 0;
    bool fail = false;
    int shown = 0, updates = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void init(const std::string& applicationKey, Listener listener) {
    state().key = applicationKey;
    state().listener = std::move(listener);
}

void requestUpdate() {
    State& s = state();
    ++s.updates;
    Report r;
    if (s.scripted) {
        r.isError = s.fail;
        r.newCredits = s.fail ? 0 : s.credits;
        if (!s.fail) s.credits = 0;
        s.fail = false;
    }
    auto listener = s.listener;
    if (listener) listener(r);
}

void showOffers() {
    State& s = state();
    ++s.shown;
    if (!s.scripted) std::cerr << "No offer wall on this device: no offers to show" << std::endl;
}

void useScriptedProvider() {
    reset();
    state().scripted = true;
}
void earnCredits(long long credits) { state().credits += credits; }
void failNextUpdate() { state().fail = true; }
int offersShown() { return state().shown; }
int updatesAsked() { return state().updates; }
const std::string& applicationKey() { return state().key; }
void reset() { state() = State{}; }

}  // namespace platform::offerwall
