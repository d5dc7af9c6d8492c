/*
 * Assembles a pager beneath a window frame and keeps a counter, two arrows and a lock in step with
 * it. Touches and taps on the frame are handed down to the pager by passToPager, while the arrows
 * call the pager's previous and next directly. When a page change starts, the pager's handler
 * updates the counter and the lock. The totals are kept here as well, so setItems, addItem and
 * removeLastItem change both them and the pager.
 */
#include "toolkit/iwwindowwithdiscreetscroll.h"

#include <set>

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "platform/display.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kPagerDrop = 15;
constexpr double kArrowDrop = 20;
constexpr double kEdge = 4;

// Climbs the parents from the object itself, so the group counts as inside itself and a null
// object gives false.
bool inside(const platform::DisplayObject* object, const platform::Group& group) {
    for (auto* o = object; o; o = o->parent()) {
        if (o == &group) return true;
    }
    return false;
}

// The frame lies over the pager and hides its neighbouring pages; a touch in the
// frame's opening goes on to the pager beneath, as it would through a hole.
bool passToPager(platform::TouchEvent& e, const platform::Group& pager) {
    // Leaves under the same point share ancestors, so a group's listener would be met once per
    // leaf; the set lets each one run at most once per event.
    std::set<platform::ListenerId> called;
    for (const auto& leaf : platform::display::hitTest(e.x, e.y)) {
        // Skips the frame's own pictures, whose touch listener would call this function again.
        if (!inside(leaf.get(), pager)) continue;
        for (auto* o = leaf.get(); o; o = o->parent()) {
            for (auto& [id, fn] : o->eventListeners(e.name)) {
                if (!called.insert(id).second) continue;
                // The listener sees the object it is registered on as the target, not the frame
                // that was touched.
                e.target = o;
                if (fn(e)) return true;
            }
            // Checked after the listeners, so the pager's own still run but those of the groups
            // above it do not.
            if (o == &pager) break;
        }
    }
    return false;
}
}  // namespace

std::shared_ptr<WindowWithDiscreetScroll> WindowWithDiscreetScroll::create(
    const std::string& icon, std::optional<std::string> header) {
    std::shared_ptr<WindowWithDiscreetScroll> w(new WindowWithDiscreetScroll());
    w->build(icon, std::move(header));
    return w;
}

void WindowWithDiscreetScroll::build(const std::string& icon, std::optional<std::string> header) {
    using namespace platform::display;
    CloseableWindow::Options o;
    o.iconPicture = icon;
    o.headerText = std::move(header);
    o.background = std::string(kFolder) + "DiscreetScrollerWindow.png";
    window = CloseableWindow::create(o);
    group = window->group;

    items = DiscreetScrollBox::create(std::string(kFolder) + "DiscreetScrollerBackground.png");
    group->insert(1, items->group);  // beneath the frame
    items->group->x = contentWidth / 2;
    items->group->y = contentHeight / 2 + kPagerDrop;
    // Held weakly, so the frame's listeners do not keep the pager's group alive.
    std::weak_ptr<platform::Group> pagerGroup = items->group;
    for (const char* name : {platform::events::touch, platform::events::tap}) {
        window->background->addEventListener(name, [pagerGroup](platform::TouchEvent& e) {
            auto pager = pagerGroup.lock();
            return pager && passToPager(e, *pager);
        });
    }

    // Raw pointers: the handlers live in objects this window owns.
    auto* self = this;
    items->addPositionChangeStartHandler([self](std::optional<int> start, std::optional<int> target) {
        // totalItems stays empty until pages are set or added, which also keeps this from touching
        // the lock before build has created it.
        if (!start || !target || !self->totalItems) return;
        self->curPos = *target;
        self->showCounter(*target, self->counterTotal_);
        // The lock shows when the page being turned to is the last: of 3 pages, target 3 shows it
        // and target 2 hides it.
        self->lock->isVisible = *self->totalItems <= *target;
    });

    counter = newGroup(group.get());
    auto counterBackground = createIcon(std::string(kFolder) + "CounterBackground.png");
    counter->insert(counterBackground);
    counterBackground->x = counterBackground->y = 0;
    counterText = BlurryTextFixer::newText("1/1", 0, 0, Font, 20, counter.get());
    counterText->setTextColor(255, 255, 255);
    counter->x = contentWidth / 2;
    counter->y = contentHeight - counterBackground->height() / 2 - kEdge;

    auto arrow = [&](bool forward) {
        auto a = createIcon(std::string(kFolder) + "NextArrow.png");
        group->insert(a);
        // The two arrows mirror each other: with a content width of 480 and a picture 40 wide, the
        // next arrow is at 456 and the previous one at 24.
        a->x = forward ? contentWidth - a->width() / 2 - kEdge : a->width() / 2 + kEdge;
        a->y = contentHeight / 2 + kArrowDrop;
        // Both use the same picture, flipped here to point back.
        if (!forward) a->xScale = -1;
        return a;
    };
    previousArrow = arrow(false);
    nextArrow = arrow(true);
    lock = createIcon(std::string(kFolder) + "Lock.png");
    // Inserted after the arrows so that it is drawn over the next one.
    group->insert(lock);
    lock->x = nextArrow->x;
    lock->y = nextArrow->y;
    std::weak_ptr<DiscreetScrollBox> pager = items;
    // Plain release handlers: their press is swallowed.
    ListenerUtils::addReleaseHandler(previousArrow, [pager](platform::TouchEvent&) {
        if (auto p = pager.lock()) p->previous();
    });
    // The lock lies over the next arrow without disabling it.
    for (const auto& target : {std::static_pointer_cast<platform::DisplayObject>(nextArrow),
                               std::static_pointer_cast<platform::DisplayObject>(lock)}) {
        ListenerUtils::addReleaseHandler(target, [pager](platform::TouchEvent&) {
            if (auto p = pager.lock()) p->next();
        });
    }
    window->updateHorizontalCovers();
}

void WindowWithDiscreetScroll::showCounter(int page, int total) {
    // Remembered so that adding or removing a page can redraw the text with a new total and the
    // same page number.
    counterPage_ = page;
    counterTotal_ = total;
    counterText->setText(std::to_string(page) + "/" + std::to_string(total));
}

void WindowWithDiscreetScroll::setItems(std::vector<ScrollBoxItem> pages) {
    // Counted before the move below, which hands the vector's contents over.
    const int n = static_cast<int>(pages.size());
    items->setItems(std::move(pages));
    showCounter(1, n);
    totalItems = n;
    lock->isVisible = n <= 1;
}

void WindowWithDiscreetScroll::addItem(ScrollBoxItem page) {
    // Only the total changes: a counter at 2/3 becomes 2/4.
    showCounter(counterPage_, counterTotal_ + 1);
    totalItems = totalItems.value_or(0) + 1;
    lock->isVisible = false;
    items->addItem(std::move(page));
}

void WindowWithDiscreetScroll::removeLastItem() {
    // The totals drop before the pager removes the page, so a page change started by the removal
    // would be compared with the new total.
    showCounter(counterPage_, counterTotal_ - 1);
    totalItems = totalItems.value_or(0) - 1;
    items->removeLastItem();
}

}  // namespace tindora
