/*
 * Lays a friends list out as pages of islands and turns taps on them into visits. The window is
 * registered as a factory; once made, it listens for the friends list, and layOut runs a single
 * time, from the cached list on opening or from the first update event, whichever comes first.
 * layOut cuts the list into groups of four, and each ClusterOfFriends places its islands plus an
 * invite island in five slots. A non-null friends field marks the layout as done. Later events
 * only dim the bonus item of a friend whose item was collected.
 */
#include "screens/if/iffriendsmap.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/dfriends.h"
#include "data/dhomeislandproductioninfo.h"
#include "data/dpersistancemanager.h"
#include "data/errors.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/urandom.h"
#include "platform/display.h"
#include "screens/events.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"
#include "world/lgamemanager.h"

namespace tindora {
namespace {

struct State {
    bool loaded = false;
};
State& state() { return Modules::state<State>(); }

// The slots of a page: the four corners, then the centre, in slot units.
constexpr std::pair<int, int> kSlots[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}};

// Gives one text key for an id whichever JSON type it came as: 42 and "42" both become 42 and so
// find the same island. Other types fall back to their JSON text.
std::string idText(const Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    return id.dump();
}

// The number serves only to pick a picture, so an id that cannot be read as one, or is out of
// range, becomes 0 instead of failing.
long long idNumber(const Json& id) {
    if (id.is_number_integer()) return id.get<long long>();
    if (id.is_string()) {
        try {
            return std::stoll(id.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

std::shared_ptr<platform::Image> islandPicture(int number, platform::Group& parent) {
    return platform::display::newImage(
        std::string(FriendIsland::kFolder) + "FriendIsland" + std::to_string(number) + ".png",
        platform::BaseDirectory::Resource, 0, 0, &parent);
}

void addLine(platform::Group& parent, const std::string& text, double x, double y) {
    auto t = platform::display::newText(text, 0, 0, Font, 10, &parent);
    t->setTextColor(0, 0, 0);
    centreOn(*t, x, y);
}

}  // namespace

// ---- FriendIsland

std::shared_ptr<FriendIsland> FriendIsland::create(const Json& friendRecord) {
    auto island = std::make_shared<FriendIsland>();
    island->group = platform::display::newGroup();
    // The friends cache gives each record its id; a record straight from the server has its facebookId.
    island->friendId = friendRecord.value("id", friendRecord.value("facebookId", Json()));
    const long long n = idNumber(island->friendId);
    // The same friend gets the same one of five pictures every time. The second modulo keeps
    // negative ids in range: 12 gives 2 and picture 3; -3 gives -3, then 2, and also picture 3.
    auto picture = islandPicture(static_cast<int>(((n % 5) + 5) % 5) + 1, *island->group);
    const double w = picture->width(), h = picture->height();

    auto box = platform::display::newGroup(island->group.get());
    auto frame =
        platform::display::newImageRect(std::string(kFolder) + "AvatarBackground.png", 84, 30, box.get());
    (void)frame;
    const Json name = friendRecord.value("name", Json(""));
    const Json xp = friendRecord.value("xp", Json(0));
    addLine(*box, name.is_string() ? name.get<std::string>() : name.dump(), 0, -7);
    addLine(*box, xp.is_string() ? xp.get<std::string>() : xp.dump(), 0, 7);
    box->x = w / 2;
    box->y = 22;

    const auto status = Friends::getBonusItemStatus(island->friendId);
    if (!status.itemId.empty()) {
        island->cho =
            platform::display::newImage(HomeIslandProductionInfo::getProducedEquipmentIconLoc(status.itemId),
                                        platform::BaseDirectory::Resource, 0, 0, island->group.get());
        // Fits the icon into a 40 by 40 square without distorting it: 80 by 50 gives the smaller
        // of 0.5 and 0.8, so it shows as 40 by 25. Smaller icons are enlarged, and the floor of 1
        // prevents a division by zero.
        const double scale = std::min(kChoSide / std::max(1.0, island->cho->width()),
                                      kChoSide / std::max(1.0, island->cho->height()));
        island->cho->xScale = island->cho->yScale = scale;
        centreOn(*island->cho, w - kChoSide / 2, h - kChoSide / 2);
        // An item that is not ready looks the same as one already collected; removeCho uses the
        // same alpha.
        if (!status.ready) island->cho->alpha = 0.4;
    }
    // The island owns the group and the group holds the handler, so a strong reference here would
    // keep both alive forever.
    std::weak_ptr<FriendIsland> weak = island;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(island->group, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->onTap();
    });
    return island;
}

// Leaves friendId and cho null. Its tap handler never goes through onTap, so a select handler set
// on this island has no effect.
std::shared_ptr<FriendIsland> FriendIsland::newAddFriendIsland() {
    auto island = std::make_shared<FriendIsland>();
    island->group = platform::display::newGroup();
    islandPicture(Random::range(1, 5), *island->group);
    auto banner = platform::display::newImage(std::string(kFolder) + "FriendTeaserBanner.png",
                                              platform::BaseDirectory::Resource, -8, -6, island->group.get());
    auto bannerText = wrappedText(Constants::FriendInviteStarmoneyBonusLabel,
                                  {.charsPerLine = 14, .size = 9, .font = Font, .colour = {255, 235, 190}});
    island->group->insert(bannerText);
    // A picture's position is its middle; the text's lines begin one line down, so
    // its middle lies one and a half lines down.
    bannerText->x = banner->x;
    bannerText->y = banner->y - 1.5 * 9 * 1.1;
    auto button = platform::display::newGroup(island->group.get());
    auto picture =
        platform::display::newImageRect(std::string(kFolder) + "InviteFriends.png", 88, 38, button.get());
    (void)picture;
    auto label = wrappedText(Constants::InviteFriendsButton, {.charsPerLine = 10,
                                                              .size = 12,
                                                              .font = Font,
                                                              .colour = {0, 0, 0},
                                                              .centred = true,
                                                              .lineSpacing = 0.9});
    button->insert(label);
    label->y = -1.5 * 12 * 0.9;
    button->x = 66;
    button->y = 52;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(island->group, [](platform::TouchEvent&) {
        EventBus::fireEvent(Event(events::showPromoCodeWindow));
    });
    return island;
}

// Dims the item but keeps the picture, so calling it again, or for a friend without an item, is
// harmless.
void FriendIsland::removeCho() {
    if (cho) cho->alpha = 0.4;
}

void FriendIsland::onTap() {
    // During the tutorial the visit goes ahead: its friend needs no network.
    const bool tutorialDone = PersistanceManager::instance().loadValue("tutorialComplete") == Json(1);
    // Tested before the select handler, so once the tutorial is complete a replaced tap also ends
    // in the connection error while offline.
    if (tutorialDone && !haveNetworkConnection()) {
        EventBus::fireEvent(Event(events::error).set("errorType", errors::connectionError));
        return;
    }
    if (selectHandler) {
        selectHandler();
        return;
    }
    EventBus::fireEvent(Event(events::closeAllWindows));
    setHomeIsland(friendId);
}

// ---- ClusterOfFriends

std::shared_ptr<ClusterOfFriends> ClusterOfFriends::create(const Json& friends, int page, int count) {
    auto cluster = std::make_shared<ClusterOfFriends>();
    cluster->group = platform::display::newGroup();
    const double width = 3 * kSlotWidth + 60, height = 3 * kSlotHeight + 20;
    auto slots = cluster->slots = platform::display::newGroup(cluster->group.get());
    slots->x = width / 2 - 51;
    slots->y = height / 2;
    // A transparent rectangle of 420 by 230 around the slots' centre gives the page an extent that
    // does not depend on how many friends are on it.
    auto size = platform::display::newRect(-width / 2, -height / 2, width, height, slots.get());
    size->alpha = 0;

    cluster->inviteSlot = Random::range(1, 5) - 1;
    // Every friend on exactly one page: page p starts with friend 4 (p - 1) + 1.
    int next = getFriendsPerCluster() * (page - 1);
    // Centres an island on its slot by stepping back half its size, as its content is laid out
    // from its top left. In slot 1, at (1, -1), an island 100 wide gets x = 120 - 50 = 70.
    auto place = [&](const std::shared_ptr<FriendIsland>& island, int slot) {
        slots->insert(island->group);
        const auto [sx, sy] = kSlots[slot];
        island->group->x = sx * kSlotWidth - island->group->width() / 2;
        island->group->y = sy * kSlotHeight - island->group->height() / 2;
    };
    for (int slot = 0; slot < 5; ++slot) {
        if (slot == cluster->inviteSlot) continue;
        // Running out of friends ends the loop, not the page: the invite island is placed
        // afterwards in any case. With 8 friends there are three pages, and the third starts at
        // index 8, so it holds the invite island alone.
        if (next >= count || !friends.is_array() || next >= static_cast<int>(friends.size())) break;
        auto island = FriendIsland::create(friends[static_cast<std::size_t>(next++)]);
        // The map is also what keeps the island alive for its weak tap handler; the display tree
        // holds only its group.
        cluster->islandsByFriendId[idText(island->friendId)] = island;
        place(island, slot);
    }
    cluster->inviteIsland = FriendIsland::newAddFriendIsland();
    place(cluster->inviteIsland, cluster->inviteSlot);
    return cluster;
}

std::shared_ptr<FriendIsland> ClusterOfFriends::getIsland(const Json& friendId) const {
    auto it = islandsByFriendId.find(idText(friendId));
    return it == islandsByFriendId.end() ? nullptr : it->second;
}

// Called on every page; the pages without this friend do nothing.
void ClusterOfFriends::friendNoLongerHasCho(const Json& friendId) {
    if (auto island = getIsland(friendId)) island->removeCho();
}

// ---- FriendsMap

void FriendsMap::registerWithCache() {
    if (state().loaded) return;
    state().loaded = true;
    WindowsCache::registerScreen(ScreenClass::FriendsMap, []() -> std::shared_ptr<CachedWindow> {
        return std::make_shared<FriendsMap>();
    });
}

FriendsMap::FriendsMap() {
    contents = WindowWithDiscreetScroll::create(std::string(FriendIsland::kFolder) + "WindowIcon.png",
                                                Constants::FriendsMapHeader);
    // Both subscriptions capture this and are therefore kept as members. The second may fire
    // before the layout, when there are no clusters and nothing happens.
    layoutCreater_ =
        EventBus::subscribe(events::friendsUpdate, [this](Event& e) { layOut(e.json("friends")); });
    choCollected_ = EventBus::subscribe(events::friendChoCollected, [this](Event& e) {
        for (auto& cluster : clusters) cluster->friendNoLongerHasCho(e.json("friendId"));
    });
}

void FriendsMap::Window::open(const Event& args) {
    // Goes first so that a cached list is already laid out as pages when the window opens.
    map_.onOpen();
    map_.contents->window->open(args);
}

void FriendsMap::onOpen() {
    const Json cached = Friends::getFriends();
    if (!cached.is_null() && friends.get().is_null()) {
        // The cache holds the records by key, while layOut takes only an array, so the values are
        // copied over and the keys dropped.
        Json list = Json::array();
        for (const auto& [id, record] : cached.items()) list.push_back(record);
        layOut(list);
    }
}

void FriendsMap::layOut(const Json& list) {
    if (!friends.get().is_null()) return;
    // Must be set before the pages are built, since they read from it. Anything but an array
    // counts as no friends and still ends the waiting: pageCount(0) is 1, a page with just the
    // invite island.
    friends = list.is_array() ? list : Json::array();
    const int count = static_cast<int>(friends.get().size());
    std::vector<ScrollBoxItem> pages;
    for (int page = 1; page <= pageCount(count); ++page) {
        clusters.push_back(ClusterOfFriends::create(friends, page, count));
        pages.push_back({clusters.back()->group, clusters.back()});
    }
    contents->setItems(std::move(pages));
    // The pager shows page i with its content moved i page widths to the left: the
    // slots' centre goes to the middle of the page area.
    const double w = contents->items->itemWidth;
    // Has to follow setItems, as it reads the group's position in the pager, and it replaces the x
    // that create gave the slots. With pages 480 wide and the third group at x 950, slots x
    // becomes 2 * 480 - 950 = 10, which puts the centre at 960.
    for (std::size_t i = 0; i < clusters.size(); ++i)
        clusters[i]->slots->x = static_cast<double>(i) * w - clusters[i]->group->x;
    layoutCreater_.reset();
}

std::shared_ptr<FriendIsland> FriendsMap::getJohnsIsland() const {
    // Null before the layout, and also when id 0 is not among the friends of the first page.
    return clusters.empty() ? nullptr : clusters.front()->getIsland(0);
}

}  // namespace tindora
