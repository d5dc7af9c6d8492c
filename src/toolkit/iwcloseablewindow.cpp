/*
 * Builds a screen's frame once, then shows and hides it without destroying it. A touch on the
 * close icon goes to close(), which runs the replaceable closeHandler, by default slideOut(); that
 * starts the tween and calls the registered close handlers right away. open() cancels a tween that
 * is still running. The callbacks made in build() hold the window weakly, so its own objects don't
 * keep it alive. The waiting spinner is module state shared by all windows.
 */
#include "toolkit/iwcloseablewindow.h"

#include <algorithm>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/events.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kHeaderSize = 25;
constexpr double kCoverWidth = 100;
constexpr const char* kHeaderPlate = "zzResources/Interface/HeaderPlate.png";
constexpr double kPlateTop = 4;      // the plate picture's top edge below the window's
constexpr double kPlateMargin = 28;  // the plate reaches this much beyond a long header

struct State {
    std::shared_ptr<GrabbedSprite> spinner;
};
State& state() { return Modules::state<State>(); }

void playSound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }

// Puts an object's centre at (x, y) of its parent, whatever its own origin.
void placeCentre(platform::DisplayObject& object, double x, double y) {
    // The box is in content coordinates but x and y are the parent's, so the centre is converted
    // first. A centre now at 30 and wanted at 100 adds 70 to x.
    const platform::Bounds box = object.contentBounds();
    const platform::Point now =
        object.parent()
            ? object.parent()->contentToLocal((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2)
            : platform::Point{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    object.x += x - now.x;
    object.y += y - now.y;
}
}  // namespace

std::shared_ptr<CloseableWindow> CloseableWindow::create(Options options) {
    // build() calls weak_from_this(), which works only once a shared_ptr owns the object, so it
    // can't run inside the constructor.
    std::shared_ptr<CloseableWindow> window(new CloseableWindow());
    window->build(options);
    return window;
}

std::shared_ptr<CloseableWindow> CloseableWindow::create() { return create(Options()); }

CloseableWindow::~CloseableWindow() { platform::transition::cancel(slideOut_); }

void CloseableWindow::build(const Options& options) {
    using namespace platform::display;
    Global::load();
    group = newGroup();
    // Only this exact default path is swapped for the plain picture and gets a plate from
    // fitPlate(); another background is used as given.
    ownPlate_ = options.background == kDefaultBackground;
    background = createIcon(ownPlate_ ? kPlainBackground : options.background);
    group->insert(background);

    defaultIcons = newGroup(group.get());
    closeIcon = createIcon(options.closeIconPicture);
    defaultIcons->insert(closeIcon);
    if (options.helpId) {
        auto help = createIcon(kHelpIcon);
        defaultIcons->insert(help);
        if (options.iconOrientation == IconOrientation::Horizontal) {
            help->x = -help->width() / 2 - 5;
        } else {
            help->x = closeIcon->x;
            help->y = closeIcon->height() + 10 + help->height() / 2;
        }
        // Copied, because the handler outlives `options`.
        const std::string id = *options.helpId;
        ListenerUtils::addTouchReactiveReleaseHandler(help, [id](platform::TouchEvent&) {
            EventBus::fireEvent(Event(events::helpRequested).set("id", id));
        });
    }
    // The icons' right edge meets the background's: icons 60 wide on a background of 480 are
    // centred at 450.
    placeCentre(*defaultIcons, background->width() - defaultIcons->width() / 2,
                defaultIcons->height() / 2 + 5);
    std::weak_ptr<CloseableWindow> weak = weak_from_this();
    // Goes through close() rather than slideOut(), so disableClose() and a swapped closeHandler
    // also hold for the icon.
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(closeIcon, [weak](platform::TouchEvent&) {
        if (auto w = weak.lock()) w->close();
    });

    group->addEventListener(platform::events::touch, touchEater);
    group->addEventListener(platform::events::tap, touchEater);
    // Measured before the covers exist; they reach 100 beyond both sides of the content and would
    // count in the width that centres the header.
    width = group->width();
    height = group->height();

    if (options.iconObject)
        setIcon(options.iconObject);
    else if (!options.iconPicture.empty())
        setIcon(createIcon(options.iconPicture));
    if (options.headerObject) {
        group->insert(options.headerObject);
        placeCentre(*options.headerObject, width / 2, options.headerObject->height() / 2 + 5);
        fitPlate(*options.headerObject);
    } else if (options.headerText) {
        setHeader(*options.headerText);
    }

    closeable = true;
    // A plain pointer without ownership: a group set here instead must outlive the showSpinner()
    // calls that use it.
    spinnerGroup = group.get();
    closeHandler = [weak] {
        auto w = weak.lock();
        return w && w->slideOut();
    };

    covers_ = newGroup(group.get());
    for (double left : {-kCoverWidth, contentWidth}) {
        auto cover = newRect(left, 0, kCoverWidth, contentHeight, covers_.get());
        cover->setFillColor(0, 0, 0);
    }
    updateHorizontalCovers = [weak] {
        if (auto w = weak.lock()) w->group->insert(w->covers_);
    };
}

void CloseableWindow::open(const Event&) {
    // A window shown again before its slide-out ended must not be hidden by it.
    platform::transition::cancel(slideOut_);
    slideOut_ = 0;
    // A finished slide-out leaves alpha at 0 and the group hidden; y, which it also moves, isn't
    // set back here.
    group->alpha = 1;
    playSound("S_POPUP_OPEN");
    group->isVisible = true;
}

void CloseableWindow::close() {
    if (closeable && closeHandler) closeHandler();
}

bool CloseableWindow::slideOut() {
    // A handler may let go of the screen that owns this window.
    auto keep = shared_from_this();
    playSound("S_POPUP_CLOSE");
    std::weak_ptr<platform::Group> weakGroup = group;
    platform::transition::cancel(slideOut_);
    // On content 320 high the group ends at y = -350.
    slideOut_ = platform::transition::to(group, {.time = kCloseMs,
                                                 .y = -(platform::display::contentHeight + 30),
                                                 .alpha = 0,
                                                 .onComplete = [weakGroup] {
                                                     if (auto g = weakGroup.lock()) g->isVisible = false;
                                                 }});
    // The handlers run at once: they see the window still on screen.
    auto handlers = closeHandlers;
    // Loops over a copy, since a handler may add or remove handlers, which would invalidate a loop
    // over the member.
    for (auto& handler : handlers) handler(*this);
    return true;
}

// The place isn't a lasting id: once handler 1 is removed, the one added as 3 sits at 2.
int CloseableWindow::addCloseHandler(CloseHandler handler) {
    closeHandlers.push_back(std::move(handler));
    return static_cast<int>(closeHandlers.size());
}

void CloseableWindow::removeCloseHandler(std::optional<int> index) {
    if (closeHandlers.empty()) return;
    const int at = index.value_or(static_cast<int>(closeHandlers.size()));
    if (at < 1 || at > static_cast<int>(closeHandlers.size())) return;
    closeHandlers.erase(closeHandlers.begin() + (at - 1));
}

void CloseableWindow::setIcon(const std::shared_ptr<platform::DisplayObject>& object) {
    if (!object) return;
    group->insert(object);
    // Measured after the insert, then shifted so that the box's top-left corner lands on the
    // group's origin, whatever the object's reference point.
    const platform::Bounds box = object->contentBounds();
    const platform::Point topLeft = group->contentToLocal(box.xMin, box.yMin);
    object->x -= topLeft.x;
    object->y -= topLeft.y;
    icon = object;
}

void CloseableWindow::setHeader(const std::string& text) {
    if (!header) {
        header = BlurryTextFixer::newText(text, width / 2, 0, Font, kHeaderSize, group.get());
        header->setTextColor(0, 0, 0);
    }
    header->setText(text);
    header->x = width / 2;
    // height() leaves the scale out: a text 60 high at yScale 0.5 shows 30, so its centre goes to
    // 20 and its top to 5.
    header->y = header->height() * header->yScale / 2 + 5;
    fitPlate(*header);
}

void CloseableWindow::fitPlate(const platform::DisplayObject& shown) {
    if (!ownPlate_) return;
    if (!plate_) {
        plate_ = createIcon(kHeaderPlate);
        // Directly above the background, so it stays beneath the header and the icons.
        group->insert(group->indexOf(background.get()) + 1, plate_);
    }
    // At least the plate's own width, and wide enough for a long header.
    const platform::Bounds box = shown.contentBounds();
    const double natural = std::max(1.0, plate_->width());
    // The margin is for both sides together. On a plate 200 wide, a header of 250 gives 278 / 200
    // = 1.39, and one of 100 leaves the scale at 1.
    plate_->xScale = std::max(1.0, (box.xMax - box.xMin + kPlateMargin) / natural);
    const platform::Point centre = group->contentToLocal((box.xMin + box.xMax) / 2, 0);
    plate_->x = centre.x;
    plate_->y = kPlateTop + plate_->height() / 2;
}

void CloseableWindow::showSpinner() {
    auto sheet = grabSheet("spinner");
    auto sprite = sheet ? sheet->grabSprite("", true) : nullptr;
    if (!sprite) return;
    state().spinner = sprite;
    sprite->isVisible = true;
    sprite->playClip();
    setSpinnerPosition(sprite);
    spinnerGroup->insert(sprite);
}

void CloseableWindow::setSpinnerPosition(std::shared_ptr<GrabbedSprite> sprite, std::optional<double> x,
                                         std::optional<double> y) {
    if (!sprite) sprite = state().spinner;
    if (!sprite) return;
    sprite->x = x.value_or(group->width() / 2);
    sprite->y = y.value_or(group->height() / 2);
}

void CloseableWindow::removeSpinner() {
    // A reference, so reset() empties the shared state and spinner() returns null afterwards.
    auto& s = state().spinner;
    if (!s) return;
    s->isVisible = false;
    s->removeSelf();
    s.reset();
}

std::shared_ptr<GrabbedSprite> CloseableWindow::spinner() { return state().spinner; }

}  // namespace tindora
