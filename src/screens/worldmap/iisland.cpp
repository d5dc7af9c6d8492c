/*
 * Builds a world map island with the badge over its picture, and moves that badge between locked,
 * in progress and complete. Island owns the tap listener and an IslandInfo, which holds at most
 * one badge object and replaces it whenever it locks or unlocks. Fresh data comes in through
 * update(), while addUsedTile() counts on the badge's own copy of the status without asking for it
 * again. The home island has no IslandInfo, so badge calls do nothing for it.
 */
#include "screens/worldmap/iisland.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "foundation/ufiles.h"
#include "screens/events.h"
#include "toolkit/ulistenerutils.h"
#include "world/lgamemanager.h"

namespace tindora {
namespace {
using IslandInfoPictures::kFolder;
using IslandInfoPictures::kLinearView;

std::string badgePicture(const char* name) { return std::string(kFolder) + name; }
std::string linearPicture(const char* name) { return std::string(kLinearView) + name; }

// A minimum level that cannot be read as a number counts as 0.
double levelOf(const Json& minLevel) { return dataNumber(minLevel).value_or(0); }

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group* parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, Font, size, parent);
    t->setTextColor(0, 0, 0);
    return t;
}
}  // namespace

// ---- Badges

IslandLocked::IslandLocked(double minLevel) {
    group = platform::display::newGroup();
    auto background = createIcon(badgePicture("LockedBackground.png"));
    group->insert(background);
    background->x = background->y = 0;
    auto padlock = createIcon(badgePicture("Lock.png"));
    group->insert(padlock);
    // Centred on the background's left edge, so half of the padlock sticks out.
    padlock->x = -background->width() / 2;
    padlock->y = -2;
    text = blackText(Messages::IslandLocked(minLevel), 12, group.get());
    text->x = padlock->width() / 4;
}

IslandProgress::IslandProgress(int total) : totalTiles(total) {
    group = platform::display::newGroup();
    auto background = createIcon(badgePicture("ProgressBackground.png"));
    group->insert(background);
    background->x = background->y = 0;
    ProgressBar::Options o;
    o.minValue = 0;
    // At least 1, so that an island without tiles does not give the bar a range from 0 to 0.
    o.maxValue = std::max(1, totalTiles);
    progress =
        std::make_unique<ProgressBar>(badgePicture("ProgressBar.png"), badgePicture("ProgressMeter.png"), o);
    group->insert(progress->group);
    icon = createIcon(badgePicture("Shovel.png"));
    group->insert(icon);
    icon->xScale = icon->yScale = 0.7;
    // The width is taken unscaled, hence the factor 0.7. With a background 100 wide and a shovel
    // 20 wide, x is -50 + 7 + 3 = -40, which leaves the shovel's left edge 3 inside the
    // background.
    icon->x = -background->width() / 2 + icon->width() * 0.7 / 2 + 3;
    icon->y = 0;
    const auto barBox = progress->group->localBox();
    const double right = icon->x + icon->width() * 0.7 / 2 + 3;
    // Subtracting the edges of the bar's own box places it by its sides, wherever its origin lies:
    // the left side at `right`, the bottom 4 above the background's lower edge.
    progress->group->x = right - barBox.xMin;
    progress->group->y = background->height() / 2 - 4 - barBox.yMax;
    exactTileCounter = blackText("", FontSize, group.get());
    setProgress(0);
}

void IslandProgress::setProgress(int usedTiles) {
    progress->setValue(usedTiles);
    // The text is set before it is placed, because its new width goes into x. That keeps the left
    // edge still when "9/40" grows to "10/40".
    exactTileCounter->setText(std::to_string(usedTiles) + "/" + std::to_string(totalTiles));
    // Just right of the shovel, above the bar.
    exactTileCounter->x = icon->x + icon->width() * 0.7 / 2 + 3 + exactTileCounter->width() / 2;
    exactTileCounter->y =
        progress->group->y + progress->group->localBox().yMin - exactTileCounter->height() / 2;
}

ReusableTileInfo::ReusableTileInfo(int mapId) {
    group = platform::display::newGroup();
    countdown = std::make_unique<ProgressPie>();
    group->insert(countdown->group);
    countdown->update(1);
    reuseBag = platform::display::newGroup(group.get());
    auto bag = createIcon(linearPicture("ReuseIcon.png"));
    reuseBag->insert(bag);
    bag->x = bag->y = 0;
    auto numberBackground = createIcon(linearPicture("ReuseCounterBackground.png"));
    reuseBag->insert(numberBackground);
    numberBackground->x = bag->width() / 2 - 2;
    numberBackground->y = bag->height() / 2 - 2;
    counter = blackText("0", 16, reuseBag.get());
    counter->x = numberBackground->x;
    counter->y = numberBackground->y;

    // Uses the event handler for the first count too. It must come before the countdown is set: a
    // count above 0 fills the pie, and the real fraction then replaces that. Without a fraction
    // the pie stays full.
    updateReusableTilesCount(Event().set("count", IslandsInfo::getReusableTileCount(mapId)));
    if (auto fraction = IslandsInfo::getNormalizedReusableTileRegenerationTime(mapId))
        countdown->update(*fraction);
}

void ReusableTileInfo::updateReusableTilesCount(const Event& e) {
    const int count = static_cast<int>(e.num("count"));
    // A rise, say from 2 to 3, fills the pie, and an equal or lower count leaves it as it is. The
    // comparison needs the old shown_, so it comes before the assignment.
    if (count > shown_) countdown->update(1);
    shown_ = count;
    counter->setText(std::to_string(count));
    // The bag lies inside group, so the two alphas multiply: at a count of 0 the bag shows at 0.75
    // * 0.8 = 0.6 and the pie at 0.8.
    reuseBag->alpha = count == 0 ? 0.75 : 1;
    group->alpha = count == 0 ? 0.8 : 1;
}

void ReusableTileInfo::updateReuseCountdown(const Event& e) {
    countdown->update(std::clamp(e.num("normalizedTimePassed"), 0.0, 1.0));
}

IslandComplete::IslandComplete(int mapId) {
    group = platform::display::newGroup();
    auto background = createIcon(badgePicture("LevelCompleteBackground.png"));
    group->insert(background);
    background->x = background->y = 0;
    auto icon = createIcon(badgePicture("LevelCompleteIcon.png"));
    group->insert(icon);
    icon->x = -background->width() / 2;
    icon->y = 0;
    auto text = blackText(Constants::WorldMap::MapComplete, 14, group.get());
    text->x = icon->x + icon->width() / 2 + 2 + text->width() / 2;
    reusableTileCounter = std::make_unique<ReusableTileInfo>(mapId);
    group->insert(reusableTileCounter->group);
    reusableTileCounter->group->x = background->width() / 2 - 8;
    reusableTileCounter->group->y = -background->height() / 2 - 8;
}

// ---- IslandInfo

IslandInfo::IslandInfo(IslandsInfo::IslandStatus status) : islandStatus(std::move(status)) {
    group = platform::display::newGroup();
}

// Takes the shown badge off the display and drops it, so that lock() and unlock() start with all
// three pointers null and set just one of them.
void IslandInfo::clear() {
    for (platform::Group* g :
         {locked ? locked->group.get() : nullptr, progress ? progress->group.get() : nullptr,
          complete ? complete->group.get() : nullptr}) {
        if (g) g->removeSelf();
    }
    locked.reset();
    progress.reset();
    complete.reset();
}

void IslandInfo::unlock() {
    clear();
    // With 39 of 40 tiles used the island gets the bar, with 40 the complete badge. An island with
    // a total of 0 also counts as complete.
    if (islandStatus.usedTiles >= islandStatus.totalTiles) {
        complete = std::make_unique<IslandComplete>(islandStatus.id);
        group->insert(complete->group);
        status = Status::Complete;
    } else {
        progress = std::make_unique<IslandProgress>(islandStatus.totalTiles);
        progress->setProgress(islandStatus.usedTiles);
        group->insert(progress->group);
        status = Status::Progress;
    }
}

void IslandInfo::lock() {
    clear();
    locked = std::make_unique<IslandLocked>(levelOf(islandStatus.minLevel));
    group->insert(locked->group);
    status = Status::Locked;
}

// Rebuilds the badge even when the state stays the same, so that new tile counts show. The status
// is saved before lock() or unlock() overwrites it, and the pair lets Island see whether its tap
// listener has to change.
std::pair<IslandInfo::Status, IslandInfo::Status> IslandInfo::update(IslandsInfo::IslandStatus fresh) {
    const Status before = status;
    islandStatus = std::move(fresh);
    if (User::getLevel() >= levelOf(islandStatus.minLevel))
        unlock();
    else
        lock();
    return {before, status};
}

// With 9 of 10 tiles used, the next one reaches the total and unlock() swaps the bar for the
// complete badge. Further calls then change nothing.
void IslandInfo::addUsedTile() {
    if (status == Status::Complete) return;
    ++islandStatus.usedTiles;
    if (status != Status::Progress) return;  // a locked island shows its count when it opens
    if (islandStatus.usedTiles >= islandStatus.totalTiles)
        unlock();
    else
        progress->setProgress(islandStatus.usedTiles);
}

// Dropped unless the complete badge is shown; one built later reads its count and countdown from
// IslandsInfo itself.
void IslandInfo::updateReusableTilesCount(const Event& e) {
    if (complete) complete->updateReusableTilesCount(e);
}

void IslandInfo::updateReuseCountdown(const Event& e) {
    if (complete) complete->updateReuseCountdown(e);
}

// ---- Island

std::shared_ptr<Island> Island::create(const Json& record, const std::string& picturePath) {
    // The constructor is private, so make_shared cannot be used. The island has to be owned by a
    // shared_ptr, since unlock() and travel() ask for pointers to it.
    std::shared_ptr<Island> island(new Island());
    island->build(record, picturePath);
    return island;
}

Island::~Island() {
    // The group is shared and may outlive the island, so the listener is taken off here.
    if (tapListener_ && group) group->removeEventListener(tapListener_);
}

void Island::build(const Json& record, const std::string& picturePath) {
    const Json rawId = record.value("id", Json(0));
    // A missing id defaults to 0 and so means the home island, while the -1 keeps an unreadable id
    // from being taken for it.
    homeIsland_ = (rawId.is_string() && rawId.get<std::string>() == "homeIsland") ||
                  dataNumber(rawId).value_or(-1) == 0;
    id = homeIsland_ ? 0 : static_cast<int>(dataNumber(rawId).value_or(0));
    group = platform::display::newGroup();
    picture = createIcon(picturePath);
    group->insert(picture);
    picture->x = picture->y = 0;
    // The record gives the top left corner, but the group's origin is the picture's centre: x 100
    // with a picture 60 wide puts the group at 130.
    group->x = dataNumber(record.value("x", Json(0))).value_or(0) + picture->width() / 2;
    group->y = dataNumber(record.value("y", Json(0))).value_or(0) + picture->height() / 2;
    if (homeIsland_) {
        info.minLevel = 0;
        return;
    }
    info = IslandsInfo::getIslandStatus(id);
    // The badge group is still empty here; lock(), unlock() or update() has to follow before a
    // badge shows.
    infoView = std::make_unique<IslandInfo>(info);
    group->insert(infoView->group);
}

double Island::getMinLevel() const { return homeIsland_ ? 0 : levelOf(info.minLevel); }

void Island::lock() {
    if (homeIsland_) return;
    if (tapListener_) group->removeEventListener(tapListener_);
    tapListener_ = 0;
    infoView->lock();
}

// Can be called again on an open island: the listener is added once, while the badge is rebuilt.
// The handler holds the island weakly, because the island owns the group that carries the handler
// and a strong pointer would keep both alive.
void Island::unlock() {
    if (!tapListener_) {
        std::weak_ptr<Island> weak = weak_from_this();
        // Transparent: a drag that starts on an island moves the map's pages.
        tapListener_ = ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
            group, [weak](platform::TouchEvent&) {
                if (auto self = weak.lock()) self->travel();
            });
    }
    if (!homeIsland_) infoView->unlock();
}

void Island::travel() {
    // Closing the windows may release the map and this island with it; `keep` holds the island
    // until the id has been used.
    auto keep = shared_from_this();
    EventBus::fireEvent(Event(events::closeAllWindows));
    if (homeIsland_)
        setHomeIsland();
    else
        setLevel(id);
}

void Island::update() {
    if (homeIsland_) return;
    info = IslandsInfo::getIslandStatus(id);
    const auto [before, after] = infoView->update(info);
    if (before == after) return;
    // The badge is already up to date, so what remains is the tap listener, which changes only on
    // the way into or out of Locked. Going from Progress to Complete needs nothing more.
    if (after == IslandInfo::Status::Locked)
        lock();
    else if (before == IslandInfo::Status::Locked)
        unlock();
}

void Island::setBadgeScale(double scale) {
    if (infoView) infoView->group->xScale = infoView->group->yScale = scale;
}

void Island::addUsedTile() {
    if (infoView) infoView->addUsedTile();
}
void Island::updateReusableTilesCount(const Event& e) {
    if (infoView) infoView->updateReusableTilesCount(e);
}
void Island::updateReuseCountdown(const Event& e) {
    if (infoView) infoView->updateReuseCountdown(e);
}

}  // namespace tindora
