/*
 * Builds a shop window in which a row of category buttons refills one scrolling list of item
 * tiles. The StoreView constructor goes from top to bottom, since the row is placed from the
 * header's measured bounds and the list from the row's. It sets itemSelectFunction before the
 * first setCategory(), because the tiles receive that handler as they are built. A release on a
 * tile runs it, which fires an event and then closes the window from a timer. Callbacks that
 * capture `this` also hold a weak pointer to alive_ and do nothing once it has expired.
 */
#include "online/inolderstore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/dobjectinfo.h"
#include "data/dstoreinfo.h"
#include "data/duser.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/ublurrytextfixer.h"
#include "platform/timer.h"
#include "platform/widget.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora::older {
namespace {

constexpr const char* kTextFont = "Helvetica";
constexpr double kNameSize = 10;
constexpr double kCategoryNameSize = 12;
constexpr double kFrameInset = 6;
constexpr double kNameTop = 8;  // the name band of the frame is 5 to 23 px from its top
constexpr double kHeaderTop = 5;

// A missing key, a record that is not an object and a value that is not a number all read as 0, so
// an absent price counts the same as a price of zero.
double numberIn(const Json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return 0;
    return record[key].get<double>();
}

int idOf(const Json& item) { return static_cast<int>(numberIn(item, "id")); }

// The left edge of what a group draws, in its parent, for placing it by that edge.
void placeLeftAt(platform::DisplayObject& o, double left, double centreY) {
    // The box is in the object's own coordinates, so its edges are multiplied by the scale. With
    // xMin -20, xScale 0.5 and left 10, x becomes 20 and the drawn edge lies at 20 - 10 = 10. An
    // object must have its final scale before it is placed.
    const platform::Bounds box = o.localBox();
    o.x = left - box.xMin * o.xScale;
    o.y = centreY - (box.yMin + box.yMax) / 2 * o.yScale;
}

}  // namespace

// `left` is the running edge: shown widths of 30 and 20 put the three counters at 0, 32 and 54. An
// amount of 0 still gets its counter, so there are three in every row.
ResourceCostView::ResourceCostView(double first, double second, double third) {
    group = platform::display::newGroup();
    double left = 0;
    int n = 1;
    for (double amount : {first, second, third}) {
        auto counter =
            std::make_shared<NumberWithIcon>(amount, IconsLoc + "Resource" + std::to_string(n++) + ".png");
        group->insert(counter->group);
        placeLeftAt(*counter->group, left, 0);
        left += shownWidth(*counter->group) + kGap;
        counters.push_back(counter);
    }
}

StoreItem::StoreItem(const Json& item, const std::string& picturePath, SelectHandler onSelect)
    : item_(item), picturePath_(picturePath), onSelect_(std::move(onSelect)) {
    group = platform::display::newGroup();
    frame = centredPicture(std::string(StoreView::kFolder) + "ItemFrame.png", *group);
    const double w = frame->width(), h = frame->height();

    picture = centredPicture(picturePath, *group);
    // A picture without a size keeps its scale, which avoids a division by zero. Otherwise the
    // tighter side decides and the proportions stay: 100 by 60 gives min(0.5, 0.8) = 0.5, shown as
    // 50 by 30.
    if (picture->width() > 0 && picture->height() > 0) {
        const double scale = std::min(kPictureWidth / picture->width(), kPictureHeight / picture->height());
        picture->xScale = picture->yScale = scale;
    }

    name = wrappedText(ObjectInfo::getObjectName(idOf(item)), {.charsPerLine = kNameCharsPerLine,
                                                               .size = kNameSize,
                                                               .font = kTextFont,
                                                               .colour = Rgb{0, 0, 0},
                                                               .centred = true});
    group->insert(name);
    // The name's first written line sits just inside the frame's top edge (the wrapped
    // text begins with an empty line).
    double nameTop = 0;
    // The first written line sets nameTop outright. Taking the minimum from the initial 0 would
    // give a wrong top whenever the written lines lie below 0.
    bool first = true;
    for (const auto& line : name->children()) {
        auto text = std::dynamic_pointer_cast<platform::Text>(line);
        if (!text || text->text().empty()) continue;
        const double top = line->y - shownHeight(*line) / 2;
        nameTop = first ? top : std::min(nameTop, top);
        first = false;
    }
    // Moves the name by the distance between its measured top and the wanted one. In a frame 80
    // high with nameTop at -10, y is -40 + 8 + 10 = -22, so the text starts at -32, 8 px below the
    // frame's top.
    name->y = -h / 2 + kNameTop - nameTop;

    const double cost = numberIn(item, "cost");
    // Borrowed pointer to whichever price group is built below. Just one of money and resources is
    // set, and that member keeps the group alive.
    platform::DisplayObject* price = nullptr;
    if (cost > 0) {
        money = std::make_shared<NumberWithIcon>(cost, IconsLoc + "Money.png");
        price = money->group.get();
        group->insert(money->group);
    } else {
        resources = std::make_shared<ResourceCostView>(
            numberIn(item, "resource1"), numberIn(item, "resource2"), numberIn(item, "resource3"));
        price = resources->group.get();
        group->insert(resources->group);
    }
    // A long price is shrunk to stay inside the frame.
    if (const double room = w - 2 * kFrameInset; shownWidth(*price) > room) {
        // The same factor goes to both axes to keep the proportions. In a frame 80 wide the room
        // is 68, so a price 85 wide is scaled by 0.8.
        const double fit = room / shownWidth(*price);
        price->xScale *= fit;
        price->yScale *= fit;
    }
    // The box does not include the scale, hence the factor yScale: the price's bottom edge lands
    // kFrameInset above the frame's bottom even after a shrink.
    const platform::Bounds priceBox = price->localBox();
    placeLeftAt(*price, -w / 2 + kFrameInset, h / 2 - kFrameInset - priceBox.height() * price->yScale / 2);

    // The handler hangs on the group, which is shared and may outlast the tile. The expired
    // pointer then keeps it from reading item_ and onSelect_.
    std::weak_ptr<char> alive = alive_;
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
        group, [this, alive](platform::TouchEvent&) {
            if (!alive.expired() && onSelect_) onSelect_(item_, picturePath_);
        });
}

// A single positive amount is enough: cost 0 with resource2 at 5 is listed, unless the object's
// name rules it out. The prefix test is case-sensitive.
bool StoreView::isListed(const Json& item, const std::string& objectName) {
    const bool priced = numberIn(item, "cost") > 0 || numberIn(item, "resource1") > 0 ||
                        numberIn(item, "resource2") > 0 || numberIn(item, "resource3") > 0;
    return priced && !objectName.starts_with('p') && objectName != "cave_5";
}

StoreView::StoreView() {
    CloseableWindow::Options options;
    options.iconPicture = IconsLoc + "DecorationStore.png";
    // Runs before window and group are set, so buildHeader() may use neither of them.
    options.headerObject = buildHeader();
    window = CloseableWindow::create(options);
    group = window->group;

    // Bounds come in content coordinates, while the row is placed inside the group, hence the
    // conversion through contentToLocal().
    const platform::Bounds header = options.headerObject->contentBounds();
    buildCategoryRow(group->contentToLocal(0, header.yMax).y + kCategoryGap);

    itemView = ScrollBox::create(std::string(kFolder) + "ScrollArea.png");
    group->insert(itemView->group);
    // The lowest edge of the buttons includes the names hanging under their frames, so the list
    // starts below the longest of them.
    double rowBottom = 0;
    for (const auto& b : categoryButtons) rowBottom = std::max(rowBottom, b->contentBounds().yMax);
    itemView->group->x = window->width / 2;
    itemView->group->y =
        group->contentToLocal(0, rowBottom).y + kCategoryGap + itemView->background->height() / 2;
    // Inserted after the list so that it is drawn over the tiles.
    auto overlay = centredPicture(std::string(kFolder) + "Overlay.png", *group);
    overlay->x = itemView->group->x;
    overlay->y = itemView->group->y;
    overlay->passesTouches = true;  // the tiles beneath take the touches

    // The tile chosen goes to the island with the store closing once the tap is over:
    // closing clears the list, and with it the tile whose handler is running.
    std::weak_ptr<char> alive = alive_;
    itemSelectFunction = [this, alive](const Json& item, const std::string& picture) {
        if (alive.expired()) return;
        // Item and picture belong to the tile, so they are put into the event now, while the tile
        // is certain to exist, and not from the timer.
        EventBus::fireEvent(
            Event(events::storeItemSelected).set("description", Json(item)).set("iconLoc", picture));
        platform::performWithDelay(0, [this, alive](const platform::TimerEvent&) {
            if (!alive.expired()) window->close();
        });
    };
    window->addCloseHandler([this, alive](ScreenWindow&) {
        if (!alive.expired()) itemView->clearItems();
    });
    // Without categories the list simply stays empty.
    if (const Json& categories = StoreInfo::StoreCategories(); !categories.empty())
        setCategory(categories[0]);
    window->updateHorizontalCovers();
}

StoreView::~StoreView() = default;

std::shared_ptr<platform::Group> StoreView::buildHeader() {
    auto header = platform::display::newGroup();
    centredPicture(std::string(kFolder) + "ResourceFrame.png", *header);
    starmoney = std::make_shared<NumberWithIcon>(static_cast<double>(User::getStarmoney()),
                                                 IconsLoc + "Starmoney.png");
    money = std::make_shared<NumberWithIcon>(static_cast<double>(User::getMoney()), IconsLoc + "Money.png");
    header->insert(starmoney->group);
    header->insert(money->group);
    // The two counters side by side, 10 px apart, the pair centred on the frame.
    const double sw = shownWidth(*starmoney->group), mw = shownWidth(*money->group);
    // With widths of 60 and 40 the pair is 110 wide: it starts at -55, the second counter starts
    // at 15 and ends at 55.
    const double left = -(sw + kCounterGap + mw) / 2;
    placeLeftAt(*starmoney->group, left, 0);
    placeLeftAt(*money->group, left + sw + kCounterGap, 0);
    return header;
}

void StoreView::buildCategoryRow(double top) {
    auto row = platform::display::newGroup(group.get());
    double x = 0;
    std::weak_ptr<char> alive = alive_;
    for (const Json& category : StoreInfo::StoreCategories()) {
        platform::widget::ButtonOptions look;
        look.defaultFile = std::string(kFolder) + "CategoryFrame.png";
        // The category is captured by value, as the button outlives this loop's reference.
        look.onPress = [this, alive, category] {
            if (!alive.expired()) setCategory(category);
        };
        auto button = platform::widget::newButton(look, row.get());
        // Measured before the icon and the name join the button, since they would enlarge its box
        // and shift the name's position.
        const platform::Bounds frame = button->localBox();
        // The icon and the name belong to the button, so that a press on them presses it;
        // the name hangs below the frame, which is narrower than the longest name.
        centredPicture(category.value("iconPath", std::string()), *button);
        auto label = BlurryTextFixer::newText(category.value("name", std::string()), 0, 0, kTextFont,
                                              kCategoryNameSize, button.get());
        label->setTextColor(0, 0, 0);
        centreOn(*label, 0, frame.yMax + shownHeight(*label) / 2);
        // Each button takes the wider of frame and name. A 50 px frame with a 64 px name takes 64,
        // and the next one starts 69 px further on.
        const double w = std::max(frame.width(), shownWidth(*label));
        button->x = x + w / 2;
        button->y = frame.height() / 2;
        x += w + kCategoryGap;
        categoryButtons.push_back(button);
    }
    // x ends with one gap too many, which is taken off before centring: three 60 px buttons leave
    // x at 195, so the row is 190 wide and shifts left by 95.
    row->x = window->width / 2 - (x - kCategoryGap) / 2;
    row->y = top;
}

// Builds new tiles on each call, even for a category shown before, and replaces that category's
// entry in itemViewByCategory. A category without listed items gives an empty list.
void StoreView::setCategory(const Json& category) {
    const std::string type = category.value("type", std::string());
    const Json records = StoreInfo::getObjectsInCategory(type);
    std::vector<std::shared_ptr<StoreItem>> tiles;
    std::vector<ScrollBoxItem> shown;
    for (const Json& item : records) {
        const std::string objectName = ObjectInfo::getObjectName(idOf(item));
        if (!isListed(item, objectName)) continue;
        // The object's name also selects its picture file, so a name of "tree" loads tree_1.png.
        auto tile = std::make_shared<StoreItem>(item, "zzResources/Objects/" + objectName + "_1.png",
                                                itemSelectFunction);
        tiles.push_back(tile);
        shown.push_back({tile->group, tile});
    }
    itemViewByCategory[type] = tiles;
    itemView->setItems(shown);
}

}  // namespace tindora::older
