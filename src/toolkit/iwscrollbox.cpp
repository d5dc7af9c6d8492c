/*
 * Turns finger drags into a fractional position and derives from it both the content's offset and
 * the scroll meter's place. A press starts a screen listener, moves go through scroll, and letting
 * go starts either a glide or a spring back to the nearer end. Position changes end in
 * updatePosition, which keeps picture and state in step. The drag clock is shared by the boxes of
 * this class, and the timer and touch callbacks hold the box weakly.
 */
#include "toolkit/iwscrollbox.h"

#include <algorithm>
#include <cmath>

#include "foundation/dmodules.h"
#include "foundation/global.h"

namespace tindora {
namespace {
double& clock() { return scrollDragClock<ScrollBox>(); }
}  // namespace

double itemShownWidth(const ScrollBoxItem& item) {
    // The absolute value keeps the width positive for an item mirrored with a negative scale.
    return item.group ? item.group->width() * std::abs(item.group->xScale) : 0;
}
double itemShownHeight(const ScrollBoxItem& item) {
    return item.group ? item.group->height() * std::abs(item.group->yScale) : 0;
}

std::shared_ptr<ScrollBox> ScrollBox::create(const std::string& backgroundPicture, double scrollBarOffset) {
    std::shared_ptr<ScrollBox> box(new ScrollBox());
    // Runs after the shared_ptr exists, because build hands out weak_from_this(), which would be
    // empty inside the constructor.
    box->build(backgroundPicture, scrollBarOffset);
    return box;
}

// The drag gives back its screen listener, glide timer and spring-back as it goes.
ScrollBox::~ScrollBox() = default;

void ScrollBox::build(const std::string& backgroundPicture, double scrollBarOffset) {
    using namespace platform::display;
    Global::load();
    group = newGroup();
    background = centredPicture(backgroundPicture, *group);
    // Two nested groups keep the movements apart: setItems places the outer one once for the given
    // items, and updatePosition moves the inner one with the scrolling.
    contentGroupOffsetGroup = newGroup(group.get());
    contentGroup = newGroup(contentGroupOffsetGroup.get());

    scrollBar = newGroup(group.get());
    auto bar = centredPicture(kBarPicture, *scrollBar);
    bar->yScale = 1.1;
    scrollMeter = centredPicture(kMeterPicture, *scrollBar);
    scrollBar->y = background->height() / 2 + scrollBarOffset + bar->height() * bar->yScale / 2;

    std::weak_ptr<ScrollBox> weak = weak_from_this();
    takeScrollPresses(*background, *contentGroupOffsetGroup, [weak](platform::TouchEvent& e) {
        auto box = weak.lock();
        return box && box->press(e);
    });
    updatePosition();
}

void ScrollBox::setItems(std::vector<ScrollBoxItem> items) {
    clearItems();
    contents.clear();
    if (items.empty()) return;
    double x = kGap;
    for (auto& item : items) {
        if (!item.group) continue;
        contentGroup->insert(item.group);
        const double w = itemShownWidth(item);
        item.group->x = x;
        item.group->y = 0;
        x += w + kGap;
        itemWidth = w;
    }
    const double bgWidth = background->width();
    const double contentWidth = contentGroup->width();
    contentGroupOffsetGroup->x = -bgWidth / 2 + itemShownWidth(items.front()) / 2;
    // A list narrower than the background is moved right and put at position 1. For 300 over 400
    // the outer group gains 75 + 24, and updatePosition shifts the inner one by -90.
    if (contentWidth < bgWidth) {
        contentGroupOffsetGroup->x += contentWidth / 4 + 24;
        position = 1;
    }
    // Moved only now, since items.front() is still read above. From here the box keeps the items'
    // objects alive.
    contents = std::move(items);
    // A content width of 900 over a background of 400 gives 510 px of travel, so position 0.5 puts
    // the content at -255.
    totalSize = std::abs(contentWidth - bgWidth + 10);
    updatePosition();
}

void ScrollBox::clearItems() {
    for (auto& item : contents) {
        if (item.group) item.group->removeSelf();
    }
    contents.clear();
}

// Does not clamp, because the spring back passes through values outside 0 to 1.
void ScrollBox::setPosition(double p) {
    position = p;
    updatePosition();
}

void ScrollBox::updatePosition() {
    // Past an end the meter stays where it was while the content moves on. Inside, a bar of 300
    // and a meter of 60 let `left` run from 4 to 236, so position 0.5 gives 120 and x = 0.
    if (position >= 0 && position <= 1 && scrollMeter) {
        const double barLength = scrollBar->child(1)->width();
        const double meterLength = scrollMeter->width();
        const double travelEnd = barLength - 4 - meterLength;
        const double left = 4 + (travelEnd - 4) * position;
        scrollMeter->x = -barLength / 2 + left + meterLength / 2;
    }
    contentGroup->x = -position * totalSize;
}

bool ScrollBox::changePosition(double delta, double bound) {
    const double wanted = position + delta;
    position = std::clamp(wanted, -bound, 1 + bound);
    updatePosition();
    // False tells the caller that an end was hit: with bound 0, going from 0.98 by 0.05 stops at
    // 1, not 1.03.
    return position == wanted;
}

bool ScrollBox::scroll(double dx, double, double dt, double bound) {
    curScrollSpeed = dx / dt;
    if (totalSize == 0) return false;
    // Moving the finger left raises the position: dx = -51 over 510 px gives 0.1. The guard above
    // keeps a box without travel, such as one never filled, from dividing by zero.
    double change = -dx / totalSize;
    if (change > 0 && position > 0) change -= 0.0002;
    if (position < 0 || position > 1) change /= 2;
    return changePosition(change, bound);
}

bool ScrollBox::gliding() const { return drag_.gliding(); }
bool ScrollBox::springingBack() const { return drag_.springingBack(); }

bool ScrollBox::press(platform::TouchEvent& e) {
    curScrollSpeed = 0;
    // Ends a running spring back first, otherwise it would go on setting the position against the
    // finger.
    stopSpringBack();
    drag_.last = platform::Point{e.x, e.y};
    clock() = platform::getTimer();
    std::weak_ptr<ScrollBox> weak = weak_from_this();
    drag_.listenToScreen([weak](platform::TouchEvent& ev) {
        auto box = weak.lock();
        return box && box->onScreen(ev);
    });
    return true;
}

bool ScrollBox::onScreen(platform::TouchEvent& e) {
    switch (e.phase) {
        case platform::TouchPhase::Moved: {
            beganScrolling = true;
            if (drag_.last) {
                const double dt = advanceScrollDragClock(clock(), platform::getTimer());
                const double bound = itemWidth ? 3 * *itemWidth : 0;
                scroll(e.x - drag_.last->x, e.y - drag_.last->y, dt, bound);
            }
            drag_.last = platform::Point{e.x, e.y};
            return false;
        }
        case platform::TouchPhase::Ended:
            // A press without movement is left unclaimed here.
            if (!beganScrolling) return false;
            release();
            return true;
        case platform::TouchPhase::Cancelled:
            release();
            return true;
        case platform::TouchPhase::Began:
            // A tap that never dragged left the box listening until this touch.
            stopSpringBack();
            release();
            return false;
    }
    return false;
}

void ScrollBox::release() {
    // If the clock stands at 1000 ms and the finger lifts at 1080, the 80 ms exceed kRestMs and
    // the speed is dropped.
    if (platform::getTimer() - clock() > kRestMs) curScrollSpeed = 0;
    beganScrolling = false;
    drag_.last.reset();
    std::weak_ptr<ScrollBox> weak = weak_from_this();
    // Exactly 0 or 1 counts as an end and takes the spring-back branch, with a target equal to the
    // present position.
    if (position > 0 && position < 1) {
        drag_.startGlide([weak](const platform::TimerEvent& e) {
            if (auto box = weak.lock()) box->glideStep(e);
        });
    } else {
        drag_.springBack(
            position, position > 1 ? 1 : 0, kSpringBackMs,
            [weak](double v) {
                if (auto box = weak.lock()) box->setPosition(v);
            },
            [weak] {
                if (auto box = weak.lock()) {
                    // Zero marks that no spring back is running; stopSpringBack relies on it to
                    // return early.
                    box->drag_.snapTransition = 0;
                    box->setPosition(std::clamp(box->position, 0.0, 1.0));
                }
            },
            background);
    }
    drag_.stopListening();
}

void ScrollBox::stopSpringBack() {
    if (drag_.snapTransition == 0) return;
    platform::transition::cancel(drag_.snapTransition);
    drag_.snapTransition = 0;
    // A spring back cut short would leave the list beyond its end, so it jumps there: 1.08 becomes
    // 1.
    setPosition(std::clamp(position, 0.0, 1.0));
}

void ScrollBox::glideStep(const platform::TimerEvent& e) {
    drag_.glideStep(curScrollSpeed, clock(), e.time,
                    [this](double distance, double dt) { return scroll(distance, 0, dt, 0); });
}

}  // namespace tindora
