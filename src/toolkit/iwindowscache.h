// Opens, keeps and closes the game's full-screen screens. A screen is built on
// its first request and kept under its screen class (a few are destroyed when
// they close); it slides in from below while the input blocker holds the touches,
// rises above the heads-up display at 360 ms, and when the slide-in completes the
// screen hider fades in behind it and the screen loads. The tap meter and the
// island's pickups stand still ("pauseTapMeter" .. "resumeTapMeter") while a
// window is shown. The cache also opens the mini-games and the roulette, keeps a
// stack of sub-menus and closes every window on "closeAllWindows".
//
// Screen modules register how their screen is built (registerScreen) when they
// load; a class nobody registered cannot be shown.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/devent.h"
#include "foundation/dreplaceable.h"
#include "toolkit/iwcachedwindow.h"

namespace tindora {

namespace ScreenClass {
inline constexpr const char* InventoryView = "InventoryView";
inline constexpr const char* UpgradesView = "UpgradesView";
inline constexpr const char* CollectionsView = "CollectionsView";
inline constexpr const char* LinearMapView = "LinearMapView";
inline constexpr const char* StoreView = "StoreView";
inline constexpr const char* AvatarCustomizingView = "AvatarCustomizingView";
inline constexpr const char* FriendsMap = "FriendsMap";
inline constexpr const char* GameMenu = "GameMenu";
inline constexpr const char* StarmoneyStoreScrollable = "StarmoneyStoreScrollable";
inline constexpr const char* OptionsView = "OptionsView";
inline constexpr const char* HelpView = "HelpView";
inline constexpr const char* TeamAndEnergyView = "TeamAndEnergyView";
inline constexpr const char* BuySuppliesView = "BuySuppliesView";
inline constexpr const char* MerchantView = "MerchantView";
inline constexpr const char* MatcherView = "MatcherView";
inline constexpr const char* TracingGameView = "TracingGameView";
inline constexpr const char* ShakerView = "ShakerView";
inline constexpr const char* RouletteView = "RouletteView";
}  // namespace ScreenClass

class WindowsCache {
  public:
    static constexpr double kSlideInMs = 600;
    static constexpr double kRaiseMs = kSlideInMs * 0.6;

    // Builds a screen, or gives nothing when it cannot be built.
    using ScreenFactory = std::function<std::shared_ptr<CachedWindow>()>;
    static void registerScreen(const std::string& screenClass, ScreenFactory factory);

    // Builds the cache on the first call: its window layer goes on top of
    // `parentGroup`, the screens slide in inside `underlayGroup`. Later calls
    // return the same cache.
    static std::shared_ptr<WindowsCache> create(platform::Group& parentGroup, platform::Group& underlayGroup);
    static std::shared_ptr<WindowsCache> instance();

    static bool showInventory();
    static bool showUpgrades();
    static bool showCollections();
    static bool showMap();
    static bool showDecorationStore();
    static bool showAppearance();
    static bool showFriends();
    static bool showStarmoneyStore(const Event& event = Event());
    static bool showOptions();
    static bool showHelp();
    static bool showEnergyInfo();
    // Ask for a screen through "showMenu", as the pop-ups do: the inventory opened at a
    // category (its args {tabToOpen}), the collections at a collection (its args the id).
    static void requestInventory(int tabToOpen);
    static void requestCollections(int collectionId);
    // The main menu over the game ("mainMenu"); a tutorial may wrap it for a while.
    static Replaceable<void()> showGameMenu;
    static void openSubmenu(const std::shared_ptr<CachedWindow>& screen);
    static void closeCurWindow();
    static std::shared_ptr<CachedWindow> getCurMenu();

    // Closes the current screen and slides the given one in. A request for the
    // screen already current is ignored.
    void showMenu(const std::shared_ptr<CachedWindow>& screen, const Event& args = Event(),
                  std::function<void()> afterSlideIn = {});

    std::shared_ptr<platform::Group> menuGroup;
    std::weak_ptr<platform::Group> underlayMenus;
    bool minigameActive = false;
    std::map<std::string, std::shared_ptr<CachedWindow>> screens;

  private:
    WindowsCache() = default;
};

}  // namespace tindora
