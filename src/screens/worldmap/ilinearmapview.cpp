/*
 * Builds the world map as a row of pages, one archipelago to a page, and keeps it in step with
 * level gains and island events. load() makes the pages one by one in a hidden group, hands them
 * to the pager, then adds a covered preview of the next archipelago and the corner counters.
 * addSegment() fills the lookups by id and by minimum level that the event handlers depend on. A
 * level gained during the build opens islands on finished pages at once, but new pages wait until
 * the build ends.
 */
#include "screens/worldmap/ilinearmapview.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "data/dworldmapinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "foundation/ufiles.h"
#include "popups/iparchipelagocollectionspopup.h"
#include "popups/ippopupmanager.h"
#include "screens/events.h"
#include "screens/worldmap/ipreplayislands.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {
constexpr double kOverlayShift = 48;
constexpr double kCornerInset = 6;

struct State {
    bool loaded = false;
};
State& state() { return Modules::state<State>(); }

std::string linear(const char* name) { return std::string(LinearMapView::kLinearView) + name; }

}  // namespace

// ---- MapDecoration

bool MapDecoration::isAnimatedName(const std::string& name) {
    return name == "lochness" || name == "octopus" || name == "shark" || name == "whirlpool";
}

// Writes isAnimated back into the record, which is why the record is not const.
MapDecoration::MapDecoration(Json& record) {
    const std::string name = record.value("name", std::string());
    const double x = dataNumber(record.value("x", Json(0))).value_or(0);
    const double y = dataNumber(record.value("y", Json(0))).value_or(0);
    const bool animated = isAnimatedName(name);
    record["isAnimated"] = animated;
    group = platform::display::newGroup();
    group->x = x;
    group->y = y;
    if (animated) {
        auto sheet = grabSheet(name);
        // Without a sheet the sprite stays null and the group empty; stop() and animate() check
        // for that.
        sprite = sheet ? sheet->grabSprite("", true) : nullptr;
        if (sprite) {
            group->insert(sprite);
            // The first frame's box, its top-left corner at the record's point.
            const auto box = sprite->localBox();
            sprite->x = -box.xMin;
            sprite->y = -box.yMin;
            sprite->play();
        }
        return;
    }
    auto picture = createIcon(std::string(kFolder) + name + ".png");
    group->insert(picture);
}

void MapDecoration::stop() {
    if (sprite) sprite->pause();
}

void MapDecoration::animate() {
    if (sprite) sprite->play();
}

// ---- MapSegment

MapSegment::MapSegment(const Json& archipelago) {
    using namespace platform::display;
    // Three nested groups: the page that the pager places, one that scales and centres the
    // content, and one that carries the fixed archipelago offset.
    group = newGroup();
    scaler = newGroup(group.get());
    offsets = newGroup(scaler.get());
    const std::string path = archipelago.value("path", std::string());
    // A copy, because MapDecoration writes into its records and the archipelago is const.
    Json data = archipelago.contains("data") && archipelago["data"].is_object() ? archipelago["data"]
                                                                                : Json::object();
    const double level = User::getLevel();
    if (data.contains("islands") && data["islands"].is_array()) {
        for (const auto& record : data["islands"]) {
            if (!record.is_object()) continue;
            auto island = Island::create(record, path + record.value("name", std::string()) + ".png");
            offsets->insert(island->group);
            // One of the two calls is needed, since a new island has neither a badge nor a tap
            // listener. The home island's minimum level is 0.
            if (island->getMinLevel() <= level)
                island->unlock();
            else
                island->lock();
            islandsById[island->id] = island;
            islands.push_back(island);
        }
    }
    offsets->x = MapPositioningConstants::archipelagoOffsetX;
    offsets->y = MapPositioningConstants::archipelagoOffsetY;
    if (data.contains("objects") && data["objects"].is_array()) {
        for (auto& record : data["objects"]) {
            if (!record.is_object()) continue;
            auto decoration = std::make_shared<MapDecoration>(record);
            // Beneath the islands, and each later one beneath the earlier ones.
            offsets->insert(1, decoration->group);
            decorations.push_back(decoration);
            if (decoration->isAnimated()) animatedObjects.push_back(decoration);
        }
    }
    // Every page has the extent of the pager's page area, its content fitted and
    // centred in it: the pager centres pages of that width.
    const auto [areaW, areaH] = WindowWithDiscreetScroll::getScrollAreaSize();
    const auto box = scaler->localBox();
    // The smaller ratio makes the content fit both ways: a box of 800 by 400 in an area of 400 by
    // 300 gives min(0.5, 0.75) = 0.5. The lower bound of 1 prevents a division by zero on an empty
    // page.
    const double s = std::min(areaW / std::max(1.0, box.width()), areaH / std::max(1.0, box.height()));
    scaler->xScale = scaler->yScale = s;
    // Centres the scaled content and takes out the box's own origin. In the example above, a yMin
    // of 40 gives y = (300 - 200) / 2 - 20 = 30, and the content's top edge lands at 50.
    scaler->x = (areaW - box.width() * s) / 2 - box.xMin * s;
    scaler->y = (areaH - box.height() * s) / 2 - box.yMin * s;
    // Fully transparent and beneath the content; it serves to give the page its size.
    auto extent = newRect(0, 0, areaW, areaH);
    group->insert(1, extent);
    extent->setFillColor(0, 0, 0, 0);
    // Cancels the page's scale: at s = 0.5 the badge gets twice kBadgeScale and so appears at
    // kBadgeScale, however much the page was shrunk.
    for (auto& island : islands) island->setBadgeScale(kBadgeScale / s);
}

// ---- LinearMapView

void LinearMapView::loadModule() {
    if (state().loaded) return;
    state().loaded = true;
    WorldMapInfo::load();
    ReplayIslands::registerPopup();
    WindowsCache::registerScreen(ScreenClass::LinearMapView,
                                 []() -> std::shared_ptr<CachedWindow> { return create(); });
}

std::shared_ptr<LinearMapView> LinearMapView::create() {
    // The view is owned by a shared_ptr before build() runs, because weak_from_this() would give
    // an empty pointer in the constructor.
    std::shared_ptr<LinearMapView> view(new LinearMapView());
    view->build();
    return view;
}

// Stops a page build that is still under way.
LinearMapView::~LinearMapView() { build_.cancel(); }

void LinearMapView::build() {
    segmentScroller = WindowWithDiscreetScroll::create(IconsLoc + "Map.png", Constants::WorldMap::Header);
    if (auto header = segmentScroller->window->header) header->y += 5;
    // Stays hidden until onLoad() shows it with its pages in place.
    segmentScroller->group->isVisible = false;
    // The view owns the scroller that keeps these handlers, so a strong pointer in them would keep
    // the view alive for good.
    std::weak_ptr<LinearMapView> weak = weak_from_this();
    segmentScroller->items->addMovementStartHandler([weak] {
        if (auto self = weak.lock()) self->stopAllAnimations();
    });
    segmentScroller->items->addMovementEndHandler([weak] {
        if (auto self = weak.lock()) self->startAllAnimations();
    });
    segmentScroller->items->addPositionChangeStartHandler([weak](std::optional<int>, std::optional<int>) {
        auto self = weak.lock();
        // The counter does not exist until addCounters() has run at the end of the build.
        if (self && self->reusableIslandsCounter) self->updateReusableIslands();
    });
    listen();
}

// Only islands with a badge hear the map's events.
Island* LinearMapView::badged(const Event& e, const char* field) {
    const Event::Value& v = e.get(field);
    // Lets through a plain number or a JSON field, and the next line drops a JSON field that
    // dataNumber() cannot read. A missing or text id thus ends in null before any lookup.
    if (!std::holds_alternative<double>(v) && !std::holds_alternative<Event::JsonField>(v)) return nullptr;
    if (auto j = e.getJson(field); j && !dataNumber(*j)) return nullptr;
    const int id = static_cast<int>(e.num(field, -1));
    auto it = islandsById.find(id);
    if (it == islandsById.end() || it->second->isHomeIsland()) return nullptr;
    return it->second.get();
}

void LinearMapView::listen() {
    std::weak_ptr<LinearMapView> weak = weak_from_this();
    // Wraps a handler so that it runs only while the view is alive and once load() has been
    // called; before that there are no islands to update.
    auto on = [this, weak](const char* name, std::function<void(LinearMapView&, Event&)> fn) {
        listeners_ += EventBus::subscribe(name, [weak, fn = std::move(fn)](Event& e) {
            if (auto self = weak.lock(); self && self->loaded) fn(*self, e);
        });
    };
    on(events::map_status, [](LinearMapView& self, Event& e) {
        if (e.type != events::use) return;
        if (auto island = self.badged(e, "mapId")) island->addUsedTile();
    });
    on(events::level, [](LinearMapView& self, Event& e) { self.onLevel(e.num("value")); });
    on(events::update_interface, [](LinearMapView& self, Event&) {
        for (auto& [id, island] : self.islandsById) island->update();
    });
    on(events::objectReuseCountUpdate, [](LinearMapView& self, Event& e) {
        if (auto island = self.badged(e, "mapId")) island->updateReusableTilesCount(e);
    });
    on(events::reuseTimerUpdate, [](LinearMapView& self, Event& e) {
        if (auto island = self.badged(e, "mapId")) island->updateReuseCountdown(e);
    });
    on(events::updateIslandStatus, [](LinearMapView& self, Event& e) {
        if (auto island = self.badged(e, "id")) island->update();
        if (self.reusableIslandsCounter) self.updateReusableIslands();
    });
    on(events::islandComplete, [](LinearMapView& self, Event&) {
        if (self.reusableIslandsCounter) self.incReusableIslands();
    });
}

// Builds a page and registers its islands and animated decorations, but does not show it: the
// caller puts it into the pager.
std::shared_ptr<MapSegment> LinearMapView::addSegment(int index) {
    auto segment = std::make_shared<MapSegment>(WorldMapInfo::getDataForArchipelago(index));
    for (auto& island : segment->islands) {
        islandsById[island->id] = island;
        // Several islands can share a minimum level, so each key holds a list that onLevel() opens
        // in one go.
        islandsByMinLevel[island->getMinLevel()].push_back(island);
    }
    animatedObjects.insert(animatedObjects.end(), segment->animatedObjects.begin(),
                           segment->animatedObjects.end());
    mapSegments.push_back(segment);
    return segment;
}

void LinearMapView::load() {
    if (loaded) return;
    loaded = true;
    auto& window = *segmentScroller->window;
    window.showSpinner();
    window.setSpinnerPosition(nullptr, platform::display::contentWidth / 2,
                              platform::display::contentHeight / 2);

    const int n = WorldMapInfo::getMaxArchipelagoIndex(User::getLevel());
    curLastArchipelago = n;
    islandsById.clear();
    islandsByMinLevel.clear();
    std::weak_ptr<LinearMapView> weak = weak_from_this();
    // Keeps finished pages out of sight until the whole row can be handed over.
    auto parking = platform::display::newGroup(invis.get());
    parking->isVisible = false;
    // Counts from 1 to n, the archipelago indices, so pages enter mapSegments in archipelago
    // order. The job holds the view weakly: if the view is gone, the steps do nothing and the end
    // just removes the parking group.
    build_ = BackgroundThread::instance().runNumerated(
        [weak, parking](double index) {
            auto self = weak.lock();
            if (!self) return;
            auto segment = self->addSegment(static_cast<int>(index));
            parking->insert(segment->group);
        },
        1, n, 1, 1, kPageMs,
        [weak, parking] {
            auto self = weak.lock();
            if (!self) {
                parking->removeSelf();
                return;
            }
            std::vector<ScrollBoxItem> pages;
            for (auto& segment : self->mapSegments) pages.push_back({segment->group, nullptr});
            self->segmentScroller->setItems(std::move(pages));
            parking->removeSelf();  // empty now: the pages moved to the pager
            self->appendLockedPage();
            self->addCounters();
            // Set after the locked page is in place, because addMissingPages() removes the last
            // page as the locked one.
            self->ready_ = true;
            self->onLoad();
            // A level gained while the pages were being built.
            if (self->levelGainedWhileBuilding_) {
                self->levelGainedWhileBuilding_ = false;
                // Reads the player's current level, so several gains during the build are caught
                // up in one pass.
                self->addMissingPages(WorldMapInfo::getMaxArchipelagoIndex(User::getLevel()));
            }
        });
}

void LinearMapView::onLoad() {
    segmentScroller->group->isVisible = true;
    CloseableWindow::removeSpinner();
}

void LinearMapView::appendLockedPage() {
    using namespace platform::display;
    // With 3 of 5 archipelagoes open the preview shows the fourth. With all 5 open k is 6, no
    // preview is made, and lockedSegment stays null, which addMissingPages() checks.
    const int k = curLastArchipelago + 1;
    lockedSegment.reset();
    lockedOverlay.reset();
    if (k > WorldMapInfo::getTotalArchipelagoes()) return;
    // Built directly and not through addSegment(), so its islands stay out of the lookups and hear
    // no events. When the archipelago opens, a new page replaces this one.
    lockedSegment = std::make_shared<MapSegment>(WorldMapInfo::getDataForArchipelago(k));
    auto& page = *lockedSegment->group;
    // Measured before the overlay joins the page, so that the overlay does not count towards the
    // size it has to cover.
    const auto pb = page.localBox();
    lockedOverlay = newGroup(&page);
    // Laid out so that, shifted left as the overlay is, it covers the page.
    const double cx = (pb.xMin + pb.xMax) / 2 + kOverlayShift;
    const double cy = (pb.yMin + pb.yMax) / 2;
    auto cover = createIcon(linear("LockedOverlay.png"), pb.width(), pb.height());
    lockedOverlay->insert(cover);
    cover->x = cx;
    cover->y = cy;
    auto padlock = createIcon(linear("MapLock.png"));
    lockedOverlay->insert(padlock);
    padlock->x = cx - 48;
    padlock->y = cy;
    WrappedTextOptions o;
    o.charsPerLine = 10;
    o.size = 26;
    o.font = Font;
    o.colour = Rgb{0, 0, 0};
    o.centred = true;
    auto text = wrappedText(Messages::ArchipelagoLocked(WorldMapInfo::getMinLevelForArchipelago(k)), o);
    lockedOverlay->insert(text);
    const auto box = text->localBox();
    // Centres the text by its measured box, since its origin need not be its middle.
    text->x = cx + 24 - (box.xMin + box.xMax) / 2;
    text->y = cy - (box.yMin + box.yMax) / 2;
    // Takes back what was added to cx: on a page from 0 to 400 the cover sits at 248 within the
    // overlay and at 200, the middle, on the page.
    lockedOverlay->x -= kOverlayShift;
    segmentScroller->addItem({lockedSegment->group, nullptr});
}

void LinearMapView::addCounters() {
    using namespace platform::display;
    auto& window = *segmentScroller->window;
    treasureCounter = newGroup(window.group.get());
    auto chest = createIcon(linear("TreasureCounterBackground.png"));
    treasureCounter->insert(chest);
    chest->x = chest->y = 0;
    auto three = BlurryTextFixer::newText("3", 0, 0, Font, 22, treasureCounter.get());
    three->setTextColor(0, 0, 0);
    treasureCounter->xScale = treasureCounter->yScale = kCounterScale;
    // Half the scaled picture plus the inset, so the chest's edges stay kCornerInset away from the
    // left and bottom of the screen. The islands counter below mirrors this on the right.
    treasureCounter->x = kCornerInset + kCounterScale * chest->width() / 2;
    treasureCounter->y = contentHeight - kCornerInset - kCounterScale * chest->height() / 2;
    std::weak_ptr<LinearMapView> weak = weak_from_this();
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(treasureCounter, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) ArchipelagoCollectionsPopup::create(self->segmentScroller->curPos);
    });

    reusableIslandsGroup = newGroup(window.group.get());
    auto icon = createIcon(linear("CompleteIslandsIcon.png"));
    reusableIslandsGroup->insert(icon);
    icon->x = icon->y = 0;
    reusableIslandsCounter = BlurryTextFixer::newText("0", 0, 0, Font, 20, reusableIslandsGroup.get());
    reusableIslandsCounter->setTextColor(0, 0, 0);
    reusableIslandsGroup->xScale = reusableIslandsGroup->yScale = kCounterScale;
    reusableIslandsGroup->x = contentWidth - kCornerInset - kCounterScale * icon->width() / 2;
    reusableIslandsGroup->y = contentHeight - kCornerInset - kCounterScale * icon->height() / 2;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(reusableIslandsGroup, [weak](platform::TouchEvent&) {
        auto self = weak.lock();
        if (!self) return;
        PopupManager::replayIslands(self->segmentScroller->curPos > 0 ? self->segmentScroller->curPos : 1);
    });
    window.updateHorizontalCovers();
    // Puts the real count in place of the "0" the text was made with.
    updateReusableIslands();
}

void LinearMapView::setReusableIslands(int n) {
    // The number is kept even while there is no counter text to show it.
    reusableIslands_ = n;
    if (reusableIslandsCounter) reusableIslandsCounter->setText(std::to_string(n));
}

void LinearMapView::updateReusableIslands() {
    // Falls back to the first page while the pager reports no position above 0.
    const int page = segmentScroller->curPos > 0 ? segmentScroller->curPos : 1;
    setReusableIslands(WorldMapInfo::getCompleteIslandsInArchipelago(page));
}

// Reaches the decorations of pages made by addSegment(); those of the locked preview are not in
// this list.
void LinearMapView::stopAllAnimations() {
    for (auto& decoration : animatedObjects) decoration->stop();
}

void LinearMapView::startAllAnimations() {
    for (auto& decoration : animatedObjects) decoration->animate();
}

void LinearMapView::onLevel(double level) {
    // Finds the islands whose minimum level is exactly the new level. This also runs during the
    // build, for pages already made; pages made later compare with the player's level themselves.
    if (auto it = islandsByMinLevel.find(level); it != islandsByMinLevel.end()) {
        for (auto& island : it->second) island->unlock();
    }
    // The row is not complete yet, so adding pages is left to the end of load(), which checks this
    // flag.
    if (!ready_) {
        levelGainedWhileBuilding_ = true;
        return;
    }
    addMissingPages(WorldMapInfo::getMaxArchipelagoIndex(static_cast<int>(level)));
}

// Every page up to `upTo` that is not there yet, so that page k stays archipelago k
// after a jump of more than one group (a loaded state, or two groups opening at one level).
void LinearMapView::addMissingPages(int upTo) {
    // Pages are only ever added here: an equal or lower index changes nothing.
    if (upTo <= curLastArchipelago) return;
    // The preview is the last page and shows the archipelago about to open, so it has to leave
    // before the real page comes in. `old` keeps it alive until its group is detached.
    if (auto old = lockedSegment) {
        segmentScroller->removeLastItem();
        old->group->removeSelf();  // not kept in the pager's parking: it is never shown again
    }
    // Going from 2 to 4 drops the preview of 3, adds pages 3 and 4, and then previews 5 if there
    // is one.
    for (int k = curLastArchipelago + 1; k <= upTo; ++k) {
        auto segment = addSegment(k);
        segmentScroller->addItem({segment->group, nullptr});
    }
    // Has to be set first, because appendLockedPage() takes the next index from it.
    curLastArchipelago = upTo;
    appendLockedPage();
}

}  // namespace tindora
