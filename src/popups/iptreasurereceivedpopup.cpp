/*
 * Shows a small notice at the right edge whenever a treasure is added, then fades it out by
 * itself. load() subscribes once; each event with a positive amount creates a toast, which slides
 * in, waits, fades and removes itself through chained transitions. Module state holds the toasts
 * meanwhile, since the transitions hold them only weakly.
 */
#include "popups/iptreasurereceivedpopup.h"

#include <algorithm>
#include <cmath>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"
#include "foundation/global.h"
#include "platform/tween.h"
#include "popups/events.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

namespace {

struct State {
    bool loaded = false;
    Subscription onTreasure;
    std::vector<std::shared_ptr<TreasureReceivedPopup>> toasts;
};
State& state() { return Modules::state<State>(); }

}  // namespace

void TreasureReceivedPopup::load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    s.onTreasure = EventBus::subscribe(events::treasureAddUpdate, [](Event& e) {
        // Updates that add nothing, or take treasures away, show no toast.
        if (e.num("addedAmount") <= 0) return;
        create(static_cast<int>(e.num("collectionId")), static_cast<int>(e.num("treasureId")));
    });
}

std::vector<std::shared_ptr<TreasureReceivedPopup>> TreasureReceivedPopup::showing() {
    return state().toasts;
}

std::shared_ptr<TreasureReceivedPopup> TreasureReceivedPopup::create(int collectionId, int treasureId) {
    std::shared_ptr<TreasureReceivedPopup> p(new TreasureReceivedPopup());
    p->collectionId = collectionId;
    p->treasureId = treasureId;
    p->group = platform::display::newGroup();
    p->background = platform::display::newImage(std::string(kFolder) + "Background.png");
    p->group->insert(p->background);
    // Shifting the picture by half its size puts the group's origin at its top left corner, which
    // slideIn relies on.
    p->background->x = p->background->width() / 2;
    p->background->y = p->background->height() / 2;
    p->items = std::make_unique<CollectionItems>(collectionId, 20);
    p->group->insert(p->items->group);
    p->items->group->xScale = p->items->group->yScale = 0.5;
    p->items->group->x = 10;
    p->items->group->y = 5;

    // Captures only the id, so the group does not keep the toast alive. A release opens the
    // collection but leaves the toast to run its course.
    ListenerUtils::addFocusedReleaseHandler(
        p->group, [collectionId](platform::TouchEvent&) { WindowsCache::requestCollections(collectionId); });
    p->slideIn();
    state().toasts.push_back(p);
    return p;
}

void TreasureReceivedPopup::slideIn() {
    using platform::display::contentWidth;
    // With its origin at the left, the toast starts just past the right edge. It ends with
    // kOverhang units still beyond that edge. In a layer of 10 children it is inserted at position
    // 9; the lower bound of 1 covers a layer with fewer than two.
    group->x = contentWidth;
    group->y = kTop;
    group->alpha = 0;
    // Below the layer's two topmost children.
    interface->insert(std::max(1, interface->numChildren() - 1), group);
    std::weak_ptr<TreasureReceivedPopup> weak = weak_from_this();
    platform::transition::to(
        group, {.time = kSlideMs,
                .x = contentWidth - background->width() + kOverhang,
                .alpha = 1,
                .onComplete = [weak] {
                    auto self = weak.lock();
                    if (!self) return;
                    // The stay is the delay of the fade, so it counts from the end of the slide.
                    platform::transition::to(
                        self->group, {.time = kFadeMs, .delay = kStayMs, .alpha = 0, .onComplete = [weak] {
                                          if (auto toast = weak.lock()) toast->remove();
                                      }});
                }});
}

void TreasureReceivedPopup::remove() {
    group->removeSelf();
    auto& toasts = state().toasts;
    // Serves as the value to search for and keeps the toast alive while the list lets go of it.
    const auto self = shared_from_this();
    toasts.erase(std::remove(toasts.begin(), toasts.end(), self), toasts.end());
}

}  // namespace tindora
