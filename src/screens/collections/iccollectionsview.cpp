/*
 * Builds the collections screen a few collections per tick, pairs them into pages in a hidden
 * group and hands the finished set to the pager in one go. CollectionsView keeps maps from
 * collection id to view and to page number, through which events and open requests find their
 * target. Each SingleCollectionView keeps its own copy of the owned counts, which is changed by
 * treasure events and read again from CollectionsInfo after a trade. The listeners live from open
 * to close, and callbacks hold the screen weakly, so they do not prolong its life.
 */
#include "screens/collections/iccollectionsview.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "data/dcollectionsinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/events.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kSlotGap = 5;
constexpr double kRowGap = 6;
constexpr double kNameHeight = 24;
constexpr double kRowTop = 25;
// Pages place their second collection by this fixed height, not by a measured one, so a taller
// collection layout needs a larger value here.
constexpr double kViewHeight = 110;
constexpr double kPageTop = 5;

struct State {
    bool loaded = false;
};
State& state() { return Modules::state<State>(); }

std::string picture(const char* name) { return std::string(CollectionsView::kFolder) + name; }

// A field that is absent or not a number reads as 0, and a fraction is cut off: 2.9 gives 2.
int field(const Json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && it->is_number() ? it->get<int>() : 0;
}

int idOf(const Json& record) { return record.is_object() ? field(record, "id") : 0; }

// Puts an object's box centre at (x, y) of its parent.
void centreAt(platform::DisplayObject& object, double x, double y) {
    // The box is in the object's own coordinates, so its middle is scaled before it is subtracted.
    // A box from 0 to 40 at scale 1.5, put at x 100, gives 100 - 20 * 1.5 = 70.
    const auto box = object.localBox();
    object.x = x - (box.xMin + box.xMax) / 2 * object.xScale;
    object.y = y - (box.yMin + box.yMax) / 2 * object.yScale;
}
}  // namespace

// ---- CollectionValueView

CollectionValueView::CollectionValueView(Json collection, std::function<void()> onTrade)
    : data(std::move(collection)), onTrade_(std::move(onTrade)) {
    group = platform::display::newGroup();
    unassembledView = buildPlain();
    group->insert(unassembledView);
}

std::shared_ptr<platform::Group> CollectionValueView::buildPlain() {
    using namespace platform::display;
    plainCounters_.clear();
    auto view = newGroup();
    auto background = createIcon(picture("CollectionValueBackground.png"));
    view->insert(background);
    const double w = background->width();
    const double h = background->height();
    struct Line {
        const char* field;
        const char* icon;
        double scale;
    };
    // Crystals, a separator, experience, caps, from the top.
    const Line lines[] = {
        {"numGems", "Crystals.png", 1}, {"experience", "Experience.png", 1.3}, {"coins", "Money.png", 1}};
    // Four units stay free at the top and bottom. With h = 98 a row is 30 high and the centres
    // fall at 19, 50 and 80; the lower two are moved down by 1 to clear the separator at 34.
    const double rowH = (h - 8) / 3;
    for (int i = 0; i < 3; ++i) {
        NumberWithIcon::Options o;
        o.scale = lines[i].scale;
        auto counter = std::make_unique<NumberWithIcon>(static_cast<double>(field(data, lines[i].field)),
                                                        IconsLoc + lines[i].icon, o);
        view->insert(counter->group);
        centreAt(*counter->group, w / 2, 4 + rowH * (i + 0.5) + (i > 0 ? 1 : 0));
        // The view holds only the counter's group; the counter object itself is owned by this
        // list.
        plainCounters_.push_back(std::move(counter));
    }
    auto separator = createIcon(picture("CollectionValueSeparator.png"));
    view->insert(separator);
    separator->x = w / 2;
    separator->y = 4 + rowH;
    return view;
}

std::shared_ptr<platform::Group> CollectionValueView::buildAssembled() {
    using namespace platform::display;
    assembledCounters_.clear();
    auto view = newGroup();
    auto background = createIcon(picture("AssembledCollectionValueBackground.png"));
    view->insert(background);
    const double w = background->width();
    const double h = background->height();
    auto face = createIcon(picture("AssembledCollectionValueItem.png"));
    view->insert(face);
    face->x = w / 2;
    face->y = h / 2;
    auto label =
        BlurryTextFixer::newText(Constants::CollectionCompleteLabel, w / 2, 10, Font, 12, view.get());
    label->setTextColor(0, 0, 0);
    struct Line {
        const char* field;
        const char* icon;
        double scale;
    };
    const Line lines[] = {
        {"numGems", "Crystals.png", 0.8}, {"coins", "Money.png", 0.9}, {"experience", "Experience.png", 1.1}};
    const double top = 19;
    // The label takes the top 19 units and 3 stay free below. With h = 112 a row is 30 high and
    // the centres fall at 34, 64 and 94.
    const double rowH = (h - top - 3) / 3;
    for (int i = 0; i < 3; ++i) {
        NumberWithIcon::Options o;
        o.scale = lines[i].scale;
        auto counter = std::make_unique<NumberWithIcon>(static_cast<double>(field(data, lines[i].field)),
                                                        IconsLoc + lines[i].icon, o);
        view->insert(counter->group);
        centreAt(*counter->group, w / 2, top + rowH * (i + 0.5));
        assembledCounters_.push_back(std::move(counter));
    }
    // The listener gets its own copy of the handler and so does not depend on this object.
    auto onTrade = onTrade_;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(view, [onTrade](platform::TouchEvent&) {
        if (onTrade) onTrade();
    });
    return view;
}

// The plain view is built once and only hidden, while the button is built anew each time the
// collection becomes complete. A call that changes nothing returns at once, so a second button is
// never stacked on the first.
void CollectionValueView::setComplete(bool flag) {
    if (flag == isComplete) return;
    isComplete = flag;
    if (flag) {
        unassembledView->isVisible = false;
        completeView = buildAssembled();
        group->insert(completeView);
    } else {
        // The button may be the one whose release is being handled: its handler runs
        // on a copy, so removing it here is safe.
        if (completeView) completeView->removeSelf();
        completeView.reset();
        unassembledView->isVisible = true;
    }
}

// ---- SingleCollectionView

std::shared_ptr<SingleCollectionView> SingleCollectionView::create(const Json& collection) {
    // The shared pointer must own the view before build runs, because build calls weak_from_this.
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<SingleCollectionView> view(new SingleCollectionView());
    view->collection = collection;
    view->id = idOf(collection);
    view->build();
    return view;
}

void SingleCollectionView::build() {
    using namespace platform::display;
    // Read first, since each slot below is made with its count.
    ownedItems = CollectionsInfo::getOwnedItemsFromCollectionCount(id);
    group = newGroup();

    auto name =
        BlurryTextFixer::newText(collection.get().value("name", std::string()), 0, 0, Font, 22, group.get());
    name->setTextColor(0, 0, 0);

    auto row = newGroup(group.get());
    double x = 0;
    for (int t = 1; t <= 5; ++t) {
        auto& slot = items[static_cast<std::size_t>(t - 1)];
        slot = std::make_unique<CollectionItem>(id, t, ownedItems[static_cast<std::size_t>(t - 1)]);
        row->insert(slot->group);
        slot->group->x = x;
        itemWidth = slot->width;
        x += slot->width + kSlotGap;
    }
    // Takes off the gap added after the last slot. Five slots 50 wide start at 0, 55, 110, 165 and
    // 220 and leave x at 275, so they span 270.
    const double slotsWidth = x - kSlotGap;
    const double slotH = items[0]->height;

    // The view owns the panel and the panel owns this handler; a strong pointer here would close a
    // circle and keep all of them alive.
    std::weak_ptr<SingleCollectionView> weak = weak_from_this();
    collectionValueView = std::make_unique<CollectionValueView>(collection.get(), [weak] {
        if (auto self = weak.lock()) self->trade();
    });
    // Measured while the panel shows its plain view. The row is not laid out again when the button
    // replaces it.
    const double panelW = collectionValueView->group->width();
    const double panelH = collectionValueView->group->height();
    // The taller of slots and panel sets the row's height and the other is centred in it: slots 60
    // high beside a panel 80 high start at y 10.
    const double rowH = std::max(slotH, panelH);

    arrow = createIcon(picture("SellCollectionArrow.png"));
    row->insert(arrow);
    arrow->x = slotsWidth + kRowGap + arrow->width() / 2;
    arrow->y = rowH / 2;
    row->insert(collectionValueView->group);
    collectionValueView->group->x = slotsWidth + 2 * kRowGap + arrow->width();
    collectionValueView->group->y = (rowH - panelH) / 2;
    for (auto& slot : items) slot->group->y = (rowH - slotH) / 2;

    // Slots of 270, an arrow 20 wide and a panel 60 wide make 270 + 12 + 20 + 60 = 362, so the row
    // starts at (380 - 362) / 2 = 9.
    const double rowWidth = slotsWidth + 2 * kRowGap + arrow->width() + panelW;
    row->x = (kWidth - rowWidth) / 2;
    row->y = kRowTop;
    name->x = kWidth / 2;
    name->y = kNameHeight / 2;

    auto where = BlurryTextFixer::newText(
        Messages::Collections::FoundOnArchipelago(field(collection, "locationIndex")), kWidth / 2, 0, Font,
        16, group.get());
    where->setTextColor(50, 50, 50);
    where->y = kRowTop + rowH + where->height() / 2 - 1;

    isComplete = true;  // so that the first setComplete below lays out either state
    setComplete(false);
    setComplete(CollectionsInfo::isAssembled(ownedItems));
}

void SingleCollectionView::addTreasure(int treasureId, int amount) {
    // Treasure ids run from 1 to 5 and the arrays from 0, so any other id would index outside
    // them.
    if (treasureId < 1 || treasureId > 5) return;
    const auto i = static_cast<std::size_t>(treasureId - 1);
    ownedItems[i] += amount;
    items[i]->add(amount);
    // Only the way back to incomplete is taken here. Becoming complete waits for the
    // collectionAssembled event, which CollectionsView passes on.
    if (!CollectionsInfo::isAssembled(ownedItems)) setComplete(false);
}

void SingleCollectionView::setTreasureCounters(const CollectionsInfo::Counts& counts) {
    ownedItems = counts;
    for (std::size_t i = 0; i < 5; ++i) items[i]->setCount(counts[i]);
}

void SingleCollectionView::setComplete(bool flag) {
    if (flag == isComplete) return;
    isComplete = flag;
    for (auto& slot : items) slot->setComplete(flag);
    collectionValueView->setComplete(flag);
    arrow->alpha = flag ? 1 : 0.8;
}

void SingleCollectionView::update() {
    setTreasureCounters(CollectionsInfo::getOwnedItemsFromCollectionCount(id));
}

void SingleCollectionView::trade() {
    // Keeps the view alive to the end of the call, even if something the trade sets off drops the
    // other references to it.
    auto keep = shared_from_this();
    // A refused trade leaves the counts and the button as they are.
    if (!CollectionsInfo::tradeCollectionForReward(collection, ownedItems)) return;
    // The trade answers the counts it started from; the view shows what is left.
    const auto left = CollectionsInfo::getOwnedItemsFromCollectionCount(id);
    setTreasureCounters(left);
    // With enough treasures left for another set the collection stays complete and the button
    // remains.
    setComplete(CollectionsInfo::isAssembled(left));
}

// ---- CollectionsPage

CollectionsPage::CollectionsPage(std::shared_ptr<SingleCollectionView> topView,
                                 std::shared_ptr<SingleCollectionView> bottomView) {
    using namespace platform::display;
    group = newGroup();
    // Every page has the same extent, so that the pager centres each alike.
    auto extent = newRect(0, 0, SingleCollectionView::kWidth, kHeight, group.get());
    extent->setFillColor(0, 0, 0, 0);
    // Either view may be null here, but setTop and setBottom themselves need a real one.
    if (topView) setTop(std::move(topView));
    if (bottomView) setBottom(std::move(bottomView));
}

void CollectionsPage::setTop(std::shared_ptr<SingleCollectionView> view) {
    if (top && top->group) top->group->removeSelf();
    top = std::move(view);
    group->insert(top->group);
    top->group->x = 0;
    top->group->y = kPageTop;
}

void CollectionsPage::setBottom(std::shared_ptr<SingleCollectionView> view) {
    using namespace platform::display;
    if (bottom && bottom->group) bottom->group->removeSelf();
    // Made with the first bottom view and reused after that, so a page with one collection shows
    // no separator.
    if (!separator) {
        separator = createIcon(picture("CollectionsSeparator.png"));
        group->insert(separator);
        separator->x = SingleCollectionView::kWidth / 2;
        separator->y = kPageTop + kViewHeight + 2;
    }
    bottom = std::move(view);
    group->insert(bottom->group);
    bottom->group->x = 0;
    // The top view spans 5 to 115, the separator is centred at 117 and this one spans 121 to 231,
    // inside the page's 236.
    bottom->group->y = kPageTop + kViewHeight + 6;
}

// ---- CollectionsView

void CollectionsView::loadModule() {
    if (state().loaded) return;
    // Set before the work, so that a repeated call returns at once and the screen is registered a
    // single time.
    state().loaded = true;
    CollectionsInfo::load();
    WindowsCache::registerScreen(ScreenClass::CollectionsView,
                                 []() -> std::shared_ptr<CachedWindow> { return create(); });
}

std::shared_ptr<CollectionsView> CollectionsView::create() {
    // As with the collection views, build needs the screen to be owned by a shared pointer
    // already.
    std::shared_ptr<CollectionsView> view(new CollectionsView());
    view->build();
    return view;
}

CollectionsView::~CollectionsView() { build_.cancel(); }

CollectionsInfo::Counts CollectionsView::getTreasureCount(int collectionId) {
    return CollectionsInfo::getOwnedItemsFromCollectionCount(collectionId);
}

void CollectionsView::build() {
    using namespace platform::display;
    auto header = newGroup();
    auto headerText = BlurryTextFixer::newText(Constants::CollectionsHeader, 0, 0, Font, 30, header.get());
    headerText->setTextColor(0, 0, 0);
    CloseableWindow::Options o;
    o.iconPicture = IconsLoc + "Collections.png";
    o.headerObject = header;
    window_ = CloseableWindow::create(o);
    // Stays hidden until onLoad, which runs when the first set of pages is in the pager.
    window_->group->isVisible = false;

    contentsArea = DiscreetScrollBox::create(picture("CollectionsPageBackground.png"));
    window_->group->insert(contentsArea->group);
    contentsArea->group->x = contentWidth / 2;
    // The pager is moved down by half the header and 5 more: a contentHeight of 300 and a header
    // 30 high put its centre at 150 + 15 + 5 = 170.
    contentsArea->group->y = contentHeight / 2 + header->height() / 2 + 5;
    window_->updateHorizontalCovers();
    // Holds the groups of a build under way, so that unfinished pages are not seen.
    waiting_ = newGroup(invis.get());
    waiting_->isVisible = false;

    std::weak_ptr<CollectionsView> weak = weak_from_this();
    window_->addCloseHandler([weak](ScreenWindow&) {
        auto self = weak.lock();
        if (!self) return;
        self->listeners_.clear();
        // A build under way is of no use to a closed window: the next showing builds anew.
        if (self->build_.running()) {
            self->discardBuild();
            CloseableWindow::removeSpinner();
        }
    });
}

void CollectionsView::open(const Event& args) {
    // The listeners come first, so that an event raised while the frame opens is not missed.
    // onOpen comes last and turns to the requested page.
    listen();
    window_->open(args);
    onOpen(args);
}

int CollectionsView::addCloseHandler(CloseHandler handler) {
    std::weak_ptr<CollectionsView> weak = weak_from_this();
    // The frame would pass itself to the handler; this wrapper passes the screen instead, and the
    // result is the frame's own handler number.
    return window_->addCloseHandler([weak, handler](ScreenWindow&) {
        if (auto self = weak.lock()) handler(*self);
    });
}

void CollectionsView::listen() {
    // Opening twice must not leave two sets of listeners: addTreasure adds the amount it is given,
    // so a gain would be counted twice.
    listeners_.clear();
    std::weak_ptr<CollectionsView> weak = weak_from_this();
    listeners_ += EventBus::subscribe(events::treasureAddUpdate, [weak](Event& e) {
        if (auto self = weak.lock()) self->onTreasureAdd(e);
    });
    listeners_ += EventBus::subscribe(events::collectionAssembled, [weak](Event& e) {
        auto self = weak.lock();
        if (!self) return;
        const int id = idOf(e.json("collection"));
        if (auto it = self->collectionViews.find(id); it != self->collectionViews.end())
            it->second->setComplete(true);
    });
    listeners_ += EventBus::subscribe(events::update_interface, [weak](Event&) {
        auto self = weak.lock();
        if (!self) return;
        // Replaces the counts with the stored ones, so nothing is added twice when treasure events
        // came before.
        for (auto& [id, view] : self->collectionViews) view->update();
    });
}

void CollectionsView::onTreasureAdd(Event& e) {
    const int id = static_cast<int>(e.num("collectionId"));
    const int treasure = static_cast<int>(e.num("treasureId"));
    const int amount = static_cast<int>(e.num("addedAmount"));
    if (auto it = collectionViews.find(id); it != collectionViews.end()) {
        it->second->addTreasure(treasure, amount);
        return;
    }
    // A collection not shown yet (one of an island group further on) joins the pages,
    // once they exist; its view reads the stored counts.
    if (pagesShown_ && !build_.running()) addLateCollection(id);
}

void CollectionsView::addLateCollection(int collectionId) {
    const Json record = CollectionsInfo::getCollectionById(collectionId);
    // An id without a record adds nothing.
    if (!record.is_object()) return;
    auto view = SingleCollectionView::create(record);
    collectionViews[collectionId] = view;
    // Set only while the last page has an empty bottom half. Five collections make three pages; a
    // sixth fills the third page and clears this pointer, and a seventh then starts a fourth page.
    if (lastCollectionPage) {
        // Filling the single page's bottom keeps the number of pages. The pager holds
        // the pages it was given in one list, which it cannot shorten by one, so it is
        // given the same pages again.
        lastCollectionPage->setBottom(view);
        lastCollectionPage.reset();
        showPages();
        return;
    }
    auto page = std::make_shared<CollectionsPage>(view, nullptr);
    pages.push_back(page);
    contentsArea->addItem({page->group, nullptr});
    lastCollectionPage = page;
}

void CollectionsView::dropPages(std::vector<std::shared_ptr<CollectionsPage>>& list) {
    for (auto& page : list) {
        // Clearing the list alone would leave the groups in their display parents.
        if (page->group) page->group->removeSelf();
    }
    list.clear();
}

void CollectionsView::startLoading() {
    window_->showSpinner();
    window_->setSpinnerPosition(nullptr, contentsArea->group->x, contentsArea->group->y);
}

void CollectionsView::onLoad() {
    // A screen already cleaned up must not become visible.
    if (cancelled) return;
    window_->group->isVisible = true;
    CloseableWindow::removeSpinner();
}

void CollectionsView::onOpen(const Event& args) {
    if (!pagesShown_) return;
    // "collectionId" wins over "args", and with neither the id is -1. An id that has no page
    // leaves the pager where it is.
    const double requested = args.has("collectionId") ? args.num("collectionId") : args.num("args", -1);
    auto it = collectionPageById.find(static_cast<int>(requested));
    if (it == collectionPageById.end()) return;
    contentsArea->setPage(it->second);
}

void CollectionsView::discardBuild() {
    // Cancelled first, so that no further step refills what is emptied next. A collection still
    // waiting for its partner is on no page but has its group in waiting_, which is why that group
    // is emptied as well.
    build_.cancel();
    dropPages(building_);
    while (waiting_->numChildren() > 0) waiting_->remove(1);
}

void CollectionsView::loadPages() {
    // A second load while one is running starts over, since two builds would mix their pages in
    // building_.
    discardBuild();
    startLoading();
    // Only the lookups start empty. The pages of the previous showing stay in the pager until the
    // new set is complete.
    collectionViews.clear();
    collectionPageById.clear();
    lastCollectionPage.reset();

    std::weak_ptr<CollectionsView> weak = weak_from_this();
    const Json list = CollectionsInfo::getCollectionsForDisplay();
    std::vector<Json> collections(list.begin(), list.end());
    // The collection waiting for a partner. Both callbacks share this one slot, so the closing
    // step sees what the last record left in it.
    auto pending = std::make_shared<std::shared_ptr<SingleCollectionView>>();
    build_ = BackgroundThread::instance().run(
        [weak, pending](std::size_t, const Json& record) {
            auto self = weak.lock();
            if (!self) return;
            auto view = SingleCollectionView::create(record);
            // Entered at once, not when the page is done, so that treasure gained during the build
            // reaches the view.
            self->collectionViews[view->id] = view;
            if (!*pending) {
                *pending = view;
                self->waiting_->insert(view->group);
                return;
            }
            auto page = std::make_shared<CollectionsPage>(*pending, view);
            pending->reset();
            self->building_.push_back(page);
            self->waiting_->insert(page->group);
            // Page numbers count from 1, as the size is taken after the page was added: both
            // collections of the second page get 2.
            const int number = static_cast<int>(self->building_.size());
            self->collectionPageById[page->top->id] = number;
            self->collectionPageById[page->bottom->id] = number;
        },
        collections, {}, kPerTick, kTickMs,
        [weak, pending] {
            auto self = weak.lock();
            if (!self) return;
            // An odd number of collections leaves one over. It gets a page of its own, remembered
            // so that a late collection can fill its bottom half.
            if (*pending) {
                auto page = std::make_shared<CollectionsPage>(*pending, nullptr);
                self->building_.push_back(page);
                self->collectionPageById[page->top->id] = static_cast<int>(self->building_.size());
                self->lastCollectionPage = page;
                pending->reset();
            }
            if (self->cancelled) {
                self->dropPages(self->building_);
                return;
            }
            // The pages of the previous showing are freed, not parked: a kept screen
            // opened again and again holds one set of pages.
            auto previous = std::move(self->pages);
            self->pages = std::move(self->building_);
            // A list that was moved from has no guaranteed content, and the next build takes its
            // page numbers from this list's size.
            self->building_.clear();
            self->showPages();
            // Dropped only after the pager was given the new pages, so it does not hold groups
            // already removed.
            self->dropPages(previous);
            // From here on open requests can turn to a page and late collections can join.
            self->pagesShown_ = true;
            self->onLoad();
        });
}

void CollectionsView::showPages() {
    std::vector<ScrollBoxItem> items;
    // The order of pages is the pager's order, on which the numbers in collectionPageById rely.
    for (auto& page : pages) items.push_back({page->group, nullptr});
    contentsArea->setItems(std::move(items));
}

void CollectionsView::cleanup() {
    // Set before the build is dropped, so that a closing step which still ran would discard its
    // pages. Pages already in the pager are not touched.
    cancelled = true;
    discardBuild();
}

}  // namespace tindora
