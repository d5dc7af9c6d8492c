#include "toolkit/iwverticalscrollbox.h"

#include <algorithm>
#include <cmath>

#include "foundation/dmodules.h"
#include "foundation/global.h"

namespace tindora {
namespace {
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

std::shared_ptr<VerticalScrollBox> VerticalScrollBox::create(const std::string& backgroundPicture,
                                                             double gap) {
    std::shared_ptr<VerticalScrollBox> box(new VerticalScrollBox());
    box->build(backgroundPicture, gap);
    return box;
}

VerticalScrollBox::~VerticalScrollBox() {
    stopListening();
    platform::cancelTimer(inertia_);
    platform::transition::cancel(snapTransition_);
}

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

    // A press on an item goes up through the content's groups, not to the
    // background beneath: both take it.
    std::weak_ptr<VerticalScrollBox> weak = weak_from_this();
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

void VerticalScrollBox::setItems(std::vector<ScrollBoxItem> items) {
    clearItems();
    std::erase_if(items, [](const ScrollBoxItem& i) { return !i.group; });
    if (items.empty()) return;
    const double bgWidth = background->width(), bgHeight = background->height();
    double top = -bgHeight / 2 + 10;
    for (auto& item : items) {
        contentGroup->insert(item.group);
        const double w = itemShownWidth(item), h = itemShownHeight(item);
        item.group->x = (bgWidth - w) / 4;
        item.group->y = top + h / 2;
        top += h + dy;
        itemHeight = w;
    }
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
        yMin = -contentGroupOffsetGroup->height() + bgHeight - 15;
    }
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

void VerticalScrollBox::setPosition(double p) {
    position = p;
    updatePosition();
}

void VerticalScrollBox::updatePosition() {
    if (scrollMeter) {
        const double barLength = scrollDisplay->child(1)->height();
        const double meterLength = scrollMeter->height();
        const double travelEnd = barLength - 4 - meterLength;
        scrollMeter->y = 4 + (travelEnd - 4) * std::clamp(position, 0.0, 1.0) + meterLength / 2;
    }
    contentGroup->y = yMin + (1 - position) * totalScrollAmplitude;
}

bool VerticalScrollBox::changePosition(double delta, double bound) {
    const double wanted = position + delta;
    position = std::clamp(wanted, -bound, 1 + bound);
    updatePosition();
    return position == wanted;
}

bool VerticalScrollBox::scroll(double, double moveY, double dt, double bound) {
    curScrollSpeed = moveY / dt;
    if (totalScrollAmplitude == 0) return false;
    return changePosition(-moveY / totalScrollAmplitude, bound);
}

void VerticalScrollBox::cleanup() {
    platform::transition::cancel(snapTransition_);
    snapTransition_ = 0;
    setPosition(std::clamp(position, 0.0, 1.0));
}

bool VerticalScrollBox::gliding() const { return platform::timerActive(inertia_); }
bool VerticalScrollBox::springingBack() const { return platform::transition::running(snapTransition_); }

bool VerticalScrollBox::press(platform::TouchEvent& e) {
    if (beganScrolling) release();
    curScrollSpeed = 0;
    platform::transition::cancel(snapTransition_);
    snapTransition_ = 0;
    last_ = platform::Point{e.x, e.y};
    clock() = platform::getTimer();
    beganScrolling = true;
    if (screenListener_ == 0 && tindora::screen) {
        std::weak_ptr<VerticalScrollBox> weak = weak_from_this();
        screenListener_ = tindora::screen->addEventListener("touch", [weak](platform::TouchEvent& ev) {
            auto box = weak.lock();
            return box && box->onScreen(ev);
        });
    }
    return true;
}

bool VerticalScrollBox::onScreen(platform::TouchEvent& e) {
    if (!beganScrolling) return false;
    switch (e.phase) {
        case platform::TouchPhase::Moved: {
            const double now = platform::getTimer();
            const double dt = sinceClock(now);
            clock() = now;
            const double bound = itemHeight ? 0.3 * (*itemHeight + dy) / background->height() : 0;
            if (last_) scroll(e.x - last_->x, e.y - last_->y, dt, bound);
            last_ = platform::Point{e.x, e.y};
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
    if (platform::getTimer() - clock() > ScrollBox::kRestMs) curScrollSpeed = 0;
    beganScrolling = false;
    last_.reset();
    if (position > 0 && position < 1) {
        platform::cancelTimer(inertia_);
        std::weak_ptr<VerticalScrollBox> weak = weak_from_this();
        inertia_ = platform::performWithDelay(
            ScrollBox::kGlideStepMs,
            [weak](const platform::TimerEvent& e) {
                if (auto box = weak.lock()) box->glideStep(e);
            },
            0);
    } else {
        const double target = position > 1 ? 1 : 0;
        const double distance = std::abs(position - target);
        platform::transition::cancel(snapTransition_);
        snapTransition_ = 0;
        if (distance > 0) {
            std::weak_ptr<VerticalScrollBox> weak = weak_from_this();
            const double time = 150 * std::sqrt(distance) * itemHeight.value_or(0) / 5;
            snapTransition_ = platform::transition::value(
                position, target,
                [weak](double v) {
                    if (auto box = weak.lock()) box->setPosition(v);
                },
                {.time = time,
                 .easing = platform::easing::outExpo,
                 .onComplete =
                     [weak] {
                         if (auto box = weak.lock()) box->cleanup();
                     }},
                background);
        }
    }
    stopListening();
}

void VerticalScrollBox::glideStep(const platform::TimerEvent& e) {
    if (std::abs(curScrollSpeed) < ScrollBox::kGlideStopSpeed) {
        platform::cancelTimer(inertia_);
        inertia_ = 0;
        return;
    }
    const double dt = sinceClock(e.time);
    clock() = e.time;
    const double speed = curScrollSpeed;
    const bool free = scroll(0, speed * dt, dt, 0);
    curScrollSpeed = free ? speed * (1 - ScrollBox::kGlideDecay) : 0;
}

void VerticalScrollBox::stopListening() {
    if (screenListener_ != 0 && tindora::screen) tindora::screen->removeEventListener(screenListener_);
    screenListener_ = 0;
}

}  // namespace tindora
