/*
 * Builds a sliding panel with a scrolling list of friends and animates it between its rolled-in
 * and rolled-out positions. Each FriendSnippet is one entry; a tap goes to choose, which either
 * moves the shared selection or visits the friend. FriendsRollout owns the entries and the list,
 * and shows them in two stages: the panel slides by its y, while the list fades by alpha, so that
 * the list appears only once the panel is down and is gone before it goes up. The owner calls
 * close after create to put the panel in its starting position.
 */
#include "screens/if/iffriendsrollout.h"

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/tween.h"
#include "toolkit/ulistenerutils.h"
#include "world/lgamemanager.h"

namespace tindora {
namespace {

constexpr const char* kExperienceIcon = "zzResources/Interface/Icons/Experience.png";

// Weak, so the selection does not keep an entry alive after its list is gone; choose then finds no
// current entry and just selects the new one.
struct State {
    std::weak_ptr<FriendSnippet> selected;
};
State& state() { return Modules::state<State>(); }

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, platform::Group& parent) {
    auto t = platform::display::newText(text, 0, 0, Font, size, &parent);
    t->setTextColor(0, 0, 0);
    return t;
}

}  // namespace

// ---- FriendSnippet

std::weak_ptr<FriendSnippet>& FriendSnippet::selected() { return state().selected; }

// Places the parts from the top left first and shifts them around the middle at the end. The rows
// below the name depend on its height: a name 24 high puts the avatar's centre at y 53, the level
// at 40 and the experience at 66. The list is held weakly because it is given the entries as its
// items.
std::shared_ptr<FriendSnippet> FriendSnippet::create(const FriendDescriptor& descriptor,
                                                     std::weak_ptr<VerticalScrollBox> friendsList) {
    auto snippet = std::make_shared<FriendSnippet>();
    snippet->descriptor = descriptor;
    snippet->friendsList = std::move(friendsList);
    snippet->group = platform::display::newGroup();
    auto& g = *snippet->group;

    auto name = blackText(descriptor.name, 20, g);
    centreOn(*name, kHighlightWidth / 2, name->height() / 2);
    auto avatar = descriptor.getAvatar();
    g.insert(avatar);
    centreOn(*avatar, 27, name->height() + 29);
    snippet->level = std::make_unique<NumberWithIcon>(CounterValue(static_cast<double>(descriptor.level)),
                                                      IconSource(std::string(kExperienceIcon)),
                                                      NumberWithIcon::Options{.textSize = 18, .scale = 0.6});
    g.insert(snippet->level->group);
    centreOn(*snippet->level->group, 88, name->height() + 16);
    auto xp = blackText(std::to_string(static_cast<long long>(descriptor.xp)), 18, g);
    centreOn(*xp, 88, name->height() + 42);

    // The highlight goes beneath everything, 10 px taller than the entry.
    const double h = g.height() + 10;
    snippet->selectHighlight = platform::display::newRect(0, -5, kHighlightWidth, h);
    g.insert(0, snippet->selectHighlight);
    // Unselected means a fill alpha of 0; select and deselect change only this alpha.
    snippet->selectHighlight->setFillColor(0, 30, 90, 0);
    // The list lays its entries out around their middles.
    for (const auto& child : g.children()) {
        // With content 90 high, h is 100 and the highlight runs from -5 to 95; moving everything
        // up by 45 makes that -50 to 50.
        child->x -= kHighlightWidth / 2;
        child->y -= h / 2 - 5;
    }

    // The press also reaches the list beneath, whose drag then scrolls it.
    std::weak_ptr<FriendSnippet> weak = snippet;
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(snippet->group,
                                                                         [weak](platform::TouchEvent&) {
                                                                             if (auto self = weak.lock())
                                                                                 self->choose();
                                                                         });
    return snippet;
}

void FriendSnippet::select() { selectHighlight->setFillColor(0, 30, 90, 70); }

void FriendSnippet::deselect() { selectHighlight->setFillColor(0, 30, 90, 0); }

// Tapping A, then B, then A again only selects A a second time; the visit needs two taps on the
// same entry with no other chosen in between. The selection stays after a visit. shared_from_this
// needs the entry to be owned by a shared_ptr, as create makes it.
void FriendSnippet::choose() {
    auto current = selected().lock();
    if (current.get() == this) {
        setHomeIsland(descriptor.id);
        return;
    }
    if (current) current->deselect();
    select();
    selected() = shared_from_this();
}

// ---- FriendsRollout

std::shared_ptr<FriendsRollout> FriendsRollout::create(const std::vector<FriendDescriptor>& friends) {
    using namespace platform::display;
    auto panel = std::make_shared<FriendsRollout>();
    panel->group = newGroup();
    auto background = newImage(std::string(kFolder) + "FriendsRolloutBackground.png",
                               platform::BaseDirectory::Resource, 0, 0, panel->group.get());
    // Returning true consumes touches on the panel, so they do not reach what lies beneath it.
    background->addEventListener(platform::events::touch, [](platform::TouchEvent&) { return true; });
    const double w = background->width();
    panel->height = background->height();

    panel->friendsList = VerticalScrollBox::create(std::string(kFolder) + "FriendsArea.png");
    panel->group->insert(panel->friendsList->group);
    panel->friendsList->group->x = w / 2;
    // Centres the list in the part above the 40 px strip: a panel 360 high puts it at y 160.
    panel->friendsList->group->y = (panel->height - getVisibleAreaHeight()) / 2;
    auto mask = newImage(std::string(kFolder) + "FriendsAreaMask.png", platform::BaseDirectory::Resource, 0,
                         0, panel->friendsList->maskGroup.get());
    // The frame's window lies on the list area; its wood hides what scrolls past it.
    centreOn(*mask, 0, 20);
    std::vector<ScrollBoxItem> items;
    for (const auto& f : friends) {
        panel->snippets.push_back(FriendSnippet::create(f, panel->friendsList));
        items.push_back({panel->snippets.back()->group, panel->snippets.back()});
    }
    panel->friendsList->setItems(std::move(items));
    // Comes after setItems because it works on the entries the list holds by then.
    panel->setListAlpha(0);
    panel->friendsList->group->isVisible = false;

    panel->closeButton = newImage(std::string(kFolder) + "CloseRollout.png",
                                  platform::BaseDirectory::Resource, 0, 0, panel->group.get());
    centreOn(*panel->closeButton, w - 24, panel->height - 70);
    std::weak_ptr<FriendsRollout> weak = panel;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(panel->closeButton, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->rollIn();
    });

    // The strip that shows while rolled in: a touch that begins and ends on it.
    panel->handle = newRect(5, panel->height - 7 - getVisibleAreaHeight(), w - 10, getVisibleAreaHeight(),
                            panel->group.get());
    panel->handle->alpha = 0;
    // A fully transparent object receives no touches unless it is marked as hit-testable.
    panel->handle->isHitTestable = true;
    ListenerUtils::addReleaseHandler(
        panel->handle,
        [weak](platform::TouchEvent& e) {
            auto self = weak.lock();
            if (!self) return;
            // The bounds are read at the release, since the panel may have moved since it was
            // built. A release outside them does nothing.
            const auto b = self->handle->contentBounds();
            if (e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax) self->rollOut();
        },
        {}, [](platform::TouchEvent&) { return true; }, 1e9);
    return panel;
}

// Sets the entries and the scroll display one by one and leaves the alpha of the list's group
// alone. fadeList animates the same objects to the same kind of target.
void FriendsRollout::setListAlpha(double alpha) {
    for (const auto& item : friendsList->contents) item.group->alpha = alpha;
    friendsList->scrollDisplay->alpha = alpha;
}

void FriendsRollout::fadeList(double alpha, double ms, double delay) {
    for (const auto& item : friendsList->contents)
        platform::transition::to(item.group, {.time = ms, .delay = delay, .alpha = alpha});
    platform::transition::to(friendsList->scrollDisplay, {.time = ms, .delay = delay, .alpha = alpha});
}

// For a panel 360 high the resting position is 40 - 360 = -320, which leaves its lowest 40 px
// showing.
void FriendsRollout::close() {
    setListAlpha(0);
    group->y = getDefaultYPosition();
}

// The slide takes 700 ms; the list becomes visible when it ends, and the fade, delayed by the same
// 700 ms, finishes at 1100 ms. The callback holds the list weakly so that a running transition
// does not keep it alive.
void FriendsRollout::rollOut() {
    std::weak_ptr<platform::Group> list = friendsList->group;
    platform::transition::to(group, {.time = kRollOutMs, .y = -5, .onComplete = [list] {
                                         if (auto g = list.lock()) g->isVisible = true;
                                     }});
    fadeList(1, kFadeInMs, kRollOutMs);
}

// The reverse order: the list fades for 200 ms, then the panel slides from 200 to 800 ms. The
// list's group stays visible with transparent entries.
void FriendsRollout::rollIn() {
    fadeList(0, kFadeOutMs, 0);
    platform::transition::to(group, {.time = kRollInMs, .delay = kFadeOutMs, .y = getDefaultYPosition()});
}

}  // namespace tindora
