/*
 * Builds a modal panel over a dimming cover and takes both down again on close. The cover, the
 * close icon and outside callers all go through close(), which asks the replaceable closer; by
 * default that is closeNow, which does its work once, runs the close handlers and removes the
 * display objects. Owners handed to keepUntilClosed sit in module state under the pop-up's
 * address, so they need no other holder while the pop-up is open. PopupWithMessageAndButtons wraps
 * such a panel and shares its display objects to lay out text and buttons.
 */
#include "popups/ippopup.h"

#include <algorithm>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "popups/events.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

namespace {

// The open pop-ups' owners, kept until each closes.
struct State {
    // The address serves only to find the entry again; it is compared, not followed.
    std::vector<std::pair<const Popup*, std::shared_ptr<void>>> owners;
};
State& state() { return Modules::state<State>(); }

void fire(const char* type) {
    Event e(type);
    EventBus::fireEvent(e);
}

void playSound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }

}  // namespace

platform::DisplayObjectPtr displayObjectFrom(const IconSource& source) {
    if (const auto* path = std::get_if<std::string>(&source)) {
        auto image = platform::display::newImage(*path);
        image->x = image->y = 0;
        return image;
    }
    return std::get<platform::DisplayObjectPtr>(source);
}

// Each line reaches half its size either way from its own position, then is scaled and shifted by
// the group. With the group at (10, 20) and scale 0.5, a 40 by 20 line at (0, 30) gives x 0 to 20
// and y 30 to 40. The starting box is a single point that the first line found replaces, so the
// group's origin does not stretch the result.
platform::Bounds shownLines(const platform::Group& wrapped) {
    bool any = false;
    platform::Bounds box{wrapped.x, wrapped.y, wrapped.x, wrapped.y};
    for (const auto& line : wrapped.children()) {
        const auto* text = dynamic_cast<const platform::Text*>(line.get());
        if (!text || text->text().empty()) continue;
        const double halfW = shownWidth(*line) / 2, halfH = shownHeight(*line) / 2;
        const platform::Bounds b{
            wrapped.x + (line->x - halfW) * wrapped.xScale, wrapped.y + (line->y - halfH) * wrapped.yScale,
            wrapped.x + (line->x + halfW) * wrapped.xScale, wrapped.y + (line->y + halfH) * wrapped.yScale};
        box = any ? platform::Bounds{std::min(box.xMin, b.xMin), std::min(box.yMin, b.yMin),
                                     std::max(box.xMax, b.xMax), std::max(box.yMax, b.yMax)}
                  : b;
        any = true;
    }
    return box;
}

std::shared_ptr<Popup> Popup::create(const IconSource& background, const std::optional<IconSource>& icon,
                                     const Header& header, double headerSize) {
    // build runs once a shared pointer exists because it calls weak_from_this, which would be
    // empty inside the constructor.
    std::shared_ptr<Popup> popup(new Popup());
    popup->build(background, icon, header, headerSize);
    return popup;
}

Popup::~Popup() = default;

void Popup::build(const IconSource& backgroundSource, const std::optional<IconSource>& iconSource,
                  const Header& headerSource, double headerSize) {
    using namespace platform::display;
    Global::load();
    background = displayObjectFrom(backgroundSource);
    if (const auto* text = std::get_if<std::string>(&headerSource)) {
        auto t = BlurryTextFixer::newText(*text, 0, 0, Font, headerSize);
        t->setTextColor(0, 0, 0);
        header = t;
    } else {
        header = std::get<platform::DisplayObjectPtr>(headerSource);
    }

    group = newGroup();
    closeIcon = newImage(kCloseIcon);

    cover = newRect(-40, -40, contentWidth + 80, contentHeight + 80);
    cover->setFillColor(122, 122, 122, 90);
    root->insert(cover);

    const double bw = background->width(), bh = background->height();
    background->x = background->y = 0;
    // Positions count from the panel's centre: on a panel 300 wide, an icon 30 wide gets x 150 -
    // 15 - 8 = 127, which leaves 8 units to the right edge.
    closeIcon->x = bw / 2 - closeIcon->width() / 2 - 8;
    closeIcon->y = -bh / 2 + closeIcon->height() / 2 + 8;
    header->x = 0;
    header->y = closeIcon->y - 5;
    group->insert(background);
    group->insert(closeIcon);
    group->insert(header);

    // A shared pointer captured here would make the pop-up hold itself, since closer is its own
    // member.
    closer = [this] { return closeNow(); };

    // Armed by a press, fired by the release that follows it; a move in between
    // disarms, so a drag over the dim area closes nothing.
    std::weak_ptr<Popup> weak = weak_from_this();
    // The pop-up holds the cover and the cover holds this listener, so a strong pointer would
    // close a cycle.
    cover->addEventListener(platform::events::touch, [weak](platform::TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return true;
        if (e.phase == platform::TouchPhase::Began) {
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
    // The id is kept because closeNow takes this listener off again.
    backgroundEater_ = background->addEventListener(platform::events::touch, touchEater);
    background->addEventListener(platform::events::tap, touchEater);

    if (iconSource) {
        if (const auto* path = std::get_if<std::string>(&*iconSource)) {
            auto image = createIcon(*path);
            image->x = image->y = 0;
            icon = image;
        } else {
            icon = std::get<platform::DisplayObjectPtr>(*iconSource);
        }
        // A quarter of the icon hangs over the corner: 80 wide on a panel 300 wide, it sits at x
        // -130 and spans -170 to -90.
        icon->x = -bw / 2 + icon->width() / 4;
        icon->y = -bh / 2 + icon->height() / 4;
        group->insert(icon);
    }

    fire(events::pauseTapMeter);
    // The destructor sends no resume, so a pop-up that was built has to be closed, not merely
    // dropped.
    addCloseHandler([] { fire(events::resumeTapMeter); });
}

void Popup::addCloseHandler(std::function<void()> handler) { closeHandlers.push_back(std::move(handler)); }

bool Popup::close() { return closer(); }

void Popup::keepUntilClosed(std::shared_ptr<void> owner) {
    // After closing, nothing would take the entry out again, so a late owner is not stored.
    if (closed_) return;
    state().owners.emplace_back(this, std::move(owner));
}

std::size_t Popup::openCount() { return state().owners.size(); }

// closed_ is set before the handlers run, so a handler that calls close() again gets true at once
// instead of recursing. The owner's entry is gone by then too: openCount() called from a handler
// no longer counts this pop-up.
bool Popup::closeNow() {
    if (closed_) return true;
    closed_ = true;
    // The owner lets go last: this pop-up may be its last holder.
    auto self = shared_from_this();
    std::shared_ptr<void> owner;
    auto& owners = state().owners;
    if (auto it =
            std::find_if(owners.begin(), owners.end(), [this](const auto& o) { return o.first == this; });
        it != owners.end()) {
        owner = std::move(it->second);
        owners.erase(it);
    }
    background->removeEventListener(backgroundEater_);
    // The loop runs over a copy, so a handler may add another without disturbing it; the added one
    // is not run.
    const auto handlers = closeHandlers;
    for (const auto& handler : handlers) handler();
    playSound("S_POPUP_CLOSE");
    // The cover went into root by itself and is not a child of group, so each is removed
    // separately.
    group->removeSelf();
    cover->removeSelf();
    return true;
}

// The last three members copy from popup, which works because the class declares popup before them
// and members are initialised in declaration order.
PopupWithMessageAndButtons::PopupWithMessageAndButtons(const IconSource& background,
                                                       const std::optional<IconSource>& icon,
                                                       const Popup::Header& header, double headerSize)
    : popup(Popup::create(background, icon, header, headerSize)),
      group(popup->group),
      background(popup->background),
      icon(popup->icon) {}

void PopupWithMessageAndButtons::setMessage(const std::string& text, std::size_t charsPerLine, double size,
                                            Rgb colour, bool centred) {
    if (message) message->removeSelf();
    WrappedTextOptions o;
    o.charsPerLine = charsPerLine;
    o.size = size;
    o.font = Font;
    o.colour = colour;
    o.centred = centred;
    message = wrappedText(text, o);
    group->insert(message);
    message->x = 0;
    // The block's middle stays 20 units above the panel's centre whatever its length: a height of
    // 100 gives y -70, a height of 160 gives -100.
    message->y = -message->height() / 2 - 20;
}

void PopupWithMessageAndButtons::setButtons(const platform::DisplayObjectPtr& buttons) {
    group->insert(buttons);
    buttons->x = 0;
    // The height is read now, so the row must be filled before it is passed in. A row 40 high on a
    // panel 200 high gets y 100 - 20 - 10 = 70.
    buttons->y = background->height() / 2 - buttons->height() / 2 - 10;
}

}  // namespace tindora
