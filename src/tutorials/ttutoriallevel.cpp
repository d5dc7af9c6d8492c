/*
 * Runs the dig tutorial: the player digs planned cells, collects scripted loot, is given wood and
 * leaves by boat. start() swaps in the scripted loot and the collection pop-up's wrapper and
 * subscribes to events; from then on digs, pickups and timers drive the steps. Digs and pickups
 * lead to chooseNextHint(), which aims the single arrow, sets the bubble's text and, with nothing
 * left to point at, calls giveWood(). The gift, its pickup, the completion pop-up and the boat
 * then follow one another by callbacks. abandon() breaks off and finishDiggingTutorial() hands
 * over to the home-island tutorial; both undo the swaps through endSwaps().
 */
#include "tutorials/ttutoriallevel.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <utility>

#include "data/dcollectionsinfo.h"
#include "data/dpersistancemanager.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "foundation/tconstants.h"
#include "platform/touch.h"
#include "popups/imessagecloud.h"
#include "popups/ipcollectionassembled.h"
#include "screens/idigui.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/iwpopupwindow.h"
#include "tutorials/events.h"
#include "tutorials/thomeislandtutorial.h"
#include "world/aactor.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"
#include "world/onewlootgenerator.h"

namespace tindora {

namespace {

// Module state: a reset of the game's modules ends the tutorial with them.
struct State {
    // This reference keeps the tutorial alive between events; the callbacks below hold weak ones
    // and do nothing once it is gone.
    std::shared_ptr<TutorialLevel> tutorial;
};

std::shared_ptr<TutorialLevel>& running() { return Modules::state<State>().tutorial; }

// The order is the priority of the hints: chooseNextHint() walks it from the front, so with money
// and a treasure both lying on the ground the treasure is pointed at first. The names must match
// those scriptedLoot() registers, or a pickup would never be hinted at.
const char* const kKinds[] = {"treasure", "energy", "money", "experience"};

// The hint of a pickup's kind; the texts stand with the game's constants.
std::string hintFor(const std::string& kind) {
    if (kind == "treasure") return Constants::Tutorial::TreasureHint;
    if (kind == "energy") return Constants::Tutorial::FoodHint;
    if (kind == "money") return Constants::Tutorial::MoneyHint;
    return Constants::Tutorial::ExperienceHint;
}

// Map ids are strings, hence the conversion. False also when there is no level at all, so callers
// may use level after a true result.
bool onTutorialIsland() { return level && level->mapId == std::to_string(TutorialLevel::kTutorialMap); }

}  // namespace

// ---- HolyWood ----

std::shared_ptr<HolyWood> HolyWood::create(std::function<void()> onEnd) {
    // The caller has to keep the returned pointer: the sprite listener and the timer hold only
    // weak references, so a gift let go early never runs onEnd.
    std::shared_ptr<HolyWood> wood(new HolyWood());
    wood->onEnd_ = std::move(onEnd);
    wood->group = platform::display::newGroup();
    auto sheet = grabSheet("holywood");
    wood->spritesheet = sheet;
    wood->frameCount = sheet ? static_cast<int>(sheet->frameNames().size()) : 0;
    if (sheet) wood->sprite = sheet->grabSprite("gods_gift", true, {{"gods_gift", {1, 72, 3000, 1}}});
    if (!wood->sprite) {
        // Without its picture the gift still comes, at once.
        std::cerr << "HolyWood: the sheet holywood has no clip gods_gift\n";
        // Even a delay of 0 matters: the caller first gets its pointer back and can store it and
        // insert the group. Called directly, onEnd would run while giveWood() is still waiting for
        // the result of create().
        platform::performWithDelay(0, [weak = std::weak_ptr<HolyWood>(wood)](const platform::TimerEvent&) {
            if (auto w = weak.lock()) {
                auto fn = w->onEnd_;
                w->remove();
                if (fn) fn();
            }
        });
        return wood;
    }
    wood->group->insert(wood->sprite);
    wood->sprite->x = 0;
    wood->sprite->y = -45;
    std::weak_ptr<HolyWood> weak = wood;
    wood->listener_ = wood->sprite->addSpriteListener([weak](platform::SpriteEvent& e) {
        auto w = weak.lock();
        if (!w || !w->sprite) return;
        if (e.phase == platform::SpritePhase::End) {
            // Copied out first because remove() clears onEnd_. The callback runs last, when the
            // picture is already gone.
            auto fn = w->onEnd_;
            w->remove();
            if (fn) fn();
            return;
        }
        // Its bottom edge rests just below the avatar's feet.
        w->sprite->x = 0;
        // Worked out anew on each event, since the height follows the frame shown. With y as the
        // picture's middle, a frame 120 high gets y = -60 + 5 = -55 and its lower edge lies at 5;
        // a frame 80 high gets -35 and the same lower edge.
        w->sprite->y = -w->sprite->height() / 2 + 5;
    });
    wood->sprite->playClip("gods_gift");
    return wood;
}

HolyWood::~HolyWood() {
    if (sprite && listener_) sprite->removeSpriteListener(listener_);
}

// Silences the callback before taking the picture away, so a gift removed early brings no wood.
// For a gift that played to its end this runs twice, at the End phase and again from endSwaps();
// listener_ at 0 keeps the second run from removing the listener again.
void HolyWood::remove() {
    onEnd_ = nullptr;
    if (sprite) {
        sprite->pause();
        if (listener_) sprite->removeSpriteListener(listener_);
        listener_ = 0;
    }
    if (group) group->removeSelf();
}

void HolyWood::stop() {
    if (!sprite) return;
    sprite->setFrame(72);
    sprite->pause();
}

// ---- DigTutorialCompletePopup ----

std::shared_ptr<DigTutorialCompletePopup> DigTutorialCompletePopup::create(std::function<void()> onOK) {
    using namespace platform::display;
    std::shared_ptr<DigTutorialCompletePopup> popup(new DigTutorialCompletePopup());
    popup->onOK_ = std::move(onOK);
    PopupWindow::Options options;
    options.removeOnOK = true;
    auto window = PopupWindow::create(options);
    popup->window = window;
    popup->group = window->group;
    window->setText(Constants::Tutorial::DigTutorialComplete, 15, 30, true);

    // The wood, an arrow and the boat in a row between the text and OK.
    auto row = newGroup(window->group.get());
    auto wood = createIcon(IconsLoc + "Wood.png");
    auto arrow = createIcon(IconsLoc + "BuildShipArrow.png");
    auto boat = createIcon("zzResources/Objects/boat_icon_lvl_0_1.png");
    double x = 0;
    if (wood) {
        // Fits the wood into a square of 70 with its proportions kept: 140 by 100 gives min(0.5,
        // 0.7) = 0.5, so 70 by 50. A smaller picture is enlarged. The lower bound of 1 avoids a
        // division by zero for an empty size.
        const double fit = std::min(70 / std::max(1.0, wood->width()), 70 / std::max(1.0, wood->height()));
        wood->xScale = wood->yScale = fit;
        row->insert(wood);
        wood->x = wood->width() * fit / 2;
        wood->y = 0;
        // x is the right edge of the row so far. Each picture is placed by its middle, so half its
        // width is added to get there and half again to pass it; a picture that failed to load
        // leaves x as it was and the others close up.
        x = wood->width() * fit;
    }
    if (arrow) {
        row->insert(arrow);
        arrow->x = x + 15 + arrow->width() / 2;
        arrow->y = 0;
        x = arrow->x + arrow->width() / 2;
    }
    if (boat) {
        row->insert(boat);
        boat->x = x + 10 + boat->width() / 2;
        boat->y = -15;
        x = boat->x + boat->width() / 2;
    }
    // Centred across the window, in the room the text leaves above OK.
    const double textBottom = window->text ? window->text->contentBounds().yMax - window->group->y : 0;
    const double okTop = window->okButton->y - window->okButton->height() / 2;
    const auto box = row->localBox();
    // The row starts at its own 0 and is x wide, so shifting it by half puts its middle at the
    // window's: a row 200 wide runs from -100 to 100.
    row->x = -x / 2;
    // Middle of the free room less the middle of the row's own box, which need not be 0 because
    // the boat sits 15 higher. With the text ending at -20, OK starting at 60 and a box from -45
    // to 35, the row goes to 20 - (-5) = 25.
    row->y = (textBottom + okTop) / 2 - (box.yMin + box.yMax) / 2;

    std::weak_ptr<DigTutorialCompletePopup> weak = popup;
    // OK and the dim layer both run the handlers: the first of them counts.
    window->addOKHandler([weak] {
        auto self = weak.lock();
        if (!self || !self->onOK_) return;
        auto fn = std::exchange(self->onOK_, nullptr);
        fn();
    });
    return popup;
}

// ---- TutorialLevel ----

const std::vector<TutorialLevel::Cell>& TutorialLevel::plan() {
    // The cells in the order the arrow asks for them. resume() works on a copy, so this list stays
    // whole for the next start.
    static const std::vector<Cell> cells = {{3, 3}, {2, 3}, {2, 4}, {2, 2}, {3, 2}, {4, 2},
                                            {4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}};
    return cells;
}

std::shared_ptr<TutorialLevel> TutorialLevel::current() { return running(); }

std::shared_ptr<TutorialLevel> TutorialLevel::create() {
    // An earlier tutorial has to give its swaps back before the new one wraps the same functions.
    if (auto old = running()) old->abandon();
    const bool digDone = PersistanceManager::instance().hasValue("digTutorialComplete");
    if (digDone || SystemConstants::skipIslandTutorial) {
        HomeIslandTutorial::create();
        return nullptr;
    }
    std::shared_ptr<TutorialLevel> tutorial(new TutorialLevel());
    // Set before start(), because start() clears it again when the island cannot be entered. The
    // other way round a tutorial that never began would stay registered as running.
    running() = tutorial;
    tutorial->start();
    return tutorial;
}

void TutorialLevel::start() {
    pointerSheet_ = grabSheet("pointingarrow");
    if (pointerSheet_) tilePointer_ = pointerSheet_->grabSprite("", false, {{"point", {1, 30, 600, 0}}});
    // Entered before any listener is subscribed, and before resume(), which reads the used cells
    // from the level.
    setLevel(kTutorialMap, true);
    if (!onTutorialIsland()) {
        // No island to play the tutorial on: nothing is swapped, the game goes on.
        std::cerr << "TutorialLevel: island " << kTutorialMap << " could not be entered\n";
        running().reset();
        return;
    }
    // The boat stays hidden until spawnExitShip() shows it, after the wood is collected.
    if (level->boat && level->boat->group) level->boat->group->isVisible = false;
    if (controlledCharacter && controlledCharacter->group) {
        // The bubble floats over the avatar and follows it.
        messageCloud_ = std::make_shared<MessageCloud>();
        controlledCharacter->group->insert(messageCloud_->group);
        messageCloud_->group->x = -10;
        messageCloud_->group->y = -messageCloud_->group->height() - 30;
    }

    std::weak_ptr<TutorialLevel> weak = weak_from_this();
    // Replaces the game's loot for the whole tutorial; the generator underneath is not called, so
    // what falls depends only on the number of cells used.
    normalLootGenerator_ =
        LootGenerator::createLoot().override([weak](UsableObject& object, IsometricLevel& on) {
            if (auto t = weak.lock()) t->scriptedLoot(object, on);
        });
    resume();
    DigUI::setExploreMode();
    DigUI::setTutorialMode();

    // The first collection assembled here is the tutorial's: its pop-up is built as
    // usual and then held open until its reward is taken.
    collectionAssembledPopupCreater_ = CollectionAssembled::creation().override(
        [weak, saved = CollectionAssembled::creation().current()](const Json& collection) {
            auto popup = saved ? saved(collection) : nullptr;
            if (auto t = weak.lock(); t && popup) t->intercept(*popup);
            return popup;
        });

    listeners_ += EventBus::subscribe(events::use, [weak](Event& e) {
        if (auto t = weak.lock()) t->onUse(static_cast<int>(e.num("x")), static_cast<int>(e.num("y")));
    });
    listeners_ += EventBus::subscribe(events::woodGranted, [weak](Event& e) {
        auto t = weak.lock();
        if (!t) return;
        if (const auto* wood = e.object<std::shared_ptr<LootObject>>("wood"); wood && *wood) {
            t->wood_ = *wood;
            t->pointAtPickup(**wood);
        }
    });
    // Leaving the island before the end puts everything back. The heads-up display
    // has already shown the new island's mode by then (its listeners came first), so
    // the icons are given back and that mode is shown again over them.
    listeners_ += EventBus::subscribe(events::levelChanged, [weak](Event&) {
        auto t = weak.lock();
        // Both events may also concern the tutorial island itself, so only a level that is now a
        // different one counts as leaving.
        if (!t || onTutorialIsland()) return;
        t->abandon();
        DigUI::setExploreMode();
    });
    listeners_ += EventBus::subscribe(events::homeIslandEntered, [weak](Event& e) {
        auto t = weak.lock();
        if (!t || onTutorialIsland()) return;
        t->abandon();
        if (const Json* userId = e.getJson("userId"))
            DigUI::setHomeIslandMode(*userId);
        else
            DigUI::setHomeIslandMode();
    });
    takeNextTile();
}

void TutorialLevel::resume() {
    // Rebuilds the progress from the level's used cells. With (3, 3) and (2, 3) dug earlier,
    // usedTiles_ is 2 and the arrow goes on at (2, 4). With the whole plan used the list is empty,
    // and takeNextTile() goes straight to the wood.
    tiles_ = plan();
    usedTiles_ = 0;
    std::erase_if(tiles_, [&](const Cell& c) {
        const bool used = level->isCellUsed(c.first, c.second);
        if (used) ++usedTiles_;
        return used;
    });
    // The treasures come at the digs 1, 3, 4, 5 and 7: count those already made.
    treasureNumber_ = 0;
    for (int n : {1, 3, 4, 5, 7}) {
        // Strictly less, as usedTiles_ is the number the next loot may still carry. With 4 cells
        // used, 1 and 3 count, treasureNumber_ becomes 2 and the loot at number 4 brings treasure
        // 3.
        if (n < usedTiles_) ++treasureNumber_;
    }
    // Follows the same rule as the treasures: the energy belongs to number 6, so it counts as
    // given from 7 used cells on.
    curenergy_ = usedTiles_ > 6 ? 2 : 1;
}

// Used once, at the start; later tiles are advanced in onUse(). The current cell is taken out of
// tiles_, so it is held in curTile_ alone.
void TutorialLevel::takeNextTile() {
    if (tiles_.empty()) {
        curTile_.reset();
        giveWood();
        return;
    }
    curTile_ = tiles_.front();
    tiles_.erase(tiles_.begin());
    pointAtTile(*curTile_);
}

void TutorialLevel::onUse(int x, int y) {
    ++usedTiles_;
    const Cell cell{x, y};
    // Digging the cell pointed at moves on to the next one. A cell dug out of turn is only struck
    // from the list: with the arrow at (3, 3), digging (2, 2) leaves the arrow there and (2, 2) is
    // not asked for later.
    if (curTile_ && *curTile_ == cell) {
        curTile_.reset();
        if (!tiles_.empty()) {
            curTile_ = tiles_.front();
            tiles_.erase(tiles_.begin());
        }
        // While the collection pop-up holds the arrow no hint is chosen; the reward handler
        // catches up with the new curTile_.
        if (!pointerTaken_) chooseNextHint();
        return;
    }
    std::erase(tiles_, cell);
}

void TutorialLevel::scriptedLoot(UsableObject& object, IsometricLevel& on) {
    // The count decides the loot, whichever cell is dug. At 0 there is money and experience, at 5
    // a treasure alone, at 6 energy, money and experience, at 7 the fifth treasure with
    // experience.
    const int n = usedTiles_;
    LootGenerator::Loot loot;
    if (n == 1 || n == 3 || n == 4 || n == 5 || n == 7) {
        // Raised before use, so the pieces are numbered from 1 to 5.
        ++treasureNumber_;
        loot.treasure = std::make_pair(CollectionsInfo::getTutorialCollectionId(), treasureNumber_);
    }
    if (n == 6) {
        loot.energy = true;
        ++curenergy_;
    }
    if (n % 3 == 0) loot.money = 20;
    if (n != 5) loot.experience = 2;
    const auto items = LootGenerator::createLootItems(object, loot, LootGenerator::groundOf(on), 0);
    registerPickup("experience", items.experience);
    registerPickup("money", items.money);
    registerPickup("energy", items.energy);
    registerPickup("treasure", items.treasure);
    // Chosen only after all four kinds are registered; otherwise the first one registered would be
    // hinted at instead of the most important.
    if (!pointerTaken_) chooseNextHint();
}

void TutorialLevel::registerPickup(const std::string& kind, const std::shared_ptr<LootObject>& loot) {
    if (!loot) return;
    // Shared by the list entry and the wrapper. It blocks a second collection and, compared by
    // address, also identifies the entry to erase.
    auto done = std::make_shared<bool>(false);
    pickups_.push_back({kind, loot, done});
    std::weak_ptr<TutorialLevel> weak = weak_from_this();
    std::weak_ptr<LootObject> weakLoot = loot;
    // The pickup's tap and its self-collection both go through its field.
    pickupSwaps_.push_back(loot->pickupFunction.override([weak, weakLoot, done]() {
        if (*done) return;
        *done = true;
        // The strong reference keeps the pickup alive while its own collection runs.
        auto l = weakLoot.lock();
        if (l) {
            // The game's own collection, under this wrapper.
            auto original = l->pickupFunction.base();
            if (original) original();
        }
        if (auto t = weak.lock()) {
            std::erase_if(t->pickups_, [&](const Pickup& p) { return p.done == done; });
            // With the last pickup collected and no cell left, this call is what leads on to the
            // wood.
            if (!t->pointerTaken_) t->chooseNextHint();
        }
    }));
}

int TutorialLevel::count(const std::string& kind) const {
    return static_cast<int>(std::count_if(pickups_.begin(), pickups_.end(), [&](const Pickup& p) {
        auto l = p.loot.lock();
        // Counts only what can still be collected, as entries may stay in the list after their
        // pickup has gone, until chooseNextHint() sweeps them out.
        return p.kind == kind && l && !l->removed() && !*p.done;
    }));
}

void TutorialLevel::chooseNextHint() {
    std::erase_if(pickups_, [](const Pickup& p) {
        auto l = p.loot.lock();
        return !l || l->removed() || *p.done;
    });
    for (const char* kind : kKinds) {
        for (const auto& p : pickups_) {
            if (p.kind != kind) continue;
            if (auto l = p.loot.lock()) {
                pointAtPickup(*l);
                say(hintFor(kind));
                return;
            }
        }
    }
    // Reached only with no pickup left to point at, so loot on the ground always goes before the
    // next dig, and before the wood.
    if (curTile_) {
        pointAtTile(*curTile_);
        return;
    }
    giveWood();
}

void TutorialLevel::pointAtTile(const Cell& cell) {
    // The loot layer lies over the island in the scene's own frame, above the tiles.
    auto layer = level ? level->lootGroup : nullptr;
    if (tilePointer_ && layer) {
        layer->insert(tilePointer_);
        tilePointer_->isVisible = true;
        // Isometric projection of the cell: columns run to the lower right, rows to the lower
        // left, 44 across and 22 down a step. Cell (3, 3) gives x = 0, y = 122; cell (4, 1) gives
        // x = 132, y = 100. The 10 lifts the arrow a little.
        tilePointer_->x = 44.0 * (cell.first - cell.second);
        tilePointer_->y = 22.0 * (cell.first + cell.second) - 10;
        tilePointer_->playClip("point");
    }
    say(Constants::Tutorial::YouShouldDig);
}

void TutorialLevel::pointAtPickup(LootObject& loot) {
    if (!tilePointer_ || !loot.group || !loot.image) return;
    loot.group->insert(tilePointer_);
    tilePointer_->isVisible = true;
    tilePointer_->x = (tilePointer_->width() - loot.image->width() * loot.image->xScale) / 4;
    // The image's scaled height puts the arrow at its top: 40 high at a scale of 0.5 gives -20.
    tilePointer_->y = -loot.image->height() * loot.image->yScale;
}

void TutorialLevel::parkPointer() {
    if (!tilePointer_) return;
    // Moved, not removed: a removed display object is gone for good.
    if (invis) invis->insert(tilePointer_);
}

void TutorialLevel::say(const std::string& text) {
    // Hints are chosen anew after every dig and pickup, often with the same result; the bubble is
    // touched only when the text changes.
    if (text == message_) return;
    message_ = text;
    if (messageCloud_) messageCloud_->setMessage(text);
}

void TutorialLevel::intercept(CollectionAssembled& popup) {
    // From here to the reward, digs and pickups leave the arrow and the text alone.
    pointerTaken_ = true;
    intercepted_ = popup.weak_from_this();
    // Neither the close icon, nor the cover, nor "Store collection" closes it: all
    // three go through the frame's closer, which now only swallows the touch.
    if (popup.popup) interceptSwaps_.push_back(popup.popup->closer.override([] { return true; }));
    std::weak_ptr<TutorialLevel> weak = weak_from_this();
    // The pop-up's own reward function is captured while the argument is built, before the
    // override takes its place, so calling it below does not come back here.
    interceptSwaps_.push_back(popup.rewardFunction.override([weak, reward = popup.rewardFunction.current()] {
        if (auto t = weak.lock()) {
            // The closer has to be given back before the reward runs, since the pop-up closes in
            // it and the swapped closer would swallow that.
            t->interceptSwaps_.clear();
            // Taken out of the pop-up's group before the pop-up goes, so that the arrow is not
            // lost with it.
            t->parkPointer();
            t->pointerTaken_ = false;
            t->chooseNextHint();
            // Later collections get the ordinary pop-up.
            t->collectionAssembledPopupCreater_.reset();
        }
        // The collection is traded for its reward and the pop-up closes.
        if (reward) reward();
    }));
    if (tilePointer_ && popup.rewardButton && popup.group) {
        popup.group->insert(tilePointer_);
        tilePointer_->isVisible = true;
        tilePointer_->x = popup.rewardButton->x;
        tilePointer_->y = popup.rewardButton->y - 40;
        tilePointer_->playClip("point");
    }
}

void TutorialLevel::giveWood() {
    // chooseNextHint() can come here more than once, so the flag is set at once, not when the
    // delay has passed; the wood is given a single time.
    if (woodGiven_) return;
    woodGiven_ = true;
    parkPointer();
    say(Constants::Tutorial::WaitingForWoodHint);
    std::weak_ptr<TutorialLevel> weak = weak_from_this();
    timers_.push_back(platform::performWithDelay(300, [weak](const platform::TimerEvent&) {
        auto t = weak.lock();
        if (!t || !controlledCharacter || !controlledCharacter->group) return;
        // The callback holds the tutorial weakly because the tutorial owns the gift: a strong
        // reference would make a cycle. After the gift has played, the event asks for the wood,
        // woodGranted then aims the arrow at it, and the passed callback reports its collection.
        t->holyWood_ = HolyWood::create([weak]() {
            auto self = weak.lock();
            if (!self) return;
            self->say(Constants::Tutorial::WoodHint);
            EventBus::fireEvent(Event(events::generateLoot)
                                    .set("lootType", "wood")
                                    .set("params", Event::Value(Callback([weak]() {
                                             if (auto s = weak.lock()) s->woodCollected();
                                         }))));
        });
        controlledCharacter->group->insert(t->holyWood_->group);
    }));
}

void TutorialLevel::woodCollected() {
    // A repeated report while the pop-up is up does not open a second one.
    if (completePopup_) return;
    parkPointer();
    std::weak_ptr<TutorialLevel> weak = weak_from_this();
    completePopup_ = DigTutorialCompletePopup::create([weak]() {
        auto t = weak.lock();
        if (!t) return;
        // The delay lets the OK handler return before spawnExitShip() takes the pop-up's group
        // away and releases the pop-up.
        t->timers_.push_back(platform::performWithDelay(50, [weak](const platform::TimerEvent&) {
            if (auto s = weak.lock()) s->spawnExitShip();
        }));
    });
    if (interface) interface->insert(completePopup_->group);
}

void TutorialLevel::spawnExitShip() {
    if (completePopup_ && completePopup_->group) completePopup_->group->removeSelf();
    completePopup_.reset();
    if (!onTutorialIsland() || !level->boat || !level->boat->group) {
        // Without a boat to tap the tutorial would have no end, so it finishes right here.
        finishDiggingTutorial();
        return;
    }
    auto boatGroup = level->boat->group;
    boatGroup->isVisible = true;
    say(Constants::Tutorial::BoatHint);
    if (tilePointer_) {
        boatGroup->insert(tilePointer_);
        tilePointer_->isVisible = true;
        tilePointer_->x = -5;
        tilePointer_->y = -30;
    }
    // Remembered apart from the level, so endSwaps() can take the tap listener off this very group
    // even when another level is current by then.
    boatGroup_ = boatGroup;
    std::weak_ptr<TutorialLevel> weak = weak_from_this();
    boatTap_ = boatGroup->addEventListener(platform::events::tap, [weak](platform::TouchEvent&) {
        auto t = weak.lock();
        if (!t) return false;
        // The arrow leaves the boat's group first, as the home-island tutorial is to take it over
        // and the island with its boat is about to be left.
        t->parkPointer();
        t->finishDiggingTutorial();
        return true;
    });
}

// Shared by leaving, finishing and destruction, so it copes with any stage: each part is checked
// or simply empty. The bubble and the arrow are left out on purpose, since a finished tutorial
// hands them on.
void TutorialLevel::endSwaps() {
    normalLootGenerator_.reset();
    collectionAssembledPopupCreater_.reset();
    interceptSwaps_.clear();
    pointerTaken_ = false;
    pickupSwaps_.clear();
    listeners_.clear();
    // Cancels a gift or a boat still waiting on its delay; ids of timers that have already fired
    // are in the list too.
    for (auto id : timers_) platform::cancelTimer(id);
    timers_.clear();
    if (auto g = boatGroup_.lock(); g && boatTap_) g->removeEventListener(boatTap_);
    boatTap_ = 0;
    if (holyWood_) holyWood_->remove();
    holyWood_.reset();
    if (completePopup_ && completePopup_->group) completePopup_->group->removeSelf();
    completePopup_.reset();
}

void TutorialLevel::dropBubbleAndArrow() {
    // After a hand-over both pointers are empty, and nothing is removed here.
    if (tilePointer_) tilePointer_->removeSelf();
    if (messageCloud_ && messageCloud_->group) messageCloud_->group->removeSelf();
}

TutorialLevel::~TutorialLevel() {
    endSwaps();
    dropBubbleAndArrow();
}

void TutorialLevel::abandon() {
    // Clearing running() may drop the last other reference, so this one keeps the object alive to
    // the end of the method.
    auto keep = shared_from_this();
    endSwaps();
    dropBubbleAndArrow();
    // The heads-up display is the player's again, wherever they went.
    DigUI::enableAllIcons();
    if (running() == keep) running().reset();
}

void TutorialLevel::finishDiggingTutorial() {
    auto keep = shared_from_this();
    // Saved before the hand-over, so that a restart from here on goes to the home-island tutorial
    // and not back to digging.
    PersistanceManager::instance().saveNumber("digTutorialComplete", 1);  // true is stored as 1
    // The listeners must be gone before the home island is entered: homeIslandEntered would
    // otherwise count as leaving early, and abandon() would remove the bubble and the arrow about
    // to be handed on.
    endSwaps();
    if (running() == keep) running().reset();
    startHomeIslandTutorial();
}

// The hand-over: the home-island tutorial takes the bubble and the arrow on (this
// tutorial lets go of them, so its end leaves them be), enters the home island
// itself and gives the heads-up display back when it ends.
void TutorialLevel::startHomeIslandTutorial() {
    parkPointer();
    auto bubble = std::move(messageCloud_);
    auto arrow = std::move(tilePointer_);
    auto arrowSheet = std::move(pointerSheet_);  // the arrow's frames go with it
    HomeIslandTutorial::create(std::move(bubble), std::move(arrow), std::move(arrowSheet));
}

}  // namespace tindora
