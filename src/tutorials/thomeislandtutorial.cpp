#include "tutorials/thomeislandtutorial.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/dcollectionsinfo.h"
#include "data/dequipmentinfo.h"
#include "data/dfriends.h"
#include "data/dpersistancemanager.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tanalyticslogtags.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/ufiles.h"
#include "minigames/roulette/imrouletteview.h"
#include "platform/analytics.h"
#include "popups/imessagecloud.h"
#include "screens/idigui.h"
#include "screens/if/iffriendsmap.h"
#include "screens/immainmenu.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/iwindowscache.h"
#include "tutorials/events.h"
#include "world/aactor.h"
#include "world/avatar/agarmentinfo.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/lgamemanager.h"
#include "world/ofriendhomeisland.h"
#include "world/oisometriclevel.h"
#include "world/oitemproductioninfo.h"
#include "world/osceneobject.h"

namespace tindora {

namespace {

constexpr const char* kStatus = "homeTutorialStatus";
constexpr const char* kTutorialItem = "dynamite";
// The highest the bubble's top edge may stand: just under the profile panel.
constexpr double kBubbleTop = 56;

// Module state: a reset of the game's modules ends the tutorial with them.
struct State {
    std::shared_ptr<HomeIslandTutorial> tutorial;
    std::weak_ptr<CloseableWindow> friendsMapWindow;
};

State& state() { return Modules::state<State>(); }
std::shared_ptr<HomeIslandTutorial>& running() { return state().tutorial; }

PersistanceManager& db() { return PersistanceManager::instance(); }

// The friends list of the tutorial: Jones alone, told to whoever asks as an update.
Json scriptedFriends() {
    Json list = Json::array({HomeIslandTutorial::guideFriend()});
    EventBus::fireEvent(Event(events::friendsUpdate).set("friends", Json(list)));
    return nullptr;
}

Friends::BonusItemStatus scriptedBonus(const Json&) { return {"vegetables", 1, true}; }

// The five treasures of the tutorial collection, so that it can be assembled, unless
// a collection was assembled before (the dig tutorial traded it).
void giveMissingTreasures() {
    const auto assembled = dataNumber(db().loadValue("totalAssembledCollections"));
    if (assembled && *assembled > 0) return;
    const int collection = CollectionsInfo::getTutorialCollectionId();
    const auto counts = CollectionsInfo::getOwnedItemsFromCollectionCount(collection);
    for (int treasure = 1; treasure <= static_cast<int>(counts.size()); ++treasure) {
        const int count = counts[static_cast<std::size_t>(treasure - 1)];
        if (count >= 1) continue;
        CollectionsInfo::addTreasure(collection, treasure, count, 1);
        EventBus::fireEvent(Event(events::treasureAddUpdate)
                                .set("collectionId", collection)
                                .set("treasureId", treasure)
                                .set("addedAmount", 1));
    }
}

std::shared_ptr<SceneObject> findMerchant() {
    if (!level) return nullptr;
    for (const auto& member : level->objects.objects()) {
        auto object = std::dynamic_pointer_cast<SceneObject>(member);
        if (object && object->id == HomeIslandTutorial::kMerchantId) return object;
    }
    return nullptr;
}

bool onOwnHomeIsland() { return level && curGameState == GameState::HomeIsland && level->ownerId.is_null(); }

}  // namespace

// ---- The tutorial's texts and its friend

const char* HomeIslandTutorial::stepText(int step) {
    switch (step) {
        case Merchant:
            return Constants::Tutorial::Merchant;
        case Friends:
            return Constants::Tutorial::Friends;
        case FriendBonus:
            return Constants::Tutorial::FriendBonus;
        case HomeButton:
            return Constants::Tutorial::GoBackHome;
        case Map:
            return Constants::Tutorial::WorldMap;
        default:
            return "";
    }
}

Json HomeIslandTutorial::guideFriend() {
    return {{"id", "0"}, {"facebookId", "0"}, {"money", 0}, {"xp", 5000}, {"name", "Jones"}, {"hasCho", 0}};
}

Json HomeIslandTutorial::guideFriendData() {
    const Json wanted = {{"Eyes", 6},  {"Headwear", 19}, {"Noses", 1},     {"Mouths", 3}, {"Shoes", 1},
                         {"Pants", 4}, {"Shirts", 4},    {"Mustaches", 1}, {"Beards", 2}};
    // Jones wears the last item of a category that has fewer: a visit in clothes the
    // game does not have would be refused.
    GarmentInfo::load();
    Json male = Json::object();
    for (const auto& [category, item] : wanted.items()) {
        const int count = GarmentInfo::getItemCategoryCount("male", category);
        if (count > 0) male[category] = std::min(item.get<int>(), count);
    }
    return {{"facebookId", 0}, {"id", 0}, {"gender", "male"}, {"clothes", {{"male", male}}}};
}

// ---- Start and the steps in order

std::shared_ptr<HomeIslandTutorial> HomeIslandTutorial::current() { return running(); }

std::shared_ptr<HomeIslandTutorial> HomeIslandTutorial::create(std::shared_ptr<MessageCloud> bubble,
                                                               std::shared_ptr<GrabbedSprite> arrow,
                                                               std::shared_ptr<GrabbedSheet> arrowSheet) {
    if (auto old = running()) old->abandon();
    if (!db().loadValue("tutorialComplete").is_null()) {
        if (arrow) arrow->removeSelf();
        if (bubble && bubble->group) bubble->group->removeSelf();
        setHomeIsland();
        return nullptr;
    }
    std::shared_ptr<HomeIslandTutorial> tutorial(new HomeIslandTutorial());
    tutorial->messageBox_ = std::move(bubble);
    tutorial->hintPointer_ = std::move(arrow);
    tutorial->pointerSheet_ = std::move(arrowSheet);
    running() = tutorial;
    tutorial->start();
    return running() == tutorial ? tutorial : nullptr;
}

HomeIslandTutorial::~HomeIslandTutorial() { putBackEverything(); }

void HomeIslandTutorial::start() {
    const auto stored = dataNumber(db().loadValue(kStatus));
    // A stored value that names no step starts from the first.
    const bool known =
        stored && *stored >= double(Merchant) && *stored <= double(Done) && *stored == std::floor(*stored);
    curHint_ = known ? static_cast<int>(*stored) : Merchant;
    giveMissingTreasures();

    travel(nullptr);
    if (!onOwnHomeIsland() || !controlledCharacter) {
        std::cerr << "HomeIslandTutorial: the home island could not be entered; the tutorial waits for the "
                     "next entering\n";
        abandon();
        return;
    }
    DigUI::setTutorialMode();

    // What was handed over but has gone with an island left behind is made anew.
    if (messageBox_ && (!messageBox_->group || messageBox_->group->removed())) messageBox_.reset();
    if (hintPointer_ && hintPointer_->removed()) hintPointer_.reset();
    if (!messageBox_ && controlledCharacter->group) {
        // The bubble floats over the avatar and follows it from island to island.
        messageBox_ = std::make_shared<MessageCloud>();
        controlledCharacter->group->insert(messageBox_->group);
        messageBox_->group->x = -10;
        messageBox_->group->y = -messageBox_->group->height() - 30;
    }
    if (!hintPointer_) {
        pointerSheet_ = grabSheet("pointingarrow");
        if (pointerSheet_) hintPointer_ = pointerSheet_->grabSprite("", false, {{"point", {1, 30, 600, 0}}});
    }

    respawnCharacter(9, 8);
    if (auto* facing = level->getObjectAt(5, 3); facing && controlledCharacter->avatarController) {
        controlledCharacter->avatarController->faceObject(*controlledCharacter, *facing);
        controlledCharacter->avatarController->setStandAnimation();
    }
    if (hintPointer_ && scene) {
        scene->insert(hintPointer_);
        hintPointer_->playClip("point");
        hintPointer_->isVisible = true;
    }

    // A switch of islands that no step asked for (a restart of the game, a request
    // from elsewhere) ends the tutorial: the next entering begins the step again.
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    auto leftMidStep = [weak](Event&) {
        auto t = weak.lock();
        if (!t || t->travelling_) return;
        const int step = t->curHint_ - 1;
        if (step >= Merchant && step <= FriendBonus) {
            std::cerr << "HomeIslandTutorial: the island was left during step " << step
                      << "; it begins again at the next entering\n";
            t->abandon();
        }
    };
    islandWatch_ += EventBus::subscribe(events::levelChanged, leftMidStep);
    islandWatch_ += EventBus::subscribe(events::homeIslandEntered, leftMidStep);
    // A state from the server enters the game again, which decides afresh.
    islandWatch_ += EventBus::subscribe(events::restartGame, [weak](Event&) {
        if (auto t = weak.lock()) t->abandon();
    });

    nextHint();
}

void HomeIslandTutorial::nextHint() {
    auto keep = shared_from_this();
    db().saveValue(kStatus, curHint_);
    if (curHint_ > Map) {
        finishTutorial(*this);
        return;
    }
    const int step = curHint_;
    switch (step) {
        case Merchant:
            merchantStep();
            break;
        case Friends:
            friendsStep();
            break;
        case FriendBonus:
            friendBonusStep();
            break;
        case HomeButton:
            homeButtonStep();
            break;
        case Map:
            mapStep();
            break;
        default:
            break;
    }
    // A step that could not be set up has ended the tutorial.
    if (running() != keep) return;
    say(stepText(step));
    ++curHint_;
}

void HomeIslandTutorial::travel(const Json& friendId) {
    travelling_ = true;
    setHomeIsland(friendId);
    travelling_ = false;
}

void HomeIslandTutorial::say(const std::string& text) {
    message_ = text;
    if (!messageBox_ || !messageBox_->group) return;
    messageBox_->setMessage(text);
    // The camera centres the avatar, which leaves the top of the bubble under the
    // profile panel: the island moves down until the bubble can be read.
    const auto b = messageBox_->group->contentBounds();
    if (scene && b.yMin < kBubbleTop && messageBox_->group->parent()) scene->y += kBubbleTop - b.yMin;
}

void HomeIslandTutorial::pointFrom(platform::Group& group, double x, double y, double yScale) {
    if (!hintPointer_) return;
    group.insert(hintPointer_);
    hintPointer_->x = x;
    hintPointer_->y = y;
    hintPointer_->yScale = yScale;
    hintPointer_->isVisible = true;
}

void HomeIslandTutorial::pointDownAt(platform::Group& group, double contentX, double tipContentY) {
    if (!hintPointer_) return;
    const auto tip = group.contentToLocal(contentX, tipContentY);
    pointFrom(group, tip.x, tip.y - hintPointer_->height() / 2);
}

void HomeIslandTutorial::parkPointer() {
    if (hintPointer_ && invis) invis->insert(hintPointer_);
}

void HomeIslandTutorial::hidePointer() {
    if (hintPointer_) hintPointer_->isVisible = false;
}

// ---- Step 1: one gamble at the merchant

void HomeIslandTutorial::merchantStep() {
    auto merchant = findMerchant();
    if (!merchant || !merchant->group) {
        std::cerr << "HomeIslandTutorial: no merchant on the home island; the tutorial ends here\n";
        abandon();
        return;
    }
    if (scene) {
        // On top of the scene, its tip on the merchant's head: the avatar's bubble
        // reaches over the space above him.
        const platform::DisplayObject& picture =
            merchant->image ? static_cast<const platform::DisplayObject&>(*merchant->image)
                            : *merchant->group;
        const auto b = picture.contentBounds();
        pointDownAt(*scene, (b.xMin + b.xMax) / 2, b.yMin);
    }
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    std::weak_ptr<SceneObject> weakMerchant = merchant;
    merchantBehaviour_ = merchant->customBehaviourFunction.override([weak, weakMerchant] {
        auto t = weak.lock();
        auto m = weakMerchant.lock();
        if (!t || !m) return;
        t->merchantBehaviour_.reset();
        m->customBehaviourFunction();
        if (auto view = std::dynamic_pointer_cast<RouletteView>(WindowsCache::getCurMenu())) {
            t->driveRoulette(view);
        } else {
            std::cerr << "HomeIslandTutorial: the merchant's roulette did not open\n";
            --t->curHint_;
            t->nextHint();
        }
    });
}

void HomeIslandTutorial::driveRoulette(const std::shared_ptr<RouletteView>& view) {
    roulette_ = view;
    gambled_ = false;
    // A selection kept from a visit before (a refused gamble) is let go: the tap on
    // dynamite must select it, not take it back.
    if (view->selectedItem) {
        if (const auto& select = view->selectItem.base()) select(view->selectedItem->id);
    }
    pointFrom(*view->group(), 116, 225);
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    std::weak_ptr<RouletteView> weakView = view;

    // Closed only once the prize is paid.
    rouletteCloseHandler_ = view->frame().closeHandler.override([] { return false; });
    rouletteBuyInstantly_ = view->buyInstantly.override([](int, int) {});
    rouletteSelectItem_ = view->selectItem.override([weak, weakView](const std::string& id) {
        auto t = weak.lock();
        auto v = weakView.lock();
        if (!t || !v || id != kTutorialItem) return;
        t->rouletteSelectItem_ = v->selectItem.override([](const std::string&) {});
        // Its tip 60 px above the wheel area's centre, just over the Gamble button: a
        // picture over the button would take the window's touches from it.
        if (v->rouletteArea && t->hintPointer_)
            t->pointFrom(*v->group(), v->rouletteArea->group->x,
                         v->rouletteArea->group->y - 60 - t->hintPointer_->height() / 2);
        if (const auto& select = v->selectItem.base()) select(id);
    });
    rouletteOrder_ = view->order.override([weak, weakView](const std::string& id) {
        auto t = weak.lock();
        auto v = weakView.lock();
        if (!t || !v) return;
        if (const auto& order = v->order.base()) order(id);
        if (v->orderPlaced) {
            t->gambled_ = true;
            t->hidePointer();
        } else {
            // Too few caps: the roulette may be closed, and the step begins again.
            t->rouletteCloseHandler_.reset();
        }
    });
    rouletteChooseItem_ = view->chooseItem.override([weak] {
        if (auto t = weak.lock()) t->rouletteChooseItem_.reset();
        return 1;
    });
    rouletteAward_ = view->award.override([weak, weakView] {
        auto t = weak.lock();
        auto v = weakView.lock();
        if (!t || !v) return;
        // Upside down, over the close icon.
        t->pointFrom(*v->group(), platform::display::contentWidth - 20, 60, -1);
        t->rouletteCloseHandler_.reset();
        if (v->rouletteArea) v->rouletteArea->showText(Messages::Roulette::WonEquipment());
        // The prize entry's quantity of the ordered item, whatever the entry holds;
        // less than one piece adds nothing.
        double qty = 0;
        const int n = v->awardedItemNumber;
        if (v->RouletteData && n >= 1 && n <= static_cast<int>(v->RouletteData->entries.size()))
            qty = v->RouletteData->entries[static_cast<std::size_t>(n - 1)].qty;
        if (qty >= 1) {
            const double pieces =
                std::min(std::floor(qty), static_cast<double>(std::numeric_limits<int>::max()));
            EquipmentInfo::addEquipment(v->orderedItem, static_cast<int>(pieces));
        }
    });

    rouletteWatch_ = std::make_shared<bool>(true);
    std::weak_ptr<bool> watch = rouletteWatch_;
    rouletteCloseIndex_ = view->addCloseHandler([weak, watch](ScreenWindow&) {
        auto t = weak.lock();
        if (!t || !watch.lock()) return;
        t->rouletteClosed(t->gambled_);
    });
}

void HomeIslandTutorial::rouletteClosed(bool gambled) {
    rouletteWatch_.reset();
    if (auto v = roulette_.lock()) {
        // Only while it is still the last one: another handler's place is not ours.
        if (rouletteCloseIndex_ == static_cast<int>(v->frame().closeHandlers.size()))
            v->frame().removeCloseHandler(rouletteCloseIndex_);
    }
    rouletteCloseIndex_ = 0;
    for (auto* swap : {&rouletteCloseHandler_, &rouletteBuyInstantly_, &rouletteSelectItem_, &rouletteOrder_,
                       &rouletteChooseItem_, &rouletteAward_})
        swap->reset();
    // Closed before a gamble: back to the merchant.
    if (!gambled) --curHint_;
    nextHint();
}

// ---- Step 2: the friends map from the main menu

void HomeIslandTutorial::friendsStep() {
    auto& icon = DigUI::getIcon(DigUI::MainMenu);
    icon.active->isVisible = true;
    icon.inactive->isVisible = false;
    if (auto bar = DigUI::getIconGroup()) pointFrom(*bar, icon.group->x, icon.group->y - 45);
    friendsGetter_ = Friends::getFriends.override(scriptedFriends);
    bonusItemGetter_ = Friends::getBonusItemStatus.override(scriptedBonus);
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    gameMenu_ = WindowsCache::showGameMenu.override([weak] {
        auto t = weak.lock();
        if (!t) return;
        t->gameMenu_.reset();
        WindowsCache::showGameMenu();
        t->mainMenuShown();
    });
}

void HomeIslandTutorial::mainMenuShown() {
    auto menu = MainMenu::instance();
    if (!menu || menu->closed()) {
        std::cerr << "HomeIslandTutorial: the main menu did not open\n";
        --curHint_;
        nextHint();
        return;
    }
    menu->disableButtonsExceptFor(MainMenu::Friends);
    auto& button = menu->getButton(MainMenu::Friends);
    button.group->alpha = 1;
    // Where the menu has it (10 px below the button's top edge, 93 px in from the
    // right), but held by the button, so that a tap on the arrow is one on Friends.
    const double top = menu->group->contentToLocal(0, button.group->contentBounds().yMin).y;
    const auto at = menu->group->localToContent(platform::display::contentWidth - 93, top + 10);
    const auto local = button.group->contentToLocal(at.x, at.y);
    pointFrom(*button.group, local.x, local.y);
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    std::weak_ptr<MainMenu> weakMenu = menu;
    friendsButton_ = button.handler.override([weak, weakMenu] {
        auto t = weak.lock();
        if (!t) return;
        t->friendsButton_.reset();
        if (auto m = weakMenu.lock()) t->friendsButtonUsed(*m);
    });
}

void HomeIslandTutorial::friendsButtonUsed(MainMenu& menu) {
    auto keepMenu = menu.shared_from_this();
    // Out of the menu first: what goes with the menu is gone for good.
    parkPointer();
    EventBus::fireEvent(Event(events::closeAllWindows));
    EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::FriendsMap));
    menu.close();
    auto map = std::dynamic_pointer_cast<FriendsMap>(WindowsCache::getCurMenu());
    auto island = map ? map->getJohnsIsland() : nullptr;
    if (!island || !map->contents || !map->contents->window) {
        std::cerr << "HomeIslandTutorial: the friends map shows no island of Jones; on to his island\n";
        friendsGetter_.reset();
        bonusItemGetter_.reset();
        Friends::setCachedFriends(nullptr);
        nextHint();
        return;
    }
    std::shared_ptr<CloseableWindow> window = map->contents->window;
    window->disableClose();
    state().friendsMapWindow = window;
    // Down at the island, beside its name box: above the island the page's frame
    // would cut the arrow off.
    const auto isle = island->group->contentBounds();
    pointDownAt(*island->group, isle.xMax - 14, isle.yMin + 0.7 * (isle.yMax - isle.yMin));
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    johnsIsland_ = island->selectHandler.override([weak] {
        auto t = weak.lock();
        if (!t) return;
        t->johnsIsland_.reset();
        t->friendsGetter_.reset();
        t->bonusItemGetter_.reset();
        // The real list is fetched the next time the friends are asked for.
        Friends::setCachedFriends(nullptr);
        if (auto w = state().friendsMapWindow.lock()) w->enableClose();
        state().friendsMapWindow.reset();
        t->nextHint();
    });
}

// ---- Step 3: Jones's island and his bonus

void HomeIslandTutorial::friendBonusStep() {
    EventBus::fireEvent(Event(events::closeAllWindows));
    friendsGetter_ = Friends::getFriends.override(scriptedFriends);
    bonusItemGetter_ = Friends::getBonusItemStatus.override(scriptedBonus);
    friendDataGetter_ = Friends::getFriendData.override([](const Json&) { return guideFriendData(); });
    choCollector_ = Friends::collectCho.override([](const Json&) {});
    travel(kGuideFriend);
    DigUI::setTutorialMode();

    auto visit = curHomeIslandInfo;
    auto cloud =
        visit && visit->level == level && visit->friendAvatar ? visit->friendAvatar->bonusInfo : nullptr;
    if (!cloud || !cloud->acquireItem) {
        std::cerr << "HomeIslandTutorial: Jones's island shows no bonus to take; the tutorial ends here\n";
        abandon();
        return;
    }
    // Down at the item in the cloud, its tip on the cloud's top edge.
    const auto inCloud = cloud->background->contentBounds();
    pointDownAt(*cloud->group, (inCloud.xMin + inCloud.xMax) / 2, inCloud.yMin + 8);
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    std::weak_ptr<ItemProductionInfo> weakCloud = cloud;
    bonusAcquire_ = cloud->acquireItem.override([weak, weakCloud] {
        auto t = weak.lock();
        if (!t) return;
        t->bonusAcquire_.reset();
        if (auto c = weakCloud.lock()) c->acquireItem();
        for (auto* swap :
             {&t->friendsGetter_, &t->bonusItemGetter_, &t->friendDataGetter_, &t->choCollector_})
            swap->reset();
        t->nextHint();
    });
}

// ---- Step 4: home by the island switch

void HomeIslandTutorial::homeButtonStep() {
    auto& sw = DigUI::islandSwitch();
    sw.showHomeIslandButton();
    if (auto active = std::dynamic_pointer_cast<platform::Group>(sw.active))
        pointFrom(*active, 0, -active->height() / 2 - 5);
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    finishFriendHomeIslandTutorialListener_ =
        EventBus::subscribe(events::homeIslandEntered, [weak](Event& e) {
            // A friend's island does not end the step: only the player's own.
            if (e.has("userId") && !e.json("userId").is_null()) return;
            auto t = weak.lock();
            if (!t) return;
            t->finishFriendHomeIslandTutorialListener_.reset();
            DigUI::setTutorialMode();
            t->nextHint();
        });
}

// ---- Step 5: the world map, and away

void HomeIslandTutorial::mapStep() {
    DigUI::enableAllIcons();
    auto& icon = DigUI::getIcon(DigUI::Map);
    // Its tip on the icon's top edge: over the picture it would take the tap from it.
    const auto b = icon.active->contentBounds();
    pointDownAt(*icon.group, (b.xMin + b.xMax) / 2, b.yMin);
    std::weak_ptr<HomeIslandTutorial> weak = weak_from_this();
    mapTutorialFinisher_ = EventBus::subscribe(events::levelChanged, [weak](Event&) {
        auto t = weak.lock();
        if (!t) return;
        t->mapTutorialFinisher_.reset();
        t->nextHint();
    });
}

// ---- The end

bool HomeIslandTutorial::holdsSwaps() const {
    for (const auto* swap :
         {&merchantBehaviour_, &rouletteCloseHandler_, &rouletteBuyInstantly_, &rouletteSelectItem_,
          &rouletteOrder_, &rouletteChooseItem_, &rouletteAward_, &friendsGetter_, &bonusItemGetter_,
          &friendDataGetter_, &choCollector_, &gameMenu_, &friendsButton_, &johnsIsland_, &bonusAcquire_})
        if (swap->active()) return true;
    return finishFriendHomeIslandTutorialListener_.active() || mapTutorialFinisher_.active() ||
           rouletteWatch_ != nullptr;
}

void HomeIslandTutorial::putBackEverything() {
    for (auto* swap :
         {&merchantBehaviour_, &rouletteCloseHandler_, &rouletteBuyInstantly_, &rouletteSelectItem_,
          &rouletteOrder_, &rouletteChooseItem_, &rouletteAward_, &friendsGetter_, &bonusItemGetter_,
          &friendDataGetter_, &choCollector_, &gameMenu_, &friendsButton_, &johnsIsland_, &bonusAcquire_})
        swap->reset();
    rouletteWatch_.reset();
    finishFriendHomeIslandTutorialListener_.reset();
    mapTutorialFinisher_.reset();
    islandWatch_.clear();
    if (auto w = state().friendsMapWindow.lock()) w->enableClose();
    state().friendsMapWindow.reset();
}

void HomeIslandTutorial::removeBubbleAndArrow() {
    if (hintPointer_) {
        hintPointer_->pause();
        hintPointer_->removeSelf();
    }
    if (messageBox_ && messageBox_->group) messageBox_->group->removeSelf();
}

void HomeIslandTutorial::abandon() {
    auto keep = shared_from_this();
    putBackEverything();
    removeBubbleAndArrow();
    // The heads-up display is the player's again.
    if (DigUI::getInstance()) DigUI::enableAllIcons();
    if (running() == keep) running().reset();
}

void finishTutorial(HomeIslandTutorial& tutorial) {
    auto keep = tutorial.shared_from_this();
    db().saveValue("tutorialComplete", true);
    platform::analytics::logEvent(LogTags::TutorialComplete);
    tutorial.putBackEverything();
    tutorial.removeBubbleAndArrow();
    if (running() == keep) running().reset();
}

}  // namespace tindora
