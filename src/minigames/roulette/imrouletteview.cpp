/*
 * Runs the merchant's wheel game: pressing an order button selects an item and offers a paid spin
 * or a purchase at a fixed price. The prize table and item list are read once into a shared state,
 * and the view then builds its window and waits for presses. A spin is paid for and its prize
 * drawn before anything moves; timers then turn the wheel to that prize, pulse the focus frame and
 * pay out. The wheel area shows the texts, buttons and fades and calls back into the view, which
 * holds the selection and the order. From payment to payout orderPlaced holds off further orders,
 * and a selection asked for through selectOrder() meanwhile waits until the payout is done.
 */
#include "minigames/roulette/imrouletteview.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>

#include "data/dequipmentinfo.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "foundation/ufiles.h"
#include "foundation/urandom.h"
#include "minigames/events.h"
#include "platform/tween.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ttextwithglyphs.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {

namespace {
namespace display = platform::display;
namespace transition = platform::transition;
using platform::Group;

constexpr double kFadeMs = 1000;
constexpr double kChoiceFadeInMs = 500;
// Shorter than kFadeMs: the wheel starts to turn 100 ms before it has fully faded in.
constexpr double kSpinnerLeadMs = 900;
// Where the parts of the window stand, in the window's coordinates.
constexpr double kAreaX = 300, kAreaY = 112;
constexpr double kMoneyPanelY = 211;
constexpr double kOrderButtonsY = 266;
constexpr double kOrderButtonGap = 5;

// Item ids are passed here as picture names too, so each item sold needs a picture named after its
// id.
std::string picture(const std::string& name) { return std::string(Roulette::kFolder) + name + ".png"; }
const std::string kCapsIcon = "zzResources/Interface/Icons/Money.png";

// Filled once by Roulette::load(). The table stays empty when there is no list or it is refused;
// items holds the equipment ids in the order in which the buttons stand.
struct State {
    bool loaded = false;
    std::optional<RouletteTable> table;
    std::vector<std::string> items;
};
State& state() { return Modules::state<State>(); }

void playSound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }

std::shared_ptr<platform::Text> blackText(const std::string& text, double size, Group* parent) {
    auto t = BlurryTextFixer::newText(text, 0, 0, std::nullopt, size, parent);
    t->setTextColor(0, 0, 0);
    return t;
}

// A group faded out is hidden at the end as well: the engine hit-tests what is
// transparent, and its pictures would take the presses meant for what lies beneath.
void fadeTo(const platform::DisplayObjectPtr& o, double alpha, double ms, std::function<void()> done = {}) {
    // The wheel's group does not exist before the first order, so a null object is accepted and
    // ignored, and done is then not called.
    if (!o) return;
    // A fade-out still running would otherwise go on pulling against the new fade and hide the
    // object when it ended.
    transition::cancelAll(o.get());
    if (alpha > 0) o->isVisible = true;
    // The running transition refers to the object weakly, so the object may be removed before the
    // end; done is called even then.
    std::weak_ptr<platform::DisplayObject> weak = o;
    transition::to(o, {.time = ms, .alpha = alpha, .onComplete = [weak, alpha, done = std::move(done)] {
                           if (auto faded = weak.lock(); faded && alpha <= 0) faded->isVisible = false;
                           if (done) done();
                       }});
}

// Why a prize list cannot be the table, in the words of the loader's line.
std::optional<std::string> tableFault(const Json& list) {
    // The table read here is thrown away; only the reason matters. load() reads the list again
    // once it has passed.
    std::string why;
    if (Roulette::readTable(list, why)) return std::nullopt;
    return "is refused: " + why + "; the roulette draws nothing";
}
}  // namespace

// ---- The prize table

int RouletteTable::entryFor(int r) const {
    // Finds the first entry whose running total reaches r, numbered from 1. Weights 3, 0, 2 give
    // totals 3, 3, 5: r = 3 finds entry 1 and r = 4 finds entry 3. Entry 2 can never be found, as
    // its total is already reached by the one before. An r above the last total gives 0, meaning
    // no prize.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].cumulative >= r) return static_cast<int>(i) + 1;
    return 0;
}

namespace Roulette {

// Accepts the whole list or nothing: the first bad entry puts its reason in why and ends the
// reading. On success why is left untouched.
std::optional<RouletteTable> readTable(const Json& list, std::string& why) {
    if (!list.is_array() || list.size() != kPlaces) {
        why = "it must be a list of " + std::to_string(kPlaces) + " prizes, one per place on the wheel";
        return std::nullopt;
    }
    RouletteTable table;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        const std::string place = "prize " + std::to_string(i + 1);
        // An entry that is not an object fails the item check below, so the lookups of qty and
        // freq run on objects only.
        const std::string item = e.is_object() ? e.value("item", std::string()) : std::string();
        if (item != "Empty" && item != "Coins" && item != "Consumable") {
            why = place + ": item must be \"Empty\", \"Coins\" or \"Consumable\"";
            return std::nullopt;
        }
        const auto qty = dataNumber(e.value("qty", Json()));
        const auto freq = dataNumber(e.value("freq", Json()));
        // An "Empty" prize needs no qty and gets 0 when it has none; for the others the upper
        // bound also keeps the amount within an int when it is paid out.
        if (item != "Empty" && (!qty || *qty < 0 || *qty > 1e9)) {
            why = place + ": qty must be a number from 0 to 1000000000";
            return std::nullopt;
        }
        if (!freq || *freq < 0 || *freq != std::floor(*freq) || *freq > 1e6) {
            why = place + ": freq must be a whole number of 0 or more";
            return std::nullopt;
        }
        table.totalWeight += static_cast<int>(*freq);
        // The last field is the running total with this entry's own weight included, which
        // entryFor() relies on.
        table.entries.push_back({item, qty.value_or(0), static_cast<int>(*freq), table.totalWeight});
    }
    // With a total of 0 there would be no valid range from 1 to the total to draw from.
    if (table.totalWeight <= 0) {
        why = "the weights (freq) add up to 0, so no prize could ever be drawn";
        return std::nullopt;
    }
    return table;
}

// Later calls return at once, so the items are not listed twice and the screen is registered once.
// The screen is registered even without a table: instant purchases do not need one.
void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    for (const auto& e : EquipmentInfo::getSortedEquipment()) s.items.push_back(e.id);
    // A refused file is named in one line by the loader; the roulette then draws nothing.
    std::string why;
    if (auto list = loadTable(kFile, TableShape::list, TableNeed::optional, tableFault))
        s.table = readTable(*list, why);
    WindowsCache::registerScreen(ScreenClass::RouletteView, []() -> std::shared_ptr<CachedWindow> {
        return std::make_shared<RouletteView>();
    });
}

const std::optional<RouletteTable>& table() { return state().table; }

// Maps the elapsed share of the spin, 0 to 1, to the share of the turns made. It starts at 0, ends
// at exactly 1 and never runs backwards. Half the time gives 0.5 - 0.5 * ln(0.6), about 0.76 of
// the way; the speed falls from about 2.6 times the average to 0.2 of it.
double spinProgress(double u) { return u - u * std::log(0.2 + 0.8 * u); }

}  // namespace Roulette

// ---- The wheel area

RouletteArea::RouletteArea(RouletteView& view) : view_(view) {
    group = display::newGroup();
    background = createIcon(picture("RouletteArea"));
    group->insert(background);
    centreOn(*background, 0, 0);
    spinner = createIcon(picture("RouletteSpinner"));
    group->insert(spinner);
    centreOn(*spinner, 0, 0);
    spinner->alpha = 0;
    // Spinner and choice panel start hidden as well as transparent, the state in which fadeTo()
    // leaves whatever it fades out.
    spinner->isVisible = false;

    choicePanel = display::newGroup(group.get());
    choicePanel->alpha = 0;
    choicePanel->isVisible = false;
    // The gamble button.
    auto gamble = gambleButton = display::newGroup(choicePanel.get());
    auto gamblePicture = createIcon(picture("SpinRouletteButton"));
    gamble->insert(gamblePicture);
    centreOn(*gamblePicture, 0, 0);
    auto gambleText = blackText(Constants::MiniGames::Roulette::Spin, 22, gamble.get());
    auto gambleCost = std::make_shared<NumberWithIcon>(Roulette::kPlayCost, kCapsIcon,
                                                       NumberWithIcon::Options{.textSize = 22});
    gamble->insert(gambleCost->group);
    counters_.push_back(gambleCost);
    const double textW = shownWidth(*gambleText), costW = shownWidth(*gambleCost->group);
    // Text, a gap of 10 and price are centred as one row. With widths 60 and 40 the row starts at
    // -55, the text is centred at -25 and the price at 35, so it ends at 55.
    const double rowLeft = -(textW + 10 + costW) / 2;
    gambleText->x = rowLeft + textW / 2;
    centreOn(*gambleCost->group, rowLeft + textW + 10 + costW / 2, 0);
    gambleText->y = 0;
    gamble->y = -40;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        gamble, [this, alive = std::weak_ptr<char>(alive_)](platform::TouchEvent&) {
            // The panel stays visible while it fades out, so choiceActive_ and not visibility
            // decides whether a press counts. The weak alive_ is tested first because the handler
            // may outlive this area.
            if (alive.expired() || !choiceActive_ || !view_.selectedItem) return;
            // Calls the view's replaceable order function rather than orderAsUsual(), so a
            // replacement also serves this button.
            view_.order(view_.selectedItem->id);
        });

    auto orBuy = blackText("- or buy instantly -", 20, choicePanel.get());
    orBuy->setTextColor(40, 120, 30);
    orBuy->y = -6;

    // The three purchases.
    double x = -88;
    // Buttons stand 88 apart starting at -88, which puts the second of the three in the middle.
    for (const auto& purchase : Roulette::kPurchases) {
        auto button = display::newGroup(choicePanel.get());
        buyButtons.push_back(button);
        auto frame = createIcon(picture("BuyIngredientButton"));
        button->insert(frame);
        centreOn(*frame, 0, 0);
        auto label = blackText("Buy x" + std::to_string(purchase.gives), 18, button.get());
        label->y = -9;
        auto price = std::make_shared<NumberWithIcon>(static_cast<double>(purchase.cost), kCapsIcon,
                                                      NumberWithIcon::Options{.textSize = 18});
        button->insert(price->group);
        centreOn(*price->group, 0, 9);
        counters_.push_back(price);
        button->x = x;
        button->y = 32;
        x += 88;
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(
            button, [this, alive = std::weak_ptr<char>(alive_), gives = purchase.gives,
                     cost = purchase.cost](platform::TouchEvent&) {
                if (alive.expired() || !choiceActive_ || !view_.selectedItem) return;
                view_.buyInstantly(gives, cost);
            });
    }
}

void RouletteArea::dropText() {
    if (!text) return;
    // Moving the text out leaves the member empty at once: a new text can take its place while the
    // old one fades, and a second call does nothing. The area's group keeps the old text until it
    // is removed at the end of the fade.
    auto old = std::move(text);
    std::weak_ptr<Group> weak = old;
    fadeTo(old, 0, kFadeMs, [weak] {
        if (auto g = weak.lock()) g->removeSelf();
    });
}

// Returns the area to plain words: the buttons, the spinner and the prizes all fade out as the
// text fades in.
void RouletteArea::showText(const std::string& words) {
    dropText();
    text = wrappedText(words,
                       {.charsPerLine = 35, .size = 14, .font = Font, .colour = {0, 0, 0}, .centred = true});
    // Beneath the choice panel, so that a fading text never takes a press meant for its buttons.
    group->insert(group->indexOf(choicePanel.get()), text);
    text->x = 0;
    // With a box from -7 to 27, 34 high, y becomes -17 + 7 = -10 and the text reaches from -17 to
    // 17.
    const auto b = text->localBox();
    // Over the area's middle: the box of all its lines reaches half its height above it.
    text->y = -b.height() / 2 - b.yMin;
    text->alpha = 0;
    fadeTo(text, 1, kFadeMs);
    // Switched off before the fade starts, so a second press on a fading button cannot buy or
    // order again.
    choiceActive_ = false;
    fadeTo(choicePanel, 0, kFadeMs);
    fadeTo(spinner, 0, kFadeMs);
    if (view_.itemGroup) fadeTo(view_.itemGroup, 0, kFadeMs);
}

void RouletteArea::showGameChoice() {
    dropText();
    choiceActive_ = true;
    fadeTo(choicePanel, 1, kChoiceFadeInMs);
}

void RouletteArea::cancelGameChoice() { showText(Constants::MiniGames::Roulette::Greetings); }

// Expects init() to have run, since that creates the view's itemGroup; otherwise the spinner alone
// would fade in.
void RouletteArea::showSpinner(std::function<void()> followUp) {
    dropText();
    choiceActive_ = false;
    fadeTo(choicePanel, 0, kFadeMs);
    for (const auto& o : {platform::DisplayObjectPtr(spinner), platform::DisplayObjectPtr(view_.itemGroup)}) {
        if (!o) continue;
        transition::cancelAll(o.get());
        // Starts from nothing even if the last round's fade-out is still under way, so a new wheel
        // does not appear half lit.
        o->alpha = 0;
        fadeTo(o, 1, kFadeMs);
    }
    std::weak_ptr<Group> alive = group;
    platform::performWithDelay(kSpinnerLeadMs,
                               [alive, followUp = std::move(followUp)](const platform::TimerEvent&) {
                                   // If the area's group is gone by the time the lead is over, the
                                   // follow-up is dropped and no spin starts.
                                   if (alive.lock() && followUp) followUp();
                               });
}

// ---- The shop

RouletteView::RouletteView() {
    // The five steps are held as functions and called through these members everywhere, so one can
    // be replaced without touching its callers. They capture a bare this, which is sound only
    // while they are called on the view that owns them.
    selectItem = [this](const std::string& id) { selectItemAsUsual(id); };
    order = [this](const std::string& id) { orderAsUsual(id); };
    buyInstantly = [this](int count, int cost) { buyInstantlyAsUsual(count, cost); };
    chooseItem = [this] { return chooseItemAsUsual(); };
    award = [this] { awardAsUsual(); };
    RouletteData = Roulette::table();
    build();
    rouletteArea->showText(Constants::MiniGames::Roulette::Greetings);
}

// Both timers may be pending if the view goes during a spin or in the pause before the payout.
RouletteView::~RouletteView() {
    platform::cancelTimer(spinTimer_);
    platform::cancelTimer(finishTimer_);
}

// The window must come first, as its group is the parent of all that follows. xc and yc keep the
// wheel's centre for the prizes, which hang in the window's group and not in the area's.
void RouletteView::build() {
    CloseableWindow::Options options;
    options.iconPicture = picture("Merchant");
    window_ = CloseableWindow::create(options);
    if (window_->icon) {
        window_->icon->x += 20;
        window_->icon->y += 30;
    }
    auto& g = *window_->group;
    rouletteArea = std::make_unique<RouletteArea>(*this);
    g.insert(rouletteArea->group);
    xc = kAreaX;
    yc = kAreaY;
    rouletteArea->group->x = xc;
    rouletteArea->group->y = yc;
    buildMoneyPanel();
    buildOrderButtons();

    // The equipment event carries the new count, so it replaces the number shown; ids without a
    // button are ignored.
    listeners_ += EventBus::subscribe(events::equipment, [this](Event& e) {
        auto it = orderButtonsById.find(e.str("id"));
        if (it != orderButtonsById.end()) it->second.stock->setValue(e.num("count"));
    });
    // This event carries a change and not a balance, so it is added to the amount read when the
    // panel was built.
    listeners_ += EventBus::subscribe(events::moneyUpdate, [this](Event& e) {
        if (money) money->addValue(e.num("amount"));
    });
    window_->updateHorizontalCovers();
}

void RouletteView::buildMoneyPanel() {
    auto& g = *window_->group;
    auto have = Messages::Roulette::AvailableMoney();
    // The last piece of the message must be the number: it is filled in here, and the counter of
    // the last item is kept below as the one to update.
    have.back().number = static_cast<double>(User::getMoney());
    auto haveRow = getTextWithGlyphs(have, 16);
    g.insert(haveRow.group);
    centreOn(*haveRow.group, 240, kMoneyPanelY);
    money = haveRow.items.back().counter;
    auto cost = getTextWithGlyphs(Messages::Roulette::PlayCost(Roulette::kPlayCost), 16);
    g.insert(cost.group);
    centreOn(*cost.group, 240, kMoneyPanelY + 20);
}

void RouletteView::buildOrderButtons() {
    auto& g = *window_->group;
    auto row = display::newGroup(&g);
    double x = 0;
    for (const auto& id : state().items) {
        OrderButton button;
        button.group = display::newGroup(row.get());
        auto frame = createIcon(picture("OrderButton"));
        button.group->insert(frame);
        centreOn(*frame, 0, 0);
        button.selected = createIcon(picture("SelectedItem"));
        button.group->insert(button.selected);
        centreOn(*button.selected, 0, 0);
        button.selected->isVisible = false;
        auto item = createIcon(picture(id));
        button.group->insert(item);
        centreOn(*item, 0, -3);
        // The stock counter is kept in the button so that equipment events can find it by id.
        button.stock = std::make_shared<NumberWithIcon>(
            static_cast<double>(EquipmentInfo::getEquipmentCount(id)), picture("StockIcon"),
            NumberWithIcon::Options{.textSize = 13, .prefix = "x"});
        button.group->insert(button.stock->group);
        centreOn(*button.stock->group, 0, shownHeight(*frame) / 2 + 9);
        const double w = shownWidth(*frame);
        button.group->x = x + w / 2;
        x += w + kOrderButtonGap;
        ListenerUtils::addFocusedTouchReactiveReleaseHandler(
            button.group, [this, alive = std::weak_ptr<char>(alive_), id](platform::TouchEvent&) {
                // Presses during an order are dropped, unlike selectOrder(), which remembers the
                // request.
                if (alive.expired() || orderPlaced) return;
                selectItem(id);
            });
        orderButtonsById.emplace(id, std::move(button));
    }
    // The loop adds a gap after the last button too, so it is taken off before centring on 240.
    // Three buttons 50 wide give x = 165, a row of 160 and a start at 160, ending at 320.
    row->x = 240 - (x - kOrderButtonGap) / 2;
    row->y = kOrderButtonsY;
}

// Selects an item on behalf of a caller other than the buttons. During an order only the latest id
// is kept; a second request replaces the first.
void RouletteView::selectOrder(const std::string& id) {
    if (orderPlaced) {
        pendingOrder_ = id;
        return;
    }
    selectItem(id);
}

void RouletteView::applyPendingOrder() {
    if (!pendingOrder_) return;
    const std::string id = *pendingOrder_;
    // Cleared before selecting, so the request is used up even if the id turns out to be unknown.
    pendingOrder_.reset();
    selectItem(id);
}

void RouletteView::deselect() {
    if (selectedItem && selectedItem->button) selectedItem->button->selected->isVisible = false;
    selectedItem.reset();
}

// Selecting the selected item again takes the selection back and returns to the greeting; another
// item replaces it. An unknown id changes nothing.
void RouletteView::selectItemAsUsual(const std::string& id) {
    auto it = orderButtonsById.find(id);
    if (it == orderButtonsById.end()) {
        std::cerr << "The merchant has no item \"" << id << "\" to order; the selection stays as it is\n";
        return;
    }
    if (selectedItem) {
        const bool same = selectedItem->id == id;
        deselect();
        if (same) {
            cancelGameModeSelect();
            return;
        }
    }
    // Keeps a pointer to the button inside the map, so buttons must not be erased while one is
    // selected.
    selectedItem = Selection{id, &it->second};
    it->second.selected->isVisible = true;
    showGameModeSelect();
}

void RouletteView::showGameModeSelect() { rouletteArea->showGameChoice(); }
void RouletteView::cancelGameModeSelect() { rouletteArea->cancelGameChoice(); }

void RouletteView::buyInstantlyAsUsual(int count, int cost) {
    if (!selectedItem) return;
    // Without enough money nothing changes: the item stays selected and the buttons stay active.
    if (!User::tryToSpendMoney(cost)) return;
    rouletteArea->showText(Messages::Roulette::BoughtEquipment());
    EquipmentInfo::addEquipment(selectedItem->id, count);
    // Has to follow addEquipment(), which still reads the id from the selection this clears.
    deselect();
}

void RouletteView::orderAsUsual(const std::string& id) {
    // A refused prize table draws nothing: the caps stay with the player.
    if (!RouletteData || orderPlaced) return;
    // Checked before the payment, so an unknown id costs nothing.
    if (!orderButtonsById.count(id)) {
        std::cerr << "The merchant has no item \"" << id << "\" to gamble for\n";
        return;
    }
    if (!User::tryToSpendMoney(static_cast<long long>(Roulette::kPlayCost))) return;
    orderPlaced = true;
    init(id);
    // The spin's clock starts here and not in roll(), so the first tick also takes the spinner's
    // lead off the time left.
    lastTime = platform::getTimer();
    // The window stays closed to closing until finish(), so a paid spin is carried through to its
    // payout.
    window_->disableClose();
    // Puts the prizes in their starting places before the fade-in makes them visible.
    placePrizes(0);
    std::weak_ptr<RouletteView> weak = weak_from_this();
    rouletteArea->showSpinner([weak] {
        if (auto self = weak.lock()) self->roll();
    });
}

// Pictures and labels hang in different groups, so each is removed separately. Called at the next
// order, which leaves the old prizes in place to fade out after a payout.
void RouletteView::clear() {
    for (auto& prize : items) {
        if (prize.group) prize.group->removeSelf();
        if (prize.label) prize.label->removeSelf();
    }
    items.clear();
}

// Prepares one spin and draws its result. RouletteData must be set, which orderAsUsual() has
// checked.
void RouletteView::init(const std::string& itemId) {
    clear();
    auto& g = *window_->group;
    // The group, focus frame and label layer are made at the first order and used again later;
    // only the prizes are new each time.
    if (!inited) {
        inited = true;
        frontY = yc + Roulette::kB * std::sin(2 * std::numbers::pi * Roulette::kEndPos);
        // Half a turn from the front, so the two heights span the depth by which placePrizes()
        // scales.
        backY = yc + Roulette::kB * std::sin(2 * std::numbers::pi * (Roulette::kEndPos + 0.5));
        itemGroup = display::newGroup(&g);
        target = createIcon(picture("RouletteFocus"));
        itemGroup->insert(target);
        centreOn(*target, xc, frontY);
        labels_ = display::newGroup(itemGroup.get());
    }
    g.insert(itemGroup);
    // The last spin's pulse left the frame enlarged.
    target->xScale = target->yScale = 0.9;
    centreOn(*target, xc, frontY);
    for (std::size_t i = 0; i < RouletteData->entries.size(); ++i) {
        const auto& entry = RouletteData->entries[i];
        Prize prize;
        prize.group = display::newGroup(itemGroup.get());
        std::string pic = entry.item == "Coins"        ? picture("RouletteMoney")
                          : entry.item == "Consumable" ? picture(itemId)
                                                       : picture("RouletteNothing");
        auto image = createIcon(pic);
        prize.group->insert(image);
        centreOn(*image, 0, 0);
        std::string label = entry.item == "Coins"        ? Messages::formatNumber(entry.qty)
                            : entry.item == "Consumable" ? "x" + Messages::formatNumber(entry.qty)
                                                         : std::string();
        // Labels have a layer of their own, so no picture can cover the label of another prize.
        prize.label = display::newGroup(labels_.get());
        auto text = blackText(label, 14, prize.label.get());
        text->y = shownHeight(*image) / 2 + 5;
        prize.originalPos = static_cast<double>(i) / Roulette::kPlaces;
        items.push_back(std::move(prize));
    }
    orderedItem = itemId;
    // The result is fixed before the wheel moves; the animation only leads up to it.
    awardedItemNumber = chooseItem();
    totalTime = Roulette::kSpinMs;
    // Prize n starts at (n - 1) / kPlaces, so adding these turns brings it to 4.375 - 1 / kPlaces
    // whatever n is: each drawn prize stops at the same spot. Changing the numbering from 1 or the
    // starting places would shift that spot.
    fullSpinsTillStop = 4 + 0.25 + 0.125 - static_cast<double>(awardedItemNumber) / Roulette::kPlaces;
    timeLeft = Roulette::kSpinMs;
    atRest_ = false;
}

int RouletteView::chooseItemAsUsual() {
    if (!RouletteData) return 0;
    // The draw runs from 1 because entryFor() counts weights from 1; a 0 would add a chance to the
    // first entry.
    return RouletteData->entryFor(Random::range(1, RouletteData->totalWeight));
}

void RouletteView::placePrizes(double turns) {
    const double depth = std::abs(frontY - backY);
    for (auto& prize : items) {
        // Places are worked out from the start and the total turns, not from the last tick, so no
        // rounding error builds up over a spin.
        const double p = prize.originalPos + turns;
        const double x = xc + Roulette::kA * std::cos(2 * std::numbers::pi * p);
        const double y = yc + Roulette::kB * std::sin(2 * std::numbers::pi * p);
        prize.group->x = x;
        prize.group->y = y;
        // A prize at frontY is drawn at 1.3, one at backY at 0.8 and one halfway at 1.05.
        const double s = 0.8 + 0.5 * (1 - std::abs(frontY - y) / depth);
        prize.group->xScale = prize.group->yScale = s;
        prize.label->x = x;
        prize.label->y = y;
        prize.label->xScale = prize.label->yScale = s;
    }
    // The nearer a prize, the later it is drawn; the focus frame stays at the bottom.
    std::vector<Prize*> byDepth;
    for (auto& prize : items) byDepth.push_back(&prize);
    // A stable sort keeps prizes of equal height in table order, so they do not swap layers from
    // tick to tick.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](Prize* a, Prize* b) { return a->group->y < b->group->y; });
    for (Prize* prize : byDepth) itemGroup->insert(prize->group);
    // Inserted last to bring the labels back above the pictures just reordered.
    if (labels_) itemGroup->insert(labels_);
}

void RouletteView::roll() {
    playSound("S_ALBIBEK_SPIN");
    platform::cancelTimer(spinTimer_);
    std::weak_ptr<RouletteView> weak = weak_from_this();
    spinTimer_ = platform::performWithDelay(
        Roulette::kTickMs,
        [weak](const platform::TimerEvent& e) {
            if (auto self = weak.lock()) self->tick(e.time);
        },
        0);
}

void RouletteView::tick(double now) {
    // Uses the time really passed, so late or uneven ticks do not lengthen the spin. Below zero,
    // timeLeft goes on to measure the pulse.
    timeLeft -= now - lastTime;
    lastTime = now;
    if (timeLeft > 0.001) {
        const double u = 1 - std::max(timeLeft / totalTime, 0.0);
        placePrizes(fullSpinsTillStop * Roulette::spinProgress(u));
        return;
    }
    if (!atRest_) {
        // The last tick of the turn may come a little before its end: the prizes
        // settle where the turn ends, the drawn one at the front.
        atRest_ = true;
        placePrizes(fullSpinsTillStop);
    }
    // While timeLeft runs from 0 down to -kPulseMs the frame grows from 0.9 to 1.03; halfway it is
    // at 0.965.
    if (timeLeft + Roulette::kPulseMs >= 0.001) {
        const double s = 0.9 + 0.13 * std::abs(timeLeft) / Roulette::kPulseMs;
        target->xScale = target->yScale = s;
        centreOn(*target, xc, frontY);
        return;
    }
    platform::cancelTimer(spinTimer_);
    spinTimer_ = 0;
    std::weak_ptr<RouletteView> weak = weak_from_this();
    // The grown frame stands for another kPulseMs before the payout.
    finishTimer_ = platform::performWithDelay(Roulette::kPulseMs, [weak](const platform::TimerEvent&) {
        if (auto self = weak.lock()) self->finish();
    });
}

void RouletteView::finish() {
    finishTimer_ = 0;
    window_->enableClose();
    // The payout clears the selection before the waiting request is applied. Otherwise a request
    // for the item just played would count as a second press and deselect it.
    award();
    orderPlaced = false;
    applyPendingOrder();
}

void RouletteView::awardAsUsual() {
    const RoulettePrize* prize = nullptr;
    // Any number outside the table, such as 0 for no draw, leaves prize null and ends in the
    // branch for winning nothing.
    if (RouletteData && awardedItemNumber >= 1 &&
        awardedItemNumber <= static_cast<int>(RouletteData->entries.size()))
        prize = &RouletteData->entries[static_cast<std::size_t>(awardedItemNumber - 1)];
    const std::string kind = prize ? prize->item : std::string();
    if (kind == "Consumable") {
        // Pays the item noted in init() rather than the current selection, so the prize matches
        // the pictures on the wheel.
        EquipmentInfo::addEquipment(orderedItem, static_cast<int>(prize->qty));
        rouletteArea->showText(Messages::Roulette::WonEquipment());
        playSound("S_ALBIBEK_WIN");
    } else if (kind == "Coins") {
        User::addMoney(static_cast<long long>(prize->qty));
        EventBus::fireEvent(Event(events::moneyUpdate).set("amount", Event::Value(prize->qty)));
        rouletteArea->showText(Messages::Roulette::WonMoney());
        playSound("S_COLLECT_CAPS");
    } else {
        rouletteArea->showText(Constants::MiniGames::Roulette::GotNothing);
        playSound("S_ALBIBEK_LOSE");
    }
    deselect();
    window_->enableClose();
}

}  // namespace tindora
