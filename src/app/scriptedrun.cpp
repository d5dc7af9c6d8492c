/*
 * Plays the whole game by script, mostly through injected touches, and reports each step on
 * standard output. The script is a set of nested coroutines: each one taps something, records what
 * it waits for with until() or wait(), and suspends on run.next(); the frame listener then resumes
 * it once the condition holds or ends the run when the time is up. One pending wait is shared by
 * the whole run, so a wait has to be awaited before the next one is set. The steps lean on what
 * earlier steps left in the game, so their order in firstPart() matters. start() drops any former
 * run before it builds a new one, and stop() takes down the listener, the coroutine and the
 * subscriptions.
 */
#include "app/scriptedrun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <typeinfo>

#include "data/dcollectionsinfo.h"
#include "data/dhomeislandinfo.h"
#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "minigames/matcher/immatcherview.h"
#include "minigames/roulette/imrouletteview.h"
#include "minigames/tracer/imtracinggameview.h"
#include "online/saccountutils.h"
#include "online/sfacebookwrapper.h"
#include "online/snativealert.h"
#include "platform/alert.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/touch.h"
#include "screens/collections/iccollectionsview.h"
#include "screens/iactionspanel.h"
#include "screens/idigui.h"
#include "screens/if/iffriendsmap.h"
#include "screens/igamemenu.h"
#include "screens/immainmenu.h"
#include "screens/inventory/iiinventoryview.h"
#include "screens/inventory/iitoolview.h"
#include "screens/store/instoreitem.h"
#include "screens/store/instoreview.h"
#include "screens/upgrades/iuupgradesview.h"
#include "screens/worldmap/iisland.h"
#include "screens/worldmap/ilinearmapview.h"
#include "toolkit/events.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwpopupwindow.h"
#include "tutorials/thomeislandtutorial.h"
#include "tutorials/ttutoriallevel.h"
#include "world/aactor.h"
#include "world/events.h"
#include "world/iactiontouchhandler.h"
#include "world/iinputmodehandler.h"
#include "world/iobjectbuytouchhandler.h"
#include "world/isometry.h"
#include "world/lgamemanager.h"
#include "world/ocustomsceneobjects.h"
#include "world/ofriendhomeisland.h"
#include "world/oisometriclevel.h"
#include "world/oitemproductioninfo.h"
#include "world/osceneobject.h"

namespace tindora {

// Made anew by start() and dropped by stop(), so the error subscription, whose callback captures
// the run, belongs to one run and does not pile up over several.
struct ScriptedRun::Listening {
    Subscriptions subscriptions;
};

namespace {

namespace display = platform::display;

// The decoration the run buys: a small palm ("tree", level 1, 50 caps), stood on free
// land of the shipped home island.
constexpr int kPalm = 300;
// In subcells, the units lookAt() and onScreen() take; palmPlaced() compares them unchanged with
// the object's own x and y. Moving the palm means choosing another free spot, since the purchase
// is made by real taps there.
constexpr int kPalmX = 13, kPalmY = 11;
// The collection the run fills and trades: the first one, the shipwreck.
constexpr int kTradedCollection = 1;
// collection() tops each of the five treasures up to this number and then trades as often, so this
// one value sets both the supply and the number of trades.
constexpr int kTrades = 3;  // a crystal each: the shovel's first perk costs three

// Between frames, as a player's touches arrive: the next frame's first moment.
void tapAt(double x, double y) {
    // The timer puts the touch after the code that asked for it, so a script can still read the
    // state from before the tap on the next line, as followArrow() does. Press and release come in
    // one callback with no frame between them; a step that needs a held press injects the two
    // itself, as dig() does.
    platform::performWithDelay(0, [x, y](const platform::TimerEvent&) {
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseUp(x, y);
    });
}

// The bounds are read now and the touch lands later, so the object has to stand still in between.
// That is why the script waits out slides and camera moves before it calls this. For bounds from
// 100 to 140 across and 50 to 70 down, the tap goes to (120, 60).
void tapOn(const platform::DisplayObject& object) {
    const auto b = object.contentBounds();
    tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

// Null when no window is open or the open one is of another class. Wait conditions test for that;
// the steps that dereference the result directly do so after shown() or another wait has found the
// window.
template <typename Screen>
std::shared_ptr<Screen> current() {
    return std::dynamic_pointer_cast<Screen>(WindowsCache::getCurMenu());
}

// A pop-up's grey cover on `root`: 80 px beyond the content area, grey at alpha 90.
bool popUpShown() {
    if (!root) return false;
    // The cover is known by its look alone: a visible rectangle directly on the root, with exactly
    // this width and this alpha. A change to how pop-ups draw their cover has to be made here too,
    // or the script will take the island for uncovered.
    for (const auto& child : root->children()) {
        const auto* cover = dynamic_cast<const platform::Rect*>(child.get());
        if (cover && cover->isVisible && cover->width() == display::contentWidth + 80 &&
            cover->fillColor.a == 90)
            return true;
    }
    return false;
}

// The OK button of the topmost message box on `root`, if one is shown.
platform::DisplayObjectPtr okButtonOnTop() {
    if (!root) return nullptr;
    // Children count from 1 and later ones lie on top, so walking down from the last finds the
    // uppermost box first. The search goes one level deep: the button has to be a direct child of
    // the box.
    for (int i = root->numChildren(); i >= 1; --i) {
        auto box = std::dynamic_pointer_cast<platform::Group>(root->child(i));
        if (!box || !box->isVisible) continue;
        for (int k = 1; k <= box->numChildren(); ++k) {
            auto image = std::dynamic_pointer_cast<platform::Image>(box->child(k));
            if (!image || !image->isVisible) continue;
            // The end of the path is compared, so the folder the image was loaded from does not
            // matter, and both sizes of the picture count.
            const std::string& path = image->path();
            for (const char* name : {"Popup/OK.png", "Popup/OK@2.png"})
                if (path.ends_with(name)) return image;
        }
    }
    return nullptr;
}

// What stands between the player and the island: the engine's alerts and the
// account services' ones are answered with their last button, a message box by its
// OK, a pop-up is tapped away by its cover. True when something was closed.
bool closeWhatCovers() {
    // Calling this has effects even inside a wait condition: every call answers what is open at
    // that moment. It returns true for a touch merely on its way, so the caller has to call again
    // later to learn whether the island is really free.
    bool closed = false;
    // The last button: "No" to an offer, "OK" to a notice.
    for (const auto& open : platform::alert::openAlerts()) {
        // Buttons are numbered from 1, so the number of buttons is also the number of the last
        // one: for "Yes" and "No" it is 2, which is "No".
        const int last = static_cast<int>(open.buttons.size());
        // A button with a known place is tapped like a player would; without one the alert is
        // answered directly, so the script does not hang on it.
        if (auto at = platform::alert::buttonCentre(open.id, last)) {
            tapAt(at->x, at->y);
        } else {
            platform::alert::press(open.id, last);
        }
        closed = true;
    }
    // The list is fetched again after each answer, because an answer changes it and may open
    // another alert. An alert listed without buttons is answered as button 1. A refused press
    // breaks the loop, which would otherwise spin on the same alert for ever.
    for (auto open = NativeAlert::openAlerts(); !open.empty(); open = NativeAlert::openAlerts()) {
        if (!NativeAlert::press(static_cast<int>(std::max<std::size_t>(open.back().buttons.size(), 1))))
            break;
        closed = true;
    }
    // A message box goes before a bare cover, and one call deals with just one of them. The taps
    // land later, so a second tap from the same call would be aimed at a screen that is about to
    // change.
    if (auto ok = okButtonOnTop()) {
        tapOn(*ok);
        closed = true;
    } else if (popUpShown()) {
        // A point near the corner meets the cover, which reaches past the content area, rather
        // than the pop-up's own window in the middle.
        tapAt(4, 4);
        closed = true;
    }
    return closed;
}

// Puts the middle of the screen over a subcell.
void lookAt(int ox, int oy) {
    // A scene point p appears at scene->x + p.x * xScale, and this is solved for the screen's
    // middle. With a content width of 480, p.x = 100 and scale 1.5, scene->x becomes 240 - 150 =
    // 90.
    const auto p = Isometry::getIsometricPointFromObjectPoint(ox, oy);
    scene->x = display::contentWidth / 2 - p.x * scene->xScale;
    scene->y = display::contentHeight / 2 - p.y * scene->yScale;
}

// Holds for the scene's present position and scale, so it has to be called after the camera was
// moved, not before.
platform::Point onScreen(int ox, int oy) {
    const auto at = Isometry::getIsometricPointFromObjectPoint(ox, oy);
    return scene->localToContent(at.x, at.y);
}

// The nearest dig tile the avatar can walk to, not the one it stands by.
std::optional<Isometry::Cell> nearestDigTile() {
    // Without a level or a character there is nothing to measure from, and the answer is the same
    // as for an island with no tile in reach; dig() and levelUp() both accept it as an end of the
    // digging.
    if (!level || !controlledCharacter) return std::nullopt;
    std::optional<Isometry::Cell> best;
    int bestDistance = 1 << 30;
    for (int y = 1; y <= level->h; ++y) {
        for (int x = 1; x <= level->w; ++x) {
            const UsableObject* tile = level->getObjectAt(x, y);
            if (!tile || tile->instrument != "shovel" || !tile->isUsable() || level->isCellUsed(x, y))
                continue;
            // Distance is counted in subcells along both axes. Cell (5, 3) has the subcell (9, 5);
            // from a character at (4, 5) that makes 5 + 0 = 5.
            const int d = std::abs(2 * x - 1 - controlledCharacter->objectX) +
                          std::abs(2 * y - 1 - controlledCharacter->objectY);
            // Leaves out the tile the avatar stands by, and tiles no nearer than the best so far.
            // Of two equally near tiles the first in row order stays. The test comes before the
            // path search, so paths are sought just for tiles that would win.
            if (d <= 2 || d >= bestDistance) continue;
            if (!ActorPaths::toObject(level->pathfindingMap,
                                      {controlledCharacter->objectX, controlledCharacter->objectY}, *tile))
                continue;
            best = Isometry::Cell{x, y};
            bestDistance = d;
        }
    }
    return best;
}

int usedCells(int mapId) {
    // Any status other than zero counts as used, whatever it stands for; progress() uses the sum
    // as a measure of digging that can be compared over a restart.
    int n = 0;
    for (const auto& v : IslandsInfo::getMapStatus(mapId))
        if (v != 0) ++n;
    return n;
}

// The id and the exact place both have to match, so a palm elsewhere on the island does not count.
// The script uses it twice: after the purchase, and after a restart to show that the palm was
// kept.
bool palmPlaced() {
    if (!level) return false;
    for (const auto& m : level->objects.objects())
        if (auto* o = dynamic_cast<SceneObject*>(m.get());
            o && o->id == kPalm && o->x == kPalmX && o->y == kPalmY)
            return true;
    return false;
}

// Both halves are needed: work can still sit in the account queue while no transfer is running,
// and a transfer can run outside that queue.
bool idle() { return AccountUtils::instance().requests->empty() && platform::http::inFlight() == 0; }

// The close icon is tapped where the window has one, so its own closing path is exercised; other
// windows are closed through the cache. With no window open this does nothing, and a following
// noWindow() then passes at once.
void closeCurrentWindow() {
    auto menu = WindowsCache::getCurMenu();
    if (!menu) return;
    if (auto* frame = dynamic_cast<CloseableWindow*>(&menu->window()); frame && frame->closeIcon) {
        tapOn(*frame->closeIcon);
    } else {
        WindowsCache::closeCurWindow();
    }
}

}  // namespace

// ---- the coroutine and its waits

void ScriptedRun::Play::promise_type::unhandled_exception() { std::terminate(); }

// A Play owns its coroutine frame. The frame held so far is destroyed before the new one is taken,
// and the source is left empty so that no frame is destroyed twice. Without the self-check an
// object assigned to itself would destroy the frame it keeps.
ScriptedRun::Play& ScriptedRun::Play::operator=(Play&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

// Destroying a suspended coroutine also destroys its locals and the nested Play it is awaiting, so
// dropping the outermost one takes down the whole chain.
ScriptedRun::Play::~Play() {
    if (handle) handle.destroy();
}

// Records the wait and returns at once; the suspension comes with the co_await on next(). A second
// until() or wait() before that would overwrite this one. The text completes the failure line
// after the word "no".
void ScriptedRun::until(std::function<bool()> done, std::string what, double timeoutMs) {
    const double now = platform::getTimer();
    done_ = std::move(done);
    earliest_ = now;
    latest_ = now + timeoutMs;
    waitingFor_ = std::move(what);
}

// With a condition that is always true, the earliest time alone decides. onFrame() tests the
// condition before the deadline, so a plain wait cannot time out, not even when a very late frame
// comes after latest_.
void ScriptedRun::wait(double ms) {
    const double now = platform::getTimer();
    done_ = [] { return true; };
    earliest_ = now + ms;
    latest_ = earliest_ + 60000;
    waitingFor_ = "time";
}

// The name is kept for fail(), which reports the step reached. start() does not reset the counter,
// so the numbers run on when the same object plays another part.
void ScriptedRun::step(const std::string& name) {
    step_ = name;
    std::cout << "Whole game, step " << ++steps_ << ": " << name << std::endl;
}

void ScriptedRun::keyFrame(const std::string& what) {
    if (hooks_.keyFrame) hooks_.keyFrame(what);
}

// Runs inside the script while the coroutine is executing, as keyFrame() does. A hook must
// therefore not call stop() or start(), which would destroy the coroutine under its own feet.
void ScriptedRun::moment(const std::string& what) {
    if (hooks_.moment) hooks_.moment(what);
}

ScriptedRun::ScriptedRun(Hooks hooks) : hooks_(std::move(hooks)) {}

// The frame listener and the error subscription capture this object, so both have to go before it
// does.
ScriptedRun::~ScriptedRun() { stop(); }

// The order matters: first the listener, so no frame can resume anything, then the borrowed
// handle, then the Play that owns the frame behind it. Each part tolerates being empty already, so
// repeated calls do no harm. finished_ and failure_ stay readable afterwards.
void ScriptedRun::stop() {
    if (frames_) platform::removeFrameListener(frames_);
    frames_ = 0;
    waiting_ = {};
    play_.reset();
    listening_.reset();
}

// Ends the waiting but leaves the coroutine suspended where it stuck; stop() or the next start()
// destroys it. A non-empty failure_ also keeps onFrame() from going on. The hook is called last,
// when the run is already at rest.
void ScriptedRun::fail(const std::string& why) {
    failure_ = "step \"" + step_ + "\": " + why;
    if (auto menu = WindowsCache::getCurMenu())
        failure_ += " (open: " + std::string(typeid(*menu).name()) + ")";
    std::cerr << "Whole game stopped at " << failure_ << std::endl;
    if (frames_) platform::removeFrameListener(frames_);
    frames_ = 0;
    waiting_ = {};
    if (hooks_.ended) hooks_.ended(false);
}

void ScriptedRun::onFrame() {
    if (!waiting_ || !failure_.empty()) return;
    const double now = platform::getTimer();
    // The condition is tried before the deadline, so something that came true during one long
    // frame still counts as in time. It also means that even a 1 ms timeout gets at least one try.
    if (now >= earliest_ && done_()) {
        // The handle is taken out before the resume, because the resumed script stores its next
        // suspension in waiting_. Clearing it afterwards would lose that one and the run would
        // stand still.
        auto h = std::exchange(waiting_, {});
        h.resume();
        // The handle resumed may belong to a nested coroutine, so the end is judged by the
        // outermost Play alone.
        if (play_ && play_->handle.done()) {
            finished_ = true;
            if (frames_) platform::removeFrameListener(frames_);
            frames_ = 0;
            std::cout << "Whole game: played to its end" << std::endl;
            if (hooks_.ended) hooks_.ended(true);
        }
        return;
    }
    // Reports the timeout that was set: an until() of 2000 ms for "the palm placed" ends with "no
    // the palm placed after 2000 ms".
    if (now > latest_)
        fail("no " + waitingFor_ + " after " + std::to_string(static_cast<int>(latest_ - earliest_)) + " ms");
}

// ---- what the player has

ScriptedRun::Progress ScriptedRun::progress() {
    Progress p;
    p.level = User::getLevel();
    p.experience = User::getExperience();
    p.caps = User::getMoney();
    p.starmoney = User::getStarmoney();
    // Digging is summed over the two islands the script visits; cells used on other islands would
    // not show here.
    p.dugCells = usedCells(kFirstIsland) + usedCells(kSecondIsland);
    // The objects are counted in the file on disk and not in memory, so the figure tells what was
    // really saved. Parsing is told not to throw: broken text gives a value that is no object, and
    // like a file that cannot be read it leaves the count at its default.
    if (auto text = platform::readFile(platform::documentsPath(HomeIslandInfo::kHomeIslandFile))) {
        const Json island = Json::parse(*text, nullptr, false);
        if (island.is_object() && island["objects"].is_array())
            p.homeObjects = static_cast<int>(island["objects"].size());
    }
    auto& db = PersistanceManager::instance();
    // Both tutorials must have left a value; either one missing gives false.
    p.tutorialsDone =
        !db.loadValue("tutorialComplete").is_null() && !db.loadValue("digTutorialComplete").is_null();
    return p;
}

// Looks at "tutorialComplete" alone, the value by which the launch also chooses between the home
// island and the tutorial.
bool ScriptedRun::firstPartPlayed() {
    return !PersistanceManager::instance().loadValue("tutorialComplete").is_null();
}

// ---- the dig tutorial's arrow

namespace {

// Over a pickup the arrow stands in its group, beside its picture: that picture;
// none where the arrow stands on a tile, in a pop-up or over the boat.
platform::DisplayObjectPtr pickupUnderArrow(const TutorialLevel& t) {
    // The arrow is dereferenced here, so callers check tilePointer() first. An arrow standing
    // straight in the loot group, in the boat's group or in a pop-up gives null, and then the tap
    // is aimed by the arrow itself.
    auto* holder = t.tilePointer()->parent();
    if (!level || !holder || holder == level->lootGroup.get() || holder->numChildren() == 0 ||
        t.pointerTaken() || (level->boat && holder == level->boat->group.get()))
        return nullptr;
    return holder->child(1);
}

}  // namespace

// A fingerprint of the tutorial's visible state, for followArrow() to compare before and after a
// tap: used tiles, message, arrow in a pop-up, window open, and four counts. An example is
// "3/message/0/0/1/0/2/0". The end of the tutorial changes it to "ended", so the last step counts
// as progress too.
std::string ScriptedRun::tutorialShows() {
    auto t = TutorialLevel::current();
    if (!t) return "ended";
    std::string s = std::to_string(t->usedTiles()) + "/" + t->message() + "/" +
                    std::to_string(t->pointerTaken()) + "/" +
                    std::to_string(WindowsCache::getCurMenu() != nullptr);
    for (const char* kind : {"treasure", "energy", "money", "experience"})
        s += "/" + std::to_string(t->count(kind));
    return s;
}

// Leaves the camera alone when there is no arrow or a pop-up holds it, since moving the scene
// would not bring a pop-up's arrow nearer.
void ScriptedRun::panToArrow() {
    auto t = TutorialLevel::current();
    if (!t || !t->tilePointer() || t->pointerTaken()) return;
    const auto b = t->tilePointer()->contentBounds();
    scene->x += display::contentWidth / 2 - (b.xMin + b.xMax) / 2;
    scene->y += display::contentHeight / 2 - (b.yMin + b.yMax) / 2;
    if (const auto pickup = pickupUnderArrow(*t)) {
        // Read after the first shift, so the second one starts from where the pickup now stands.
        // It ends 40 px below the middle; with a content height of 320 that is y = 200.
        const auto p = pickup->contentBounds();
        scene->x += display::contentWidth / 2 - (p.xMin + p.xMax) / 2;
        scene->y += display::contentHeight / 2 + 40 - (p.yMin + p.yMax) / 2;
    }
}

// Unlike panToArrow(), this also answers while a pop-up holds the arrow. A pickup is tapped in its
// middle; anything else 8 px below the arrow: bounds from 100 to 120 across with the lower edge at
// 150 give (110, 158).
std::optional<platform::Point> ScriptedRun::arrowTap() {
    auto t = TutorialLevel::current();
    if (!t || !t->tilePointer()) return std::nullopt;
    if (const auto pickup = pickupUnderArrow(*t)) {
        const auto p = pickup->contentBounds();
        return platform::Point{(p.xMin + p.xMax) / 2, (p.yMin + p.yMax) / 2};
    }
    const auto b = t->tilePointer()->contentBounds();
    return platform::Point{(b.xMin + b.xMax) / 2, b.yMax + 8};
}

// ---- the script

// The script's two parts, written as coroutines over the run's waits.
struct ScriptedRun::Script {
    // The coroutines below are member functions and keep a pointer to their Script while
    // suspended, so the Script must neither move nor go before the Play does. start() therefore
    // holds it on the heap and replaces it after stop().
    ScriptedRun& run;

    // Answers what covers the island until nothing does; each pop-up closed is let
    // go out of the way, which it blocks the screen for.
    Play clear() {
        for (int n = 0; n < 10; ++n) {
            // With nothing in the way this returns without suspending, so calling clear() as a
            // precaution costs no frame.
            if (!closeWhatCovers()) co_return;
            run.wait(700);
            co_await run.next();
        }
        // Reached after ten rounds, about seven seconds, with something closed in each. One last
        // try follows on the next frame; if it still finds a cover, the 1 ms are normally over and
        // the run stops with a message instead of tapping into whatever lies on top.
        run.until([] { return !closeWhatCovers(); }, "the island uncovered", 1);
        co_await run.next();
    }

    // The window open and slid in.
    Play shown(const char* screenClass) {
        co_await opened(screenClass);
        // tapOn() aims at the bounds of the moment, and those of a window still sliding would be
        // out of date when the touch lands.
        run.wait(WindowsCache::kSlideInMs + 100);
        co_await run.next();
    }

    Play opened(const char* screenClass) {
        run.until(
            [screenClass] {
                // The open window is compared by identity with the cache's entry for the class, so
                // another screen on show does not pass. The condition keeps the pointer to the
                // name, not a copy, so the text has to outlive the wait.
                auto menu = WindowsCache::getCurMenu();
                auto cache = WindowsCache::instance();
                if (!menu || !cache) return false;
                auto it = cache->screens.find(screenClass);
                return it != cache->screens.end() && it->second == menu;
            },
            std::string("the ") + screenClass);
        co_await run.next();
    }

    // The window on show closed by its close icon, and slid out of the way.
    Play closeWindow() {
        closeCurrentWindow();
        co_await noWindow();
        run.wait(WindowsCache::kSlideInMs + 100);
        co_await run.next();
    }

    Play noWindow() {
        run.until([] { return !WindowsCache::getCurMenu(); }, "the window closed");
        co_await run.next();
    }

    Play atTheMainMenu(const char* frame) {
        run.step("the main menu");
        run.until([] { return static_cast<bool>(MainMenu::launchMenu()); }, "the main menu");
        co_await run.next();
        run.wait(600);
        co_await run.next();
        run.keyFrame(frame);
    }

    // Play, and the entering up to the home island (or, with `anyIsland`, the
    // island the game resumes on).
    Play play(bool anyIsland = false) {
        run.step("play");
        auto menu = MainMenu::launchMenu();
        // Dereferences the launch's menu, so atTheMainMenu() has to come first.
        tapOn(*menu->getButton(MainMenu::Play).group);
        run.wait(100);
        co_await run.next();
        run.until(
            [anyIsland] {
                closeWhatCovers();  // the login offer, answered "No"
                // The loading screen is dropped as the last act of an entering, after the island
                // and the launch count, so its absence tells that the entering is over. A null
                // owner tells the player's own home island from a friend's.
                return DigUI::getInstance() && level && !preloader &&
                       (anyIsland || (level->mapId == "homeIsland" && level->ownerId.is_null()));
            },
            "the home island");
        co_await run.next();
        run.wait(500);
        co_await run.next();
        // While the dig tutorial runs, its pop-ups are left to followArrow(); clearing here could
        // close the one the arrow points into.
        if (!TutorialLevel::current()) co_await clear();
    }

    // One step of the player in the dig tutorial: a tap just under the arrow's tip
    // (on the tile, the pickup or the button it shows), then time to walk and dig.
    Play followArrow() {
        // The shovel's first damage is explained in a pop-up; the collection's, which
        // the arrow points into, stays.
        if (auto shown = TutorialLevel::current(); popUpShown() && shown && !shown->interceptedPopup())
            co_await clear();
        auto t = TutorialLevel::current();
        if (!t || !t->tilePointer()) co_return;
        panToArrow();
        // Gives the moved scene time before arrowTap() reads where things now stand.
        run.wait(100);
        co_await run.next();
        if (const auto at = arrowTap()) tapAt(at->x, at->y);
        // Correct although it comes after the tap: the touch waits in a timer, so this is still
        // the state from before it. With no place to tap, the wait still allows the tutorial ten
        // seconds to move on by itself.
        const std::string before = tutorialShows();
        run.until([before] { return tutorialShows() != before; }, "the tutorial's next step", 10000);
        co_await run.next();
        run.wait(1500);  // what a dig throws lands before it can be picked up
        co_await run.next();
        // The coroutine's frame would otherwise keep the tutorial alive through a whole matcher
        // game.
        t.reset();
        // The food pickup's matcher.
        if (current<MatcherView>()) co_await playMatcher(false);
    }

    // The home-island tutorial's five steps: the merchant's gamble, Jones's island by
    // the main menu's Friends, his bonus cloud, Home, and the map to island 11.
    Play homeTutorial() {
        run.step("the home-island tutorial");
        run.until([] { return static_cast<bool>(HomeIslandTutorial::current()); },
                  "the home-island tutorial");
        co_await run.next();
        run.wait(600);
        co_await run.next();
        run.keyFrame("The home-island tutorial: the merchant");
        // The merchant: dynamite, the gamble, the prize and the close icon.
        auto merchant =
            std::dynamic_pointer_cast<SceneObject>(CustomSceneObjects::getCustomObject("merchant"));
        {
            // Brings the merchant to the middle first, since a tap outside the screen would miss
            // him.
            const auto b = merchant->group->contentBounds();
            scene->x += display::contentWidth / 2 - (b.xMin + b.xMax) / 2;
            scene->y += display::contentHeight / 2 - (b.yMin + b.yMax) / 2;
        }
        run.wait(100);
        co_await run.next();
        // Taken after the camera has moved; the point lies 10 px above the origin of his group, on
        // the figure.
        const auto at = merchant->group->localToContent(0, -10);
        tapAt(at.x, at.y);
        co_await shown(ScreenClass::RouletteView);
        auto shop = current<RouletteView>();
        // at() throws when the order is not offered, and an exception that leaves a script ends
        // the process, as unhandled_exception() terminates.
        tapOn(*shop->orderButtonsById.at("dynamite").group);
        run.wait(600);
        co_await run.next();
        tapOn(*shop->rouletteArea->gambleButton);
        run.wait(3500);
        co_await run.next();
        run.keyFrame("The merchant's wheel");
        run.moment("mid-tutorial, the wheel turning");
        // Together with the 3500 ms above, the wheel gets nine seconds before the close icon is
        // tapped.
        run.wait(5500);
        co_await run.next();
        tapOn(*shop->frame().closeIcon);
        shop.reset();
        co_await noWindow();
        run.wait(1000);
        co_await run.next();
        // Jones's island, by the main menu's Friends.
        tapOn(*DigUI::getIcon(DigUI::MainMenu).active);
        // The menu object may exist without being on show; a parent for its group means it is on
        // the display.
        run.until([] { return MainMenu::instance() && MainMenu::instance()->group->parent(); },
                  "the main menu");
        co_await run.next();
        run.wait(100);
        co_await run.next();
        tapOn(*MainMenu::instance()->getButton(MainMenu::Friends).group);
        co_await shown(ScreenClass::FriendsMap);
        run.until(
            [] {
                auto map = current<FriendsMap>();
                return map && map->getJohnsIsland();
            },
            "Jones on the friends map");
        co_await run.next();
        tapOn(*current<FriendsMap>()->getJohnsIsland()->group);
        run.until(
            [] {
                // Both the friend's avatar and the absence of a window are asked for, so the next
                // tap cannot hit a map still closing.
                return curHomeIslandInfo && curHomeIslandInfo->friendAvatar && !WindowsCache::getCurMenu();
            },
            "Jones's island");
        co_await run.next();
        run.wait(800);
        co_await run.next();
        // His bonus cloud.
        auto cloud = curHomeIslandInfo->friendAvatar->bonusInfo;
        {
            const auto b = cloud->background->contentBounds();
            // The camera moves only if the cloud sticks out of the screen or reaches below y =
            // 260. A lower edge at 270 brings the cloud to the middle, one at 250 leaves the view
            // as it is.
            if (b.xMin < 0 || b.yMin < 0 || b.xMax > display::contentWidth || b.yMax > 260) {
                const auto g = cloud->group->contentBounds();
                scene->x += display::contentWidth / 2 - (g.xMin + g.xMax) / 2;
                scene->y += display::contentHeight / 2 - (g.yMin + g.yMax) / 2;
            }
        }
        tapOn(*cloud->background);
        cloud.reset();
        run.wait(700);
        co_await run.next();
        run.keyFrame("The home-island tutorial: Jones's gift");
        run.moment("mid-tutorial, Jones's gift taken");
        // Home, then the map to island 11.
        tapOn(*DigUI::islandSwitch().states[0]);
        run.until([] { return level && level->mapId == "homeIsland" && level->ownerId.is_null(); },
                  "the home island again");
        co_await run.next();
        run.wait(500);
        co_await run.next();
        co_await toIsland(kFirstIsland, true);
    }

    // The dig tutorial from Play: the arrow's plan of eleven tiles, the collection
    // it fills, the holy wood, the completion message and the boat home.
    Play digTutorial() {
        run.step("the dig tutorial");
        // The tutorial does not start on the home island, so any island is accepted here; waiting
        // for the home island would time out.
        co_await play(true);
        run.until([] { return TutorialLevel::current() && TutorialLevel::current()->tilePointer(); },
                  "the dig tutorial's arrow");
        co_await run.next();
        run.wait(500);
        co_await run.next();
        run.keyFrame("The dig tutorial's arrow");
        bool collectionPictured = false;
        // The cap keeps a tutorial that makes no headway from looping for ever. Normally the loop
        // is left by the break: the tutorial over, its wait for the wood reached, or no arrow.
        for (int n = 0; n < 90; ++n) {
            auto t = TutorialLevel::current();
            if (!t || t->message() == Constants::Tutorial::WaitingForWoodHint || !t->tilePointer()) break;
            if (t->interceptedPopup() && !collectionPictured) {
                collectionPictured = true;
                run.keyFrame("The tutorial's collection found");
            }
            // The count is taken and the pointer released before the step, which may end the
            // tutorial.
            const int used = t->usedTiles();
            t.reset();
            co_await followArrow();
            // A moment is marked if the step used up a tile and the count before it was 1, 5 or 9,
            // so roughly every fourth dig and not each one.
            if (auto after = TutorialLevel::current(); after && after->usedTiles() > used && used % 4 == 1)
                run.moment("mid-tutorial, a dig made");
        }
        co_await clear();  // the shovel's first damage explained
        run.until([] { return TutorialLevel::current() && TutorialLevel::current()->completePopup(); },
                  "the dig tutorial's completion", 40000);
        co_await run.next();
        run.wait(500);
        co_await run.next();
        run.keyFrame("The dig tutorial done");
        run.moment("mid-tutorial, its end shown");
        tapOn(*TutorialLevel::current()->completePopup()->window->okButton);
        run.wait(300);
        co_await run.next();
        // Read after the completion message is gone, and the boat is brought to the middle before
        // it is tapped.
        const auto boat = level->boat->group->contentBounds();
        scene->x += display::contentWidth / 2 - (boat.xMin + boat.xMax) / 2;
        scene->y += display::contentHeight / 2 - (boat.yMin + boat.yMax) / 2;
        run.wait(100);
        co_await run.next();
        tapOn(*level->boat->group);
        run.until([] { return !TutorialLevel::current() && level && level->mapId == "homeIsland"; },
                  "the boat home", 10000);
        co_await run.next();
        run.wait(500);
        co_await run.next();
        co_await clear();
    }

    // The world map by its icon and island `id` on it: the island entered with the
    // map closed (and the home-island tutorial, which ends on this road, over), what
    // covers it answered, the avatar set to dig.
    Play toIsland(int id, bool pictured) {
        run.step("the world map to island " + std::to_string(id));
        co_await clear();
        tapOn(*DigUI::getIcon(DigUI::Map).active);
        co_await shown(ScreenClass::LinearMapView);
        run.until(
            [] {
                auto map = current<LinearMapView>();
                return map && map->ready();
            },
            "the world map's pages");
        co_await run.next();
        // The pages exist by now, but they get time to come to rest before an island's picture is
        // aimed at.
        run.wait(1200);
        co_await run.next();
        if (pictured) run.keyFrame("The world map");
        tapOn(*current<LinearMapView>()->islandsById.at(id)->picture);
        // The map id is text, so the number is converted for the comparison. Requiring the window
        // to be closed as well keeps the following taps from landing on the map.
        run.until(
            [id] {
                return !HomeIslandTutorial::current() && level && level->mapId == std::to_string(id) &&
                       !WindowsCache::getCurMenu();
            },
            (HomeIslandTutorial::current() ? "the home-island tutorial's end on island " : "island ") +
                std::to_string(id));
        co_await run.next();
        run.wait(800);
        co_await run.next();
        co_await clear();
        // Puts the avatar into the mode in which a tap on a tile digs; dig() relies on it and does
        // not set it itself.
        EventBus::fireEvent(Event(events::input).set("actionType", "use"));
    }

    // One dig as a player makes it: the tile pressed and released, the avatar walks
    // there and digs, the loot thrown is tapped up. A level gained on the way is
    // pictured with its pop-up.
    Play dig(bool withMoments, const char* frame) {
        co_await clear();
        // Fills up the energy when less than 10 is left, so that a long series of digs does not
        // stop for lack of it.
        if (User::getEnergy() < 10) User::addEnergy(User::getMaxEnergy(), false, true);
        const auto cell = nearestDigTile();
        if (!cell) {
            // Running out of tiles is not a failure: the step is noted and the caller goes on.
            // levelUp() asks for a tile itself before each dig.
            run.step("no dig tile left in reach");
            co_return;
        }
        const int levelBefore = User::getLevel();
        // The camera has to move first, as onScreen() answers for the present view. Cell (5, 3) is
        // passed as subcell (9, 5).
        lookAt(2 * cell->x - 1, 2 * cell->y - 1);
        const auto p = onScreen(2 * cell->x - 1, 2 * cell->y - 1);
        // Injected directly and not by tapAt(), because the press is held for 100 ms over several
        // frames, as a finger would.
        platform::input::injectMouseDown(p.x, p.y);
        run.wait(100);
        co_await run.next();
        platform::input::injectMouseUp(p.x, p.y);
        // The busy flag is watched twice, first for its rise and then for its fall. Waiting for
        // the fall alone would pass at once, before the avatar had started.
        run.until([] { return controlledCharacter && controlledCharacter->busy; }, "the dig begun");
        co_await run.next();
        run.wait(400);
        co_await run.next();
        if (withMoments) run.moment("mid-dig");
        if (frame) run.keyFrame(frame);
        run.until([] { return controlledCharacter && !controlledCharacter->busy; }, "the dig done");
        co_await run.next();
        if (withMoments) run.moment("mid-loot flight");
        run.wait(700);
        co_await run.next();
        // Goes from the last pickup to the first, since collecting one removes it and shifts those
        // behind it.
        for (int i = level->lootGroup->numChildren(); i >= 1; --i) {
            // During the 100 ms between taps more than one pickup may have gone, so the index is
            // checked against the present count.
            if (i > level->lootGroup->numChildren()) continue;
            const auto pickup = level->lootGroup->child(i);
            // A pop-up would take the touch meant for the pickup, so the rest is skipped while one
            // is shown; clear() at the end closes it.
            if (!pickup || !pickup->isVisible || popUpShown()) continue;
            tapOn(*pickup);
            run.wait(100);
            co_await run.next();
            // A rune token opens the matcher.
            if (current<MatcherView>()) co_await playMatcher(false);
        }
        run.wait(600);
        co_await run.next();
        if (User::getLevel() > levelBefore) {
            run.until([] { return popUpShown(); }, "the level-up pop-up", 3000);
            co_await run.next();
            run.wait(600);
            co_await run.next();
            run.keyFrame("A level-up");
            run.moment("a level gained");
        }
        co_await clear();
    }

    Play matcher() {
        run.step("a matcher won");
        co_await clear();
        // What the rune token a dig throws opens.
        EventBus::fireEvent(Event(events::openMiniGame).set("name", "matcher"));
        co_await playMatcher(true);
    }

    // The matcher opened: an easy game, every round won, the reward taken.
    Play playMatcher(bool pictured) {
        co_await shown(ScreenClass::MatcherView);
        run.wait(700);
        co_await run.next();
        auto view = current<MatcherView>();
        // With the rules on show, a tap anywhere sends them away and leads to the easy game; a
        // player who knows them picks the first difficulty button instead.
        if (view->difficultySelector->instructions && !view->difficultySelector->instructions->removed()) {
            tapAt(240, 160);  // the rules away: an easy game
        } else {
            tapOn(*view->difficultySelector->buttons[0].picture);
        }
        run.until(
            [] {
                auto v = current<MatcherView>();
                return v && v->curRound == 1;
            },
            "the first round", 8000);
        co_await run.next();
        run.wait(400);
        co_await run.next();
        for (int round = 0; round < Matcher::kRounds; ++round) {
            // Fetched anew each round, so a window that has closed or a game that has ended leaves
            // the loop and is not tapped further.
            view = current<MatcherView>();
            if (!view || view->ended) break;
            for (auto& r : std::vector<std::shared_ptr<Rune>>(view->runes))
                if (r->type == view->pairedRuneType) tapOn(*r->card);
            // Lets two changes of the runes run their course, with 40 ms to spare, so the next
            // round reads the new runes and not the old ones.
            run.wait(2 * Matcher::kChangeMs + 40);
            co_await run.next();
            // Rounds count from 0 here, so the picture and the moment fall in the fourth round.
            if (round == 3 && pictured) run.keyFrame("A matcher game");
            if (round == 3) run.moment("mid-matcher");
        }
        run.until(
            [] {
                auto v = current<MatcherView>();
                return v && v->ended;
            },
            "the matcher's end");
        co_await run.next();
        run.wait(500);
        co_await run.next();
        view = current<MatcherView>();
        // The button's first child is the target, as the bounds of the whole group may be larger
        // than the button itself.
        tapOn(*view->rewardPopup->confirmButton->child(1));
        co_await noWindow();
        run.wait(1500);
        co_await run.next();
        co_await clear();
    }

    Play tracer() {
        run.step("a tracer won");
        co_await clear();
        EventBus::fireEvent(Event(events::openMiniGame).set("name", "tracer"));
        co_await shown(ScreenClass::TracingGameView);
        run.wait(700);
        co_await run.next();
        tapAt(240, 160);  // the instructions away
        run.wait(300);
        co_await run.next();
        auto view = current<TracingGameView>();
        // A copy, so the figure stays whole for the loop and the final release even if the game
        // drops its own points at the end.
        const auto pts = view->squiggly->vector;
        // The figure's points are relative to the view; these offsets turn them into screen
        // coordinates for the injected touches.
        const double dx = view->xOffset, dy = view->yOffset;
        platform::input::injectMouseDown(pts[0].x + dx, pts[0].y + dy);
        // The moves are injected at once and not by a timer, so the game can end in the middle of
        // the loop; the condition looks for that before every segment.
        for (std::size_t i = 1; i < pts.size() && !view->ended; ++i) {
            const platform::Point a = pts[i - 1], b = pts[i];
            // Each segment is walked in 20 small moves, as a finger would: from x = 0 to x = 40
            // they go to 2, 4, and so on up to 40. The last one meets the end point exactly, where
            // the next segment begins.
            for (int s = 1; s <= 20; ++s)
                platform::input::injectMouseMove(a.x + (b.x - a.x) * s / 20 + dx,
                                                 a.y + (b.y - a.y) * s / 20 + dy);
            // Without this pause the whole figure would be drawn within one frame, and no picture
            // could show it half traced.
            if (i == pts.size() / 2) {
                run.wait(40);
                co_await run.next();
                run.keyFrame("A figure traced");
                run.moment("mid-trace");
            }
        }
        platform::input::injectMouseUp(pts.back().x + dx, pts.back().y + dy);
        run.until([view] { return view->ended; }, "the trace's end");
        co_await run.next();
        run.wait(500);
        co_await run.next();
        tapOn(*view->rewardPopup->confirmButton->child(1));
        co_await noWindow();
        run.wait(800);
        co_await run.next();
        co_await clear();
    }

    Play home() {
        run.step("home");
        co_await clear();
        tapOn(*DigUI::getIcon(DigUI::IslandSwitchIcon).active);
        // The owner is checked as well, because this step is also used to come back from a
        // friend's island.
        run.until([] { return level && level->mapId == "homeIsland" && level->ownerId.is_null(); },
                  "the home island");
        co_await run.next();
        run.wait(800);
        co_await run.next();
        co_await clear();
    }

    Play merchant() {
        run.step("the merchant");
        auto merchant =
            std::dynamic_pointer_cast<SceneObject>(CustomSceneObjects::getCustomObject("merchant"));
        // Measured twice: once to learn how far the scene has to move, and again afterwards for
        // the tap. A merchant at (300, 100) moves the scene by (-60, 60) and then stands at (240,
        // 160).
        auto at = merchant->group->localToContent(0, -10);
        scene->x += 240 - at.x;
        scene->y += 160 - at.y;
        at = merchant->group->localToContent(0, -10);
        tapAt(at.x, at.y);
        co_await shown(ScreenClass::RouletteView);
        run.wait(700);
        co_await run.next();
        auto shop = current<RouletteView>();
        tapOn(*shop->orderButtonsById.at("dynamite").group);
        run.wait(1000);
        co_await run.next();
        tapOn(*shop->rouletteArea->gambleButton);
        run.wait(3500);
        co_await run.next();
        run.keyFrame("The merchant's wheel");
        run.moment("mid-purchase, the wheel turning");
        // Waits for the order itself to be settled and not for a fixed time, so closing the shop
        // cannot cut off the prize.
        run.until([shop] { return !shop->orderPlaced; }, "the prize", 12000);
        co_await run.next();
        run.wait(1500);
        co_await run.next();
        co_await closeWindow();
        co_await clear();
    }

    Play decoration() {
        run.step("a decoration bought and placed");
        tapOn(*DigUI::getIcon(DigUI::DecorationStore).active);
        co_await shown(ScreenClass::StoreView);
        run.until(
            [] {
                auto store = current<StoreView>();
                if (!store) return false;
                // The tiles may come after the window, so the wait looks for the palm's own tile
                // by its id.
                for (const auto& tile : store->items)
                    if (tile->record.get()["id"] == kPalm) return true;
                return false;
            },
            "the palm in the store");
        co_await run.next();
        run.wait(300);
        co_await run.next();
        run.keyFrame("The decoration store");
        auto store = current<StoreView>();
        for (const auto& tile : store->items)
            if (tile->record.get()["id"] == kPalm) tapOn(*tile->background);
        // Released before the wait, so the script does not hold on to a store that is closing.
        store.reset();
        co_await noWindow();
        run.wait(600);
        co_await run.next();
        run.moment("mid-purchase, the palm chosen");
        // The view is centred on the subcell next to the palm's, at y = 200, a little below the
        // middle, which leaves room above for the tree.
        const auto p = Isometry::getIsometricPointFromObjectPoint(kPalmX + 1, kPalmY + 1);
        scene->x = 240 - p.x * scene->xScale;
        scene->y = 200 - p.y * scene->yScale;
        const auto place = onScreen(kPalmX, kPalmY);
        tapAt(place.x, place.y);
        run.until(
            [] {
                // The cast is unchecked and relies on the handler registered for this input mode
                // being of this class.
                auto* buyer = static_cast<ObjectBuyTouchHandler*>(
                    ActionTouchHandler::instance().handler(InputMode::objectBuy));
                return buyer && buyer->preview();
            },
            "the palm stood on the island", 2000);
        co_await run.next();
        run.moment("mid-purchase, the palm stood");
        auto* buyer =
            static_cast<ObjectBuyTouchHandler*>(ActionTouchHandler::instance().handler(InputMode::objectBuy));
        const auto box = buyer->preview()->group->contentBounds();
        // The purchase takes two taps: the first stands the preview on the land, this one on the
        // preview confirms it. Its bounds are read after the first tap, since the preview does not
        // exist before.
        tapAt((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
        run.wait(50);
        co_await run.next();
        run.moment("mid-purchase, the palm bought");
        run.until([] { return palmPlaced(); }, "the palm placed", 2000);
        co_await run.next();
        run.wait(800);
        co_await run.next();
        co_await clear();
        run.keyFrame("A palm bought and placed");
        // Walking again: the buy mode ends.
        auto& walk = *DigUI::getInstance()->homeActions->iconGroupsByInputType.at("walk");
        // The last child of the icon's group is the one on top, and so the one that takes the
        // touch.
        tapOn(*walk.child(walk.numChildren()));
        run.wait(300);
        co_await run.next();
    }

    Play repair() {
        run.step("the inventory's repair");
        // A long day's digging, condensed: the shovel at half its uses.
        const int total = ToolInfo::getCurTotalUses("shovel").value_or(0);
        // Integer halves: 51 uses become 25. The status is set directly, since wearing the shovel
        // down by digging would take too long.
        ToolInfo::setToolStatuses({{"shovel", total / 2}});
        // The first worn tool is explained in a pop-up.
        for (int t = 0; t < 20 && !popUpShown(); ++t) {
            // Polls for up to two seconds. No pop-up in that time is accepted, which is why this
            // is a loop and not an until(), whose timeout would end the run.
            run.wait(100);
            co_await run.next();
        }
        if (popUpShown()) {
            run.wait(1000);  // it slides in
            co_await run.next();
            run.keyFrame("The worn shovel explained");
            co_await clear();
        }
        tapOn(*DigUI::getIcon(DigUI::Inventory).active);
        co_await shown(ScreenClass::InventoryView);
        run.until(
            [] {
                auto inventory = current<InventoryView>();
                return inventory && inventory->toolsById.count("shovel") &&
                       inventory->toolsById.at("shovel")->needsRepair;
            },
            "the shovel to repair");
        co_await run.next();
        run.wait(300);
        co_await run.next();
        run.keyFrame("The inventory: the shovel worn");
        tapOn(*current<InventoryView>()->toolsById.at("shovel")->action);
        run.until([] { return !current<InventoryView>()->toolsById.at("shovel")->needsRepair; },
                  "the shovel repaired", 2000);
        co_await run.next();
        run.moment("the shovel repaired");
        run.wait(800);
        co_await run.next();
        co_await closeWindow();
        co_await clear();
    }

    Play collection() {
        run.step("a collection traded");
        // Three of each of the shipwreck's five treasures, found over many digs, as
        // a loaded state brings them: three trades.
        for (int t = 1; t <= 5; ++t) {
            // The list is indexed from 0 while treasures count from 1.
            const auto owned = CollectionsInfo::getOwnedItemsFromCollectionCount(kTradedCollection);
            // Just the difference is added: with one piece owned, two are missing. Treasures
            // already at three or more are left alone.
            const int missing = kTrades - owned[static_cast<std::size_t>(t - 1)];
            if (missing <= 0) continue;
            CollectionsInfo::addTreasure(kTradedCollection, t, std::nullopt, missing);
            // Carries the same amount as was just added, so listeners and the stored count agree;
            // the two have to be changed together.
            EventBus::fireEvent(Event(events::treasureAddUpdate)
                                    .set("collectionId", kTradedCollection)
                                    .set("treasureId", t)
                                    .set("addedAmount", missing)
                                    .set("ignoreAssembledCollection", true));
        }
        tapOn(*DigUI::getIcon(DigUI::Collections).active);
        co_await shown(ScreenClass::CollectionsView);
        run.until(
            [] {
                auto view = current<CollectionsView>();
                return view && view->pagesExist() && view->collectionViews.count(kTradedCollection) &&
                       view->collectionViews.at(kTradedCollection)->collectionValueView->completeView;
            },
            "the shipwreck complete");
        co_await run.next();
        run.wait(300);
        co_await run.next();
        run.keyFrame("A collection complete");
        for (int trade = 1; trade <= kTrades; ++trade) {
            // Looked up again for each trade, because the view may be rebuilt by the one before.
            auto& traded =
                *current<CollectionsView>()->collectionViews.at(kTradedCollection)->collectionValueView;
            // No complete set is left, so the trades end early without a failure.
            if (!traded.completeView) break;
            tapOn(*traded.completeView);
            run.wait(50);
            co_await run.next();
            if (trade == 1) run.moment("a collection traded");
            run.wait(900);
            co_await run.next();
            // A set still complete is announced again: the pop-up keeps it for the next trade.
            if (trade < kTrades && popUpShown()) co_await clear();
        }
        // After the last trade the pop-up is left open by the loop, so that it can be pictured
        // here before it is closed.
        if (popUpShown()) {
            run.keyFrame("A level-up");
            co_await clear();
        }
        co_await closeWindow();
        co_await clear();
    }

    Play perk() {
        run.step("a perk");
        tapOn(*DigUI::getIcon(DigUI::Upgrades).active);
        co_await shown(ScreenClass::UpgradesView);
        run.wait(800);
        co_await run.next();
        // The upgrade pop-up's buy button: the crystals of the trades pay the first level.
        UpgradesInfo::upgrade("shovel");
        run.wait(150);
        co_await run.next();
        run.keyFrame("A perk bought");
        run.moment("a perk bought");
        run.wait(700);
        co_await run.next();
        co_await closeWindow();
        co_await clear();
    }

    Play levelUp() {
        run.step("digging to level 2");
        int digs = 0;
        // Stops at level 2, after 60 digs, or when no tile is in reach. A player already at level
        // 2 digs nothing. The second dig of every four marks its moments.
        for (; digs < 60 && User::getLevel() < 2 && nearestDigTile(); ++digs)
            co_await dig(digs % 4 == 1, nullptr);
        // A condition that cannot come true is the script's way to stop the run with a reason,
        // such as "no level gained by 60 digs (experience 40) after 1 ms".
        if (User::getLevel() < 2)
            run.until([] { return false; },
                      "level gained by " + std::to_string(digs) + " digs (experience " +
                          std::to_string(User::getExperience()) + ")",
                      1);
        // When the level was reached no new wait has been set; the last one, already over, is
        // tried again and lets the script go on at the next frame.
        co_await run.next();
    }

    // A button of the main menu, opened by the heads-up display's last icon.
    Play menuButton(int button) {
        co_await clear();
        tapOn(*DigUI::getIcon(DigUI::MainMenu).active);
        run.until([] { return MainMenu::instance() && MainMenu::instance()->group->parent(); },
                  "the main menu");
        co_await run.next();
        run.wait(400);
        co_await run.next();
        tapOn(*MainMenu::instance()->getButton(button).group);
        run.wait(100);
        co_await run.next();
    }

    Play login() {
        run.step("login");
        co_await menuButton(MainMenu::Login);
        run.moment("mid-login");
        // The flag alone comes too early: the requests that follow the login must be through and
        // its message shown, so that clear() has it to close and sync() starts with an empty
        // queue.
        run.until([] { return FacebookWrapper::instance().loggedIn && idle() && okButtonOnTop(); },
                  "the login", 30000);
        co_await run.next();
        run.wait(300);
        co_await run.next();
        run.keyFrame("Logged in");
        run.moment("logged in");
        co_await clear();
        co_await noWindow();
    }

    Play sync() {
        run.step("sync");
        // Read before the button is tapped, as the wait measures the synchronisation by the save
        // count rising above this value.
        const auto saves = PersistanceManager::instance().getSaveCount();
        co_await menuButton(MainMenu::Sync);
        run.moment("mid-sync");
        run.until([saves] { return PersistanceManager::instance().getSaveCount() > saves && idle(); },
                  "the synchronisation", 30000);
        co_await run.next();
        run.wait(300);
        co_await run.next();
        co_await clear();
        co_await noWindow();
    }

    Play visit() {
        run.step("a friend's visit");
        co_await menuButton(MainMenu::Friends);
        co_await shown(ScreenClass::FriendsMap);
        run.until(
            [] {
                auto map = current<FriendsMap>();
                // Waits for the network to be quiet, so the friends are looked for when the
                // server's list has come in.
                if (!map || !idle()) return false;
                for (const auto& cluster : map->clusters)
                    for (const auto& entry : cluster->islandsByFriendId)
                        if (entry.first != "0") return true;  // a friend of the server's list
                return false;
            },
            "the friends on the map", 30000);
        co_await run.next();
        run.wait(700);
        co_await run.next();
        run.keyFrame("The friends map");
        auto map = current<FriendsMap>();
        // A friend of the player's own (not Jones, whom the tutorial introduced).
        std::shared_ptr<FriendIsland> friendIsland;
        for (const auto& cluster : map->clusters)
            for (const auto& [id, island] : cluster->islandsByFriendId)
                if (!friendIsland && id != "0") friendIsland = island;
        // Falls back to the first island of the first cluster if no other friend was found.
        tapOn(*(friendIsland ? friendIsland : map->clusters[0]->islandsByFriendId.begin()->second)->group);
        run.until([] { return level && !level->ownerId.is_null() && !WindowsCache::getCurMenu() && idle(); },
                  "the friend's island", 30000);
        co_await run.next();
        run.wait(1500);
        co_await run.next();
        co_await clear();
        run.keyFrame("A friend's island");
        run.moment("on a friend's island");
    }

    // The order is part of the script: the tutorials leave the player on island 11 for the first
    // digs, the steps from the merchant to the perk need the home island, the trades come before
    // the perk they pay for, and the login before the synchronisation.
    Play firstPart() {
        co_await atTheMainMenu("A first launch: the main menu");
        co_await digTutorial();
        co_await homeTutorial();
        run.step("digging");
        co_await dig(true, "Digging on island 11");
        co_await dig(true, nullptr);
        co_await matcher();
        co_await home();
        co_await merchant();
        co_await decoration();
        co_await repair();
        co_await collection();
        co_await perk();
        co_await toIsland(kFirstIsland, false);
        co_await levelUp();  // island 12 opens at level 2
        co_await toIsland(kSecondIsland, false);
        co_await dig(true, "Digging on island 12");
        co_await tracer();
        co_await login();
        co_await sync();
        // Taken as the last act of the first launch, so a later launch can be compared with it.
        run.atRestart_ = progress();
        run.step("the game closed");
    }

    Play enter() {
        co_await atTheMainMenu("Launched again");
        co_await play(true);
    }

    // Uses play() in its strict form, so the run also checks that the relaunched game comes back
    // to the player's own home island.
    Play afterRestart() {
        co_await atTheMainMenu("Launched again");
        co_await play();
        run.until([] { return palmPlaced(); }, "the palm where it was bought", 3000);
        co_await run.next();
        lookAt(kPalmX + 1, kPalmY + 1);  // the camera panned to it
        run.wait(100);
        co_await run.next();
        run.keyFrame("Home again, as it was left");
        // The friends map of this launch lists the server's friends (the one of the
        // first launch kept the tutorial's).
        co_await visit();
        co_await home();
    }
};

void ScriptedRun::start(Part part) {
    // Destroys the former coroutine first, as it points into the Script replaced below.
    stop();
    // The outcome is reset, but the list of errors collected by the subscription and the step
    // counter are not; they go on over several parts.
    finished_ = false;
    failure_.clear();
    listening_ = std::make_unique<Listening>();
    listening_->subscriptions.add(
        EventBus::subscribe(events::error, [this](Event& e) { errors_.push_back(e.str("errorType")); }));
    script_ = std::make_unique<Script>(Script{*this});
    play_ = std::make_unique<Play>(part == Part::FirstLaunch    ? script_->firstPart()
                                   : part == Part::AfterRestart ? script_->afterRestart()
                                                                : script_->enter());
    // Puts the script in line for the first frame: its condition is already true, so onFrame()
    // resumes it there and none of its steps run inside start().
    waiting_ = play_->handle;
    done_ = [] { return true; };
    earliest_ = latest_ = platform::getTimer();
    latest_ += 60000;
    // Added last, when everything onFrame() reads has been set.
    frames_ = platform::addFrameListener([this](double) { onFrame(); });
}

}  // namespace tindora
