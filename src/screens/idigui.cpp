/*
 * Assembles the heads-up display and switches it between exploring, the player's home island, a
 * friend's home island and the tutorial. One instance lives in the module state; the static
 * methods reach it through hud(), which creates nothing, so create() or getInstance() must have
 * run first. Island events from the bus select the mode, and the mode decides which bar icons are
 * active, grey or absent, which actions panel is visible and what the island switch offers. Build
 * order matters throughout, since a later insertion lies on top and later positions are derived
 * from earlier ones.
 */
#include "screens/idigui.h"

#include <algorithm>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "popups/iptreasurereceivedpopup.h"
#include "screens/events.h"
#include "screens/iactionspanel.h"
#include "screens/ipprofileview.h"
#include "screens/itoolstates.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/inewtapmeter.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"
#include "world/lgamemanager.h"
#include "world/olootobject.h"

namespace tindora {
namespace {

// Owns the display on behalf of the module state; release() drops that reference, after which
// hud() has nothing to return.
struct State {
    std::shared_ptr<DigUI> instance;
    void release() { instance.reset(); }
};
State& state() { return Modules::state<State>(); }

DigUI& hud() { return *state().instance; }

// The bar's layout, in content units.
constexpr double kCellStep = DigUI::iconWidth - 8;
// 27 is half of a 54 px cell, so the row's origin is the middle of cells whose bottom touches the
// screen's edge.
constexpr double kRowLeft = 32, kRowAboveBottom = 27;
constexpr double kMenuIconFromRight = 32, kMenuIconRaise = 3;
constexpr double kSwitchOverlap = 5;
constexpr double kToolsFromRight = 14, kToolsTop = 100;

std::shared_ptr<platform::Image> barPicture(const std::string& name) {
    const auto& sizes = IconSizesByName();
    auto path = std::string(DigUI::kIconsFolder) + name + ".png";
    // A name in the size table lets createIcon() choose the size; all other pictures are drawn at
    // 54 by 54.
    auto image = sizes.count(name) ? createIcon(path) : createIcon(path, 54, 54);
    // The row's cells are 54 px high with their bottom on the screen's edge: a taller
    // picture grows upwards, so that none is cut at the bottom.
    image->x = 0;
    // A 70 px picture gets (54 - 70) / 2 = -8, so its bottom is at -8 + 35 = 27, the cell's lower
    // edge. A 40 px picture would get +7, which min() turns into 0, leaving it centred.
    image->y = std::min(0.0, (DigUI::iconHeight - image->height()) / 2);
    return image;
}

// Stacks a hidden grey twin under the active picture. Only the active picture gets the action, so
// a greyed icon does not start it.
HudIcon makeIcon(const std::string& name, std::function<void()> action) {
    HudIcon icon;
    icon.group = platform::display::newGroup();
    auto active = barPicture(name);
    icon.inactive = barPicture(name);
    icon.inactive->alpha = DigUI::kGreyAlpha;
    icon.inactive->isVisible = false;
    icon.group->insert(icon.inactive);
    icon.group->insert(active);
    icon.active = active;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(active,
                                                         [action](platform::TouchEvent&) { action(); });
    return icon;
}

}  // namespace

// States count from 1 while the array counts from 0: state 2 shows states[1] and hides states[0].
// Setting a state also ends a deactivation.
void IslandSwitch::setState(State state) {
    // Remembered so that enableAllIcons() can bring the same button back after deactivate().
    lastState = state;
    for (std::size_t i = 0; i < states.size(); ++i) states[i]->isVisible = static_cast<int>(i) + 1 == state;
    inactive->isVisible = false;
    active->isVisible = true;
}

// Hides the group of both state buttons without touching their own visibility or lastState.
void IslandSwitch::deactivate() {
    active->isVisible = false;
    inactive->isVisible = true;
}

std::shared_ptr<DigUI> DigUI::create() {
    State& s = state();
    if (s.instance) return s.instance;
    std::shared_ptr<DigUI> ui(new DigUI());
    // Stored before build() runs, so that a getInstance() made during the build finds this display
    // instead of starting a second one.
    s.instance = ui;
    // The treasure toasts come with the heads-up display.
    TreasureReceivedPopup::load();
    ui->build();
    return ui;
}

std::shared_ptr<DigUI> DigUI::getInstance() { return create(); }

DigUI::~DigUI() {
    // No event may reach the display while its groups are being taken down.
    listeners_.clear();
    for (auto* g : {&actionsGroup, &underlayGroup, &group})
        if (*g) (*g)->removeSelf();
    // The profile panel was inserted into the interface directly, not into one of the three
    // layers, so it needs its own removal.
    if (profileView && profileView->group) profileView->group->removeSelf();
}

void DigUI::build() {
    using namespace platform::display;
    Global::load();
    // 1. The profile panel, then the three layers above it.
    profileView = ProfileView::create();
    interface->insert(profileView->group);
    actionsGroup = newGroup(interface.get());
    underlayGroup = newGroup(interface.get());
    group = newGroup(interface.get());

    // 2. The bar along the bottom edge.
    iconBar = createIcon(std::string(kIconsFolder) + "IconBar@long.png");
    // Coordinates are the picture's centre: the left edge comes to -1 and the lower edge to the
    // bottom of the content.
    iconBar->x = -1 + iconBar->width() / 2;
    iconBar->y = contentHeight - iconBar->height() / 2;

    // 3. The icons.
    buildIcons();

    // 4. The worn tools.
    toolStates = ToolStates::create();
    toolStates->group->x = contentWidth - kToolsFromRight;
    toolStates->group->y = kToolsTop;

    // 5. Bottom to top: the bar, the icons, the tools, the screen hider.
    group->insert(iconBar);
    group->insert(iconGroup);
    group->insert(toolStates->group);
    ScreenHider::build(*group);

    // 6. The windows cache puts its window layer on top of the group.
    windowsCache = WindowsCache::create(*group, *underlayGroup);

    // 7. The input-mode panels, hanging below the profile panel.
    const std::string f = ActionsPanel::kFolder;
    homeActions = ActionsPanel::newHomeIslandPanel(
        {{"walk", f + "Walk.png"}, {"objectMove", f + "MoveObject.png"}, {"objectSell", f + "Sell.png"}});
    exploreActions = ActionsPanel::create({{"walk", f + "Walk.png"}, {"use", f + "Shovel.png"}});
    friendHomeActions = ActionsPanel::newFriendHomeIslandPanel({{"walk", f + "Walk.png"}});
    for (auto* panel : {homeActions.get(), exploreActions.get(), friendHomeActions.get()}) {
        actionsGroup->insert(panel->group);
        // The highlight is centred on x 0 in its panel, so half its width plus 4 leaves a 4 unit
        // margin at the screen's left edge. All three panels share this place, and showOnly()
        // picks the visible one.
        panel->group->x = panel->selectedActionBackground->width() / 2 + 4;
    }
    actionsGroup->x = 0;
    // Starts 4 units below the first picture of the profile panel's stats.
    actionsGroup->y = profileView->stats->y + profileView->stats->child(1)->height() + 4;

    // 8. The island world's announcements, and the bar keeps its touches from the island.
    listeners_ += EventBus::subscribe(events::levelChanged, [](Event&) { setExploreMode(); });
    // A window's help button asks for the help screen.
    listeners_ += EventBus::subscribe(events::helpRequested, [](Event&) { WindowsCache::showHelp(); });
    listeners_ += EventBus::subscribe(events::homeIslandEntered, [](Event& e) {
        // A user id means a friend's island. An event without one, or with a JSON null, means the
        // player's own.
        if (const Json* userId = e.getJson("userId"))
            setHomeIslandMode(*userId);
        else
            setHomeIslandMode();
    });
    group->addEventListener(platform::events::touch, touchEater);
    group->addEventListener(platform::events::tap, touchEater);

    // The tap meter, put into `interface` when the loot loaded, lies over the profile
    // panel's corner: it stays above the panel so that a combo can be read.
    interface->insert(LootObject::tapMeter().group);

    // 9. The iPad's taller screen.
    if (Device == "iPad") {
        // These are shifts relative to the positions set above, so they have to come last.
        iconGroup->y += 22;
        iconBar->y += 27;
        profileView->group->y -= 21;
    }
}

void DigUI::buildIcons() {
    using namespace platform::display;
    iconGroup = newGroup();
    iconGroup->x = kRowLeft;
    iconGroup->y = contentHeight - kRowAboveBottom;
    // The order here fixes the numbers that getIcon() and setIcon() use, which count from 1:
    // "Map", in fourth place, is icon 4. Moving an entry renumbers the others.
    const std::pair<const char*, std::function<void()>> bar[] = {
        {"Inventory", [] { WindowsCache::showInventory(); }},
        {"Upgrades", [] { WindowsCache::showUpgrades(); }},
        {"Collections", [] { WindowsCache::showCollections(); }},
        {"Map", [] { WindowsCache::showMap(); }},
        {"DecorationStore", [] { WindowsCache::showDecorationStore(); }},
        {"Appearance", [] { WindowsCache::showAppearance(); }},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        icons[i] = makeIcon(bar[i].first, bar[i].second);
        iconGroup->insert(icons[i].group);
        icons[i].group->x = static_cast<double>(i) * kCellStep;
    }

    // The island switch: two state buttons in one group, and the greyed "Home".
    auto& sw = islandSwitch_;
    sw.group = newGroup();
    auto states = newGroup(sw.group.get());
    // The array order matches the state numbers: state 1 is "Home" and leads to the home island,
    // state 2 is "Explore" and leads back to the last visited level.
    sw.states[0] = barPicture("Home");
    sw.states[1] = barPicture("Explore");
    for (auto& b : sw.states) {
        states->insert(b);
        b->isVisible = false;
    }
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(sw.states[0],
                                                         [](platform::TouchEvent&) { setHomeIsland(); });
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        sw.states[1], [](platform::TouchEvent&) { setLastVisitedLevel(); });
    // Here the active part is the group holding both buttons, so hiding it hides whichever one is
    // chosen.
    sw.active = states;
    sw.inactive = barPicture("Home");
    sw.inactive->alpha = kGreyAlpha;
    sw.group->insert(1, sw.inactive);
    // Until a mode is set, the switch shows only its grey picture.
    states->isVisible = false;
    iconGroup->insert(sw.group);

    icons[7] = makeIcon("MainMenu", [] { WindowsCache::showGameMenu(); });
    iconGroup->insert(icons[7].group);
    // The icon is a child of the row, so the row's own offset is subtracted: in content 480 wide,
    // 480 - 32 - 32 = 416 in the row is 448 on the screen.
    icons[7].group->x = contentWidth - kMenuIconFromRight - iconGroup->x;
    icons[7].group->y = -kMenuIconRaise;
    // The switch stands directly left of the menu icon, overlapping it a little.
    const double menuHalf = icons[7].inactive->width() / 2;
    const double switchHalf = sw.states[0]->width() / 2;
    // With the menu icon at 416 and both halves 27, the switch lands at 416 - 27 - 27 + 5 = 367;
    // its right edge, 394, passes the menu's left edge, 389, by the overlap of 5.
    sw.group->x = icons[7].group->x - menuHalf - switchHalf + kSwitchOverlap;
    sw.group->y = 0;
    // Copied only once all its parts are set. The copy shares the display objects, so icon 7 and
    // islandSwitch() show and hide the same pictures.
    icons[6] = sw;
}

// Numbers start at 1. A 0 wraps round to a huge index, for which at() throws.
HudIcon& DigUI::getIcon(int index) { return hud().icons.at(static_cast<std::size_t>(index - 1)); }
IslandSwitch& DigUI::islandSwitch() { return hud().islandSwitch_; }
std::shared_ptr<platform::Group> DigUI::getIconGroup() { return hud().iconGroup; }
std::shared_ptr<CachedWindow> DigUI::getCurMenu() { return WindowsCache::getCurMenu(); }

// Shown active (true), greyed (false) or not at all (nothing).
void DigUI::setIcon(int index, std::optional<bool> active) {
    HudIcon& icon = icons.at(static_cast<std::size_t>(index - 1));
    icon.active->isVisible = active.value_or(false);
    icon.inactive->isVisible = active.has_value() && !*active;
}

// Panels are compared by address, so the argument must be one of these three; any other would hide
// them all.
void DigUI::showOnly(ActionsPanel& panel) {
    for (auto* p : {homeActions.get(), exploreActions.get(), friendHomeActions.get()})
        p->group->isVisible = p == &panel;
}

// Takes away the two home island icons and leaves the rest as they are: icons greyed by the
// tutorial stay grey until enableAllIcons().
void DigUI::setExploreMode() {
    DigUI& ui = hud();
    ui.setIcon(DecorationStore, std::nullopt);
    ui.setIcon(Appearance, std::nullopt);
    ui.showOnly(*ui.exploreActions);
    ui.islandSwitch_.showHomeIslandButton();
}

void DigUI::setHomeIslandMode() { setHomeIslandMode(JsonValue()); }

void DigUI::setHomeIslandMode(const JsonValue& userId) {
    DigUI& ui = hud();
    if (userId.is_null()) {
        ui.setIcon(DecorationStore, true);
        ui.setIcon(Appearance, true);
        ui.showOnly(*ui.homeActions);
        // Without a level visited before there is nowhere to return to, so the switch goes grey.
        if (!hasLastVisitedLevel())
            ui.islandSwitch_.deactivate();
        else
            ui.islandSwitch_.showReturnToIslandButton();
        return;
    }
    // On a friend's island the two icons stay in the row, greyed, whereas exploring removes them.
    ui.setIcon(DecorationStore, false);
    ui.setIcon(Appearance, false);
    ui.showOnly(*ui.friendHomeActions);
    ui.islandSwitch_.showHomeIslandButton();
}

void DigUI::setTutorialMode() {
    DigUI& ui = hud();
    for (int i = 1; i <= 8; ++i) {
        if (i == IslandSwitchIcon) continue;
        HudIcon& icon = ui.icons.at(static_cast<std::size_t>(i - 1));
        // Only icons now active turn grey. One that the current mode has removed stays absent
        // instead of appearing as grey.
        if (icon.active->isVisible) ui.setIcon(i, false);
    }
    ui.islandSwitch_.deactivate();
}

// Activates the icons whatever the mode, including the store and appearance icons that exploring
// removes. The switch is skipped in the loop because its visible button depends on lastState.
void DigUI::enableAllIcons() {
    DigUI& ui = hud();
    for (int i = 1; i <= 8; ++i) {
        if (i == IslandSwitchIcon) continue;
        ui.setIcon(i, true);
    }
    auto& sw = ui.islandSwitch_;
    sw.active->isVisible = true;
    sw.inactive->isVisible = false;
    for (std::size_t i = 0; i < sw.states.size(); ++i)
        sw.states[i]->isVisible = static_cast<int>(i) + 1 == sw.lastState;
}

void DigUI::showSpinnerAtIcon(const std::string& screenClass) {
    // Of the screens, only the collections have an icon of their own here.
    if (screenClass == ScreenClass::CollectionsView) showSpinnerAtIcon(Collections);
}

void DigUI::showSpinnerAtIcon(int index) {
    DigUI& ui = hud();
    // Checked before at() so that a number outside the bar is ignored instead of throwing.
    if (index < 1 || index > 8) return;
    // The sprite is made on first use and then kept. If the sheet or the sprite is missing,
    // nothing is stored and the next call tries again.
    if (!ui.spinner) {
        auto sheet = grabSheet("spinner");
        auto sprite = sheet ? sheet->grabSprite("", false) : nullptr;
        if (!sprite) return;
        ui.spinner = sprite;
    }
    auto sprite = std::static_pointer_cast<GrabbedSprite>(ui.spinner);
    // Inserting takes the sprite out of its previous icon, so a single spinner moves along the bar
    // and marks one icon at a time.
    ui.icons.at(static_cast<std::size_t>(index - 1)).group->insert(sprite);
    sprite->x = sprite->y = 0;
    sprite->isVisible = true;
    sprite->playClip();
}

void DigUI::removeSpinner() {
    // Only hidden: the sprite stays in its icon's group, ready for the next showSpinnerAtIcon().
    if (auto& s = hud().spinner) s->isVisible = false;
}

// This and the calls below pass straight on to the screen hider, which build() placed in the group
// over the bar, icons and tools.
void DigUI::disableInput() { ScreenHider::disableInput(); }
void DigUI::enableInput() { ScreenHider::enableInput(); }
void DigUI::hideEverything() { ScreenHider::hideEverything(); }
void DigUI::showEverything() { ScreenHider::showEverything(); }
void DigUI::cancelHiding() { ScreenHider::cancelHiding(); }
void DigUI::colorizeHider(double red, double green, double blue) {
    ScreenHider::colorizeHider(red, green, blue);
}

}  // namespace tindora
