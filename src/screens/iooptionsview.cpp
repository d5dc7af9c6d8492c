#include "screens/iooptionsview.h"

#include <utility>

#include "data/doptions.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
// Where a row's switch sits, from the row's right end: the authored pictures leave
// a slot there through which the switch shows.
constexpr double kSwitchFromRight = 70;
constexpr double kLabelInset = 30;

// At their own size: the table of icon sizes knows other pictures of these names.
std::shared_ptr<platform::Image> picture(const std::string& name, platform::Group& parent, double cx,
                                         double cy) {
    auto image = platform::display::newImage(std::string(OptionsView::kFolder) + name + ".png",
                                             platform::BaseDirectory::Resource, 0, 0, &parent);
    image->x = cx;
    image->y = cy;
    return image;
}
}  // namespace

std::shared_ptr<OptionsView> OptionsView::create() {
    std::shared_ptr<OptionsView> view(new OptionsView());
    view->build();
    return view;
}

void OptionsView::registerWithCache() {
    struct Loaded {
        bool done = false;
    };
    if (std::exchange(Modules::state<Loaded>().done, true)) return;
    WindowsCache::registerScreen(ScreenClass::OptionsView, [] { return create(); });
}

void OptionsView::build() {
    using namespace platform::display;
    Global::load();
    group_ = newGroup(stage().get());
    const double cx = contentWidth / 2, cy = contentHeight / 2 + 5;
    // The layers, bottom to top: the frame, the switches, the background, the rows,
    // the switch frames, the back button, the header.
    picture("Frame", *group_, cx, cy);
    auto switches = newGroup(group_.get());
    picture("Background", *group_, cx, cy);
    auto rowsGroup = newGroup(group_.get());
    auto frames = newGroup(group_.get());

    const auto& names = Options::getOptionsMenuItems();
    auto probe = newImage(std::string(kFolder) + "SwitchBackground.png");
    const double rowW = probe->width(), rowH = probe->height();
    probe->removeSelf();
    const double total = names.size() * rowH + (names.empty() ? 0 : (names.size() - 1) * kRowGap);
    double y = cy - total / 2 + rowH / 2;
    std::weak_ptr<OptionsView> weak = std::static_pointer_cast<OptionsView>(shared_from_this());
    for (const auto& name : names) {
        Row row{name, picture("SwitchBackground", *rowsGroup, cx, y), std::make_shared<Switch>()};
        auto label = BlurryTextFixer::newText(name, 0, y, Font, 24, rowsGroup.get());
        label->setTextColor(50, 100, 150);
        label->x = cx - rowW / 2 + kLabelInset + label->width() / 2;
        const double sx = cx + rowW / 2 - kSwitchFromRight;
        switches->insert(row.toggle->group);
        row.toggle->group->x = sx;
        row.toggle->group->y = y;
        row.toggle->setState(Options::getOption(name));
        // The switch starts where its state puts it, without the slide.
        platform::transition::cancel(row.toggle->lastTransition);
        row.toggle->switchImage->x = row.toggle->curState ? row.toggle->switchImage->width() / 4 + 10 : 0;
        picture("SwitchFrame", *frames, sx, y);
        // The row's picture covers its switch: the whole row is the control.
        auto toggle = row.toggle;
        ListenerUtils::addReleaseHandler(row.background, [toggle, name](platform::TouchEvent&) {
            toggle->flip();
            Options::setOption(name, toggle->getState());
        });
        rows_.push_back(std::move(row));
        y += rowH + kRowGap;
    }

    back_ =
        newImage(std::string(kFolder) + "Back.png", platform::BaseDirectory::Resource, 0, 0, group_.get());
    back_->x = 5 + back_->width() / 2;
    back_->y = 5 + back_->height() / 2;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(back_, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->close();
    });
    auto header = picture("Header", *group_, cx, 0);
    header->y = header->height() / 2 + 2;
    // Nothing beneath the screen takes a touch.
    group_->addEventListener(platform::events::touch, touchEater);
    group_->addEventListener(platform::events::tap, touchEater);
}

void OptionsView::open(const Event&) { group_->isVisible = true; }

void OptionsView::close() {
    group_->isVisible = false;
    // A handler may remove the screen; the list is ours until the loop ends.
    auto keep = shared_from_this();
    const auto handlers = closeHandlers_;
    for (const auto& h : handlers) h(*this);
}

int OptionsView::addCloseHandler(ScreenWindow::CloseHandler handler) {
    closeHandlers_.push_back(std::move(handler));
    return static_cast<int>(closeHandlers_.size());
}

void OptionsView::remove() {
    if (group_) group_->removeSelf();
}

}  // namespace tindora
