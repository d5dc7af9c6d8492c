/*
 * Keeps the display layers and the world's shared values in globals with one common life.
 * Global::load() sets the constants and builds the layers the first time it is called; the release
 * of the module state drops the layers and puts the constants back. The layers are null before the
 * first load, so getSceneCoordinates() calls load() itself before it touches the scene. The icon
 * functions stand apart from this state: they work from a fixed table of sizes that a reset leaves
 * alone.
 */
#include "foundation/global.h"

#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "platform/device.h"

namespace tindora {

// Null until Global::load() has run and again after a reset; code that dereferences a layer must
// load first.
std::shared_ptr<platform::Rect> background;
std::shared_ptr<platform::Group> root;
std::shared_ptr<platform::Group> scene;
std::shared_ptr<platform::Rect> sceneScroller;
std::shared_ptr<platform::Group> interface;
std::shared_ptr<platform::Rect> screen;
std::shared_ptr<platform::Group> invis;

// The three texts here stay empty until setConstants() runs, while the numbers already hold their
// values from the start of the program.
std::string Font;
double FontSize = 15;
double HeaderSize = 30;
std::string Device;
std::string IconsLoc;
double cellHalfWidth = 22;
double sceneWidth = 800, sceneHeight = 600;
double levelOffsetX = 0, levelOffsetY = 0;
GameState curGameState = GameState::IslandExplore;
std::shared_ptr<Preloader> preloader;
std::shared_ptr<Level> level;
std::shared_ptr<FriendHomeIsland> curHomeIslandInfo;
std::shared_ptr<Actor> controlledCharacter;

namespace {
// Runs both on load and on reset, so a value changed during play, such as the level offsets or the
// game state, returns to its start. The numbers repeat the initial values of the globals above;
// change both places together, or the values before the first load will differ from those after
// it.
void setConstants() {
    Font = "Velmarc";
    FontSize = 15;
    HeaderSize = 30;
    Device = platform::device::model();
    IconsLoc = "zzResources/Interface/Icons/";
    cellHalfWidth = 22;
    sceneWidth = 800;
    sceneHeight = 600;
    levelOffsetX = levelOffsetY = 0;
    curGameState = GameState::IslandExplore;
}

void forget() {
    background.reset();
    root.reset();
    scene.reset();
    sceneScroller.reset();
    interface.reset();
    screen.reset();
    invis.reset();
    // These four types need only be declared here: a shared_ptr carries its deleter from the place
    // where the object was made. A reset drops this module's share, and an object that is still
    // held elsewhere lives on.
    preloader.reset();
    level.reset();
    curHomeIslandInfo.reset();
    controlledCharacter.reset();
    setConstants();
}

// The globals live under their own names; a reset empties them.
struct State {
    bool loaded = false;

    void release() { forget(); }
};

// Covers exactly the content area, without the margin the background has. The fill has zero alpha,
// so the layers below show through.
std::shared_ptr<platform::Rect> transparentCover(platform::Group* parent) {
    auto r = platform::display::newRect(0, 0, platform::display::contentWidth,
                                        platform::display::contentHeight, parent);
    r->setFillColor(0, 0, 0, 0);
    return r;
}

// Turns "zzResources/Interface/Icons/Money.png" into "Money". A path without a slash is taken
// whole, and one that ends in a slash gives an empty name. The ending is compared with case, so
// "Money.PNG" keeps it. The size test comes first because the subtraction is unsigned and would
// wrap for a name shorter than four characters.
std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string ext = ".png";
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.erase(name.size() - ext.size());
    return name;
}
}  // namespace

namespace Global {
void load() {
    State& s = Modules::state<State>();
    if (s.loaded) return;
    // Set before the layers are built, so that a nested call to load() returns at once instead of
    // building a second set.
    s.loaded = true;
    setConstants();

    using namespace platform::display;
    // Starting at -100, the extra 200 gives a margin of 100 on both sides: a content area of 480 x
    // 320 gets a rectangle of 680 x 520.
    background = newRect(-100, -100, contentWidth + 200, contentHeight + 200);
    background->setFillColor(13, 176, 218);
    // The order of creation is the drawing order: a layer added to `root` later lies above the
    // earlier ones. Moving a line here changes what covers what.
    root = newGroup();
    scene = newGroup(root.get());
    sceneScroller = transparentCover(root.get());
    interface = newGroup(root.get());
    // Touches that reach the interface end there and do not go on to the scene below it.
    interface->addEventListener(platform::events::touch, touchEater);
    screen = transparentCover(root.get());
    // Made without `root` as its parent, so hiding it leaves the visible layers untouched.
    invis = newGroup();
    invis->isVisible = false;
}

bool loaded() { return Modules::state<State>().loaded; }
}  // namespace Global

// Built on the first call and kept until the program ends, so the reference may be held. Keys are
// matched with case: "Shovel" is 35 x 43 but "shovel" is 61 x 70, so a renamed picture needs its
// key renamed in the same spelling.
const std::map<std::string, IconSize>& IconSizesByName() {
    static const std::map<std::string, IconSize> table = [] {
        std::map<std::string, IconSize> t = {
            // Heads-up display
            {"Appearance", {64, 55}},
            {"Collections", {53, 60}},
            {"DecorationStore", {60, 60}},
            {"Explore", {64, 67}},
            {"Home", {63, 71}},
            {"Inventory", {66, 61}},
            {"Map", {61, 58}},
            {"Upgrades", {54, 59}},
            // Profile panel, counters and notices
            {"Money", {19, 19}},
            {"Starmoney", {21, 20}},
            {"Starmoney3D", {26, 28}},
            {"Experience", {15, 14}},
            {"AvatarBackground", {44, 44}},
            {"EnergyBar", {77, 14}},
            {"EnergyIcon", {13, 22}},
            {"EnergyMeter", {75, 11}},
            {"LevelBar", {98, 14}},
            {"LevelMeter", {95, 11}},
            {"MoneyBackground", {102, 16}},
            {"StarmoneyBackground", {80, 17}},
            {"StatsBackground", {276, 52}},
            {"ToBankButton", {23, 17}},
            {"XpBar", {98, 13}},
            {"XpIcon", {30, 29}},
            {"XpMeter", {95, 11}},
            {"Clock", {22, 23}},
            {"NeedMoreEnergy", {233, 29}},
            {"Crystals", {19, 22}},
            {"CrystalsLarge", {38, 45}},
            // Main menu
            {"Friends", {152, 58}},
            {"Header", {432, 61}},
            {"Login", {148, 49}},
            {"Logout", {148, 48}},
            {"MenuTotem", {95, 348}},
            {"Options", {149, 48}},
            {"Play", {150, 55}},
            {"RateUs", {193, 79}},
            {"Sync", {152, 59}},
            {"Background", {480, 320}},
            // Pop-ups, bank and starmoney store
            {"BankChest", {54, 59}},
            {"ToMap", {49, 47}},
            {"StarmoneyRewardBackground", {239, 158}},
            {"OkButton", {104, 51}},
            {"Close", {40, 39}},
            {"MoneyTabActive", {214, 56}},
            {"StarmoneyTabActive", {214, 56}},
            {"MoneyTabInactive", {214, 56}},
            {"StarmoneyTabInactive", {214, 56}},
            {"SMStoreContentFrame", {426, 212}},
            {"MoneyCategoryIcon", {40, 42}},
            {"StarmoneyCategoryIcon", {37, 38}},
            {"PurchasableItem", {114, 179}},
            {"PrizedPurchasableItem", {114, 179}},
            {"promo", {112, 179}},
            {"StarmoneyWindowIcon", {63, 72}},
            // Input modes
            {"InputSelector", {44, 43}},
            {"MoveObject", {42, 42}},
            {"Sell", {36, 40}},
            {"Walk", {32, 42}},
            {"Shovel", {35, 43}},
            // Login and server screens
            {"FacebookClose", {22, 22}},
            {"FacebookWindow", {480, 320}},
            {"Synchronizing", {480, 320}},
            // World map and replays
            {"ReuseIcon", {31, 29}},
            {"ReuseCounterBackground", {20, 21}},
            {"CompleteIslandsIcon", {76, 73}},
            {"TreasureCounterBackground", {74, 75}},
            {"InProgressBackground", {133, 113}},
            {"ReopenableIsland", {159, 143}},
            {"ReopenIcon", {37, 36}},
            {"ReplayIcon", {96, 96}},
            {"ReplayButton", {174, 47}},
            // Particles
            {"Star1", {23, 25}},
            {"Star2", {23, 25}},
            {"Star4", {23, 25}},
            {"Star3", {23, 24}},
            {"Rocket1", {9, 8}},
            {"Rocket3", {9, 8}},
            {"Rocket2", {8, 8}},
            {"Rocket4", {8, 8}},
            // Items and upgrades
            {"Wood", {100, 72}},
            {"aqualung", {74, 71}},
            {"axe", {76, 75}},
            {"crystal", {19, 23}},
            {"energy", {69, 70}},
            {"restore", {44, 61}},
            {"knife", {50, 68}},
            {"matchgame", {48, 56}},
            {"pick", {46, 62}},
            {"shovel", {61, 70}},
            {"digspeed", {63, 67}},
            {"drawgame", {58, 51}},
            {"movespeed", {63, 67}},
            // Tool states
            {"aqualungAlmostBroken", {24, 27}},
            {"aqualungDamaged", {24, 27}},
            {"aqualungUsed", {24, 27}},
            {"aqualungBroken", {23, 26}},
            {"axeAlmostBroken", {25, 24}},
            {"axeDamaged", {25, 24}},
            {"axeUsed", {25, 24}},
            {"axeBroken", {26, 25}},
            {"knifeAlmostBroken", {19, 26}},
            {"knifeDamaged", {19, 26}},
            {"knifeUsed", {19, 26}},
            {"knifeBroken", {19, 28}},
            {"pickAlmostBroken", {23, 24}},
            {"pickDamaged", {23, 24}},
            {"pickUsed", {23, 24}},
            {"pickBroken", {25, 24}},
            {"shovelAlmostBroken", {21, 27}},
            {"shovelDamaged", {21, 27}},
            {"shovelUsed", {21, 27}},
            {"shovelBroken", {22, 26}},
        };
        // Adds "coin1" to "coin5" and "sm1" to "sm5", all of the same size as "promo".
        for (int i = 1; i <= 5; ++i) {
            t["coin" + std::to_string(i)] = {112, 179};
            t["sm" + std::to_string(i)] = {112, 179};
        }
        // Progress-pie segments
        for (int i = 1; i <= 12; ++i) {
            t["Full" + std::to_string(i)] = {11, 21};
            t["Empty" + std::to_string(i)] = {11, 21};
        }
        return t;
    }();
    return table;
}

// The event is not looked at, so each phase of a touch gets the same answer.
bool touchEater(platform::TouchEvent&) { return true; }

// A size counts only when both numbers are given; a width alone is ignored and the table decides.
// For "a/Money.png" without a size the table gives 19 x 19, and the image is centred at (9.5,
// 9.5).
std::shared_ptr<platform::Image> createIcon(const std::string& path, std::optional<double> width,
                                            std::optional<double> height) {
    std::optional<IconSize> size;
    if (width && height) {
        size = IconSize{*width, *height};
    } else if (auto it = IconSizesByName().find(baseName(path)); it != IconSizesByName().end()) {
        size = it->second;
    }
    // A picture the table does not know is placed by its corner at 0, 0 and needs no shift.
    if (!size) return platform::display::newImage(path, platform::BaseDirectory::Resource, 0, 0);
    auto image = platform::display::newImageRect(path, size->width, size->height);
    // A sized image is positioned by its centre, so half the size brings its top-left corner to
    // the origin.
    image->x = size->width / 2;
    image->y = size->height / 2;
    return image;
}

// With the scene at (100, 50) and a scale of 2, the content point (300, 250) becomes (100, 100).
// The position is taken off before the division, since the offset is in unscaled content units.
// Only the scene's own position and scale are undone, not those of `root`, and neither scale may
// be zero.
platform::Point getSceneCoordinates(double x, double y) {
    Global::load();
    return {(x - scene->x) / scene->xScale, (y - scene->y) / scene->yScale};
}

// Blocks the caller while it waits. The host, port and time-out have their values only after
// SystemConstants::load() has succeeded, so the settings must be read first.
bool haveNetworkConnection() {
    return platform::device::canConnect(SystemConstants::networkProbeHost, SystemConstants::networkProbePort,
                                        SystemConstants::networkProbeTimeoutMs);
}

}  // namespace tindora
