/*
 * Builds the energy window and, on demand, the window for inviting friends to the team.
 * TeamAndEnergyView::build() stacks the header with the energy bar, the team list and the food
 * list, then subscribes to the energy and food quantity events that keep the figures current. A
 * tap on a food goes to eat(), which uses the food and, for a counted one, fires an event; the
 * view's own listener then lowers the counter. The invitation window is kept in the module state
 * rather than in the view, so it outlives any one opening.
 */
#include "screens/team/iteamandenergyview.h"

#include <utility>

#include "data/dinventoryinfo.h"
#include "data/dlootinfo.h"
#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "screens/events.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwscrollbox.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
constexpr double kListGap = 10;
constexpr double kHeaderLift = 15;
constexpr double kBarScale = 1.5;
// Where the invitation window's picture opens for the list.
constexpr double kInvitationListTop = 62;

// Holding the invitation window here keeps it alive when the energy view that opened it is
// destroyed.
struct State {
    bool loaded = false;
    std::shared_ptr<InviteFriendsToTeam> invitation;
};
State& state() { return Modules::state<State>(); }

std::shared_ptr<platform::Image> natural(const std::string& path, platform::Group& parent, double x = 0,
                                         double y = 0) {
    auto image = platform::display::newImage(path, platform::BaseDirectory::Resource, 0, 0, &parent);
    image->x = x;
    image->y = y;
    return image;
}

std::string counted(int n) { return "x" + std::to_string(n); }
}  // namespace

// ---- TeamMemberSnippet

TeamMemberSnippet::TeamMemberSnippet(const FriendDescriptor& member) {
    using namespace platform::display;
    group = newGroup();
    auto background = natural(Team::PicturesLoc + "TeamListItemBackground.png", *group);
    const double w = background->width(), h = background->height();
    auto sleeping = natural(Team::PicturesLoc + "SleepingIcon.png", *group);
    // Pictures are placed by their centres, so half of each size enters the sum: on a background
    // 100 wide, an icon 20 wide gets x = -50 + 10 + 3 = -37 and its left edge lies 3 inside the
    // background's.
    sleeping->x = -w / 2 + sleeping->width() / 2 + 3;
    sleeping->y = -h / 2 + sleeping->height() / 2 + 3;
    // The icon is made and placed for every member; just its visibility depends on the sleep
    // state.
    sleeping->isVisible = member.isAsleep();
    auto remove = natural(Team::PicturesLoc + "RemoveFromFriendsIcon.png", *group);
    remove->x = w / 2 - remove->width() / 2 - 3;
    remove->y = -h / 2 + remove->height() / 2 + 3;
    auto name = BlurryTextFixer::newText(member.name, 0, h / 2 - 12, Font, FontSize, group.get());
    name->setTextColor(0, 0, 0);
    bonus = std::make_shared<NumberWithIcon>(static_cast<double>(member.getBonusEnergy()),
                                             IconSource(Team::PicturesLoc + "EnergyIcon.png"),
                                             NumberWithIcon::Options{.textSize = 18, .prefix = "+"});
    group->insert(bonus->group);
    bonus->group->x = 4;
    bonus->group->y = -4;
    auto avatar = member.getAvatar();
    group->insert(avatar);
    avatar->x = -w / 2 + 8 + avatar->width() / 2;
    avatar->y = 0;
}

// ---- InvitableFriend

InvitableFriend::InvitableFriend(const FriendDescriptor& friendRecord) {
    group = platform::display::newGroup();
    natural(Team::InvitationLoc + "AvatarBackground.png", *group);
    auto name = BlurryTextFixer::newText(friendRecord.name, 0, 0, Font, 16, group.get());
    name->setTextColor(0, 0, 0);
}

// ---- InviteFriendsToTeam

std::shared_ptr<InviteFriendsToTeam> InviteFriendsToTeam::create() {
    std::shared_ptr<InviteFriendsToTeam> window(new InviteFriendsToTeam());
    window->build();
    return window;
}

// Defined here and not in the header, where CloseableWindow is only forward-declared and its
// members cannot be reached.
std::shared_ptr<platform::Group> InviteFriendsToTeam::group() { return closeableWindow->group; }
ScreenWindow& InviteFriendsToTeam::window() { return *closeableWindow; }

void InviteFriendsToTeam::build() {
    CloseableWindow::Options options;
    options.iconPicture = Team::InvitationLoc + "WindowIcon.png";
    options.headerText = "Invite friends to your team";
    options.background = Team::InvitationLoc + "Window.png";
    closeableWindow = CloseableWindow::create(options);
    auto& g = *closeableWindow->group;
    const double w = closeableWindow->width, h = closeableWindow->height;

    friends = ScrollBox::create(Team::InvitationLoc + "ContentArea.png", 5);
    std::vector<ScrollBoxItem> items;
    for (const auto& f : User::getNonTeamFriends()) {
        auto tile = std::make_shared<InvitableFriend>(f);
        // The tile goes along with its group because the local pointer ends with this pass of the
        // loop; the list item carries the ownership on.
        items.push_back({tile->group, tile});
    }
    friends->setItems(std::move(items));
    auto bottom = natural(Team::InvitationLoc + "WindowBottom.png", g);
    // Stretched before it is placed, since y below uses the new height: a picture 20 high becomes
    // 100 high and its centre lies 50 above the window's lower edge.
    bottom->setSize(w, bottom->height() * 5);
    bottom->x = w / 2;
    bottom->y = h - bottom->height() / 2;
    // The bottom strip lies beneath the window picture, which frames it; the list
    // lies on it, in its opening (on top of the list, the picture would take every
    // touch meant for it).
    g.insert(1, bottom);
    g.insert(friends->group);
    friends->group->x = w / 2;
    // The opening's top plus half the list's height gives its centre: a background 200 high is
    // centred at 62 + 100 = 162.
    friends->group->y = kInvitationListTop + friends->background->height() / 2;
    closeableWindow->updateHorizontalCovers();
}

// ---- TeamAndEnergyView

void TeamAndEnergyView::loadModule() {
    // exchange() sets the flag and returns its former value, so the first call registers the
    // screen and later ones return here.
    if (std::exchange(state().loaded, true)) return;
    WindowsCache::registerScreen(ScreenClass::TeamAndEnergyView, [] { return create(); });
}

std::shared_ptr<TeamAndEnergyView> TeamAndEnergyView::create() {
    // The object must be owned by a shared_ptr before build() runs: build() and fillFoods() call
    // weak_from_this(), which would give an empty pointer inside the constructor, and their
    // handlers would then do nothing.
    std::shared_ptr<TeamAndEnergyView> view(new TeamAndEnergyView());
    view->build();
    return view;
}

// Defaulted here because destroying the unique_ptr to ProgressBar needs the complete type, and the
// header only forward-declares it.
TeamAndEnergyView::~TeamAndEnergyView() = default;

std::shared_ptr<platform::Group> TeamAndEnergyView::group() { return closeableWindow->group; }
ScreenWindow& TeamAndEnergyView::window() { return *closeableWindow; }

void TeamAndEnergyView::openInvitation() {
    State& s = state();
    if (!s.invitation) s.invitation = InviteFriendsToTeam::create();
    // Converted to the base pointer before it enters the std::any: any_cast matches the exact
    // stored type, so a receiver asking for a CachedWindow pointer would not find one to the
    // derived class.
    std::shared_ptr<CachedWindow> submenu = s.invitation;
    EventBus::fireEvent(Event(events::showSubmenu).set("submenu", Event::Value(std::any(submenu))));
}

// Null until openInvitation() has been called for the first time.
std::shared_ptr<InviteFriendsToTeam> TeamAndEnergyView::invitation() { return state().invitation; }

void TeamAndEnergyView::build() {
    using namespace platform::display;
    Global::load();
    auto header = newGroup();
    // Room above the title, so that the header lifted above its usual place stays whole.
    auto room = newRect(-1, -HeaderSize / 2 - kHeaderLift, 2, kHeaderLift, header.get());
    room->isVisible = false;
    auto title = BlurryTextFixer::newText(Constants::EnergyInfoHeader, 0, 0, Font, HeaderSize, header.get());
    title->setTextColor(0, 0, 0);
    energyBar = std::make_unique<ProgressBar>(
        Team::PicturesLoc + "EnergyBar.png", Team::PicturesLoc + "EnergyMeter.png",
        ProgressBar::Options{.icon = Team::PicturesLoc + "EnergyIcon.png",
                             .minValue = 0,
                             .maxValue = static_cast<double>(User::getMaxEnergy()),
                             .displayValue = false});
    header->insert(energyBar->group);
    // Scaled before it is centred, because the next line takes half of the shown width.
    energyBar->group->xScale = energyBar->group->yScale = kBarScale;
    energyBar->group->x = -shownWidth(*energyBar->group) / 2;
    energyBar->group->y = title->height() / 2 + 2;
    // Sets the starting value; later changes arrive through the energy event subscribed to at the
    // end of build().
    energyBar->setValue(User::getEnergy());

    CloseableWindow::Options options;
    options.iconPicture = Team::PicturesLoc + "WindowIcon.png";
    options.headerObject = header;
    closeableWindow = CloseableWindow::create(options);
    // Done after the window has been created with the header, and before the header's lower edge
    // is read for the lists, so that they move up with it.
    header->y -= kHeaderLift;
    auto& g = *closeableWindow->group;
    const double w = closeableWindow->width;

    team = ScrollBox::create(Team::PicturesLoc + "ScrollBackground.png");
    foods = ScrollBox::create(Team::PicturesLoc + "ScrollBackground.png");
    const double listH = team->background->height();
    const double top = header->contentBounds().yMax + 8;
    // y is the centre of the current list. With top at 100 and lists 120 high, the first is
    // centred at 160 and the second at 160 + 120 + 18 = 298, which leaves 18 between them.
    double y = top + listH / 2;
    for (auto* list : {&team, &foods}) {
        // The frame lies round the list, beneath it: a picture on top would take
        // every touch meant for the list.
        natural(Team::PicturesLoc + "ScrollFrame.png", g, w / 2, y);
        g.insert((*list)->group);
        (*list)->group->x = w / 2;
        (*list)->group->y = y;
        y += listH + kListGap + 8;
    }
    fillTeam();
    fillFoods();
    closeableWindow->updateHorizontalCovers();

    // The handlers hold the view weakly, so a subscription does not keep a closed window alive;
    // lock() then holds the view for the length of the call.
    std::weak_ptr<TeamAndEnergyView> weak = weak_from_this();
    listeners_ += EventBus::subscribe(events::energy, [weak](Event& e) {
        if (auto self = weak.lock()) self->energyBar->setValue(e.num("value"));
    });
    listeners_ += EventBus::subscribe(events::foodQuantityChangeUpdate, [weak](Event& e) {
        if (auto self = weak.lock()) self->onFoodQuantityChange(e);
    });
}

void TeamAndEnergyView::fillTeam() {
    std::vector<ScrollBoxItem> items;
    const auto members = User::getTeam();
    for (const auto& member : members) {
        auto snippet = std::make_shared<TeamMemberSnippet>(member);
        items.push_back({snippet->group, snippet});
    }
    // With room for 5 and 3 members, two free places follow the members. If the team is full or
    // larger than its limit, the result is zero or negative and the loop adds none.
    const int free = User::getMaxTeamSize() - static_cast<int>(members.size());
    for (int i = 0; i < free; ++i) {
        auto place = std::make_shared<ButtonWithIconAndLabel>(
            Team::PicturesLoc + "TeamListItemBackground.png", Team::PicturesLoc + "AddFriendToTeam.png",
            Constants::AddFriendToTeam, [] { openInvitation(); },
            ButtonWithIconAndLabel::Positioning::Horizontal);
        items.push_back({place->group, place});
    }
    // At most one locked place is added, after the free ones, and none when there is no level to
    // name. Its handler is an empty function, as there is nothing to open yet.
    if (auto level = User::getTeamSizeIncreaseLevel()) {
        auto locked = std::make_shared<ButtonWithIconAndLabel>(
            Team::PicturesLoc + "TeamListItemBackground.png", Team::PicturesLoc + "Locked.png",
            Messages::AvailableFromLevel(*level), std::function<void()>{},
            ButtonWithIconAndLabel::Positioning::Horizontal);
        items.push_back({locked->group, locked});
    }
    team->setItems(std::move(items));
}

void TeamAndEnergyView::fillFoods() {
    std::vector<ScrollBoxItem> items;
    std::weak_ptr<TeamAndEnergyView> weak = weak_from_this();
    for (const FoodRecord& food : InventoryInfo::getAllFoods()) {
        auto refill = std::make_shared<NumberWithIcon>(food.refill_energy,
                                                       IconSource(Team::PicturesLoc + "EnergyIcon.png"),
                                                       NumberWithIcon::Options{.scale = 0.5, .prefix = "+"});
        std::shared_ptr<NumberWithIcon> bottom;
        // The price decides the kind of food: one that costs starmoney shows its price, any other
        // shows the quantity owned. Only the second kind enters foodCounters and shownCounts,
        // always both together, and the later methods rely on that.
        if (food.starmoney_cost > 0) {
            bottom = std::make_shared<NumberWithIcon>(static_cast<double>(food.starmoney_cost),
                                                      IconSource(IconsLoc + "Starmoney.png"),
                                                      NumberWithIcon::Options{.scale = 0.75});
        } else {
            const int count = FoodInfo::getFoodCount(food.id);
            bottom = std::make_shared<NumberWithIcon>(counted(count),
                                                      IconSource(Team::PicturesLoc + "FoodQuantityIcon.png"));
            foodCounters[food.id] = bottom;
            shownCounts[food.id] = count;
        }
        auto button = std::make_shared<ButtonWithFrameAndTwoWidgets>(
            Team::PicturesLoc + "FoodButton.png", IconSource(Team::PicturesLoc + "FoodBackground.png"),
            LootInfo::getFoodImage(food.id), Widget::of(refill), Widget::of(bottom));
        // The handler copies the food record, as the tap comes long after this loop has ended.
        ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
            button->group, [weak, food](platform::TouchEvent&) {
                if (auto self = weak.lock()) self->eat(food);
            });
        foodButtons.push_back(button);
        items.push_back({button->group, button});
    }
    foods->setItems(std::move(items));
}

void TeamAndEnergyView::eat(const FoodRecord& food) {
    // A food with a price has no count to check or lower, so it goes straight to FoodInfo.
    if (food.starmoney_cost > 0) {
        FoodInfo::tryToUseFood(food);
        return;
    }
    auto shown = shownCounts.find(food.id);
    // The shown count is the gate: at "x0" a tap ends here and FoodInfo is not asked.
    if (shown == shownCounts.end() || shown->second <= 0) return;
    // A food that could not be eaten keeps its count.
    if (!FoodInfo::tryToUseFood(food)) return;
    // The count is not changed here but in onFoodQuantityChange(), the same path that other
    // senders of this event take: with 3 shown, an added amount of -1 gives "x2".
    EventBus::fireEvent(Event(events::foodQuantityChangeUpdate).set("id", food.id).set("addedAmount", -1));
}

void TeamAndEnergyView::onFoodQuantityChange(const Event& e) {
    const int id = static_cast<int>(e.num("id"));
    auto counter = foodCounters.find(id);
    // Leaves before the lookup below, since operator[] would add a zero count for a food that has
    // no counter.
    if (counter == foodCounters.end()) return;
    int& count = shownCounts[id];
    count += static_cast<int>(e.num("addedAmount"));
    counter->second->setText(counted(count));
}

}  // namespace tindora
