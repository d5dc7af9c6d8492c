/*
 * Builds each button as a group of pictures and texts laid out around the group's origin, so half
 * the background's height gives its lower edge. Drawing order follows insertion order, which the
 * two inserts at position 2 depend on. Touch handlers that use the button object hold a weak token
 * beside `this`: the group can outlive that object, and a release then does nothing. Lists of
 * callbacks are copied before they are called.
 */
#include "toolkit/iwbuttons.h"

#include <algorithm>

#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"

namespace tindora {
namespace {

std::shared_ptr<platform::Image> centredImage(const std::string& path, platform::Group& parent) {
    auto image = platform::display::newImage(path, platform::BaseDirectory::Resource, 0, 0, &parent);
    image->x = 0;
    image->y = 0;
    return image;
}

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group& parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, std::nullopt, size, &parent);
    t->setTextColor(0, 0, 0);
    return t;
}

// The object's box in its parent's coordinates, as it is placed now.
platform::Bounds boxInParent(const platform::DisplayObject& o) {
    // All four corners are transformed, because with a rotated or flipped object the extremes may
    // come from any of them. The box starts inside out, so the first corner replaces every bound.
    const platform::Bounds b = o.localBox();
    const auto t = o.toParent();
    platform::Bounds out{1e18, 1e18, -1e18, -1e18};
    for (auto p : {platform::Point{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMin, b.yMax}, {b.xMax, b.yMax}}) {
        const auto q = t.apply(p);
        out.xMin = std::min(out.xMin, q.x);
        out.yMin = std::min(out.yMin, q.y);
        out.xMax = std::max(out.xMax, q.x);
        out.yMax = std::max(out.yMax, q.y);
    }
    return out;
}

// Moved left by a quarter of its width, its top (or bottom) edge on the given line.
void hangWidget(platform::DisplayObject& w, double edge, bool topEdge) {
    w.x = -shownWidth(w) / 4;
    // The widget is measured in place and moved by the difference, so it does not matter where its
    // own origin lies. With an edge of -38 and a box top at -10, y changes by -28.
    const platform::Bounds b = boxInParent(w);
    w.y += topEdge ? edge - b.yMin : edge - b.yMax;
}

}  // namespace

// ---- ButtonWithFrameAndTwoWidgets

ButtonWithFrameAndTwoWidgets::ButtonWithFrameAndTwoWidgets(const std::string& frame, const IconSource& itemBg,
                                                           const platform::DisplayObjectPtr& itemObject,
                                                           Widget top, std::optional<Widget> bottom,
                                                           double margin, ItemOffset itemOffset)
    : item(itemObject), topWidget(std::move(top)), bottomWidget(std::move(bottom)) {
    group = platform::display::newGroup();
    background = centredImage(frame, *group);
    if (const auto* path = std::get_if<std::string>(&itemBg)) {
        itemBackground = centredImage(*path, *group);
    } else {
        itemBackground = std::get<platform::DisplayObjectPtr>(itemBg);
        group->insert(itemBackground);
        itemBackground->x = itemBackground->y = 0;
    }
    if (item) {
        group->insert(item);
        // The smaller ratio wins, so the item fits both ways undistorted. For a background of 80
        // by 60, margin 5 and an item of 100 by 50: min(0.75, 1.1) = 0.75. A small item is
        // enlarged the same way.
        const double fit = std::min((itemBackground->width() - margin) / item->width(),
                                    (itemBackground->height() - margin) / item->height());
        item->xScale = item->yScale = fit;
        item->x = itemBackground->x + itemOffset.x;
        item->y = itemBackground->y + itemOffset.y;
    }
    const double half = background->height() / 2;
    if (topWidget.group) {
        group->insert(topWidget.group);
        // For a frame 80 high the top widget starts at -38, 2 inside the edge; the bottom one ends
        // at 39, 1 inside.
        hangWidget(*topWidget.group, -half + 2, true);
    }
    if (bottomWidget && bottomWidget->group) {
        group->insert(bottomWidget->group);
        hangWidget(*bottomWidget->group, half - 1, false);
    }
}

void ButtonWithFrameAndTwoWidgets::setItemBackground(const platform::DisplayObjectPtr& newBackground) {
    if (!newBackground) return;
    // The position is copied before the old background leaves the group, and the insert comes
    // after, when place 2 is free again. The item keeps the scale it got from the old background.
    newBackground->x = itemBackground->x;
    newBackground->y = itemBackground->y;
    itemBackground->removeSelf();
    itemBackground = newBackground;
    group->insert(2, newBackground);
}

// ---- ButtonWithLabel

ButtonWithLabel::ButtonWithLabel(const std::string& bg, const std::string& text,
                                 std::optional<std::string> iconPath, double textSize) {
    group = platform::display::newGroup();
    background = centredImage(bg, *group);
    label = blackText(text, textSize, *group);
    label->x = 5;
    if (iconPath) {
        icon = createIcon(*iconPath);
        group->insert(icon);
        // The icon's right edge ends 5 short of the button's: for widths of 200 and 40, x = 100 -
        // 5 - 20 = 75.
        icon->x = background->width() / 2 - 5 - icon->width() / 2;
        icon->y = 0;
        label->x = 10 - shownWidth(*label) / 2;
    }
}

void ButtonWithLabel::setHandler(ListenerUtils::ReleaseCallback handler) {
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(group, std::move(handler));
}

// ---- ButtonWithIconAndLabel

ButtonWithIconAndLabel::ButtonWithIconAndLabel(const std::string& bg, const std::string& iconPath,
                                               const std::string& text, std::function<void()> onRelease,
                                               Positioning)
    : handler(std::move(onRelease)) {
    group = platform::display::newGroup();
    auto background = centredImage(bg, *group);
    auto icon = centredImage(iconPath, *group);
    auto label = blackText(text, FontSize, *group);
    const double bottom = background->height() / 2;
    // Leaves half the icon's height free beneath it: with a background 100 high and an icon 40
    // high, y is 10 and the icon spans -10 to 30.
    icon->y = bottom - icon->height();
    label->y = bottom - shownHeight(*label);
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        group, [this, alive = std::weak_ptr<char>(alive_)](platform::TouchEvent&) {
            // The token is tested first, since `handler` is a member and can only be read while
            // the button exists.
            if (!alive.expired() && handler) handler();
        });
}

// ---- ButtonWithLabelIconWidget

ButtonWithLabelIconWidget::ButtonWithLabelIconWidget(const std::string& bg,
                                                     const std::shared_ptr<platform::Text>& label,
                                                     const std::string& iconPath, Widget widget)
    : curWidget(std::move(widget)) {
    group = platform::display::newGroup();
    background = centredImage(bg, *group);
    // A null label simply leaves the text out.
    if (label) {
        group->insert(label);
        label->x = -shownWidth(*label) / 2;
        label->y = -background->height() / 2;
    }
    curIcon = centredImage(iconPath, *group);
    placeWidget();
}

void ButtonWithLabelIconWidget::placeWidget() {
    if (!curWidget.group) return;
    // Joins the group first, so that hangWidget() measures it in this button's coordinates.
    group->insert(curWidget.group);
    curWidget.group->y = 0;
    hangWidget(*curWidget.group, background->height() / 2 - 2, false);
}

void ButtonWithLabelIconWidget::setWidget(Widget widget) {
    // The old group leaves the display before the assignment drops its owner.
    if (curWidget.group) curWidget.group->removeSelf();
    curWidget = std::move(widget);
    placeWidget();
}

// ---- PushButton

PushButton::PushButton(const std::string& up, const std::string& down) {
    group = platform::display::newGroup();
    upState = centredImage(up, *group);
    downState = centredImage(down, *group);
    setState(false);
    ListenerUtils::addReleaseHandler(group,
                                     [this, alive = std::weak_ptr<char>(alive_)](platform::TouchEvent&) {
                                         if (alive.expired()) return;
                                         setState(!isPushed);
                                         // A handler may add another while they run; the copy
                                         // keeps the loop valid, and the new one is first called
                                         // at the next release.
                                         const auto handlers = stateHandlers;
                                         for (const auto& h : handlers) h(isPushed);
                                     });
}

void PushButton::setState(bool pushed) {
    isPushed = pushed;
    downState->isVisible = pushed;
    upState->isVisible = !pushed;
}

// ---- Switch

Switch::Switch() {
    group = platform::display::newGroup();
    switchImage = centredImage(picture, *group);
    ListenerUtils::addReleaseHandler(group,
                                     [this, alive = std::weak_ptr<char>(alive_)](platform::TouchEvent&) {
                                         if (!alive.expired()) flip();
                                     });
}

Switch::~Switch() { platform::transition::cancel(lastTransition); }

void Switch::setState(bool on) {
    if (on == curState) return;
    // A quick second flip replaces the running slide, so two tweens do not pull the picture at
    // once.
    platform::transition::cancel(lastTransition);
    const double x = on ? switchImage->width() / 4 + 10 : 0;
    lastTransition = platform::transition::to(
        switchImage, {.time = kSlideMs, .x = x, .easing = platform::easing::outExpo});
    // The state changes at once, not when the slide ends, so a listener that asks getState() gets
    // the new value.
    curState = on;
    const auto listeners = stateChangeListeners;
    for (const auto& l : listeners) l(on);
}

// ---- SwitchButton

SwitchButton::SwitchButton() : inner(std::make_shared<Switch>()) {
    auto background = platform::display::newImage(backgroundPicture, platform::BaseDirectory::Resource, 0, 0);
    // Place 2 is above the switch picture, so the frame covers the sliding part. Sharing the inner
    // group lets a release on the frame flip the switch too.
    inner->group->insert(2, background);
    background->x = background->y = 0;
    group = inner->group;
}

}  // namespace tindora
