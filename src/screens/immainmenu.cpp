/*
 * Builds the main menu and carries out its buttons. The mainMenu event or a direct call leads to
 * create(), which lists the new menu in the module state; that list holds it until close().
 * Releases on the column run the handlers in buttons_, while the login toggle's pictures call
 * login() and logout() directly. The launch state decides whether friends() first starts the game
 * and whether a finished sync closes the menu. Handlers hold the menu weakly, so a late answer
 * cannot keep it alive.
 */
#include "screens/immainmenu.h"

#include <algorithm>
#include <vector>

#include "data/doptions.h"
#include "data/dpersistancemanager.h"
#include "data/errors.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "screens/events.h"
#include "screens/iooptionsview.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwpopupwindow.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/uservicelinks.h"

namespace tindora {
namespace {

struct State {
    bool loaded = false;
    // True until a menu first closes, and not set again here; it tells the menu at launch from one
    // opened during play.
    bool launchState = true;
    // The menu built by the latest mainMenu event. Menus made by calling create() directly are not
    // recorded here, and a closed one stays until the next event replaces it.
    std::shared_ptr<MainMenu> instance;
    // Every menu shown lives until it is closed.
    std::vector<std::shared_ptr<MainMenu>> shown;
    ChangeListener onMainMenu;
    // The message boxes shown ("Login succesful!"), each until its OK.
    std::vector<std::shared_ptr<PopupWindow>> messages;
    // Takes the listener off the bus, then the remaining boxes and menus off the screen. The
    // listener is empty if load() never ran.
    void release() {
        if (onMainMenu) EventBus::removeChangeListener(events::mainMenu, onMainMenu);
        for (auto& m : messages)
            if (m->group) m->group->removeSelf();
        messages.clear();
        for (auto& m : shown)
            if (m->group) m->group->removeSelf();
    }
};
State& state() { return Modules::state<State>(); }

std::shared_ptr<platform::Image> picture(const std::string& name, platform::Group& parent) {
    auto image = createIcon(std::string(MainMenu::kFolder) + name + ".png");
    parent.insert(image);
    return image;
}

// Any stored value counts as complete here, as does the skipTutorial switch.
bool tutorialComplete() {
    return SystemConstants::skipTutorial || PersistanceManager::instance().hasValue("tutorialComplete");
}

// Stricter than tutorialComplete(): the stored number must be exactly 1, and skipTutorial has no
// say.
bool tutorialCompleteIsOne() { return PersistanceManager::instance().loadNumber("tutorialComplete") == 1.0; }

void connectionError() {
    EventBus::fireEvent(Event(events::error).set("errorType", errors::connectionError));
}

void showMessage(const std::string& text) {
    PopupWindow::Options options;
    options.backgroundPicture = "zzResources/Interface/Popups/SmallPopupBackground.png";
    options.removeOnOK = true;
    auto box = PopupWindow::create(options);
    box->setText(text, 32);
    // The box goes on root and not into the menu's group, so it stays on screen when handleSync()
    // closes the menu right after a login.
    root->insert(box->group);
    // The box answers its OK (or a touch of its dim layer, which counts as OK) only
    // while it lives: kept until then, and gone with it.
    state().messages.push_back(box);
    // The box stores this handler, so a strong pointer in it would make the box own itself. The
    // locked copy keeps the box alive while it is erased from the list.
    std::weak_ptr<PopupWindow> weak = box;
    box->addOKHandler([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->group) self->group->removeSelf();
        std::erase(state().messages, self);
    });
}

}  // namespace

void MainMenu::load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    OptionsView::registerWithCache();
    s.onMainMenu = EventBus::addChangeListener(events::mainMenu, [](Event&) { state().instance = create(); });
}

// The menu must belong to a shared_ptr before build() runs, because build() calls
// weak_from_this(), which would give an empty pointer inside the constructor. A menu opened by the
// event has no start handler.
std::shared_ptr<MainMenu> MainMenu::create(std::function<void()> startHandler) {
    load();
    std::shared_ptr<MainMenu> menu(new MainMenu());
    menu->startHandler_ = std::move(startHandler);
    menu->build();
    state().shown.push_back(menu);
    return menu;
}

std::shared_ptr<MainMenu> MainMenu::instance() { return state().instance; }
bool MainMenu::launchState() { return state().launchState; }

// The launch menu is recognised by its start handler; the first listed menu that has one is
// returned, or null if there is none.
std::shared_ptr<MainMenu> MainMenu::launchMenu() {
    for (auto& m : state().shown)
        if (m->startHandler_) return m;
    return nullptr;
}

// Parts are inserted from back to front: black, background, header, button column, login toggle
// and, if offered, the rating icon.
void MainMenu::build() {
    using namespace platform::display;
    Global::load();
    group = newGroup(interface.get());
    const bool iPad = Device == "iPad";
    const std::weak_ptr<MainMenu> weak = weak_from_this();
    // Wraps a member function as a touch handler that does nothing once the menu is gone or
    // closed.
    auto on = [weak](void (MainMenu::*action)()) {
        return [weak, action](platform::TouchEvent&) {
            if (auto self = weak.lock(); self && !self->closed()) ((*self).*action)();
        };
    };

    // Black over the whole visible width, the margins beside the content included.
    auto black = newRect(-contentWidth, -contentHeight / 2, 3 * contentWidth, 2 * contentHeight, group.get());
    black->setFillColor(0, 0, 0);
    auto background = picture("Background", *group);
    background->x = contentWidth / 2;
    background->y = contentHeight / 2;
    if (iPad) background->setSize(contentWidth, 360);
    // Nothing beneath the menu can be touched.
    background->addEventListener(platform::events::touch, touchEater);
    background->addEventListener(platform::events::tap, touchEater);
    auto header = picture("Header", *group);
    header->x = contentWidth / 2;
    // Half the height puts the header's upper edge 4 px below the top of the content; on an iPad
    // it lies 17 px above it.
    header->y = header->height() / 2 + (iPad ? 4 - 21 : 4);

    // The column of buttons over the totem, at the right.
    auto column = newGroup(group.get());
    auto totem = picture("MenuTotem", *column);
    // Measured back from the background's right edge: a background 480 wide centred on 240 with a
    // totem 130 wide gives 480 - 180 = 300.
    column->x = background->x + background->width() / 2 - (totem->width() + 50);
    column->y = 20;
    const double axis = totem->width() / 2;
    const char* names[] = {"Play", "Friends", "Options", "Sync"};
    const double shifts[] = {0, 10, 20, 0};
    const double gaps[] = {0, 10, 10, 0};
    // The lower edge of the last button placed. If Play is 60 high, it ends at 110; a Friends
    // picture 40 high then gets y = 110 + 10 + 20 = 140.
    double bottom = 0;
    for (int i = 0; i < 4; ++i) {
        Button& b = buttons_[static_cast<std::size_t>(i)];
        b.group = newGroup(column.get());
        auto image = picture(names[i], *b.group);
        image->x = image->y = 0;
        b.group->x = axis + shifts[i];
        // Play's centre lies 80 px down; each further button stands below the one above.
        b.group->y = i == 0 ? 80 : bottom + gaps[i] + image->height() / 2;
        bottom = b.group->y + image->height() / 2;
        const auto index = static_cast<std::size_t>(i);
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(b.group, [weak, index](platform::TouchEvent&) {
            auto self = weak.lock();
            if (!self || self->closed()) return;
            Button& button = self->buttons_[index];
            if (button.disabled || !button.handler) return;
            // A copy, since the action may replace the stored handler while it runs: a sync that
            // is answered at once reaches giveSyncAndFriendsTheirHandlers(), which assigns the
            // Sync handler anew.
            auto handler = button.handler;
            handler();
        });
    }
    buttons_[0].handler = [weak] {
        if (auto self = weak.lock()) self->play();
    };
    buttons_[2].handler = [weak] {
        if (auto self = weak.lock()) {
            self->options = OptionsView::create();
            // The view would own itself if its close handler held it strongly. The comparison
            // below lets go of the menu's pointer only if it still names the view that closed, not
            // a newer one.
            std::weak_ptr<OptionsView> view = self->options;
            self->options->addCloseHandler([weak, view](ScreenWindow&) {
                if (auto v = view.lock()) v->remove();
                if (auto menu = weak.lock(); menu && menu->options == view.lock()) menu->options.reset();
            });
        }
    };

    // The login toggle at the bottom left: two pictures on top of each other.
    Button& toggle = buttons_[4];
    toggle.group = newGroup(group.get());
    loginPicture = picture("Login", *toggle.group);
    logoutPicture = picture("Logout", *toggle.group);
    toggle.group->x = 5;
    toggle.group->y = contentHeight - 5 - loginPicture->height() + (iPad ? 20 : 0);
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(loginPicture, on(&MainMenu::login));
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(logoutPicture, on(&MainMenu::logout));
    // Both pictures lie in the same place, so one of the two modes must be set to hide the other.
    if (ServiceLinks::loggedIn())
        setLogoutMode();
    else
        setLoginMode();

    if (tutorialComplete() && ServiceLinks::loggedIn()) {
        giveSyncAndFriendsTheirHandlers();
    } else {
        // Dimmed buttons have no handler yet, so a release on them ends at the handler check.
        // handleSync() can bring them to life later.
        buttons_[Friends - 1].group->alpha = kDimmedAlpha;
        buttons_[Sync - 1].group->alpha = kDimmedAlpha;
    }

    if (SystemConstants::clearPromoFlagAtLaunch) PersistanceManager::instance().saveStaticNumber("rated", 0);
    if (ServiceLinks::canOfferRating()) {
        rateUsIcon = picture("RateUs", *group);
        rateUsIcon->xScale = 0.65;
        rateUsIcon->yScale = 0.75;
        // The scales are applied by hand to find the shown half sizes: an icon 100 wide adds 100 *
        // 0.65 / 2 = 32.5.
        rateUsIcon->x = toggle.group->x + loginPicture->width() + rateUsIcon->width() * 0.65 / 2;
        rateUsIcon->y = toggle.group->y + loginPicture->height() - 10 - rateUsIcon->height() * 0.75 / 2;
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(
            rateUsIcon, [](platform::TouchEvent&) { EventBus::fireEvent(Event(events::offerRate)); });
    }
}

void MainMenu::giveSyncAndFriendsTheirHandlers() {
    const std::weak_ptr<MainMenu> weak = weak_from_this();
    buttons_[Friends - 1].group->alpha = 1;
    buttons_[Friends - 1].handler = [weak] {
        if (auto self = weak.lock()) self->friends();
    };
    buttons_[Sync - 1].group->alpha = 1;
    buttons_[Sync - 1].handler = [weak] {
        if (auto self = weak.lock()) self->sync();
    };
}

// The index counts from 1, and the login toggle is among the buttons disabled. An index that
// matches no button, such as 0, disables them all.
void MainMenu::disableButtonsExceptFor(int index) {
    for (int i = 1; i <= static_cast<int>(buttons_.size()); ++i) {
        if (i == index) continue;
        getButton(i).disabled = true;
        getButton(i).group->alpha = kDisabledAlpha;
    }
}

// A missing group marks a menu as closed, so a second call returns at once.
void MainMenu::close() {
    if (!group) return;
    group->removeSelf();
    group.reset();
    State& s = state();
    s.launchState = false;
    // Erasing from the list may drop the last other owner; this copy keeps the menu alive until
    // the function returns.
    auto keep = shared_from_this();
    std::erase(s.shown, keep);
}

void MainMenu::setLoginMode() {
    loginPicture->isVisible = true;
    logoutPicture->isVisible = false;
}

void MainMenu::setLogoutMode() {
    loginPicture->isVisible = false;
    logoutPicture->isVisible = true;
}

// The start handler runs before close(), so it still sees the launch state as it was. The copy
// keeps the menu alive through both steps.
void MainMenu::start() {
    auto keep = shared_from_this();
    if (startHandler_) startHandler_();
    close();
}

void MainMenu::play() {
    // Login is offered at launch only, to a player who is not logged in, has finished the tutorial
    // and has Autosync on, and only if syncAtGameStart is set.
    const bool offerLogin = tutorialCompleteIsOne() && SystemConstants::syncAtGameStart &&
                            tindora::Options::getOption("Autosync") && !ServiceLinks::loggedIn() &&
                            state().launchState;
    // Without an alert to ask with, the answer is the one that keeps the player moving.
    if (!offerLogin || !ServiceLinks::canAlert()) return start();
    const std::weak_ptr<MainMenu> weak = weak_from_this();
    ServiceLinks::links().alert(
        "Login with Facebook",
        "Would you like to login with your Facebook account and gain access to bonus features?",
        {"Yes", "No"}, [weak](int button) {
            auto self = weak.lock();
            if (!self || self->closed()) return;
            // Answers count from 1, so 1 is "Yes". The game then starts when the sync calls back,
            // and the menu stays up until that moment; any other answer starts it straight away.
            if (button == 1) {
                Event request(events::syncRequest);
                request.set("handler", Callback([weak]() {
                                if (auto menu = weak.lock(); menu && !menu->closed()) menu->start();
                            }));
                EventBus::fireEvent(request);
            } else {
                self->start();
            }
        });
}

void MainMenu::friends() {
    auto keep = shared_from_this();
    // Asked before close(), which clears the launch state. At launch the game has to be started
    // first; during play it is already running. The map is requested last, once the menu is off
    // the screen.
    if (state().launchState) {
        if (startHandler_) startHandler_();
    }
    close();
    EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::FriendsMap));
}

void MainMenu::sync() {
    const std::weak_ptr<MainMenu> weak = weak_from_this();
    EventBus::fireEvent(Event(events::syncRequest).set("handler", Callback([weak]() {
                                                           if (auto self = weak.lock()) self->handleSync();
                                                       })));
}

// During play a finished sync closes the menu. At launch the menu stays, and Friends and Sync
// become usable.
void MainMenu::handleSync() {
    auto keep = shared_from_this();
    if (!state().launchState) close();
    if (!loginPicture) return;
    giveSyncAndFriendsTheirHandlers();
    setLogoutMode();
}

// The player's character stays where it is: in the game the menu is gone by the
// time the login completes, and the avatar would vanish until the next island.
void MainMenu::login() {
    // The toggle's pictures call this without passing the column's disabled check, so the flag is
    // tested here, as it is in logout().
    if (getButton(Login).disabled) return;
    if (!haveNetworkConnection()) return connectionError();
    const std::weak_ptr<MainMenu> weak = weak_from_this();
    EventBus::fireEvent(Event(events::syncRequest).set("handler", Callback([weak]() {
                                                           auto self = weak.lock();
                                                           if (!self) return;
                                                           self->setLogoutMode();
                                                           showMessage("Login succesful!");
                                                           self->handleSync();
                                                       })));
}

void MainMenu::logout() {
    if (getButton(Login).disabled) return;
    if (!haveNetworkConnection()) return connectionError();
    const std::weak_ptr<MainMenu> weak = weak_from_this();
    ServiceLinks::logout([weak] {
        // The message appears even if the menu has gone in the meantime; only the change of
        // picture needs the menu.
        showMessage("Logout succesful!");
        if (auto self = weak.lock()) self->setLoginMode();
    });
}

}  // namespace tindora
