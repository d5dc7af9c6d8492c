/*
 * Stacks items in a column and scrolls them by one number, position, from which updatePosition
 * derives both the content's y and the meter's place. setItems works out the travel that position
 * is a fraction of. A press starts the screen listener, each move goes through scroll and
 * changePosition, and the release picks a glide when the position is strictly between the ends or
 * a spring-back otherwise. Callbacks hold the box weakly, so a late timer tick, tween step or
 * touch does nothing once the box is gone.
 */
#include "toolkit/iwverticalscrollbox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/dmodules.h"
#include "foundation/global.h"

namespace tindora {
namespace {
double& clock() { return scrollDragClock<VerticalScrollBox>(); }
}  // namespace

std::shared_ptr<VerticalScrollBox> VerticalScrollBox::create(const std::string& backgroundPicture,
                                                             double gap) {
    std::shared_ptr<VerticalScrollBox> box(new VerticalScrollBox());
    // Runs after the shared pointer exists, because weak_from_this gives an empty pointer inside
    // the constructor.
    box->build(backgroundPicture, gap);
    return box;
}

// The drag gives back its screen listener, glide timer and spring-back as it goes.
VerticalScrollBox::~VerticalScrollBox() = default;

void VerticalScrollBox::build(const std::string& backgroundPicture, double gap) {
    using namespace platform::display;
    Global::load();
    dy = gap;
    group = newGroup();
    itemsDisplay = newGroup(group.get());
    background = centredPicture(backgroundPicture, *itemsDisplay);
    contentGroupOffsetGroup = newGroup(itemsDisplay.get());
    contentGroup = newGroup(contentGroupOffsetGroup.get());
    maskGroup = newGroup(group.get());

    scrollDisplay = newGroup(group.get());
    auto bar = centredPicture(kBarPicture, *scrollDisplay);
    bar->y = bar->height() / 2;  // the display's origin is the bar's top
    scrollMeter = centredPicture(kMeterPicture, *scrollDisplay);
    scrollDisplay->x = background->width() / 2 + bar->width() / 2 + 2;
    scrollDisplay->y = -bar->height() / 2;

    std::weak_ptr<VerticalScrollBox> weak = weak_from_this();
    takeScrollPresses(*background, *contentGroupOffsetGroup, [weak](platform::TouchEvent& e) {
        auto box = weak.lock();
        return box && box->press(e);
    });
    updatePosition();
}

void VerticalScrollBox::setItems(std::vector<ScrollBoxItem> items) {
    // The old items go first, even when the new list turns out empty.
    clearItems();
    // Items without a group are dropped, since the layout below dereferences each group.
    std::erase_if(items, [](const ScrollBoxItem& i) { return !i.group; });
    if (items.empty()) return;
    const double bgWidth = background->width(), bgHeight = background->height();
    // The background is centred on the origin, so its top is at minus half its height. With a
    // height of 200, a gap of 5 and items 40 and 60 high, top starts at -90 and the item centres
    // fall at -70 and -15.
    double top = -bgHeight / 2 + 10;
    for (auto& item : items) {
        contentGroup->insert(item.group);
        const double w = itemShownWidth(item), h = itemShownHeight(item);
        item.group->x = (bgWidth - w) / 4;
        item.group->y = top + h / 2;
        top += h + dy;
        itemHeight = w;
    }
    // The list is not empty here, so the loop has set itemHeight.
    const double w = *itemHeight;
    contentGroupOffsetGroup->x = -bgWidth / 2 + w / 2;
    const double contentHeight = contentGroup->height();
    const bool lower = contentHeight < bgHeight;
    if (lower) {
        contentGroupOffsetGroup->x = -3;
        contentGroupOffsetGroup->y = 0;
        yMin = -3;
        position = 0.5;
    } else {
        // A background 200 high and content 500 high give yMin -315; yMax is then -315 + 300 + 15
        // = 0, a travel of 315.
        yMin = -contentGroupOffsetGroup->height() + bgHeight - 15;
    }
    // For short content, 100 high over 200, this gives -3 + 100 + 15 - 30 = 82, a travel of 85,
    // and position 0.5 puts the content at y 39.5.
    yMax = yMin + std::abs(contentHeight - bgHeight) + 15 - (lower ? 30 : 0);
    totalScrollAmplitude = yMax - yMin;
    contents = std::move(items);
    updatePosition();
}

void VerticalScrollBox::clearItems() {
    for (auto& item : contents) {
        if (item.group) item.group->removeSelf();
    }
    contents.clear();
}

std::vector<ScrollBoxItem> VerticalScrollBox::takeItems() { return std::exchange(contents, {}); }

void VerticalScrollBox::setPosition(double p) {
    position = p;
    updatePosition();
}

void VerticalScrollBox::updatePosition() {
    if (scrollMeter) {
        const double barLength = scrollDisplay->child(1)->height();
        const double meterLength = scrollMeter->height();
        const double travelEnd = barLength - 4 - meterLength;
        // The clamp keeps the meter in the bar while the content is pulled past an end. With a bar
        // 204 long and a meter 50 long, the centre runs from 29 to 175, leaving 4 at both ends.
        scrollMeter->y = 4 + (travelEnd - 4) * std::clamp(position, 0.0, 1.0) + meterLength / 2;
    }
    // Position 0 puts the content at yMax and position 1 at yMin, so a growing position moves it
    // up.
    contentGroup->y = yMin + (1 - position) * totalScrollAmplitude;
}

bool VerticalScrollBox::changePosition(double delta, double bound) {
    const double wanted = position + delta;
    position = std::clamp(wanted, -bound, 1 + bound);
    updatePosition();
    // False means the move was cut short at a limit, which the glide takes as its end. The exact
    // comparison works because clamp returns an unclamped value unchanged.
    return position == wanted;
}

bool VerticalScrollBox::scroll(double, double moveY, double dt, double bound) {
    curScrollSpeed = moveY / dt;
    // The travel is zero until items have been laid out, and the division below needs it nonzero.
    // The speed is recorded either way.
    if (totalScrollAmplitude == 0) return false;
    // A finger moving up has a negative moveY and raises the position: -63 over a travel of 315
    // adds 0.2.
    return changePosition(-moveY / totalScrollAmplitude, bound);
}

void VerticalScrollBox::cleanup() {
    platform::transition::cancel(drag_.snapTransition);
    drag_.snapTransition = 0;
    setPosition(std::clamp(position, 0.0, 1.0));
}

bool VerticalScrollBox::gliding() const { return drag_.gliding(); }
bool VerticalScrollBox::springingBack() const { return drag_.springingBack(); }

bool VerticalScrollBox::press(platform::TouchEvent& e) {
    // Closes a drag whose end never arrived; otherwise listenToScreen would find its old listener
    // still held.
    if (beganScrolling) release();
    curScrollSpeed = 0;
    // A tween left running would go on setting the position against the finger.
    platform::transition::cancel(drag_.snapTransition);
    drag_.snapTransition = 0;
    drag_.last = platform::Point{e.x, e.y};
    clock() = platform::getTimer();
    beganScrolling = true;
    std::weak_ptr<VerticalScrollBox> weak = weak_from_this();
    drag_.listenToScreen([weak](platform::TouchEvent& ev) {
        auto box = weak.lock();
        return box && box->onScreen(ev);
    });
    return true;
}

bool VerticalScrollBox::onScreen(platform::TouchEvent& e) {
    if (!beganScrolling) return false;
    switch (e.phase) {
        case platform::TouchPhase::Moved: {
            const double dt = advanceScrollDragClock(clock(), platform::getTimer());
            // How far past an end the finger may pull: with itemHeight 95, a gap of 5 and a
            // background 200 high, 0.3 * 100 / 200 = 0.15, so the position may run from -0.15 to
            // 1.15.
            const double bound = itemHeight ? 0.3 * (*itemHeight + dy) / background->height() : 0;
            if (drag_.last) scroll(e.x - drag_.last->x, e.y - drag_.last->y, dt, bound);
            drag_.last = platform::Point{e.x, e.y};
            return true;
        }
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled:
            release();
            return true;
        case platform::TouchPhase::Began:
            return false;
    }
    return false;
}

void VerticalScrollBox::release() {
    if (!beganScrolling) return;
    // The clock still holds the time of the last move, so a finger that rested before lifting gets
    // no glide.
    if (platform::getTimer() - clock() > ScrollBox::kRestMs) curScrollSpeed = 0;
    beganScrolling = false;
    drag_.last.reset();
    std::weak_ptr<VerticalScrollBox> weak = weak_from_this();
    // A position of exactly 0 or 1 takes the other branch, where springBack finds nothing to do.
    if (position > 0 && position < 1) {
        drag_.startGlide([weak](const platform::TimerEvent& e) {
            if (auto box = weak.lock()) box->glideStep(e);
        });
    } else {
        // The farther past the end, the longer the way back.
        const double target = position > 1 ? 1 : 0;
        // The square root makes four times the overshoot take only twice the time. At position
        // 1.04 with itemHeight 100 it is 150 * 0.2 * 100 / 5 = 600.
        const double time = 150 * std::sqrt(std::abs(position - target)) * itemHeight.value_or(0) / 5;
        drag_.springBack(
            position, target, time,
            [weak](double v) {
                if (auto box = weak.lock()) box->setPosition(v);
            },
            [weak] {
                if (auto box = weak.lock()) box->cleanup();
            },
            background);
    }
    drag_.stopListening();
}

void VerticalScrollBox::glideStep(const platform::TimerEvent& e) {
    // A bound of 0 stops the glide exactly at an end, so it needs no spring-back. The first step
    // covers the time since the last finger move.
    drag_.glideStep(curScrollSpeed, clock(), e.time,
                    [this](double distance, double dt) { return scroll(0, distance, dt, 0); });
}

}  // namespace tindora
