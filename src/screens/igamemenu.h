// The game menu: four large buttons that lead to the friends map, switch the user,
// synchronise and return to the main menu, each firing the game's ordinary request.
// The heads-up display's menu icon opens the main menu instead; the window works
// when a "showMenu" names it.
#pragma once
#include <array>
#include <memory>

#include "toolkit/iwbuttons.h"
#include "toolkit/iwcachedwindow.h"
#include "toolkit/iwcloseablewindow.h"

namespace tindora {

class GameMenu : public CachedWindow {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Menu/";
    static constexpr double kColumnGap = 16, kRowGap = 14;

    GameMenu();
    // Registers the window with the windows cache (once).
    static void registerWithCache();

    std::shared_ptr<platform::Group> group() override { return window_->group; }
    ScreenWindow& window() override { return *window_; }
    CloseableWindow& frame() { return *window_; }

    // The button at index 1 to 4 (Friends, Set user, Synchronize, Main menu); none past them.
    ButtonWithIconAndLabel* getButton(int index);

  private:
    std::shared_ptr<CloseableWindow> window_;
    std::array<std::unique_ptr<ButtonWithIconAndLabel>, 4> buttons_;
};

}  // namespace tindora
