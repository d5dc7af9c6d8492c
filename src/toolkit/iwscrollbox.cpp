#include "toolkit/iwscrollbox.h"

#include <algorithm>
#include <cmath>

#include "foundation/dmodules.h"
#include "foundation/global.h"

namespace tindora {
namespace {
// The time of the latest drag move or glide step, shared by every scroll box.
struct State {
    double clock = 0;
};
double& clock() { return Modules::state<State>().clock; }

double sinceClock(double now) {
    const double dt = now - clock();
    return dt == 0 ? 1 : dt;
}

std::shared_ptr<platform::Image> centredPicture(const std::string& path, platform::Group& parent) {
    auto image = createIcon(path);
    parent.insert(image);
    image->x = 0;
    image->y = 0;
    return image;
}
}  // namespace

double itemShownWidth(const ScrollBoxItem& item) {
    return item.group ? item.group->width() * std::abs(item.group->xScale) : 0;
}
double itemShownHeight(const ScrollBoxItem& item) {
    return item.group ? item.group->height() * std::abs(item.group->yScale) : 0;
}

std::shared_ptr<ScrollBox> ScrollBox::create(const std::string& backgroundPicture, double scrollBarOffset) {
    std::shared_ptr<ScrollBox> box(new ScrollBox());
    box->build(backgroundPicture, scrollBarOffset);
    return box;
}

ScrollBox::~ScrollBox() {
    stopListening();
    platform::cancelTimer(inertia_);
    platform::transition::cancel(snapTransition_);
}

void ScrollBox::build(const std::string& backgroundPicture, double scrollBarOffset) {
    using namespace platform::display;
    Global::load();
    group = newGroup();
    background = centredPicture(backgroundPicture, *group);
    contentGroupOffsetGroup = newGroup(group.get());
    contentGroup = newGroup(contentGroupOffsetGroup.get());

    scrollBar = newGroup(group.get());
    auto bar = centredPicture(kBarPicture, *scrollBar);
    bar->yScale = 1.1;
    scrollMeter = centredPicture(kMeterPicture, *scrollBar);
    scrollBar->y = background->height() / 2 + scrollBarOffset + bar->height() * bar->yScale / 2;

    // A press on an item goes up through the content's groups, not to the
    // background beneath: both take it.
    std::weak_ptr<ScrollBox> weak = weak_from_this();
    for (platform::DisplayObject* target :
         {static_cast<platform::DisplayObject*>(background.get()),
          static_cast<platform::DisplayObject*>(contentGroupOffsetGroup.get())}) {
        target->addEventListener("touch", [weak](platform::TouchEvent& e) {
            auto box = weak.lock();
            return box && e.phase == platform::TouchPhase::Began && box->press(e);
        });
    }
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
    if (contentWidth < bgWidth) {
        contentGroupOffsetGroup->x += contentWidth / 4 + 24;
        position = 1;
    }
    contents = std::move(items);
    totalSize = std::abs(contentWidth - bgWidth + 10);
    updatePosition();
}

void ScrollBox::clearItems() {
    for (auto& item : contents) {
        if (item.group) item.group->removeSelf();
    }
    contents.clear();
}

void ScrollBox::setPosition(double p) {
    position = p;
    updatePosition();
}

void ScrollBox::updatePosition() {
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
    return position == wanted;
}

bool ScrollBox::scroll(double dx, double, double dt, double bound) {
    curScrollSpeed = dx / dt;
    if (totalSize == 0) return false;
    double change = -dx / totalSize;
    if (change > 0 && position > 0) change -= 0.0002;
    if (position < 0 || position > 1) change /= 2;
    return changePosition(change, bound);
}

bool ScrollBox::gliding() const { return platform::timerActive(inertia_); }
bool ScrollBox::springingBack() const { return platform::transition::running(snapTransition_); }

bool ScrollBox::press(platform::TouchEvent& e) {
    curScrollSpeed = 0;
    stopSpringBack();
    last_ = platform::Point{e.x, e.y};
    clock() = platform::getTimer();
    if (screenListener_ == 0 && tindora::screen) {
        std::weak_ptr<ScrollBox> weak = weak_from_this();
        screenListener_ = tindora::screen->addEventListener("touch", [weak](platform::TouchEvent& ev) {
            auto box = weak.lock();
            return box && box->onScreen(ev);
        });
    }
    return true;
}

bool ScrollBox::onScreen(platform::TouchEvent& e) {
    switch (e.phase) {
        case platform::TouchPhase::Moved: {
            beganScrolling = true;
            if (last_) {
                const double now = platform::getTimer();
                const double dt = sinceClock(now);
                clock() = now;
                const double bound = itemWidth ? 3 * *itemWidth : 0;
                scroll(e.x - last_->x, e.y - last_->y, dt, bound);
            }
            last_ = platform::Point{e.x, e.y};
            return false;
        }
        case platform::TouchPhase::Ended:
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
    if (platform::getTimer() - clock() > kRestMs) curScrollSpeed = 0;
    beganScrolling = false;
    last_.reset();
    if (position > 0 && position < 1) {
        platform::cancelTimer(inertia_);
        std::weak_ptr<ScrollBox> weak = weak_from_this();
        inertia_ = platform::performWithDelay(
            kGlideStepMs,
            [weak](const platform::TimerEvent& e) {
                if (auto box = weak.lock()) box->glideStep(e);
            },
            0);
    } else {
        platform::transition::cancel(snapTransition_);
        const double target = position > 1 ? 1 : 0;
        if (position == target) {
            snapTransition_ = 0;
        } else {
            std::weak_ptr<ScrollBox> weak = weak_from_this();
            snapTransition_ = platform::transition::value(
                position, target,
                [weak](double v) {
                    if (auto box = weak.lock()) box->setPosition(v);
                },
                {.time = kSpringBackMs,
                 .easing = platform::easing::outExpo,
                 .onComplete =
                     [weak] {
                         if (auto box = weak.lock()) {
                             box->snapTransition_ = 0;
                             box->setPosition(std::clamp(box->position, 0.0, 1.0));
                         }
                     }},
                background);
        }
    }
    stopListening();
}

void ScrollBox::stopSpringBack() {
    if (snapTransition_ == 0) return;
    platform::transition::cancel(snapTransition_);
    snapTransition_ = 0;
    setPosition(std::clamp(position, 0.0, 1.0));
}

void ScrollBox::glideStep(const platform::TimerEvent& e) {
    if (std::abs(curScrollSpeed) < kGlideStopSpeed) {
        platform::cancelTimer(inertia_);
        inertia_ = 0;
        return;
    }
    const double dt = sinceClock(e.time);
    clock() = e.time;
    const double speed = curScrollSpeed;
    const bool free = scroll(speed * dt, 0, dt, 0);
    curScrollSpeed = free ? speed * (1 - kGlideDecay) : 0;
}

void ScrollBox::stopListening() {
    if (screenListener_ != 0 && tindora::screen) tindora::screen->removeEventListener(screenListener_);
    screenListener_ = 0;
}

}  // namespace tindora
