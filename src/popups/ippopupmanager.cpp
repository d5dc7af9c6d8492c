/*
 * Turns a class name and one argument into a pop-up on screen. Game code calls the show functions,
 * and bus events reach some of the same functions through listeners set up in load(); both end in
 * present(), which looks up the factory, builds the pop-up and slides its group in. The registry,
 * the listeners and the loaded flag share one module state. Arguments travel as JSON, and the
 * factories read them leniently, so a missing or mistyped field becomes zero or an empty string.
 */
#include "popups/ippopupmanager.h"

#include <cmath>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"
#include "foundation/global.h"
#include "platform/tween.h"
#include "popups/events.h"
#include "popups/ipislandcomplete.h"
#include "popups/iplevelup.h"
#include "popups/ipneedenergypopup.h"
#include "popups/ipneedequipmentpopup.h"
#include "popups/ipneedmoney.h"
#include "popups/iptoolstatustutorial.h"
#include "popups/ipunreachablearea.h"
#include "popups/ipupgradepopup.h"

namespace tindora {

namespace PopupManager {
namespace {

constexpr double kSlideMs = 300;

// The subscriptions are kept beside the factories, so both go when the module state does.
struct State {
    bool loaded = false;
    std::map<std::string, Factory> factories;
    Subscriptions listeners;
};

State& state() { return Modules::state<State>(); }

double number(const Json& v) { return v.is_number() ? v.get<double>() : 0; }
std::string text(const Json& v) { return v.is_string() ? v.get<std::string>() : ""; }
// A field of a pop-up's record; null when the argument is no record.
Json field(const Json& data, const char* key) { return data.is_object() ? data.value(key, Json()) : Json(); }
// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3. A missing field gives 0.
long long whole(const Json& data, const char* key) { return std::llround(number(field(data, key))); }

void listen(const char* name, ListenerFunction fn) {
    state().listeners += EventBus::subscribe(name, std::move(fn));
}

// Each factory returns just the group, so the pointer that create() hands back is dropped at the
// end of the statement. From then on the pop-up depends on having registered its owner with
// keepUntilClosed.
void registerOwnPopups() {
    registerPopup("LevelUpPopup", [](const Argument& a) {
        return LevelUpPopup::create(static_cast<int>(number(a.value)))->group;
    });
    registerPopup("IslandCompletePopup", [](const Argument& a) {
        return IslandCompletePopup::create(whole(a.value, "xp"), whole(a.value, "money"))->group;
    });
    registerPopup("UnreachableArea", [](const Argument&) { return UnreachableArea::create()->group; });
    registerPopup("ToolStatusTutorial",
                  [](const Argument& a) { return ToolStatusTutorial::create(text(a.value))->group; });
    registerPopup("NeedEnergyPopup", [](const Argument& a) {
        return NeedEnergyPopup::create(number(field(a.value, "available")), number(field(a.value, "needed")))
            ->group;
    });
    registerPopup("NeedEquipmentPopup", [](const Argument& a) {
        return NeedEquipmentPopup::create(text(field(a.value, "id")), number(field(a.value, "available")),
                                          number(field(a.value, "needed")), text(field(a.value, "imagePath")),
                                          a.object)
            ->group;
    });
    registerPopup("NeedMoney", [](const Argument& a) {
        return NeedMoney::create(text(field(a.value, "moneyType")), number(field(a.value, "available")),
                                 number(field(a.value, "needed")))
            ->group;
    });
    registerPopup("UpgradePopup",
                  [](const Argument& a) { return UpgradePopup::create(text(a.value))->group; });
}

}  // namespace

// The flag is set before the work, so a nested call returns at once. The built-in names are
// written over whatever is registered under them, so a replacement for one of them has to be
// registered after the first load().
void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    registerOwnPopups();
    NeedEnergyPopup::load();
    listen(events::levelUpdate, [](Event& e) { showLevelUp(static_cast<int>(e.num("value"))); });
    // An absent amount counts as zero: {xp: 0, money: 5} opens the pop-up, {xp: 0} does not. The
    // test sits in this listener, so a direct call to showIslandComplete skips it.
    listen(events::islandComplete, [](Event& e) {
        const Json data = e.json("data");
        if (!data.is_object()) return;
        // No reward, no pop-up: nothing is credited either.
        if (number(data.value("xp", Json())) > 0 || number(data.value("money", Json())) > 0)
            showIslandComplete(data);
    });
    listen(events::collectionAssembled, [](Event& e) { showCollectionAssembled(e.json("collection")); });
    listen(events::showPromoCodeWindow, [](Event&) { earnStarmoney(); });
    listen(events::showPromoCampaignWindow, [](Event&) { earnStarmoneyPromo(); });
}

void registerPopup(const std::string& className, Factory factory) {
    state().factories[className] = std::move(factory);
}

// Does not call load(), so the built-in names answer false until something has loaded the manager.
bool isRegistered(const std::string& className) { return state().factories.count(className) > 0; }

std::shared_ptr<platform::Group> present(const std::string& className, const Argument& argument,
                                         bool silent) {
    // Loading here lets the very first request find the built-in pop-ups without any set-up by the
    // caller.
    load();
    const auto it = state().factories.find(className);
    if (it == state().factories.end()) {
        std::cout << "No pop-up " << className << " in this game yet: nothing shown" << std::endl;
        return nullptr;
    }
    // A copy: building the pop-up may register others.
    const Factory factory = it->second;
    auto group = factory(argument);
    // A factory may decline by returning null; then there is no slide and no opening sound.
    if (!group) return nullptr;
    slideIn(group, silent);
    return group;
}

// The group starts one full content width right of its goal: with a width of 480 it goes from x
// 720 to 240, so a panel no wider than the content begins wholly outside. A Popup's cover entered
// root while it was being built, so inserting the group afterwards puts the panel above it.
void slideIn(const std::shared_ptr<platform::Group>& group, bool silent) {
    using platform::display::contentHeight;
    using platform::display::contentWidth;
    group->y = contentHeight / 2;
    if (!silent) EventBus::fireEvent(Event(events::sound).set("id", "S_POPUP_OPEN"));
    group->x = 1.5 * contentWidth;
    platform::transition::to(group, {.time = kSlideMs, .x = contentWidth / 2});
    root->insert(group);
}

void showAtOnce(const std::shared_ptr<platform::Group>& group) {
    using platform::display::contentHeight;
    using platform::display::contentWidth;
    root->insert(group);
    group->x = contentWidth / 2;
    group->y = contentHeight / 2 + 5;
}

void showLevelUp(int level) { present("LevelUpPopup", {Json(level)}); }
void showIslandComplete(const Json& data) { present("IslandCompletePopup", {data}); }
void showCollectionAssembled(const Json& collection) { present("CollectionAssembled", {collection}); }
void showInsufficientEnergy(const Json& data) { present("NeedEnergyPopup", {data}); }
void showInsufficientEquipment(const Json& data, std::any objectBeingUsed) {
    present("NeedEquipmentPopup", {data, std::move(objectBeingUsed)});
}
// The keys must match those the NeedMoney factory reads; a misspelt one would silently turn into
// zero or an empty string.
void needMoney(const std::string& moneyType, double available, double needed) {
    present("NeedMoney", {Json{{"moneyType", moneyType}, {"available", available}, {"needed", needed}}});
}
void showAreaUnreachable() { present("UnreachableArea", {}, true); }
void toolStatusTutorial(const std::string& toolId) { present("ToolStatusTutorial", {Json(toolId)}); }
void upgradeDescription(const std::string& upgradeType) { present("UpgradePopup", {Json(upgradeType)}); }
// The names ReplayIslands, EarnStarmoney, EarnStarmoneyPromo and CollectionAssembled are not among
// those registerOwnPopups adds; until another module registers them, these calls only print the
// notice.
void replayIslands(int archipelagoIndex) { present("ReplayIslands", {Json(archipelagoIndex)}); }
void earnStarmoney() { present("EarnStarmoney"); }
void earnStarmoneyPromo() { present("EarnStarmoneyPromo"); }

}  // namespace PopupManager

}  // namespace tindora
