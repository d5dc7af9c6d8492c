/*
 * Keeps one orientation and a weak list of components, and brings the components and the `scene`
 * and `interface` layers into line with it. Each setter stores the orientation first, then lays
 * out the components, then turns the layers. displayWidth() and displayHeight() answer from the
 * stored value, so a component that asks during its own layout call gets the new sizes.
 */
#include "toolkit/iorientationmanager.h"

#include <vector>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/display.h"

namespace tindora {
namespace {
struct State {
    bool loaded = false;
    Orientation orientation = Orientation::Portrait;
    std::vector<std::weak_ptr<OrientationComponent>> components;
};
State& state() { return Modules::state<State>(); }

// Calls every live component and drops the ones that went away.
template <typename Fn>
void forEachComponent(Fn fn) {
    // The loop runs over a copy, so a component that registers another from its layout call does
    // not disturb it; the lock keeps each one alive during its call.
    auto live = state().components;
    std::erase_if(state().components, [](const auto& c) { return c.expired(); });
    for (auto& weak : live) {
        if (auto c = weak.lock()) fn(*c);
    }
}

void turnLayers(double rotation, double interfaceX, platform::Point scenePos) {
    if (tindora::interface) {
        tindora::interface->rotation = rotation;
        tindora::interface->x = interfaceX;
    }
    if (tindora::scene) {
        tindora::scene->rotation = rotation;
        tindora::scene->x = scenePos.x;
        tindora::scene->y = scenePos.y;
    }
}
}  // namespace

namespace OrientationManager {
void load() {
    if (state().loaded) return;
    state().loaded = true;
    // Comes before the first use of the `interface` layer on the next line.
    Global::load();
    tindora::interface->setReferencePoint(platform::ReferencePoint::Center);
}

void registerComponent(const std::shared_ptr<OrientationComponent>& component) {
    if (!component) return;
    // Duplicates are not filtered: a component registered twice is laid out twice at each change.
    state().components.push_back(component);
    setProperOrientationForComponent(*component);
}

void setProperOrientationForComponent(OrientationComponent& component) {
    if (state().orientation == Orientation::Portrait)
        component.setPortraitLayout();
    else
        component.setLandscapeLayout();
}

void setPortraitOrientation() {
    state().orientation = Orientation::Portrait;
    forEachComponent([](OrientationComponent& c) { c.setPortraitLayout(); });
    turnLayers(0, 0, {0, 0});
}

void setLandscapeOrientation() {
    state().orientation = Orientation::Landscape;
    forEachComponent([](OrientationComponent& c) { c.setLandscapeLayout(); });
    const platform::Point half =
        tindora::scene ? platform::Point{tindora::scene->width() / 2, tindora::scene->height() / 2}
                       : platform::Point{};
    // displayWidth() already answers for landscape here: with a content area of 320 by 480 it
    // gives 480.
    turnLayers(90, displayWidth(), half);
}

void setPortraitInvertedOrientation() { setPortraitOrientation(); }
void setLandscapeInvertedOrientation() { setLandscapeOrientation(); }

Orientation getCurrentOrientation() { return state().orientation; }

// The content size as the platform gives it, not swapped for landscape, unlike displayWidth() and
// displayHeight().
std::pair<double, double> getDisplaySize() {
    return {platform::display::contentWidth, platform::display::contentHeight};
}

double displayWidth() {
    return state().orientation == Orientation::Portrait ? platform::display::contentWidth
                                                        : platform::display::contentHeight;
}

double displayHeight() {
    return state().orientation == Orientation::Portrait ? platform::display::contentHeight
                                                        : platform::display::contentWidth;
}

int componentCount() {
    std::erase_if(state().components, [](const auto& c) { return c.expired(); });
    return static_cast<int>(state().components.size());
}
}  // namespace OrientationManager
}  // namespace tindora
