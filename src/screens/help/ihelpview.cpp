/*
 * Builds the help window and carries a tap on a category through to the text beside it. The
 * windows cache calls the registered factory. A tap runs the button's handler, which lands in
 * choose(); that has the text area load the category by number and moves the highlight. Buttons
 * and texts come from the same constant list, and a category's id doubles as its position there,
 * so the ids must count from 1 in list order. Listeners hold a raw `this` guarded by a weak token,
 * because display objects are shared and can outlive their owner.
 */
#include "screens/help/ihelpview.h"

#include <algorithm>
#include <utility>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "platform/events.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/iwverticalscrollbox.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {
// Lives in the module state, so the flag is reset whenever that state is.
struct Loaded {
    bool done = false;
};

std::shared_ptr<platform::Image> naturalPicture(const std::string& name, platform::Group& parent) {
    auto image = platform::display::newImage(Help::PicturesLoc + name, platform::BaseDirectory::Resource, 0,
                                             0, &parent);
    image->x = image->y = 0;
    return image;
}
}  // namespace

// ---- HelpCategory

HelpCategory::HelpCategory(HelpCategoryRecord record, Handler handler) : category(std::move(record)) {
    // Insertion order is drawing order: the two backgrounds lie on each other and the label, added
    // last, stays readable over either one.
    group = platform::display::newGroup();
    normal = naturalPicture("HelpCategoryBackground.png", *group);
    selected = naturalPicture("SelectedCategoryBackground.png", *group);
    label = BlurryTextFixer::newText(category.header, 0, 0, Font, HeaderSize, group.get());
    label->setTextColor(0, 0, 0);
    setSelected(false);
    // The scroll box shares the group, so the listener may still exist when this button is gone.
    // The expired token then stops it before `this` is used.
    std::weak_ptr<char> alive = alive_;
    group->addEventListener(platform::events::tap,
                            [this, alive, handler = std::move(handler)](platform::TouchEvent&) {
                                if (!alive.expired() && handler) handler(category, *this);
                                return true;
                            });
}

// Exactly one of the two backgrounds is visible after this call, and isSelected() reads the answer
// from that visibility.
void HelpCategory::setSelected(bool on) {
    selected->isVisible = on;
    normal->isVisible = !on;
}

// ---- TextArea

TextArea::TextArea(const std::string& headerText, const std::string& body,
                   const std::string& backgroundPicture) {
    using namespace platform::display;
    group = newGroup();
    textScroller = VerticalScrollBox::create(backgroundPicture);
    group->insert(textScroller->group);
    textScroller->group->y = kScrollerTop;
    header = BlurryTextFixer::newText(headerText, 0, 0, Font, kHeaderSize, group.get());
    header->setTextColor(0, 0, 0);
    textGroup = newGroup(group.get());
    setText(body);
    // With a non-empty list this replaces both constructor texts by the first category's and gives
    // the scroller its items for the first time.
    setHelp(1);
}

void TextArea::setBody(const std::string& headerText, const std::string& body) {
    setHeader(headerText);
    setText(body);
    // The box destroys what it held when it lays out anew; these two are the area's.
    textScroller->takeItems();
    // The second member of an item is its owner. It stays empty here because the area itself holds
    // both objects.
    textScroller->setItems({{header, nullptr}, {textGroup, nullptr}});
    // The content starts at the top: its group back at the origin, where the box lays
    // the first item out (the box itself centres a short content).
    auto& box = *textScroller;
    // Turns the box's offset into a position from 0 to 1. With yMin -50 and an amplitude of 200
    // this gives 1 - 0.25 = 0.75. An amplitude of 0 would divide by zero, so it takes 0 directly.
    const double top = box.totalScrollAmplitude != 0 ? 1 + box.yMin / box.totalScrollAmplitude : 0;
    box.setPosition(std::clamp(top, 0.0, 1.0));
}

void TextArea::setHeader(const std::string& headerText) { header->setText(headerText); }

void TextArea::setText(const std::string& body) {
    // Only the wrapped text is replaced. textGroup stays the same object, so the scroller's item
    // remains valid, but the box is laid out anew only by setBody().
    if (text) text->removeSelf();
    WrappedTextOptions options;
    options.charsPerLine = width;
    options.size = kBodySize;
    options.font = Font;
    text = wrappedText(body, options);
    textGroup->insert(text);
    text->x = 0;
    text->y = 0;
}

void TextArea::setHelp(int id) {
    const auto& all = Constants::Help::Categories;
    // Ids count from 1: with five categories, 5 reads all[4], while 0 and 6 leave the shown text
    // as it was.
    if (id < 1 || id > static_cast<int>(all.size())) return;
    const auto& c = all[id - 1];
    setBody(c.header, c.body);
}

// ---- HelpView

void HelpView::loadModule() {
    // exchange() returns the old value, so the first call gets false and registers the screen;
    // later calls get true and leave.
    if (std::exchange(Modules::state<Loaded>().done, true)) return;
    WindowsCache::registerScreen(ScreenClass::HelpView, [] { return create(); });
}

std::shared_ptr<HelpView> HelpView::create() {
    std::shared_ptr<HelpView> view(new HelpView());
    // group() and window() dereference what build() creates, so the view is handed out only
    // afterwards.
    view->build();
    return view;
}

HelpView::~HelpView() = default;

std::shared_ptr<platform::Group> HelpView::group() { return closeableWindow->group; }
ScreenWindow& HelpView::window() { return *closeableWindow; }

void HelpView::build() {
    Global::load();
    CloseableWindow::Options options;
    options.iconPicture = Help::PicturesLoc + "WindowIcon.png";
    options.headerText = Constants::HelpHeader;
    options.background = Help::PicturesLoc + "Mask.png";
    closeableWindow = CloseableWindow::create(options);
    auto& g = *closeableWindow->group;

    categories = VerticalScrollBox::create(Help::PicturesLoc + "CategoriesBackground.png");
    std::vector<ScrollBoxItem> items;
    std::weak_ptr<char> alive = alive_;
    for (const auto& c : Constants::Help::Categories) {
        auto button =
            std::make_shared<HelpCategory>(HelpCategoryRecord{c.id, c.header, c.body},
                                           [this, alive](const HelpCategoryRecord& record, HelpCategory& b) {
                                               if (!alive.expired()) choose(record, b);
                                           });
        categoryButtons.push_back(button);
        // The button goes along as the item's owner, next to the reference kept in
        // categoryButtons.
        items.push_back({button->group, button});
    }
    categories->setItems(std::move(items));
    description = std::make_unique<TextArea>("", "", Help::PicturesLoc + "ContentBackground.png");

    // The window picture frames them from beneath, open where they lie: on top of
    // them it would take every tap meant for the categories.
    g.insert(categories->group);
    g.insert(description->group);
    // In the window picture's two openings.
    constexpr double kTop = 52, kLeft = 12, kTextLeft = 200;
    // Positions are picture centres, so half the size is added to bring the left and top edges to
    // 12 and 52.
    categories->group->x = kLeft + categories->background->width() / 2;
    categories->group->y = kTop + categories->background->height() / 2;
    const auto& textBackground = *description->textScroller->background;
    description->group->x = kTextLeft + textBackground.width() / 2;
    // The scroller already sits 38 down inside the area, so that is taken off: for a 300 high
    // picture the group goes to 52 - 38 + 150 = 164 and the picture's centre to 202, its top edge
    // at 52.
    description->group->y = kTop - TextArea::kScrollerTop + textBackground.height() / 2;
    closeableWindow->updateHorizontalCovers();
}

void HelpView::choose(const HelpCategoryRecord& category, HelpCategory& button) {
    // The old button is cleared before the new one is set: in the reverse order, a second tap on
    // the current button would leave it unmarked. The pointer is null before the first choice.
    if (curCategoryButton) curCategoryButton->setSelected(false);
    description->setHelp(category.id);
    button.setSelected(true);
    // A plain pointer is enough, since categoryButtons keeps the buttons as long as the view
    // lives.
    curCategoryButton = &button;
}

}  // namespace tindora
