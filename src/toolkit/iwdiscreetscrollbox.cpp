/*
 * Moves a row of pages with the finger and then settles on one of them. A touch enters through
 * press, which stops a running snap and marks the drag; later moves reach dragTo and scroll, which
 * change position, and the end of the touch goes through release to snapToDiscreetPosition.
 * Position is counted in pages, and updatePosition alone turns it into the content group's x. The
 * clock, the drag axis and the hidden parking group are shared between pagers, so a press on one
 * also sets the time another measures from.
 */
#include "toolkit/iwdiscreetscrollbox.h"

#include <algorithm>
#include <cmath>

#include "foundation/dmodules.h"
#include "foundation/global.h"

namespace tindora {
namespace {
// Shared by every pager.
struct State {
    bool clockSet = false;
    double clock = 0;  // the latest press, drag move or snap start
    bool horizontal = true;
    std::shared_ptr<platform::Group> parked;  // replaced pages, out of sight
};
State& state() { return Modules::state<State>(); }

// Makes the hidden group on first use, and again if the old one has been removed from the display,
// so a parked page gets a live parent.
platform::Group& parking() {
    auto& p = state().parked;
    if (!p || p->removed()) {
        p = platform::display::newGroup(tindora::invis.get());
        p->isVisible = false;
    }
    return *p;
}
}  // namespace

// The shared_ptr must own the pager before build runs: inside the constructor weak_from_this would
// give an empty pointer, and the touch listeners would never find their pager.
std::shared_ptr<DiscreetScrollBox> DiscreetScrollBox::create(const std::string& backgroundPicture) {
    std::shared_ptr<DiscreetScrollBox> pager(new DiscreetScrollBox());
    pager->build(backgroundPicture);
    OrientationManager::registerComponent(pager);
    return pager;
}

// The listeners hold weak pointers and so do not keep the pager alive, but their registrations
// outlast it unless they are dropped here. An id of 0 means nothing was registered.
DiscreetScrollBox::~DiscreetScrollBox() {
    platform::transition::cancel(curSnappingTransition_);
    if (screenListener_ != 0 && tindora::screen) tindora::screen->removeEventListener(screenListener_);
    if (touchObserver_ != 0) platform::input::removeTouchObserver(touchObserver_);
}

void DiscreetScrollBox::build(const std::string& backgroundPicture) {
    using namespace platform::display;
    Global::load();
    if (!state().clockSet) {
        state().clockSet = true;
        state().clock = platform::getTimer();
    }
    group = newGroup();
    background = createIcon(backgroundPicture);
    group->insert(background);
    background->x = 0;
    background->y = 0;
    contentGroupOffsetGroup = newGroup(group.get());
    contentGroup = newGroup(contentGroupOffsetGroup.get());
    itemWidth = std::min(OrientationManager::displayWidth(), background->width());

    std::weak_ptr<DiscreetScrollBox> weak = weak_from_this();
    // A press on a page goes up through the content's groups, not to the
    // background beneath: both take it.
    for (platform::DisplayObject* target :
         {static_cast<platform::DisplayObject*>(background.get()),
          static_cast<platform::DisplayObject*>(contentGroupOffsetGroup.get())}) {
        target->addEventListener(platform::events::touch, [weak](platform::TouchEvent& e) {
            auto pager = weak.lock();
            return pager && pager->press(e);
        });
    }
    screenListener_ =
        tindora::screen->addEventListener(platform::events::touch, [weak](platform::TouchEvent& e) {
            auto pager = weak.lock();
            return pager && pager->onScreen(e);
        });
    // A page button takes the focus of the touch it presses, so the end of a tap on
    // it reaches the button alone; the drag that press started must end all the same,
    // or the pager would swallow the next touch anywhere.
    touchObserver_ = platform::input::addTouchObserver([weak](const platform::TouchEvent& e) {
        if (auto pager = weak.lock()) pager->endDragOf(e);
    });
}

void DiscreetScrollBox::park(const ScrollBoxItem& page) {
    if (page.group && !page.group->removed()) parking().insert(page.group);
}

void DiscreetScrollBox::setItems(std::vector<ScrollBoxItem> pages) {
    // The old pages are parked before the new ones are inserted, so a page present in both sets
    // ends up back in the content group instead of staying hidden.
    for (auto& page : contents) park(page);
    std::erase_if(pages, [](const ScrollBoxItem& p) { return !p.group; });
    if (pages.empty()) return;
    const double w = itemWidth;
    const double first = itemShownWidth(pages.front());
    // The first page is shifted left by a quarter of the page width and by what it lacks to a full
    // width. With w 400 and a first page 300 wide, x starts at -100 - 100 = -200, and the next
    // pages stand at 200 and 600.
    double x = -w / 4 - (w - first);
    for (auto& page : pages) {
        contentGroup->insert(page.group);
        page.group->x = x;
        page.group->y = -itemShownHeight(page) / 2;
        x += w;
    }
    contents = std::move(pages);
    itemCount = static_cast<int>(contents.size());
    lastX = x;
    updatePosition();
}

// Appends at lastX, the place after the last page, and jumps back to page 1 without a snap. The
// page is remembered so that removeLastItem can take it out again.
void DiscreetScrollBox::addItem(ScrollBoxItem page) {
    if (!page.group) return;
    contentGroup->insert(page.group);
    page.group->x = lastX;
    page.group->y = -itemShownHeight(page) / 2;
    lastX += itemWidth;
    contents.push_back(page);
    itemCount = static_cast<int>(contents.size());
    setPage(1);
    lastItem = page;
}

void DiscreetScrollBox::removeLastItem() {
    if (!lastItem) return;
    park(*lastItem);
    if (!contents.empty()) contents.pop_back();
    // The count stays at least 1 even with no pages left, which keeps the range used for snapping
    // valid.
    itemCount = std::max(1, static_cast<int>(contents.size()));
    updatePosition();
    lastX -= itemWidth;
    lastItem.reset();
}

void DiscreetScrollBox::setPosition(double n) {
    position = n;
    updatePosition();
}

// Page 1 puts the group at x 0; with a width of 400, position 2.5 puts it at -600.
void DiscreetScrollBox::updatePosition() { contentGroup->x = -(position - 1) * itemWidth; }

void DiscreetScrollBox::changePosition(double change) {
    // The test looks at the position before the change, so the step that crosses an end still
    // counts in full and the following ones are halved: from 0.8 a change of -0.2 leads to 0.7.
    const bool pastStart = position < 1 && change < 0;
    const bool pastEnd = position > itemCount && change > 0;
    position += (pastStart || pastEnd) ? change / 2 : change;
    updatePosition();
}

void DiscreetScrollBox::scroll(double dx, double dy, double dt) {
    const double move = state().horizontal ? dx : dy;
    curScrollSpeed = move / dt;
    const double span = contentGroup->width();
    if (span <= 0) return;
    // Turns pixels into pages by way of the content's whole width: with 4 pages over 1600 pixels,
    // a move of -80 adds 0.2 to position. A finger going left therefore leads to higher pages.
    changePosition(itemCount * -move / span);
}

bool DiscreetScrollBox::snapping() const { return platform::transition::running(curSnappingTransition_); }

void DiscreetScrollBox::notifyMovementStart() {
    // Runs over a copy, so a handler may add another one without upsetting the loop.
    auto handlers = movementStartHandlers_;
    for (auto& h : handlers) h();
}

void DiscreetScrollBox::notifyMovementEnd() {
    auto handlers = movementEndHandlers_;
    for (auto& h : handlers) h();
}

bool DiscreetScrollBox::press(platform::TouchEvent& e) {
    if (contents.empty()) return false;
    // A second finger ends the drag of the first one. This has to come before the new id is
    // stored, because release clears lastTouchEventId_.
    if (lastTouchEventId_ && *lastTouchEventId_ != e.id && began) release();
    lastTouchEventId_ = e.id;
    if (e.phase == platform::TouchPhase::Began || e.phase == platform::TouchPhase::Moved) {
        notifyMovementStart();
        began = true;
        // The finger takes over in mid-snap: position stays wherever the animation had brought it,
        // and the drag goes on from there.
        platform::transition::cancel(curSnappingTransition_);
        curSnappingTransition_ = 0;
        last_ = platform::Point{e.x, e.y};
        state().clock = platform::getTimer();
    }
    return true;
}

// While a drag is under way every touch anywhere is the pager's.
bool DiscreetScrollBox::onScreen(platform::TouchEvent& e) {
    if (!began) return false;
    if (e.phase == platform::TouchPhase::Moved)
        dragTo(e);
    else if (e.phase == platform::TouchPhase::Ended)
        release();
    return true;
}

void DiscreetScrollBox::dragTo(const platform::TouchEvent& e) {
    const double now = platform::getTimer();
    double dt = now - state().clock;
    // Two events in the same millisecond would otherwise make scroll divide by zero.
    if (dt == 0) dt = 1;
    state().clock = now;
    if (last_) scroll(e.x - last_->x, e.y - last_->y, dt);
    last_ = platform::Point{e.x, e.y};
}

void DiscreetScrollBox::release() {
    last_.reset();
    snapToDiscreetPosition();
    began = false;
    lastTouchEventId_.reset();
    notifyMovementEnd();
}

void DiscreetScrollBox::endDragOf(const platform::TouchEvent& e) {
    // Does nothing if onScreen has already released this touch, since began is then false; a touch
    // of another id does not end the drag either.
    if (!began || lastTouchEventId_ != e.id) return;
    if (e.phase == platform::TouchPhase::Ended || e.phase == platform::TouchPhase::Cancelled) release();
}

void DiscreetScrollBox::snapToDiscreetPosition(std::optional<int> page) {
    platform::transition::cancel(curSnappingTransition_);
    curSnappingTransition_ = 0;
    int target = page.value_or(static_cast<int>(std::floor(position)));
    const double now = platform::getTimer();
    double speed = curScrollSpeed.value_or(0);
    // Speed counts only when the last move is at most kFlickMemoryMs old, so a finger that rests
    // before lifting does not flick.
    if (now - state().clock > kFlickMemoryMs || !curScrollSpeed) speed = 0;
    // Speed is negative when the finger goes left, so subtracting it favours the next page. At
    // position 2.3 with speed -0.4, f is 0.7 and the target becomes 3; without speed f is 0.3 and
    // it stays 2.
    const double f = position - target - speed;
    const int start = target;
    state().clock = now;
    if (f > 0.5 && target < itemCount) ++target;
    // Brings a drag past either end back in range: position 0.3 gives floor 0 and is lifted to 1,
    // and with 4 pages 5.2 gives 5 and is lowered to 4.
    target = std::clamp(target, 1, std::max(1, itemCount));
    itemNumber = target;
    startPosition = start;
    endPosition = target;
    auto starts = positionChangeStartHandlers_;
    for (auto& h : starts) h(start, target);

    std::weak_ptr<DiscreetScrollBox> weak = weak_from_this();
    curSnappingTransition_ = platform::transition::value(
        position, target,
        [weak](double v) {
            if (auto pager = weak.lock()) pager->setPosition(v);
        },
        {.time = kSnapMs,
         .easing = platform::easing::outExpo,
         .onComplete =
             [weak] {
                 auto pager = weak.lock();
                 if (!pager) return;
                 // Cleared before the handlers run, so that a snap started by one of them keeps
                 // its own id.
                 pager->curSnappingTransition_ = 0;
                 pager->updatePosition();
                 auto ends = pager->positionChangeEndHandlers_;
                 for (auto& h : ends) {
                     h(pager->startPosition, pager->endPosition);
                     pager->startPosition.reset();
                     pager->endPosition.reset();
                 }
             }},
        background);
}

void DiscreetScrollBox::previous() {
    // Counts from the target of a snap still under way, so quick repeated calls add up. Taking off
    // 1.5 allows for the rounding up in the snap: from page 3, p is 1.5 and the floor 1, then f is
    // 2 and the target goes up to 2.
    double p = endPosition ? *endPosition : position;
    if (p > 1) p -= 1.5;
    snapToDiscreetPosition(static_cast<int>(std::floor(p)));
}

void DiscreetScrollBox::next() {
    double p = endPosition ? *endPosition : position;
    // A whole step is enough here: from page 2 the target is 3, f is -1 and nothing is added. On
    // the last page the target stays where it is.
    if (p < itemCount) p += 1;
    snapToDiscreetPosition(static_cast<int>(std::floor(p)));
}

// Changes only the axis that scroll reads; the page width and the places of the pages stay as they
// are.
void DiscreetScrollBox::setPortraitLayout() { state().horizontal = true; }
void DiscreetScrollBox::setLandscapeLayout() { state().horizontal = false; }

}  // namespace tindora
