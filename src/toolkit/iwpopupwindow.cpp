/*
 * Builds a modal message window as one display group and keeps a single shared instance for error
 * messages. Construction lays out the dim layer, picture, button and portrait around the group's
 * centre, and setText later fills in or replaces the wrapped text using the sizes measured then.
 * Both the button and the dim layer lead to runOKHandlers, but only the button then hides or
 * removes the group itself. The display callbacks hold weak pointers, so a window lives only as
 * long as its owners keep it.
 */
#include "toolkit/iwpopupwindow.h"

#include <algorithm>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/events.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {
struct State {
    std::shared_ptr<PopupWindow> johnsMessage;
};
State& state() { return Modules::state<State>(); }

void playSound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }

}  // namespace

std::shared_ptr<PopupWindow> PopupWindow::create(Options options) {
    // Building is a separate step because weak_from_this() yields an empty pointer until a
    // shared_ptr owns the window; called from the constructor, it would leave the touch callbacks
    // with nothing to lock.
    std::shared_ptr<PopupWindow> w(new PopupWindow());
    w->build(options);
    return w;
}

std::shared_ptr<PopupWindow> PopupWindow::create() { return create(Options()); }

void PopupWindow::build(const Options& options) {
    using namespace platform::display;
    Global::load();
    removeOnOK = options.removeOnOK;
    group = newGroup();
    // The layer reaches 10 px past each screen edge once the group is centred: a 480 by 320 screen
    // gives a 500 by 340 rectangle starting at -250, -170.
    dimLayer =
        newRect(-(platform::display::contentWidth + 20) / 2, -(platform::display::contentHeight + 20) / 2,
                platform::display::contentWidth + 20, platform::display::contentHeight + 20, group.get());
    dimLayer->setFillColor(122, 122, 122, 90);
    background = createIcon(options.backgroundPicture);
    group->insert(background);
    background->x = background->y = 0;
    contentWidth = background->width();
    contentHeight = background->height();
    // Allows two characters per 16 px after taking 60 px off the width: a picture 380 px wide
    // gives 2 * 320 / 16 = 40 characters a line.
    textWidth = static_cast<int>(2 * (contentWidth - 60) / 16);

    okButton = createIcon(std::string(kFolder) + "OK.png");
    group->insert(okButton);
    okButton->x = 0;
    okButton->y = contentHeight / 2 - 15 - okButton->height() / 2;

    if (!options.portraitPicture.empty()) {
        auto image = createIcon(options.portraitPicture);
        group->insert(image);
        const double w = image->width(), h = image->height();
        iconHeight = h;
        // The smaller ratio wins, so the picture keeps its proportions: 200 by 100 with only a
        // width of 100 asked for gives min(0.5, 1) = 0.5. With neither size given the scale is 1.
        const double scale =
            std::min(options.portraitWidth.value_or(w) / w, options.portraitHeight.value_or(h) / h);
        image->xScale = image->yScale = scale;
        image->x = -contentWidth / 2 + w * scale / 8;
        image->y = -contentHeight / 2 + h * scale / 4;
        portrait = image;
    }
    group->x = platform::display::contentWidth / 2;
    group->y = platform::display::contentHeight / 2;

    std::weak_ptr<PopupWindow> weak = weak_from_this();
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(okButton, [weak](platform::TouchEvent&) {
        auto w = weak.lock();
        if (!w) return;
        w->runOKHandlers();
        playSound("S_POPUP_CLOSE");
        if (w->removeOnOK)
            w->group->removeSelf();
        else
            w->group->isVisible = false;
    });
    // The dim layer holds every touch; its end counts as OK, without the sound
    // or the hiding, which are left to the OK handlers.
    dimLayer->addEventListener(platform::events::touch, [weak](platform::TouchEvent& e) {
        if (e.phase != platform::TouchPhase::Ended) return true;
        if (auto w = weak.lock()) w->runOKHandlers();
        return false;
    });
    dimLayer->addEventListener(platform::events::tap, touchEater);
    playSound("S_POPUP_OPEN");
}

void PopupWindow::runOKHandlers() {
    // Iterates over a copy, so a handler may add another without invalidating the loop; the new
    // one first runs at the next OK. `keep` holds the window if a handler drops its last owner.
    auto handlers = okHandlers;
    auto keep = shared_from_this();
    for (auto& h : handlers) h();
}

void PopupWindow::setText(const std::string& message, std::optional<double> size,
                          std::optional<int> charsPerLine, bool centred, std::optional<double> x,
                          std::optional<double> y, double dx, double dy) {
    if (text) text->removeSelf();
    WrappedTextOptions o;
    // The floor of 1 matters because a negative count, which a picture narrower than 60 px can
    // produce, would turn into a huge unsigned number in the cast.
    o.charsPerLine = static_cast<std::size_t>(std::max(1, charsPerLine.value_or(textWidth)));
    o.size = size.value_or(16);
    o.font = Font;
    o.colour = {0, 0, 0};
    o.centred = centred;
    text = wrappedText(message, o);
    group->insert(text);
    text->x = x.value_or(0) + dx;
    text->y = y.value_or(-contentHeight / 2 + iconHeight / 2) + dy;
}

void PopupWindow::showJohnsMessage(const std::string& message, std::optional<double> size,
                                   std::optional<int> charsPerLine) {
    auto& shared = state().johnsMessage;
    if (!shared || shared->group->removed()) {
        Options o;
        o.portraitPicture = std::string(kFolder) + "John.png";
        shared = create(o);
        std::weak_ptr<PopupWindow> weak = shared;
        // Without this handler a touch on the dim layer would leave the shared box showing. It
        // captures weakly because the window stores the handler, and a strong pointer would make
        // the window own itself.
        shared->addOKHandler([weak] {
            if (auto w = weak.lock()) w->group->isVisible = false;
        });
        shared->group->isVisible = false;
    }
    shared->group->isVisible = true;
    shared->setText(message, size, charsPerLine);
    tindora::interface->insert(shared->group);
}

// Null until showJohnsMessage has run for the first time.
std::shared_ptr<PopupWindow> PopupWindow::johnsMessage() { return state().johnsMessage; }

}  // namespace tindora
