/*
 * Builds the decoration store's window and fills its scroll box with the tiles of one category at
 * a time. build() lays out header, category row and scroll box from top to bottom, placing each by
 * the bounds of the one above. A category button calls setCategory(), which starts a run that puts
 * new tiles into the hidden waiting_ group; onLoad() then hands them to the scroll box. The
 * loading flag admits one run at a time, and stopLoading() ends it on close or destruction.
 */
#include "screens/store/instoreview.h"

#include <nlohmann/json.hpp>

#include "data/dstoreinfo.h"
#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/timer.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kStripRightOfMiddle = 8;
constexpr double kCategoryGap = 5;
constexpr double kOverlayAboveCentre = 78;

struct State {
    bool loaded = false;
};
}  // namespace

void StoreView::loadModule() {
    State& s = Modules::state<State>();
    if (s.loaded) return;
    s.loaded = true;
    WindowsCache::registerScreen(ScreenClass::StoreView, [] { return create(); });
}

std::shared_ptr<StoreView> StoreView::create() {
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<StoreView> view(new StoreView());
    view->build();
    return view;
}

StoreView::~StoreView() { stopLoading(); }

void StoreView::build() {
    resourceView = std::make_shared<ResourceOutput>();
    CloseableWindow::Options options;
    options.iconPicture = IconsLoc + "DecorationStore.png";
    options.headerObject = resourceView->group;
    window_ = CloseableWindow::create(options);
    auto& g = *window_->group;
    const double middle = window_->width / 2;
    resourceView->group->x += kStripRightOfMiddle;
    window_->fitPlate(*resourceView->group);

    const platform::Bounds strip = resourceView->group->contentBounds();
    // contentBounds() is in content coordinates but the row is placed in the window group's own,
    // hence the conversion; only the y is used.
    const double rowTop = g.contentToLocal(0, strip.yMax).y + kCategoryGap;
    buildCategoryRow(g, rowTop);

    itemsView = ScrollBox::create(folder + "ScrollArea.png");
    g.insert(itemsView->group);
    const double rowBottom =
        rowTop + (categoryButtons.empty() ? 0 : categoryButtons.front().second->height());
    itemsView->group->x = middle;
    // The box is placed by its centre: with rowBottom at 160 and a background 300 high, y is 160 +
    // 5 + 150 = 315.
    itemsView->group->y = rowBottom + kCategoryGap + itemsView->background->height() / 2;
    auto overlay = centredPicture(folder + "ScrollOverlay.png", *itemsView->group);
    overlay->y = -kOverlayAboveCentre;
    waiting_ = platform::display::newGroup(&g);
    waiting_->isVisible = false;

    // A choice closes the store once the tap is over: the tile is gone with the store.
    std::weak_ptr<char> alive = alive_;
    // The handlers hold a bare this beside a weak copy of alive_, which expires with the view, so
    // a late call returns before touching any member.
    itemSelectHandler = [this, alive](const Json& record) {
        if (alive.expired()) return;
        StoreInfo::orderItem(record);
        platform::performWithDelay(0, [this, alive](const platform::TimerEvent&) {
            if (!alive.expired()) window_->close();
        });
    };
    window_->addCloseHandler([this, alive](ScreenWindow&) {
        if (!alive.expired()) stopLoading();
    });
    window_->updateHorizontalCovers();
}

void StoreView::buildCategoryRow(platform::Group& parent, double top) {
    auto row = platform::display::newGroup(&parent);
    double x = 0;
    std::weak_ptr<char> alive = alive_;
    for (const auto& [name, records] : StoreInfo::getObjectsByCategory().items()) {
        auto button = platform::display::newGroup(row.get());
        auto frame = centredPicture(folder + "CategoryFrame.png", *button);
        centredPicture(folder + name + ".png", *button);
        const double w = frame->width();
        button->x = x + w / 2;
        button->y = frame->height() / 2;
        x += w + kCategoryGap;
        // The handler outlives the loop, so it keeps its own copy of the name.
        const std::string category = name;
        ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
            button, [this, alive, category](platform::TouchEvent&) {
                if (!alive.expired()) setCategory(category);
            });
        categoryButtons.emplace_back(name, button);
    }
    // x ends one gap past the last frame: three frames 60 wide leave it at 195, so the row is 190
    // wide and starts 95 left of the middle.
    row->x = window_->width / 2 - (x - kCategoryGap) / 2;
    row->y = top;
}

void StoreView::setCategory(const std::string& name) {
    category = name;
    // The load under way finishes and shows its own tiles, whatever was chosen since.
    if (loading) return;
    itemsView->setItems({});
    loading = true;
    window_->showSpinner();
    window_->setSpinnerPosition(nullptr, itemsView->group->x, itemsView->group->y);

    const Json records = StoreInfo::getObjectsInCategory(name);
    std::vector<Json> list(records.begin(), records.end());
    const int level = User::getLevel();
    items.clear();
    std::weak_ptr<char> alive = alive_;
    load_ = BackgroundThread::instance().run(
        [this, alive, level](std::size_t, const Json& record) {
            if (alive.expired()) return;
            auto tile = std::make_shared<StoreItem>(record, itemSelectHandler, level);
            waiting_->insert(tile->group);
            items.push_back(tile);
        },
        list, {}, kItemsPerTick, kTickMs,
        [this, alive] {
            if (alive.expired()) return;
            onLoad();
            loading = false;
        });
}

void StoreView::onLoad() {
    CloseableWindow::removeSpinner();
    window_->group->isVisible = true;
    std::vector<ScrollBoxItem> shown;
    for (const auto& tile : items) shown.push_back({tile->group, tile});
    itemsView->setItems(shown);
}

void StoreView::stopLoading() {
    // Both the close handler and the destructor come here; the flag makes the second call do
    // nothing.
    if (!loading) return;
    load_.cancel();
    loading = false;
    CloseableWindow::removeSpinner();
}

void StoreView::cleanup() { resourceView->cleanup(); }

}  // namespace tindora
