/*
 * Builds a window with four buttons in a two by two block, each of which only fires an event and
 * leaves the work to whoever listens. The window is registered once as a factory, and the buttons
 * are created, measured and placed when it is first made.
 */
#include "screens/igamemenu.h"

#include <string>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/tconstants.h"
#include "screens/events.h"
#include "toolkit/iwindowscache.h"

namespace tindora {
namespace {

struct State {
    bool loaded = false;
};
State& state() { return Modules::state<State>(); }

struct Entry {
    const char* key;
    const char* label;
};
// The order matters: position i - 1 here belongs to case i in requestOf, and it also decides the
// place in the grid. The key doubles as the file name of the button's icon.
constexpr Entry kButtons[] = {
    {"Friends", Constants::GameMenuLabels::Friends},
    {"SetFacebookUser", Constants::GameMenuLabels::SetFacebookUser},
    {"Synchronize", Constants::GameMenuLabels::Synchronize},
    {"MainMenu", Constants::GameMenuLabels::MainMenu},
};

// What each button asks for, carrying nothing but its type (the first names its window).
Event requestOf(int index) {
    switch (index) {
        case 1:
            return Event(events::showMenu).set("menu", ScreenClass::FriendsMap);
        case 2:
            return Event(events::loginRequest);
        case 3:
            return Event(events::syncRequest);
        default:
            return Event(events::mainMenu);
    }
}

}  // namespace

void GameMenu::registerWithCache() {
    if (state().loaded) return;
    state().loaded = true;
    WindowsCache::registerScreen(ScreenClass::GameMenu, []() -> std::shared_ptr<CachedWindow> {
        return std::make_shared<GameMenu>();
    });
}

GameMenu::GameMenu() {
    CloseableWindow::Options options;
    options.iconPicture = std::string(kFolder) + "WindowIcon.png";
    window_ = CloseableWindow::create(options);
    for (int i = 1; i <= 4; ++i) {
        const Entry& e = kButtons[i - 1];
        buttons_[i - 1] = std::make_unique<ButtonWithIconAndLabel>(
            std::string(kFolder) + "Button.png", std::string(kFolder) + e.key + ".png", e.label, [i] {
                Event request = requestOf(i);
                EventBus::fireEvent(request);
            });
    }
    // Two columns and two rows, the block centred in the window.
    const double w = buttons_[0]->group->width(), h = buttons_[0]->group->height();
    const double stepX = w + kColumnGap, stepY = h + kRowGap;
    for (int i = 1; i <= 4; ++i) {
        auto& g = buttons_[i - 1]->group;
        window_->group->insert(g);
        const int column = (i - 1) % 2, row = (i - 1) / 2;
        // Columns and rows 0 and 1 become -0.5 and 0.5 steps from the middle. In a window 400 wide
        // with a step of 120, the centres lie at x 140 and 260; button 3 is column 0, row 1, at
        // the lower left.
        g->x = window_->width / 2 + (column - 0.5) * stepX;
        g->y = window_->height / 2 + (row - 0.5) * stepY;
    }
    // The callback may be empty, hence the test; it runs after the buttons are in the window.
    if (window_->updateHorizontalCovers) window_->updateHorizontalCovers();
}

// Counts from 1 as requestOf does and answers null outside 1 to 4. The menu keeps ownership of the
// button.
ButtonWithIconAndLabel* GameMenu::getButton(int index) {
    if (index < 1 || index > 4) return nullptr;
    return buttons_[static_cast<std::size_t>(index - 1)].get();
}

}  // namespace tindora
