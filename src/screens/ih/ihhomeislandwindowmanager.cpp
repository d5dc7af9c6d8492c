/*
 * Hands the windows cache a factory for each of the two home island windows and relays the events
 * that ask for them as showMenu events naming the screen class.
 */
#include "screens/ih/ihhomeislandwindowmanager.h"

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "screens/events.h"
#include "screens/ih/ihbuysuppliesview.h"
#include "screens/ih/ihmerchantview.h"
#include "toolkit/iwindowscache.h"

namespace tindora::HomeIslandWindowManager {

namespace {
struct State {
    bool loaded = false;
};
}  // namespace

void load() {
    auto& s = Modules::state<State>();
    if (s.loaded) return;
    // Set before anything is registered: a second pass would add the listeners again, and one
    // request would then fire showMenu twice.
    s.loaded = true;
    WindowsCache::registerScreen(ScreenClass::BuySuppliesView, []() -> std::shared_ptr<CachedWindow> {
        return std::make_shared<BuySuppliesView>();
    });
    WindowsCache::registerScreen(ScreenClass::MerchantView, []() -> std::shared_ptr<CachedWindow> {
        return std::make_shared<MerchantView>();
    });
    EventBus::addChangeListener(events::showSuppliesStoreWindow, [](Event&) {
        EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::BuySuppliesView));
    });
    EventBus::addChangeListener(events::showMerchantWindow, [](Event&) {
        EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::MerchantView));
    });
}

}  // namespace tindora::HomeIslandWindowManager
