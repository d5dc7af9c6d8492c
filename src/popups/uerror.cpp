/*
 * Maps an error type to a reaction through one static table of functions. Once load has
 * subscribed, each "error" event is unpacked and passed to handle, which looks up the type and
 * runs its entry; handle can also be called directly. The small readers number, text and idOf turn
 * absent or unsuitable fields into 0 or an empty string, so handlers can use them on incomplete
 * data. Only the energy shortage remembers something between calls, a stored flag that picks a
 * pop-up or a reminder.
 */
#include "popups/uerror.h"

#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "data/errors.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"
#include "platform/alert.h"
#include "popups/events.h"
#include "popups/ippopupmanager.h"
#include "toolkit/iwpopupwindow.h"

namespace tindora {

namespace Error {
namespace {

using Handler = std::function<void(const Json& data, const std::any& object)>;

// The flag and the subscription sit in the same state object, so a newly made state starts
// unloaded and lets load subscribe again.
struct State {
    bool loaded = false;
    Subscription onError;
};

State& state() { return Modules::state<State>(); }

// Data that is not an object, an absent key and a value of another kind all give 0; the string "5"
// is not converted and also gives 0.
double number(const Json& data, const char* key) {
    if (!data.is_object()) return 0;
    const Json v = data.value(key, Json());
    return v.is_number() ? v.get<double>() : 0;
}

// Strings come back without JSON quotes, null or absent values as an empty string, and other
// values as their JSON text, so the number 12 becomes "12".
std::string text(const Json& data, const char* key) {
    if (!data.is_object()) return {};
    const Json v = data.value(key, Json());
    if (v.is_string()) return v.get<std::string>();
    return v.is_null() ? std::string() : v.dump();
}

// The cast drops the fraction, so 7.9 is printed as "7" and 10.0 as "10" without a decimal point.
std::string amount(double n) { return Json(static_cast<long long>(n)).dump(); }

void guideSays(const std::string& message) { PopupWindow::showJohnsMessage(message); }

void alert(const std::string& title, const std::string& message) {
    platform::alert::show(title, message, {"OK"});
}

// The words the guide uses for the tools and the foods; other ids are said as they are.
std::string toolName(const std::string& id) {
    // Only "aqualung" is renamed, to "net"; the other five entries map to themselves.
    static const std::map<std::string, std::string> kNames = {{"shovel", "shovel"}, {"knife", "knife"},
                                                              {"axe", "axe"},       {"pick", "pick"},
                                                              {"hammer", "hammer"}, {"aqualung", "net"}};
    const auto it = kNames.find(id);
    return it == kNames.end() ? id : it->second;
}

std::string foodName(const std::string& id) {
    static const std::map<std::string, std::string> kNames = {
        {"5", "watermelons"}, {"3", "kiwis"}, {"17", "olives"}};
    const auto it = kNames.find(id);
    return it == kNames.end() ? id : it->second;
}

// Numeric ids become whole-number text, so 5 and 5.0 both give "5", the form of the keys in
// foodName. String ids pass through unchanged, and a value of another kind gives an empty string.
std::string idOf(const Json& data) {
    const Json v = data.is_object() ? data.value("id", Json()) : Json();
    if (v.is_number()) return amount(v.get<double>());
    return v.is_string() ? v.get<std::string>() : std::string();
}

void connectionError() {
    alert("No internet connection", "Could not connect to the internet. Please try again later.");
}

// The first shortage opens the pop-up and stores 1; later ones find the 1 and only fire a reminder
// event, which carries no data. An absent value or a number other than 1 counts as not shown yet.
void notEnoughEnergy(const Json& data) {
    PersistanceManager& db = PersistanceManager::instance();
    const Json shown = db.loadValue("outOfEnergyPopupShown");
    if (shown.is_number() && shown.get<double>() == 1) {
        Event reminder(events::notEnoughEnergy);
        EventBus::fireEvent(reminder);
        return;
    }
    PopupManager::showInsufficientEnergy(data);
    db.saveValue("outOfEnergyPopupShown", 1);
}

// A decoded answer takes precedence: its "reason" is shown and the raw response is not examined.
// Without one, the response is searched for E_FBFAIL, and if that is absent too the player sees no
// alert.
void promoCodeError(const Json& data) {
    const Json decoded = data.is_object() ? data.value("decoded", Json()) : Json();
    if (!decoded.is_null()) {
        alert("Code error", text(decoded, "reason"));
        return;
    }
    if (text(data, "response").find("E_FBFAIL") != std::string::npos)
        alert("Login first", "You must be logged in to Facebook to take advantage of our promo code program");
}

// Writes to standard output only. Each field of the transaction goes on its own line as key and
// value; data without a transaction object leaves just the first line.
void transactionFailed(const Json& data) {
    std::cout << "IAP transaction failed" << std::endl;
    const Json transaction = data.is_object() ? data.value("transaction", Json()) : Json();
    if (!transaction.is_object()) return;
    for (auto it = transaction.begin(); it != transaction.end(); ++it)
        std::cout << it.key() << " " << (it->is_string() ? it->get<std::string>() : it->dump()) << std::endl;
}

const std::map<std::string, Handler>& table() {
    // Adapts a function that needs only the data to the two-argument Handler form. The equipment
    // shortage also needs the interrupted object, so its entry is written without this wrapper.
    auto plain = [](std::function<void(const Json&)> fn) {
        return [fn = std::move(fn)](const Json& data, const std::any&) { fn(data); };
    };
    // Built on the first call and kept, so handle and handledTypes read the same entries and a
    // type added here shows up in both.
    static const std::map<std::string, Handler> kTable = {
        {errors::notEnoughStarmoney, plain(notEnoughStarmoney)},
        {errors::notEnoughMoney, plain([](const Json& d) {
             PopupManager::needMoney("Cap", number(d, "available"), number(d, "needed"));
         })},
        {errors::notEnoughCrystals, plain([](const Json& d) {
             // With 3 available and 10 needed the message ends in "(3/10)".
             guideSays("You need more crystals! (" + amount(number(d, "available")) + "/" +
                       amount(number(d, "needed")) + ")");
         })},
        {errors::notEnoughEnergy, plain(notEnoughEnergy)},
        {errors::notEnoughEquipment,
         [](const Json& d, const std::any& object) { PopupManager::showInsufficientEquipment(d, object); }},
        {errors::notEnoughFood,
         plain([](const Json& d) { guideSays("You don't have any " + foodName(idOf(d)) + "!"); })},
        {errors::instrumentIsBroken,
         plain([](const Json& d) { guideSays("Your " + toolName(idOf(d)) + " is broken"); })},
        {errors::areaUnreachable, plain([](const Json&) {
             EventBus::fireEvent(Event(events::sound).set("id", "S_CANT_PASS"));
             PopupManager::showAreaUnreachable();
         })},
        {errors::connectionError, plain([](const Json&) { connectionError(); })},
        {errors::couldNotSync,
         plain([](const Json&) { guideSays("Synchronization error. Please try again later."); })},
        {errors::couldNotGetFriends,
         plain([](const Json&) { std::cout << "Friends fetch error" << std::endl; })},
        {errors::couldNotGetHomeIsland,
         plain([](const Json&) { std::cout << "Home island fetch error" << std::endl; })},
        {errors::starmoneyStoreNotAvailable, plain([](const Json&) {
             alert("Could not connect to the store",
                   "In-App purchases are not available right now. Please try again in a minute.");
         })},
        {errors::promoCodeError, plain(promoCodeError)},
        {errors::login, plain([](const Json&) { guideSays("Could not login. Please try again."); })},
        {errors::alreadyLoggedIn, plain([](const Json&) {
             guideSays("Already logged in. Switch your current user in the game menu.");
         })},
        {errors::transactionFailed, plain(transactionFailed)},
        // Nothing fires it; a lost connection is what it would tell.
        {errors::timeout, plain([](const Json&) { connectionError(); })},
    };
    return kTable;
}

}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    PopupManager::load();
    // Goes through handle, so an event and a direct call behave alike. "objectBeingUsed" is
    // optional: when the event holds no std::any under that name, get_if returns null and the
    // handler gets an empty object.
    s.onError = EventBus::subscribe(events::error, [](Event& e) {
        std::any object;
        if (const auto* held = std::get_if<std::any>(&e.get("objectBeingUsed"))) object = *held;
        handle(e.str("errorType"), e.json("errorData"), object);
    });
    // The table entry for this shortage uses the same function, so the event and the direct call
    // open the same pop-up.
    User::notEnoughStarmoneyOperation = notEnoughStarmoney;
}

// The types come out sorted by name, the order in which std::map iterates, not the order in which
// the table lists them.
std::vector<std::string> handledTypes() {
    std::vector<std::string> types;
    for (const auto& [type, handler] : table()) types.push_back(type);
    return types;
}

void handle(const std::string& errorType, const Json& errorData, const std::any& object) {
    const auto it = table().find(errorType);
    if (it == table().end()) {
        std::cout << "Unhandled error: " << errorType << std::endl;
        return;
    }
    // The data is passed on unchecked, so each handler has to cope with JSON that is null or not
    // an object.
    it->second(errorData, object);
}

// Amounts that are absent from the data are shown as 0, as number returns them.
void notEnoughStarmoney(const Json& errorData) {
    PopupManager::needMoney("Starmoney", number(errorData, "available"), number(errorData, "needed"));
}

}  // namespace Error

}  // namespace tindora
