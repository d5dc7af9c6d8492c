// The heads-up display laid over the island: the profile panel at the top left with
// the counters at the top right, the input-mode panels under it, the worn tools at
// the right edge and the bar of eight icons along the bottom that open the game's
// screens, switch between the islands and the home island and open the main menu.
// It owns the screen hider and the input blocker that the windows cache drives
// around every window, and it creates the windows cache.
//
// One heads-up display serves the whole run. The island world switches its mode
// through "levelChanged" and "homeIslandEntered"; the tutorials call the mode
// operations directly.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

class ActionsPanel;
class ToolStates;
class ProfileView;
class WindowsCache;
class CachedWindow;

// One icon of the bar: the picture the player taps, its greyed copy, and the group
// holding both (the tutorials put their pointers into it).
struct HudIcon {
    platform::DisplayObjectPtr active;
    std::shared_ptr<platform::Image> inactive;
    std::shared_ptr<platform::Group> group;
};

// Icon 7: "Home" or "Explore", or the greyed "Home" that does nothing.
struct IslandSwitch : HudIcon {
    enum State { None = 0, Home = 1, Explore = 2 };
    std::array<std::shared_ptr<platform::Image>, 2> states;
    State lastState = None;
    // Shows button `state` alone.
    void setState(State state);
    void deactivate();
    void showHomeIslandButton() { setState(Home); }
    void showReturnToIslandButton() { setState(Explore); }
};

class DigUI {
  public:
    static constexpr const char* kIconsFolder = "zzResources/Interface/Icons/";
    static constexpr double iconWidth = 64, iconHeight = 54;
    static constexpr double kGreyAlpha = 0.5;
    enum Icon {
        Inventory = 1,
        Upgrades,
        Collections,
        Map,
        DecorationStore,
        Appearance,
        IslandSwitchIcon,
        MainMenu
    };

    // Builds the heads-up display on the first call; later calls answer the same.
    static std::shared_ptr<DigUI> create();
    static std::shared_ptr<DigUI> getInstance();
    ~DigUI();
    DigUI(const DigUI&) = delete;
    DigUI& operator=(const DigUI&) = delete;

    // The mode of the own home island (no id) or of a friend's.
    static void setHomeIslandMode();                         // the player's own island
    static void setHomeIslandMode(const JsonValue& userId);  // a friend's unless null
    static void setExploreMode();
    // Greys every icon of the bar that is shown.
    static void setTutorialMode();
    static void enableAllIcons();
    static std::shared_ptr<CachedWindow> getCurMenu();
    static HudIcon& getIcon(int index);
    static IslandSwitch& islandSwitch();
    static std::shared_ptr<platform::Group> getIconGroup();

    static void disableInput();
    static void enableInput();
    static void hideEverything();
    static void showEverything();
    static void cancelHiding();
    static void colorizeHider(double red, double green, double blue);

    // A waiting spinner at the centre of a bar icon, by index or by a screen's class
    // name ("CollectionsView": icon 3); removeSpinner hides it.
    static void showSpinnerAtIcon(int index);
    static void showSpinnerAtIcon(const std::string& screenClass);
    static void removeSpinner();

    std::shared_ptr<ProfileView> profileView;
    std::shared_ptr<platform::Group> actionsGroup, underlayGroup, group, iconGroup;
    std::shared_ptr<platform::Image> iconBar;
    std::unique_ptr<ActionsPanel> homeActions, friendHomeActions, exploreActions;
    std::unique_ptr<ToolStates> toolStates;
    std::array<HudIcon, 8> icons;
    std::shared_ptr<WindowsCache> windowsCache;
    std::shared_ptr<platform::DisplayObject> spinner;

  private:
    DigUI() = default;
    void build();
    void buildIcons();
    void showOnly(ActionsPanel& panel);
    void setIcon(int index, std::optional<bool> active);

    IslandSwitch islandSwitch_;
    Subscriptions listeners_;
};

}  // namespace tindora
