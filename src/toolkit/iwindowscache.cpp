/*
 * Turns requests, made by direct calls or by events, into one current window. Both ways lead
 * through openScreen and screenFor, which finds or builds the screen, to showMenu, which closes
 * the current window, opens the new one and starts its slide-in. The way back runs through close
 * handlers placed on each window: they stop the slide-in, clear the current screen, and bring back
 * the parent of a sub-menu. The state lives in one shared State, and create must have run before a
 * screen can be shown.
 */
#include "toolkit/iwindowscache.h"

#include <algorithm>
#include <any>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ustack.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"

namespace tindora {
namespace {
using ScreenPtr = std::shared_ptr<CachedWindow>;
using WeakScreen = std::weak_ptr<CachedWindow>;

// The slide-in under way belongs to the screen that started it.
struct SlideIn {
    WeakScreen screen;
    platform::TweenId tween = 0;
    platform::TimerId raise = 0;
};

struct State {
    std::map<std::string, WindowsCache::ScreenFactory> factories;
    std::shared_ptr<WindowsCache> cache;
    ScreenPtr current;
    // Kept for "restoreInterface"; a screen destroyed on close is dropped from here again.
    ScreenPtr lastClosed;
    // The screens to return to, pushed when a sub-menu opens over them and popped when it closes.
    Stack<ScreenPtr> submenus;
    SlideIn slide;
    // Screens whose window already carries the cache's slide-in cancel, and
    // sub-menus whose window already carries the sub-menu close handler: each is
    // added once for a screen's life.
    std::vector<WeakScreen> watched;
    std::vector<WeakScreen> submenusWithHandler;
};
State& state() { return Modules::state<State>(); }

bool contains(std::vector<WeakScreen>& list, const ScreenPtr& screen) {
    // Expired entries are dropped on each lookup, so the lists do not grow with screens that were
    // destroyed and built again.
    std::erase_if(list, [](const WeakScreen& w) { return w.expired(); });
    return std::any_of(list.begin(), list.end(), [&](const WeakScreen& w) { return w.lock() == screen; });
}

// True for a null screen, for one without a group and for one whose group has left the display;
// showMenu refuses all three.
bool gone(const ScreenPtr& screen) {
    auto g = screen ? screen->group() : nullptr;
    return !g || g->removed();
}

void fire(const char* type) { EventBus::fireEvent(Event(type)); }

void cancelSlideIn(const CachedWindow* screen) {
    SlideIn& s = state().slide;
    // Only the owner may stop the slide-in: a late close of an earlier screen leaves the next
    // one's animation alone. The raw pointer is compared and never followed.
    if (s.screen.lock().get() != screen) return;
    platform::transition::cancel(s.tween);
    platform::cancelTimer(s.raise);
    s = SlideIn{};
}

void watchForClose(const ScreenPtr& screen) {
    // showMenu comes here each time it shows a screen, also one that was not built by screenFor,
    // so a repeated showing must not add a second handler.
    if (contains(state().watched, screen)) return;
    state().watched.push_back(screen);
    const CachedWindow* raw = screen.get();
    screen->window().addCloseHandler([raw](ScreenWindow&) { cancelSlideIn(raw); });
}

// The cache's close handler of a screen, with the choice of the request that built it.
void addCacheCloseHandler(const std::string& screenClass, const ScreenPtr& screen, bool destroyOnClose) {
    // The handler is held by the screen's own window; a strong pointer in it would keep the screen
    // alive in a circle.
    WeakScreen weak = screen;
    screen->window().addCloseHandler([weak, screenClass, destroyOnClose](ScreenWindow&) {
        auto self = weak.lock();
        if (!self) return;
        State& s = state();
        cancelSlideIn(self.get());
        s.lastClosed = self;
        if (s.current == self) s.current.reset();
        ScreenHider::showEverything();
        // A close in mid-slide cancels the tween whose end would have enabled input again, so that
        // is done here.
        ScreenHider::enableInput();
        if (Device == "iPhone") ScreenHider::cancelHiding();
        fire(events::resumeTapMeter);
        if (!destroyOnClose) return;
        self->cleanup();
        if (auto g = self->group()) g->removeSelf();
        if (s.cache) {
            // Erases the entry only if it still holds this very screen. The next request for the
            // class then runs the factory again, while self keeps the screen alive until the
            // handler is done.
            auto it = s.cache->screens.find(screenClass);
            if (it != s.cache->screens.end() && it->second == self) s.cache->screens.erase(it);
        }
        if (s.lastClosed == self) s.lastClosed.reset();
    });
}

// Builds the screen on its first request; nothing when it cannot be built.
ScreenPtr screenFor(const std::string& screenClass, bool destroyOnClose, bool* built = nullptr) {
    State& s = state();
    if (!s.cache) return nullptr;
    // A kept screen is returned as it is, and destroyOnClose is ignored for it: the choice made
    // when it was built holds for its whole life.
    if (auto it = s.cache->screens.find(screenClass); it != s.cache->screens.end()) return it->second;
    auto factory = s.factories.find(screenClass);
    if (factory == s.factories.end()) {
        std::cerr << "WindowsCache: no screen is registered as " << screenClass << std::endl;
        return nullptr;
    }
    ScreenPtr screen = factory->second ? factory->second() : nullptr;
    if (!screen) return nullptr;
    s.cache->screens[screenClass] = screen;
    addCacheCloseHandler(screenClass, screen, destroyOnClose);
    // Set only when a screen is built and never set to false, so the caller has to start with
    // false.
    if (built) *built = true;
    return screen;
}

bool openScreen(const std::string& screenClass, bool destroyOnClose, const Event& args = Event(),
                std::function<void()> afterSlideIn = {}, bool* built = nullptr) {
    auto screen = screenFor(screenClass, destroyOnClose, built);
    // The result tells whether the screen exists, not whether it is in front: showMenu may still
    // ignore it, or its window may decline to open.
    if (!screen) return false;
    state().cache->showMenu(screen, args, std::move(afterSlideIn));
    return true;
}

// The arguments of "showMenu": a record of fields, or an event handed over whole.
Event argsOf(const Event& request) {
    const Event::Value& v = request.get("args");
    if (auto any = std::get_if<std::any>(&v)) {
        if (auto e = std::any_cast<Event>(any)) return *e;
    }
    Event args;
    // The fields of an object become arguments of their own: {"tabToOpen": 2} gives the window
    // tabToOpen = 2, while a bare 7 arrives as args = 7. With no value at all the event stays
    // empty.
    if (auto field = std::get_if<Event::JsonField>(&v); field && field->get().is_object()) {
        const Json* j = &field->get();
        for (auto it = j->begin(); it != j->end(); ++it) args.set(it.key(), Json(it.value()));
    } else if (!std::holds_alternative<std::monostate>(v)) {
        // A single value (the treasure toast's collection id) is kept as "args".
        args.set("args", v);
    }
    return args;
}

const char* miniGameClass(const std::string& name) {
    if (name == "matcher") return ScreenClass::MatcherView;
    if (name == "tracer") return ScreenClass::TracingGameView;
    if (name == "totem") return ScreenClass::ShakerView;
    return nullptr;
}

void openMiniGame(Event& e) {
    const std::string name = e.str("name");
    const char* screenClass = miniGameClass(name);
    if (!screenClass) {
        std::cerr << "WindowsCache: no mini-game is called \"" << name << "\"" << std::endl;
        return;
    }
    Event args;
    args.set("victoryHandler", e.get("victoryHandler"));
    args.set("lossHandler", e.get("lossHandler"));
    bool built = false;
    auto screen = screenFor(screenClass, false, &built);
    if (!screen) return;
    // Mini-game screens are kept between games, so the handler is added only with the build;
    // otherwise each new game would add one more.
    if (built) {
        screen->window().addCloseHandler([](ScreenWindow&) {
            if (auto cache = state().cache) cache->minigameActive = false;
        });
    }
    state().cache->showMenu(screen, args);
    ScreenHider::colorizeHider(0, 0, 0);
    // Comes after showMenu, which may close another mini-game on the way; that one's close handler
    // would set the flag back to false.
    state().cache->minigameActive = true;
}

void selectOrder(const std::string& order) {
    auto cache = state().cache;
    if (!cache) return;
    if (auto it = cache->screens.find(ScreenClass::RouletteView); it != cache->screens.end())
        it->second->selectOrder(order);
}

void openRoulette(Event& e) {
    const bool ordered = e.has("order");
    const std::string order = e.str("order");
    // Already in front: no slide-in to wait for, the order is selected as it stands
    // (the roulette itself holds it back until a spin has ended).
    if (auto cache = state().cache; ordered && state().current && cache) {
        auto it = cache->screens.find(ScreenClass::RouletteView);
        if (it != cache->screens.end() && it->second == state().current) {
            selectOrder(order);
            return;
        }
    }
    std::function<void()> after;
    // Waits for the end of the slide-in, when showMenu has called load on the screen. The order is
    // copied into the function because the event will be gone by then.
    if (ordered) after = [order] { selectOrder(order); };
    openScreen(ScreenClass::RouletteView, false, Event(), std::move(after));
}

ScreenPtr submenuOf(const Event& e) {
    const Event::Value& v = e.get("submenu");
    if (auto any = std::get_if<std::any>(&v)) {
        // The cast matches only a shared pointer to CachedWindow itself; a pointer to a derived
        // type gives null here, and openSubmenu ignores null.
        if (auto p = std::any_cast<ScreenPtr>(any)) return *p;
    }
    return nullptr;
}

// Called once, by the create call that builds the cache; a second round would make each event act
// twice.
void registerListeners() {
    EventBus::addChangeListener(events::showMenu,
                                [](Event& e) { openScreen(e.str("menu"), false, argsOf(e)); });
    EventBus::addChangeListener(events::showSubmenu,
                                [](Event& e) { WindowsCache::openSubmenu(submenuOf(e)); });
    EventBus::addChangeListener(events::showStarmoneyStore,
                                [](Event& e) { WindowsCache::showStarmoneyStore(e); });
    EventBus::addChangeListener(events::closeAllWindows, [](Event&) { WindowsCache::closeCurWindow(); });
    EventBus::addChangeListener(events::openMiniGame, openMiniGame);
    EventBus::addChangeListener(events::openRoulette, openRoulette);
    EventBus::addChangeListener(events::restoreInterface, [](Event&) {
        State& s = state();
        // Shows the screen again without its former arguments, and only if its group is still on
        // the display.
        if (s.cache && s.lastClosed && !gone(s.lastClosed)) s.cache->showMenu(s.lastClosed);
    });
    EventBus::addChangeListener(events::optionsRequested, [](Event&) { WindowsCache::showOptions(); });
}
}  // namespace

// May run before the cache exists. Registering a class again replaces its factory, but a screen
// already kept is not rebuilt.
void WindowsCache::registerScreen(const std::string& screenClass, ScreenFactory factory) {
    state().factories[screenClass] = std::move(factory);
}

std::shared_ptr<WindowsCache> WindowsCache::create(platform::Group& parentGroup,
                                                   platform::Group& underlayGroup) {
    State& s = state();
    if (s.cache) return s.cache;
    std::shared_ptr<WindowsCache> cache(new WindowsCache());
    cache->menuGroup = platform::display::newGroup(&parentGroup);
    // Held weakly, so the cache does not keep the underlay alive. The group must itself be owned
    // by a shared_ptr for shared_from_this to work.
    cache->underlayMenus = std::static_pointer_cast<platform::Group>(underlayGroup.shared_from_this());
    s.cache = cache;
    registerListeners();
    return cache;
}

std::shared_ptr<WindowsCache> WindowsCache::instance() { return state().cache; }

// Takes the way over the event bus, so it has an effect only after create has registered the
// listeners.
void WindowsCache::requestInventory(int tabToOpen) {
    EventBus::fireEvent(Event(events::showMenu)
                            .set("menu", ScreenClass::InventoryView)
                            .set("args", Json{{"tabToOpen", tabToOpen}}));
}

void WindowsCache::requestCollections(int collectionId) {
    EventBus::fireEvent(
        Event(events::showMenu).set("menu", ScreenClass::CollectionsView).set("args", Json(collectionId)));
}

// The second argument is destroyOnClose: with false the screen is kept and shown again, with true
// it is built anew for the next request after a close.
bool WindowsCache::showInventory() { return openScreen(ScreenClass::InventoryView, false); }
bool WindowsCache::showUpgrades() { return openScreen(ScreenClass::UpgradesView, false); }
bool WindowsCache::showCollections() { return openScreen(ScreenClass::CollectionsView, true); }
bool WindowsCache::showMap() { return openScreen(ScreenClass::LinearMapView, false); }
bool WindowsCache::showDecorationStore() { return openScreen(ScreenClass::StoreView, true); }
bool WindowsCache::showAppearance() { return openScreen(ScreenClass::AvatarCustomizingView, true); }
bool WindowsCache::showFriends() { return openScreen(ScreenClass::FriendsMap, false); }
// The store opens on its starmoney tab whatever tab was asked for.
bool WindowsCache::showStarmoneyStore(const Event&) {
    return openScreen(ScreenClass::StarmoneyStoreScrollable, true);
}
bool WindowsCache::showOptions() { return openScreen(ScreenClass::OptionsView, false); }
bool WindowsCache::showHelp() { return openScreen(ScreenClass::HelpView, false); }
bool WindowsCache::showEnergyInfo() { return openScreen(ScreenClass::TeamAndEnergyView, false); }
Replaceable<void()> WindowsCache::showGameMenu{[] { fire(events::mainMenu); }};

void WindowsCache::openSubmenu(const std::shared_ptr<CachedWindow>& screen) {
    State& s = state();
    if (!screen || !s.cache) return;
    // The parent has to be pushed before showMenu below, which closes it and clears current.
    if (s.current) s.submenus.push(s.current);
    // One handler per screen is a must: each run pops a parent, so two of them would take two
    // parents off the stack for a single close.
    if (!contains(s.submenusWithHandler, screen)) {
        s.submenusWithHandler.push_back(screen);
        WeakScreen weak = screen;
        screen->window().addCloseHandler([weak](ScreenWindow&) {
            State& st = state();
            auto self = weak.lock();
            if (self) cancelSlideIn(self.get());
            // Cleared before the parent is shown; otherwise showMenu would take the closing
            // sub-menu for the current window and close it once more.
            if (st.current == self) st.current.reset();
            auto parent = st.submenus.pop();
            // A parent destroyed on its own close cannot be shown again.
            if (parent && *parent && !gone(*parent) && st.cache) st.cache->showMenu(*parent);
        });
    }
    s.cache->showMenu(screen);
}

void WindowsCache::closeCurWindow() {
    State& s = state();
    if (!s.current) return;
    auto first = s.current;
    first->window().close();
    // Closing a sub-menu makes its parent current again, so that window has to be closed as well.
    if (s.current && s.current != first) s.current->window().close();
}

std::shared_ptr<CachedWindow> WindowsCache::getCurMenu() { return state().current; }

void WindowsCache::showMenu(const std::shared_ptr<CachedWindow>& screen, const Event& args,
                            std::function<void()> afterSlideIn) {
    State& s = state();
    if (!screen || gone(screen) || s.current == screen) return;
    if (auto previous = s.current) {
        // Its close handler resumes the tap meter; the pause below follows it, so
        // the meter stands still while the next window is shown.
        previous->window().close();
        // A window without the cache's close handler does not clear current by itself.
        if (s.current == previous) s.current.reset();
    }
    fire(events::pauseTapMeter);
    watchForClose(screen);
    screen->window().open(args);
    // By now the previous window is closed, so after a refusal no new one takes its place and the
    // meter runs again.
    if (screen->window().declinedToOpen()) {
        fire(events::resumeTapMeter);
        return;
    }
    auto group = screen->group();
    menuGroup->insert(group);
    s.current = screen;

    ScreenHider::disableInput();
    // The slide-in takes place in the underlay, and the timer below moves the group back to
    // menuGroup. If the underlay is gone, the group simply stays in menuGroup.
    if (auto underlay = underlayMenus.lock()) underlay->insert(group);
    // Starts just below the visible area: with a content height of 480 the group begins at 490 and
    // slides to 0.
    group->y = platform::display::contentHeight + 10;
    WeakScreen weak = screen;
    s.slide.screen = screen;
    s.slide.raise = platform::performWithDelay(kRaiseMs, [weak](const platform::TimerEvent&) {
        auto self = weak.lock();
        auto cache = state().cache;
        // A screen that could not close goes on sliding after the next one started.
        if (self && state().slide.screen.lock() == self) state().slide.raise = 0;
        if (self && cache && !gone(self)) cache->menuGroup->insert(self->group());
    });
    s.slide.tween = platform::transition::to(group, {.time = kSlideInMs,
                                                     .y = 0,
                                                     .easing = platform::easing::outBack,
                                                     .onComplete = [weak, after = std::move(afterSlideIn)] {
                                                         auto self = weak.lock();
                                                         if (!self) return;
                                                         // Clears the record only if it still belongs to this
                                                         // screen; a newer slide-in keeps its tween and
                                                         // timer.
                                                         if (state().slide.screen.lock() == self) {
                                                             platform::cancelTimer(state().slide.raise);
                                                             state().slide = SlideIn{};
                                                         }
                                                         ScreenHider::hideEverything();
                                                         ScreenHider::enableInput();
                                                         // The screen loads only after the animation, and the
                                                         // callback comes last so that it finds a loaded
                                                         // screen.
                                                         self->load();
                                                         if (after) after();
                                                     }});
}

}  // namespace tindora
