// The title screen: Play, Friends, Options, Sync, the login / logout toggle and,
// when the rating may be offered, the rate-us icon. At launch it carries the
// function that starts the game; in the game each "mainMenu" builds a new one over
// the island, and there Play simply closes it.
//
// The module keeps the launch state: true from its loading until the first menu is
// closed. It decides whether Play may first offer a login, whether Friends starts
// the game and whether a successful synchronisation closes the menu.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/dreplaceable.h"
#include "platform/display.h"

namespace tindora {

class OptionsView;

class MainMenu : public std::enable_shared_from_this<MainMenu> {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/MainMenu/";
    enum ButtonIndex { Play = 1, Friends = 2, Options = 3, Sync = 4, Login = 5 };
    static constexpr double kDimmedAlpha = 0.6;
    static constexpr double kDisabledAlpha = 0.5;

    struct Button {
        std::shared_ptr<platform::Group> group;
        // A tap on a disabled button does nothing; one without a handler neither.
        bool disabled = false;
        // Looked up at each tap; a tutorial puts its own in for a while.
        Replaceable<void()> handler;
    };

    // Registers the "mainMenu" listener; idempotent.
    static void load();
    // Builds a menu into `interface`; only the launch's menu has a start handler.
    static std::shared_ptr<MainMenu> create(std::function<void()> startHandler = {});
    // The menu built by the last "mainMenu".
    static std::shared_ptr<MainMenu> instance();
    static bool launchState();
    // The menu built with a start handler, while it is shown.
    static std::shared_ptr<MainMenu> launchMenu();

    Button& getButton(int index) { return buttons_.at(static_cast<std::size_t>(index - 1)); }
    void disableButtonsExceptFor(int index);
    // Removes the menu (a second call does nothing) and ends the launch state.
    void close();
    bool closed() const { return !group; }

    void setLoginMode();
    void setLogoutMode();
    // After a successful synchronisation or login.
    void handleSync();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Image> loginPicture, logoutPicture, rateUsIcon;
    // The options screen opened from this menu, while it is open.
    std::shared_ptr<OptionsView> options;

  private:
    MainMenu() = default;
    void build();
    void start();
    void play();
    void friends();
    void sync();
    void login();
    void logout();
    void giveSyncAndFriendsTheirHandlers();

    std::function<void()> startHandler_;
    std::array<Button, 5> buttons_;
};

}  // namespace tindora
