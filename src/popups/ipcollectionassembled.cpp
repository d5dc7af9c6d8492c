/*
 * Shows an assembled collection in a pop-up with its treasures, the guide's words, the reward and
 * two buttons. load registers it with PopupManager by name; that path and show both go through
 * create, which calls the maker held in the module state, make by default. build lays the parts
 * out around the background's centre from their measured sizes. The buttons run rewardFunction and
 * storeFunction, and both close the pop-up.
 */
#include "popups/ipcollectionassembled.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "data/dcollectionsinfo.h"
#include "data/dlootinfo.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "popups/events.h"
#include "popups/ippopupmanager.h"
#include "toolkit/iwcounters.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {
// Measured upwards from the centre; y grows downwards, so it is used with a minus sign.
constexpr double kRowAboveCentre = 67;
constexpr double kGap = 5;
constexpr double kButtonsApart = 25;

struct State {
    bool loaded = false;
    CollectionAssembled::Creation creation;
};
State& state() { return Modules::state<State>(); }

std::string folder(const char* name) { return std::string(CollectionAssembled::kFolder) + name; }

// A missing or non-numeric field counts as 0, and a fraction is cut off: 2.9 gives 2.
int field(const Json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && it->is_number() ? it->get<int>() : 0;
}

// A block of wrapped lines whose box is centred on the group's origin.
std::shared_ptr<platform::Group> centredText(const std::string& text, const WrappedTextOptions& options) {
    // The block is shifted inside a holder, so callers can place the holder as if its position
    // were the text's centre: a box from 0 to 80 puts the block at -40.
    auto holder = platform::display::newGroup();
    auto block = wrappedText(text, options);
    holder->insert(block);
    const auto box = block->localBox();
    block->x = -(box.xMin + box.xMax) / 2;
    block->y = -(box.yMin + box.yMax) / 2;
    return holder;
}

WrappedTextOptions blackText(std::size_t charsPerLine, double size) {
    WrappedTextOptions o;
    o.charsPerLine = charsPerLine;
    o.size = size;
    o.font = Font;
    o.colour = Rgb{0, 0, 0};
    o.centred = true;
    return o;
}
}  // namespace

void CollectionAssembled::load() {
    if (state().loaded) return;
    state().loaded = true;
    CollectionsInfo::load();
    // The pop-up manager hears "collectionAssembled" and presents this pop-up by its name.
    PopupManager::registerPopup("CollectionAssembled", [](const PopupManager::Argument& a) {
        std::shared_ptr<platform::Group> group;
        // Any argument other than an object builds nothing and returns a null group.
        if (a.value.get().is_object())
            group = create(a.value)->group;  // the pop-up keeps itself until closed
        return group;
    });
}

CollectionAssembled::Creation& CollectionAssembled::creation() {
    auto& creation = state().creation;
    if (!creation.base()) creation.setDefault(make);
    return creation;
}

std::shared_ptr<CollectionAssembled> CollectionAssembled::create(const Json& collection) {
    return creation()(collection);
}

std::shared_ptr<CollectionAssembled> CollectionAssembled::make(const Json& collection) {
    // The shared pointer and the collection must both be in place before build, which takes shared
    // and weak pointers to this object and reads the collection's fields.
    std::shared_ptr<CollectionAssembled> p(new CollectionAssembled());
    p->collection = collection;
    p->build();
    return p;
}

std::shared_ptr<CollectionAssembled> CollectionAssembled::show(const Json& collection) {
    auto p = create(collection);
    PopupManager::slideIn(p->group);
    return p;
}

void CollectionAssembled::build() {
    using namespace platform::display;
    const int id = field(collection, "id");
    const std::string name = collection.get().value("name", std::string());

    auto header = centredText(Messages::CollectionAssembled(name), blackText(50, 20));
    popup = Popup::create(platform::DisplayObjectPtr(createIcon(folder("Background.png"), kWidth, kHeight)),
                          std::nullopt, platform::DisplayObjectPtr(header));
    popup->keepUntilClosed(shared_from_this());
    group = popup->group;
    // Positions count from the centre, so the edges lie at plus and minus these halves.
    const double halfW = popup->background->width() / 2;
    const double halfH = popup->background->height() / 2;
    // Popup::create was given no icon, so this one is placed by hand near the top left corner. At
    // a width of 80 its centre is 80 / 4 + 10 = 30 from the left edge, so it sticks out by 10.
    auto icon = createIcon(folder("WindowIcon.png"));
    group->insert(icon);
    popup->icon = icon;
    icon->x = -halfW + icon->width() / 4 + 10;
    icon->y = -halfH + icon->height() / 4 + 10;

    // The treasures.
    auto row = newGroup(group.get());
    double x = 0;
    // Treasures are numbered from 1. A slot is drawn for each of the five, and stays empty when
    // there is no picture.
    for (int t = 1; t <= 5; ++t) {
        auto slot = createIcon(folder("ItemBackground.png"));
        row->insert(slot);
        slot->x = x + slot->width() / 2;
        slot->y = 0;
        if (auto picture = LootInfo::getTreasureImage(id, t, false)) {
            row->insert(picture);
            // Leaves 5 free on each side and keeps the picture's proportions: in a slot of 60 by
            // 60 the box is 50, and a picture of 100 by 40 gets min(0.5, 1.25) = 0.5. The lower
            // bound of 1 on the divisors prevents a division by zero.
            const double box = std::min(slot->width(), slot->height()) - 10;
            const double scale =
                std::min(box / std::max(1.0, picture->width()), box / std::max(1.0, picture->height()));
            picture->xScale = picture->yScale = scale;
            picture->x = slot->x;
            picture->y = 0;
        }
        x += slot->width() + kGap;
    }
    // x has run one gap past the last slot, so that gap is taken off before halving: five slots of
    // 60 give x = 325, a width of 320 and a row starting at -160.
    row->x = -(x - kGap) / 2;
    row->y = -kRowAboveCentre;

    // The guide and his word: the portrait at the left, the bubble beside it, both
    // with their tops on one line.
    const double guideTop = -kRowAboveCentre + 29;
    john = std::make_unique<JohnTalking>(
        IconSource(folder("John.png")), IconSource(folder("TextArea.png")),
        JohnTalking::Message(platform::DisplayObjectPtr(
            centredText(Constants::CollectionAssembledRewardExplanation, blackText(40, 13)))));
    group->insert(john->group);
    auto& portrait = *john->icon;
    auto& bubble = *john->bubble;
    john->group->x = -halfW + 12 + portrait.width() / 2;
    john->group->y = guideTop + portrait.height() / 2;
    // Relative to john->group, whose origin is taken as the portrait's centre. The bubble starts
    // at the portrait's right edge with the tops level: for heights of 80 and 60 its y is 30 - 40
    // = -10, so both tops are at -40.
    bubble.x = portrait.width() / 2 + bubble.width() / 2;
    bubble.y = bubble.height() / 2 - portrait.height() / 2;
    john->message->x = bubble.x + 6;
    john->message->y = bubble.y;
    // Back in the pop-up's coordinates, since the reward is a child of the pop-up's group and not
    // of john->group.
    const double bubbleX = john->group->x + bubble.x;

    // The reward.
    auto reward = createIcon(folder("RewardDescriptionBackground.png"));
    group->insert(reward);
    reward->x = bubbleX + bubble.width() / 2 + kGap + reward->width() / 2;
    reward->y = guideTop + reward->height() / 2;
    struct Line {
        const char* field;
        const char* icon;
        double iconScale;
    };
    // The top edge of the next counter, beginning one gap below the top of the reward's
    // background.
    double y = reward->y - reward->height() / 2 + kGap;
    for (const Line& line : {Line{"numGems", "Crystals.png", 1}, Line{"coins", "Money.png", 1},
                             Line{"experience", "Experience.png", 1.3}}) {
        NumberWithIcon::Options o;
        o.scale = line.iconScale;
        auto counter = std::make_unique<NumberWithIcon>(static_cast<double>(field(collection, line.field)),
                                                        IconsLoc + line.icon, o);
        group->insert(counter->group);
        const auto box = counter->group->localBox();
        counter->group->x = reward->x - (box.xMin + box.xMax) / 2;
        // Subtracting yMin brings the box's top edge to y. For a box from -12 to 18 and y = 10 the
        // counter sits at 22, and the next top is 10 + 30 + 5 = 45.
        counter->group->y = y - box.yMin;
        y += box.height() + kGap;
        rewardCounters_.push_back(std::move(counter));
    }

    // The buttons.
    rewardButton = createIcon(folder("ReceiveRewardButton.png"));
    storeButton = createIcon(folder("Button.png"));
    // The two buttons are centred as a pair: at widths of 120 the total is 265, and their centres
    // fall at -72.5 and 72.5.
    const double buttonsWidth = rewardButton->width() + kButtonsApart + storeButton->width();
    const double buttonY = halfH - 10 - rewardButton->height() / 2;
    double bx = -buttonsWidth / 2;
    for (auto [button, label] : {std::pair{rewardButton, Constants::GetRewardLabel},
                                 std::pair{storeButton, Constants::StoreCollectionLabel}}) {
        group->insert(button);
        button->x = bx + button->width() / 2;
        button->y = buttonY;
        auto text = centredText(label, blackText(10, 25));
        group->insert(text);
        text->x = button->x;
        text->y = button->y - 8;
        bx += button->width() + kButtonsApart;
    }
    // The functions below are stored in this object, so a shared pointer captured in them would
    // make it own itself and never be freed.
    std::weak_ptr<CollectionAssembled> weak = weak_from_this();
    rewardFunction = [weak] {
        auto self = weak.lock();
        if (!self) return;
        const int cid = field(self->collection, "id");
        // The trade comes before the closing, with the owned count read at the moment of the
        // press. `self` keeps the object alive to the end of the function, even if closing drops
        // the last other owner.
        CollectionsInfo::tradeCollectionForReward(self->collection,
                                                  CollectionsInfo::getOwnedItemsFromCollectionCount(cid));
        self->popup->close();
    };
    // Only closes the pop-up: no trade is made, and so no reward is given here.
    storeFunction = [weak] {
        if (auto self = weak.lock()) self->popup->close();
    };
    // The handler looks rewardFunction up at each release, so a function assigned to that member
    // later is the one that runs.
    ListenerUtils::addFocusedReleaseHandler(rewardButton, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->rewardFunction();
    });
    ListenerUtils::addFocusedReleaseHandler(storeButton, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->storeFunction();
    });
}

}  // namespace tindora
