/*
 * Keeps one three-part selection marker and one icon per instrument in module state, and moves
 * them between objects, panels and hidden holders. Showing a panel stores it on the object and
 * then calls setSelectedForUsage(), which for a SceneObject leads back here to
 * highlightSelected(); hiding it runs the same way to hideHighlight(). The marker is reached
 * through marker(), which loads it on first need and remakes it when a part of it has been
 * removed.
 */
#include "world/oobjectutils.h"

#include <map>
#include <string>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "world/events.h"
#include "world/oisometriclevel.h"
#include "world/oobjectuseinfoview.h"

namespace tindora::ObjectUtils {
namespace {
constexpr const char* kMarkerFolder = "zzResources/Other/";
constexpr const char* kIconFolder = "zzResources/Interface/Equipment/";
constexpr double kMarkerSpan = 2.5;  // the marker's width in object sizes times the cell unit

struct Marker {
    std::shared_ptr<platform::Image> bottom, back, front;
    // Testing bottom for null is enough, because marker() sets all three parts together.
    bool alive() const { return bottom && !bottom->removed() && !back->removed() && !front->removed(); }
};

struct State {
    bool loaded = false;
    std::shared_ptr<platform::Group> holder;  // hidden; the parked marker lives here
    Marker marker;
    std::map<std::string, std::shared_ptr<platform::Image>> icons;  // by instrument
    ChangeListener onLevelChange;
};
State& state() { return Modules::state<State>(); }

std::shared_ptr<platform::Image> picture(const std::string& path, platform::Group* parent) {
    auto image = platform::display::newImage(path, platform::BaseDirectory::Resource, 0, 0, parent);
    image->x = image->y = 0;
    return image;
}

// The marker's pictures go down with the group they are in; when that group has
// gone (its level was destroyed while the marker was on one of its objects) the
// marker is made again.
Marker& marker() {
    load();
    State& s = state();
    if (!s.marker.alive()) {
        // One part may be gone while others remain, so the leftovers are taken down before a new
        // set is made.
        for (auto* p : {&s.marker.bottom, &s.marker.back, &s.marker.front})
            if (*p) (*p)->removeSelf();
        s.marker.bottom = picture(std::string(kMarkerFolder) + "ObjectSelectBottom.png", s.holder.get());
        s.marker.back = picture(std::string(kMarkerFolder) + "ObjectSelectBack1.png", s.holder.get());
        s.marker.front = picture(std::string(kMarkerFolder) + "ObjectSelectFront1.png", s.holder.get());
    }
    return s.marker;
}

std::string iconFile(const std::string& instrument) {
    // Both cases show the same file, but the cache still holds a separate picture for each
    // instrument name.
    const std::string name = (instrument.empty() || instrument == "aqualung") ? "searchIcon" : instrument;
    return kIconFolder + name + ".png";
}
}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    // Set before marker() is called, because marker() calls load() again and the two would
    // otherwise recurse without end. The holder must exist by then too, as the pictures are made
    // inside it.
    s.loaded = true;
    s.holder = std::make_shared<platform::Group>();
    s.holder->isVisible = false;
    marker();
    s.onLevelChange =
        EventBus::addChangeListener(events::levelAboutToChange, [](Event&) { hideHighlight(); });
}

void highlightSelected(UsableObject& object) {
    if (!object.group || object.group->removed()) return;
    Marker& m = marker();
    const double reference = m.front->width();
    // For an object of size 2 the front picture becomes 2.5 * 2 = 5 times cellHalfWidth wide. The
    // other two parts take the same factor, so the three keep their proportions.
    const double k = reference > 0 ? kMarkerSpan * object.size * cellHalfWidth / reference : 1;
    for (auto* p : {&m.bottom, &m.back, &m.front}) {
        (*p)->xScale = (*p)->yScale = k;
        // Index 1 is the rear of the group, so the marker lies behind the object's picture.
        object.group->insert(1, *p);
    }
}

void hideHighlight() {
    // Going through marker() remakes a marker that went down with its group, so live pictures are
    // parked.
    Marker& m = marker();
    for (auto* p : {&m.bottom, &m.back, &m.front}) state().holder->insert(*p);
}

platform::Group* markerParent() { return marker().bottom->parent(); }

std::shared_ptr<platform::Image> getUsageIcon(const UsableObject& object) {
    if (!object.isUsable()) return nullptr;
    // The first request for an instrument creates an empty entry, which is filled through this
    // reference.
    auto& icon = state().icons[object.instrument];
    if (!icon || icon->removed())
        icon = picture(iconFile(object.instrument), ObjectUseInfoView::iconHolder().get());
    return icon;
}

void showUseInfo(IsometricLevel& level, UsableObject& object) {
    if (!object.isUsable() || object.infoView || !object.group || object.group->removed()) return;
    auto view = ObjectUseInfoView::create(object);
    object.infoView = view;
    view->group->x = object.group->x;
    // The panel's origin is at its bottom edge, which is placed 5 below the point half the
    // object's height above its origin.
    view->group->y = object.group->y - object.group->height() / 2 + 5;
    if (level.hintGroup && !level.hintGroup->removed()) level.hintGroup->insert(view->group);
    object.setSelectedForUsage(true);
}

void hideUseInfo(UsableObject& object) {
    if (!object.infoView) return;
    // The icon must leave the panel before the group is removed, or the cache would have to load
    // the picture again.
    object.infoView->cleanup();
    object.infoView->group->removeSelf();
    object.infoView.reset();
    object.setSelectedForUsage(false);
}

void showObjectUseHint(IsometricLevel&, UsableObject&) {}

}  // namespace tindora::ObjectUtils
