/*
 * Builds the appearance window and runs the loading of its garment list. Choosing a category leads
 * to loadCategory, which makes the buttons in small batches; onLoad then moves them into the
 * scroll box, or discards them if the screen was cancelled. While the loading flag is set, further
 * category and gender choices are ignored, so one list is built at a time. The player's gender and
 * clothes live in User, and the preview is rebuilt when the gender changes. Callbacks hold weak
 * pointers, so they do nothing once the screen is gone.
 */
#include "screens/avatar/iaavatarcustomizingview.h"

#include <iostream>
#include <utility>

#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "platform/events.h"
#include "screens/avatar/iaavatarpreview.h"
#include "screens/avatar/iagarmentbutton.h"
#include "screens/avatar/iagarmentcategoryicons.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwscrollbox.h"
#include "world/avatar/agarmentinfo.h"

namespace tindora {
namespace {
constexpr double kHeaderTextSize = 25;
constexpr double kHeaderDrop = 3;
constexpr double kListGap = 8;  // between the category rows and the list
const std::string kGenderIcons = CustomizationResourcesLoc + "Icons/";

struct Loaded {
    bool done = false;
};
}  // namespace

void AvatarCustomizingView::loadModule() {
    // Sets the flag and reads its old value in one step, so a second call returns before
    // registering again. What is registered is a factory, not a finished screen.
    if (std::exchange(Modules::state<Loaded>().done, true)) return;
    WindowsCache::registerScreen(ScreenClass::AvatarCustomizingView, [] { return create(); });
}

std::shared_ptr<AvatarCustomizingView> AvatarCustomizingView::create() {
    std::shared_ptr<AvatarCustomizingView> view(new AvatarCustomizingView());
    // Has to follow the construction of the shared pointer: build calls weak_from_this, which
    // would yield an empty pointer inside the constructor and leave the callbacks dead.
    view->build();
    return view;
}

// Buttons of an unfinished load are still parented to invis, outside this window's group, so they
// have to be taken off the display one by one.
AvatarCustomizingView::~AvatarCustomizingView() {
    cancelled = true;
    loadRun_.cancel();
    for (auto& button : curItemsInCategory) button->group->removeSelf();
}

std::shared_ptr<platform::Group> AvatarCustomizingView::group() { return closeableWindow->group; }
ScreenWindow& AvatarCustomizingView::window() { return *closeableWindow; }

void AvatarCustomizingView::build() {
    using namespace platform::display;
    Global::load();
    auto header = newGroup();
    auto headerText = BlurryTextFixer::newText(Constants::AvatarCustomizationHeader, 0, kHeaderDrop,
                                               std::nullopt, kHeaderTextSize, header.get());
    headerText->setTextColor(0, 0, 0);
    CloseableWindow::Options options;
    options.iconPicture = IconsLoc + "Appearance.png";
    options.headerObject = header;
    closeableWindow = CloseableWindow::create(options);
    auto& g = *closeableWindow->group;
    avatarY = closeableWindow->icon ? closeableWindow->icon->height() : 0;

    std::weak_ptr<AvatarCustomizingView> weak = weak_from_this();
    // The gender switch, at the bottom left; it answers taps, not releases.
    double left = kAvatarX;
    // The pictures are placed by their left edge. Starting at 10 with a first icon 40 wide, its
    // centre is at 30 and the next left edge is at 10 + 40 + 5 = 55.
    for (const char* which : {"male", "female"}) {
        auto icon = newImage(kGenderIcons + (std::string(which) == "male" ? "Male.png" : "Female.png"),
                             platform::BaseDirectory::Resource, 0, 0, &g);
        icon->x = left + icon->width() / 2;
        icon->y = closeableWindow->height - 6 - icon->height() / 2;
        left += icon->width() + kGenderGap;
        const std::string choice = which;
        icon->addEventListener(platform::events::tap, [weak, choice](platform::TouchEvent&) {
            if (auto self = weak.lock()) self->genderChangeHandler(choice);
            return true;
        });
        (choice == "male" ? maleIcon : femaleIcon) = icon;
    }

    categorySelector = std::make_unique<GarmentCategoryIcons>(
        [weak](const std::string& category) {
            if (auto self = weak.lock()) self->loadCategory(category);
        },
        User::getGender());
    const double categoriesY = headerText->height() + 2 * kHeaderDrop + 6;
    categorySelector->setPosition(kCategoriesX, categoriesY);
    // Takes the tallest icon set, so the list below clears every set and need not move when
    // another one is shown.
    double rowsHeight = 0;
    for (auto& [name, set] : categorySelector->getIconSets())
        rowsHeight = std::max(rowsHeight, set->height());

    itemDisplay = ScrollBox::create(CustomizationResourcesLoc + "ItemsBackground.png");
    g.insert(itemDisplay->group);
    itemDisplay->group->x = kCategoriesX + itemDisplay->background->width() / 2;
    itemDisplay->group->y = categoriesY + rowsHeight + kListGap + itemDisplay->background->height() / 2;

    // Garments scrolled past the list's ends go under the hiders beside it. They lie
    // only beside the list: whatever a picture covers takes no taps.
    const double listTop = itemDisplay->group->y - itemDisplay->background->height() / 2 - 2;
    auto hider =
        newImage(CustomizationResourcesLoc + "ScrollHider.png", platform::BaseDirectory::Resource, 0, 0, &g);
    hider->x = hider->width() / 2;
    hider->y = listTop + hider->height() / 2;
    auto rightHider = newImage(CustomizationResourcesLoc + "RightScrollHider.png",
                               platform::BaseDirectory::Resource, 0, 0, &g);
    rightHider->x = closeableWindow->width - rightHider->width() / 2;
    rightHider->y = hider->y;
    // The icon sets join the window after the list and the hiders, which keeps those from being
    // drawn over the category rows.
    for (auto& [name, set] : categorySelector->getIconSets()) g.insert(set);
    closeableWindow->updateHorizontalCovers();

    closeableWindow->addCloseHandler([weak](ScreenWindow&) {
        if (auto self = weak.lock()) self->onClose();
    });
    // Comes after avatarY and the window have been set, since the preview is inserted into that
    // window at that height.
    setAvatar(User::getGender());
}

void AvatarCustomizingView::load() { categorySelector->setSelected("Shirts"); }

void AvatarCustomizingView::cleanup() {
    // Set before onLoad runs, because this flag makes onLoad discard the buttons instead of
    // filling the list. That call also removes the spinner and clears loading, so an interrupted
    // load ends in the same state as a finished one.
    cancelled = true;
    // A load still under way would only hand its buttons to a gone screen.
    if (loading) {
        loadRun_.cancel();
        onLoad();
    }
}

// The flag goes up before the list is emptied and the spinner is shown over the list's centre;
// onLoad is the counterpart that takes both back.
void AvatarCustomizingView::startLoading() {
    loading = true;
    itemDisplay->clearItems();
    closeableWindow->showSpinner();
    closeableWindow->setSpinnerPosition(nullptr, itemDisplay->group->x, itemDisplay->group->y);
}

void AvatarCustomizingView::onLoad() {
    if (cancelled) {
        for (auto& button : curItemsInCategory) button->group->removeSelf();
        curItemsInCategory.clear();
    } else {
        std::vector<ScrollBoxItem> items;
        // Each item carries the button next to its group, so the list also holds the object that
        // handles the tap and not just its picture.
        for (auto& button : curItemsInCategory) items.push_back({button->group, button});
        itemDisplay->setItems(std::move(items));
    }
    CloseableWindow::removeSpinner();
    loading = false;
}

// A request during a load is dropped, not queued. The gender is read once, so the count and the
// picture folder belong together even if User changes later. Garments are numbered from 1: with n
// = 10 and four buttons per tick, "1.png" to "10.png" take three ticks.
void AvatarCustomizingView::loadCategory(const std::string& category) {
    if (loading) return;
    const std::string playerGender = User::getGender();
    const int n = GarmentInfo::getItemCategoryCount(playerGender, category);
    const std::string folder = GarmentInfo::getPreviewFolderOfCategory(category, playerGender);
    curCategory = category;
    startLoading();
    // The list's previous buttons went with clearItems.
    curItemsInCategory.clear();
    std::weak_ptr<AvatarCustomizingView> weak = weak_from_this();
    loadRun_ = BackgroundThread::instance().runNumerated(
        [weak, folder, category](double i) {
            auto self = weak.lock();
            // Ticks can arrive after the screen is destroyed or cancelled; both cases are checked
            // before a button is made.
            if (!self || self->cancelled) return;
            const int number = static_cast<int>(i);
            std::weak_ptr<AvatarCustomizingView> owner = self;
            // The tap handler keeps its own copies of category and number, so it still records the
            // right garment after curCategory has changed.
            auto button = std::make_shared<GarmentButton>(folder + std::to_string(number) + ".png",
                                                          [owner, category, number] {
                                                              if (auto v = owner.lock())
                                                                  v->recordGarment(category, number);
                                                          });
            // The new button waits in invis until onLoad passes the whole set to the list.
            invis->insert(button->group);
            self->curItemsInCategory.push_back(button);
        },
        1, n, 1, kButtonsPerTick, kTickMs,
        [weak] {
            if (auto self = weak.lock()) self->onLoad();
        });
}

// A garment the player's gender does not have (a list left from the other gender)
// is refused rather than stored as clothes the avatar cannot wear.
void AvatarCustomizingView::recordGarment(const std::string& category, int number) {
    const std::string playerGender = User::getGender();
    // Checks against the gender at the time of the tap, not the one the list was built for. If
    // that gender has 8 garments in the category, number 10 is printed and refused, while 1 to 8
    // are stored.
    if (number < 1 || number > GarmentInfo::getItemCategoryCount(playerGender, category)) {
        std::cout << "Appearance: " << playerGender << " has no " << category << " " << number
                  << "; the choice is not recorded" << std::endl;
        return;
    }
    User::setWearable(category, number, playerGender);
}

void AvatarCustomizingView::genderChangeHandler(const std::string& newGender) {
    // The list being built belongs to the old gender's category.
    if (loading) return;
    // The gender has to change first: the new preview and the following loadCategory both read it
    // from User. The preview must then exist before it gets the default dress, which is applied
    // after the clothes its constructor puts on. Selecting "Shirts" comes last, once the icons
    // match the new gender.
    User::setGender(newGender);
    setAvatar(newGender);
    categorySelector->setIconsForGender(newGender);
    avatar->defaultDress();
    categorySelector->setSelected("Shirts");
}

void AvatarCustomizingView::setAvatar(const std::string& forGender) {
    setAvatar(forGender, avatarX, avatarY);
}

void AvatarCustomizingView::setAvatar(const std::string& forGender, double x, double y) {
    // The old preview goes before the new one is made, so two previews do not listen for clothing
    // events at the same time.
    cleanupAvatarPreview();
    gender = forGender;
    avatar = std::make_shared<AvatarPreview>(forGender);
    closeableWindow->group->insert(avatar->group);
    avatar->group->x = x;
    avatar->group->y = y;
    closeableWindow->updateHorizontalCovers();
}

void AvatarCustomizingView::cleanupAvatarPreview() {
    // Calling remove explicitly takes the figure off the screen at once, even if someone else
    // still holds the shared pointer. With no preview, nothing happens.
    if (avatar) avatar->remove();
    avatar.reset();
}

// The preview stops listening and the list is emptied before the choices are saved.
void AvatarCustomizingView::onClose() {
    cleanupAvatarPreview();
    categorySelector->deselectAll();
    itemDisplay->clearItems();
    User::saveWearables();
}

}  // namespace tindora
