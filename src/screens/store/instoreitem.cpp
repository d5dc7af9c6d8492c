/*
 * Builds one store tile from a JSON record: a framed button with picture, name and price, a plate
 * behind the name and the experience gained on the frame's top edge. The player's level then
 * decides the end of the constructor: a tile within reach gets a release handler that passes the
 * record to selectHandler, while one above it gets a dark cover and a level badge. Numbers are
 * read through numberIn(), so incomplete records still make a tile.
 */
#include "screens/store/instoreitem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/dstoreinfo.h"
#include "foundation/global.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {
constexpr double kNameAboveCentre = 63;
constexpr double kLockAlpha = 90;
constexpr double kBadgeRotation = -45;
// Added to the text's size as a whole, not per side: 10 in width leaves 5 at each end, and 0.8 of
// it in height leaves 4 above and below.
constexpr double kNamePlateMargin = 10;

// The box of the lines a wrapped text shows, in its own units (its first line is an
// empty one, which the name's placement counts and its plate must not).
platform::Bounds shownLines(const platform::Group& text) {
    // Starts inside out, so the first line with text replaces all four bounds. If no such line
    // turns up, xMin stays above xMax and the text's whole box is returned instead.
    platform::Bounds box{1e9, 1e9, -1e9, -1e9};
    for (const auto& child : text.children()) {
        auto line = std::dynamic_pointer_cast<platform::Text>(child);
        if (!line || line->text().empty()) continue;
        const platform::Bounds b = line->localBox();
        box.xMin = std::min(box.xMin, line->x + b.xMin * line->xScale);
        box.xMax = std::max(box.xMax, line->x + b.xMax * line->xScale);
        box.yMin = std::min(box.yMin, line->y + b.yMin * line->yScale);
        box.yMax = std::max(box.yMax, line->y + b.yMax * line->yScale);
    }
    return box.xMin <= box.xMax ? box : text.localBox();
}

// A missing key, a value that is not a number or a record that is not an object all read as 0;
// fractions are cut off, so 2.9 gives 2.
long long numberIn(const Json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return 0;
    return static_cast<long long>(record[key].get<double>());
}
}  // namespace

StoreItem::StoreItem(const Json& item, SelectHandler selectHandler, int playerLevel)
    : record(item), selectHandler_(std::move(selectHandler)) {
    const std::string name = item.is_object() && item.contains("name") && item["name"].is_string()
                                 ? item["name"].get<std::string>()
                                 : std::string();
    auto nameText =
        wrappedText(name, {.charsPerLine = 10, .size = 11, .colour = Rgb{0, 0, 0}, .centred = true});
    // A starmoney cost above zero decides the currency, even if the record has a plain cost as
    // well; without one the price is in money, 0 if no cost is given.
    const long long starmoney = numberIn(record, "starmoney_cost");
    price = starmoney > 0 ? std::make_shared<NumberWithIcon>(static_cast<double>(starmoney),
                                                             IconSource(IconsLoc + "Starmoney.png"))
                          : std::make_shared<NumberWithIcon>(static_cast<double>(numberIn(record, "cost")),
                                                             IconSource(IconsLoc + "Money.png"));
    auto picture =
        platform::display::newImage(StoreInfo::getItemIcon(static_cast<int>(numberIn(record, "id"))));
    button = std::make_shared<ButtonWithFrameAndTwoWidgets>(
        folder + "ItemBackground.png", IconSource(folder + "Item.png"), picture, Widget{nameText},
        Widget::of(price), 18, ItemOffset{0, 5});
    group = button->group;
    background = button->background;
    // The name's centre 63 pixels above the tile's; the price 5 up and 5 left.
    const platform::Bounds nameBox = nameText->localBox();
    // Shifts by the scaled middle of the box, since the text's origin need not be its centre. A
    // box from 0 to 20 at scale 0.5 gives x = -5, which centres the name on the tile.
    nameText->x = -(nameBox.xMin + nameBox.xMax) / 2 * nameText->xScale;
    nameText->y = -kNameAboveCentre - (nameBox.yMin + nameBox.yMax) / 2 * nameText->yScale;
    price->group->x -= 5;
    price->group->y -= 5;
    // The name stands over the frame's top edge: a plate of its own keeps it off the edge's line.
    if (auto* holder = nameText->parent()) {
        auto plate = createIcon(folder + "NamePlate.png");
        // Inserting at the name's own index puts the plate directly beneath the name and above
        // whatever the holder drew before it.
        holder->insert(holder->indexOf(nameText.get()), plate);
        const platform::Bounds lines = shownLines(*nameText);
        const double w = (lines.xMax - lines.xMin) * nameText->xScale;
        const double h = (lines.yMax - lines.yMin) * nameText->yScale;
        plate->xScale = (w + kNamePlateMargin) / std::max(1.0, plate->width());
        plate->yScale = (h + kNamePlateMargin * 0.8) / std::max(1.0, plate->height());
        plate->x = nameText->x + (lines.xMin + lines.xMax) / 2 * nameText->xScale;
        plate->y = nameText->y + (lines.yMin + lines.yMax) / 2 * nameText->yScale;
    }

    experience = std::make_shared<NumberWithIcon>(
        static_cast<double>(numberIn(record, "exp")), IconSource(folder + "XpIconSmall.png"),
        NumberWithIcon::Options{.textSize = 10, .prefix = "+", .gap = 2, .textLeft = true});
    group->insert(experience->group);
    const auto& itemBackground = *button->itemBackground;
    experience->group->x = 32;
    // Hangs on the frame's measured top edge, 4 units below it, so it follows the frame if the
    // picture's size changes.
    experience->group->y = itemBackground.y - itemBackground.height() / 2 + 4;

    const long long level = numberIn(record, "level");
    // A level equal to the player's is enough, and a record without a level reads as 0. The return
    // below leaves the lock to the other tiles, which in turn get no release handler here.
    if (level <= playerLevel) {
        // The group can outlive this object, and the handler with it. The weak pointer is tested
        // before any member is read, because `this` may no longer be valid by then.
        std::weak_ptr<char> alive = alive_;
        ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
            group, [this, alive](platform::TouchEvent&) {
                if (!alive.expired() && selectHandler_) selectHandler_(record);
            });
        return;
    }
    const double w = background->width(), h = background->height();
    // Starts at minus half the size because the tile's origin is its centre. It is added after the
    // name, the picture and the price, and so darkens them all.
    lockCover = platform::display::newRect(-w / 2, -h / 2, w, h, group.get());
    lockCover->setFillColor(0, 0, 0, kLockAlpha);
    auto lock = platform::display::newImage(folder + "Lock.png");
    // The badge joins the lock picture and the required level in one widget; level 12 reads "lvl
    // 12+".
    lockBadge = std::make_shared<NumberWithIcon>(
        static_cast<double>(level), IconSource(platform::DisplayObjectPtr(lock)),
        NumberWithIcon::Options{.textSize = 18, .scale = 0.3, .prefix = "lvl ", .postfix = "+"});
    lockBadge->field->setTextColor(250, 250, 200);
    group->insert(lockBadge->group);
    lockBadge->group->rotation = kBadgeRotation;
    // Measured from the tile's top-left corner, 20 units in and 55 down; being added after the
    // cover, the badge is not darkened by it.
    lockBadge->group->x = -w / 2 + 20;
    lockBadge->group->y = -h / 2 + 55;
}

}  // namespace tindora
