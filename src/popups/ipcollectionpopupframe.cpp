/*
 * Puts a panel over a dimming cover and runs its single, final closing. A new frame is listed in
 * the module's state, which keeps it alive, and the frame keeps its pop-up through owner until
 * closeNow() lets both go. The cover enters the root during creation, while the group waits for
 * present() or showAtOnce(), so the panel lands on top of the cover.
 */
#include "popups/ipcollectionpopupframe.h"

#include <algorithm>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/touch.h"
#include "platform/tween.h"
#include "popups/events.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kCoverMargin = 80;

struct State {
    std::vector<std::shared_ptr<CollectionPopupFrame>> open;
    // A frame still open at a reset holds its pop-up, which holds the frame: both go.
    void release() {
        // The list still holds each frame while its owner goes, so no frame dies inside the loop.
        // The handlers are dropped without being run.
        for (const auto& frame : open) {
            frame->owner.reset();
            frame->closeHandlers.clear();
            frame->closer.setDefault(nullptr);
        }
    }
};
State& state() { return Modules::state<State>(); }

void fire(const char* type) { EventBus::fireEvent(Event(type)); }
void playSound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }
}  // namespace

std::shared_ptr<CollectionPopupFrame> CollectionPopupFrame::create(const std::string& background, double w,
                                                                   double h, const std::string& icon,
                                                                   const platform::DisplayObjectPtr& header) {
    // The wiring waits for build(), because weak_from_this() yields nothing until a shared_ptr
    // owns the frame. The header is set before that, since build() places it.
    std::shared_ptr<CollectionPopupFrame> frame(new CollectionPopupFrame());
    frame->header = header;
    frame->build(background, w, h, icon);
    state().open.push_back(frame);
    return frame;
}

CollectionPopupFrame::~CollectionPopupFrame() {
    // A frame that goes without being closed still has its cover in the root; after closeNow() the
    // cover is already out.
    if (cover && !cover->removed()) cover->removeSelf();
}

void CollectionPopupFrame::build(const std::string& backgroundPicture, double w, double h,
                                 const std::string& iconPicture) {
    using namespace platform::display;
    group = newGroup();
    closeIcon = createIcon(IconsLoc + "Close.png");

    // The margin is split between both sides: on a 480 by 320 content area the cover starts at
    // -40, -40 and measures 560 by 400, reaching 40 past each edge.
    cover = newRect(-kCoverMargin / 2, -kCoverMargin / 2, contentWidth + kCoverMargin,
                    contentHeight + kCoverMargin, root.get());
    cover->setFillColor(122, 122, 122, 90);

    background = createIcon(backgroundPicture, w, h);
    group->insert(background);
    background->x = background->y = 0;
    group->insert(closeIcon);
    closeIcon->x = background->width() / 2 - closeIcon->width() / 2 - 8;
    closeIcon->y = -background->height() / 2 + closeIcon->height() / 2 + 8;
    if (header) {
        group->insert(header);
        header->x = 0;
        header->y = closeIcon->y - 5;
    }

    // The frame owns the closer and the objects that carry these listeners, so a strong pointer in
    // any of them would form a cycle.
    std::weak_ptr<CollectionPopupFrame> weak = weak_from_this();
    closer.setDefault([weak] {
        auto self = weak.lock();
        return self && self->closeNow();
    });
    // A tap on the dim area closes the pop-up; a drag over it does nothing.
    cover->addEventListener(platform::events::touch, [weak](platform::TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return true;
        if (e.phase == platform::TouchPhase::Began) {
            // Only an Ended that directly follows Began closes; a Moved in between falls into the
            // last branch and disarms the cover.
            self->coverArmed_ = true;
        } else if (e.phase == platform::TouchPhase::Ended && self->coverArmed_) {
            self->coverArmed_ = false;
            self->close();
        } else {
            self->coverArmed_ = false;
        }
        return true;
    });
    cover->addEventListener(platform::events::tap, touchEater);
    ListenerUtils::addFocusedReleaseHandler(closeIcon, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->close();
    });
    // The panel lies above the cover, so it eats its own touches, which might otherwise reach the
    // cover and close the pop-up.
    background->addEventListener(platform::events::touch, touchEater);
    background->addEventListener(platform::events::tap, touchEater);

    if (!iconPicture.empty()) {
        icon = createIcon(iconPicture);
        group->insert(icon);
        // A quarter of the icon hangs over each edge of the corner: one 80 wide has its centre 20
        // inside the panel and 20 of its width outside.
        icon->x = -background->width() / 2 + icon->width() / 4;
        icon->y = -background->height() / 2 + icon->height() / 4;
    }
    fire(events::pauseTapMeter);
    addCloseHandler([] { fire(events::resumeTapMeter); });
}

bool CollectionPopupFrame::closeNow() {
    if (closed_) return true;
    // Set before the handlers run, so a handler that closes the pop-up again returns at the check
    // above instead of running them all twice.
    closed_ = true;
    auto keep = shared_from_this();
    // The handlers run from a copy, since one may add to the list meanwhile; a handler added that
    // late is not run.
    auto handlers = closeHandlers;
    for (auto& h : handlers) h();
    playSound("S_POPUP_CLOSE");
    group->removeSelf();
    cover->removeSelf();
    owner.reset();
    std::erase(state().open, keep);
    return true;
}

std::size_t CollectionPopupFrame::openCount() { return state().open.size(); }

void CollectionPopupFrame::present(const std::shared_ptr<platform::Group>& group) {
    using namespace platform::display;
    playSound("S_POPUP_OPEN");
    root->insert(group);
    group->y = contentHeight / 2;
    group->x = 1.5 * contentWidth;
    platform::transition::to(group, {.time = kSlideMs, .x = contentWidth / 2});
}

void CollectionPopupFrame::showAtOnce(const std::shared_ptr<platform::Group>& group) {
    using namespace platform::display;
    root->insert(group);
    group->x = contentWidth / 2;
    group->y = contentHeight / 2 + 5;
}

}  // namespace tindora
