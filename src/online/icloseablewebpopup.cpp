/*
 * Shows a web page inside a frame with a close button, through one instance kept in the module
 * state. newPopup() builds it when needed, stores the cancel handler and shows the page; a later
 * call reuses the frame and replaces the handler, even with an empty one. close() takes the page
 * down and hides the frame without running the cancel handler, which is left to the close button.
 */
#include "online/icloseablewebpopup.h"

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr const char* kFolder = "zzResources/Interface/Server/";

struct State {
    std::unique_ptr<CloseableWebPopup> instance;

    // The class has no destructor of its own, so dropping the instance would not take the web page
    // down.
    void release() {
        if (instance) instance->close();
    }
};
State& state() { return Modules::state<State>(); }
}  // namespace

CloseableWebPopup& CloseableWebPopup::newPopup(const std::string& url,
                                               platform::webpopup::AddressListener listener,
                                               double horizontalMargin, double verticalMargin,
                                               Callback cancelHandler) {
    State& s = state();
    if (!s.instance) {
        s.instance = std::make_unique<CloseableWebPopup>();
        s.instance->build();
    }
    s.instance->cancelHandler = std::move(cancelHandler);
    s.instance->show(url, std::move(listener), horizontalMargin, verticalMargin);
    return *s.instance;
}

void CloseableWebPopup::closeCurWindow() {
    if (state().instance) state().instance->close();
}

void CloseableWebPopup::build() {
    frame = platform::display::newGroup();
    frame->insert(createIcon(std::string(kFolder) + "FacebookWindow.png"));
    closeButton = createIcon(std::string(kFolder) + "FacebookClose.png");
    frame->insert(closeButton);
    frame->isVisible = false;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(closeButton, [](platform::TouchEvent&) {
        auto& popup = *state().instance;
        // The handler may open another page: take it before closing this one.
        Callback cancel = popup.cancelHandler;
        popup.close();
        if (cancel) cancel();
    });
}

void CloseableWebPopup::show(const std::string& url, platform::webpopup::AddressListener listener,
                             double horizontalMargin, double verticalMargin) {
    using platform::display::contentHeight;
    using platform::display::contentWidth;
    const double h = horizontalMargin, v = verticalMargin;
    closeButton->x = contentWidth - closeButton->width() / 2 - h - 5;
    closeButton->y = v + closeButton->height() / 2 + 3;
    // On top of whatever was built since the last page.
    platform::display::stage()->insert(frame);
    frame->isVisible = true;
    // The page starts 25 px below the top margin, which leaves a strip for the close button. With
    // margins of 10 on a 320 by 480 display it sits at (10, 35), 300 wide and 435 high.
    platform::webpopup::show(h, v + 25, contentWidth - 2 * h, contentHeight - 2 * v - 25, url,
                             std::move(listener));
}

void CloseableWebPopup::close() {
    platform::webpopup::close();
    if (frame) frame->isVisible = false;
}

}  // namespace tindora
