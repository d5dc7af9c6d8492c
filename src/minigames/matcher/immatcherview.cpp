/*
 * Runs the matcher from the difficulty sheet to the payout. onOpen() shows the sheet, a chosen
 * level starts newGame(), and after the countdown newRound() and layOutSet() deal cards, two of
 * them alike. Picks reach tryToEndRound() through the runes' handlers; it scores the round and
 * asks for the next until the rounds or the clock run out. endGame() then shows the reward, and
 * pay() hands it over on OK. `ended` and changingSet make late callbacks and picks count for
 * nothing.
 */
#include "minigames/matcher/immatcherview.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "data/dlootinfo.h"
#include "data/dupgradesinfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/urandom.h"
#include "minigames/events.h"
#include "minigames/imutils.h"
#include "platform/tween.h"
#include "toolkit/ulistenerutils.h"
#include "toolkit/utextwrapper.h"

namespace tindora {
namespace {
using namespace platform::display;
using MiniGameUtils::picture;
using MiniGameUtils::playSound;

std::string pictureOf(const std::string& name) { return std::string(Matcher::kPictures) + name + ".png"; }

}  // namespace

// -- the rules of the game --------------------------------------------------------

const std::vector<std::vector<Matcher::Position>>& Matcher::layouts(int difficulty) {
    // One row per difficulty, with 5, 6, 8 and 9 cards; the second has two layouts to draw from.
    // Positions are offsets from the middle in card widths and heights, which layOutSet()
    // multiplies out. The table is static, so the references handed out stay valid.
    static const std::array<std::vector<std::vector<Position>>, 4> table = {{
        {{{0.9, 0.9}, {-0.9, -0.9}, {-0.9, 0.9}, {0.9, -0.9}, {0, 0}}},
        {{{0.45, 0.9}, {-0.45, -0.9}, {-0.45, 0.9}, {0.45, -0.9}, {0.45, 0}, {-0.45, 0}},
         {{0.9, 0.45}, {-0.9, -0.45}, {-0.9, 0.45}, {0.9, -0.45}, {0, 0.45}, {0, -0.45}}},
        {{{-0.45, 0}, {0.45, 0}, {0, -0.9}, {-0.9, -0.9}, {0.9, -0.9}, {0, 0.9}, {-0.9, 0.9}, {0.9, 0.9}}},
        {{{0, 0},
          {0.9, 0.9},
          {-0.9, -0.9},
          {-0.9, 0.9},
          {0.9, -0.9},
          {0, 0.9},
          {0, -0.9},
          {0.9, 0},
          {-0.9, 0}}},
    }};
    return table[static_cast<std::size_t>(std::clamp(difficulty, 1, 4) - 1)];
}

// 0 to 5 wins give 1, 6 and 7 give 2, 8 or more give 3. presentReward() uses the result as an
// index and in a file name, so a new tier needs a message and a picture.
int Matcher::tierOf(int wins) {
    if (wins >= 8) return 3;
    if (wins >= 6) return 2;
    return 1;
}

// Pays greedily, one item per turn: it takes the last potency in the table that is no more than
// what is left, the largest one if the table ascends. With a table of 1, 5, 10, an amount of 17
// would give 10, 5, 1, 1. An amount of 0 or less gives an empty list.
Json Matcher::foodFor(int amount) {
    Json params = Json::array();
    while (amount > 0) {
        int potency = 1;
        for (int p = 0; p < static_cast<int>(kFoodPotencies.size()); ++p)
            if (kFoodPotencies[static_cast<std::size_t>(p)] <= amount) potency = p + 1;
        params.push_back({{"id", LootInfo::getFoodIdByPotency(potency)}, {"amount", 1}});
        amount -= kFoodPotencies[static_cast<std::size_t>(potency - 1)];
    }
    return params;
}

// -- Rune ------------------------------------------------------------------------

std::shared_ptr<Rune> Rune::create(int type) {
    // build() waits until the shared pointer exists, since weak_from_this() is empty during
    // construction.
    std::shared_ptr<Rune> rune(new Rune());
    rune->type = type;
    rune->build();
    return rune;
}

std::shared_ptr<Rune> Rune::create(const std::set<int>& avoid) {
    std::vector<int> free;
    for (int t = 0; t < Matcher::kRuneTypes; ++t)
        if (!avoid.contains(t)) free.push_back(t);
    const int type =
        free.empty() ? 0
                     : free[static_cast<std::size_t>(Random::range(0, static_cast<int>(free.size()) - 1))];
    return create(type);
}

void Rune::build() {
    group = newGroup();
    card = picture(pictureOf("Card" + std::to_string(Random::range(1, 3))), 0, 0, group.get());
    normal = picture(pictureOf("Runes/Normal/" + std::to_string(type)), 0, 0, group.get());
    glow = picture(pictureOf("Runes/Glow/" + std::to_string(type)), 0, 0, group.get());
    glow->isVisible = false;
    group->rotation = Random::range(-12, 11);
    // The rune owns the group and the group holds this listener, so a shared pointer here would
    // keep both alive for ever.
    std::weak_ptr<Rune> weak = weak_from_this();
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(group, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->toggle();
    });
}

void Rune::setSelected(bool selected) {
    isSelected = selected;
    glow->isVisible = selected;
    normal->isVisible = !selected;
}

void Rune::toggle() {
    setSelected(!isSelected);
    if (isSelected) playSound("S_MATCHER_SELECT");
    // Keeps the rune alive if a handler drops the last other reference; the copied list likewise
    // stays whole if a handler adds one.
    auto keep = shared_from_this();
    const auto listeners = handlers;
    for (const auto& handler : listeners) handler(*this, isSelected);
}

// -- WinsCounter -----------------------------------------------------------------

WinsCounter::WinsCounter() {
    group = newGroup();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        slot.group = newGroup(group.get());
        slot.empty = picture(pictureOf("EmptyScore"), 0, 0, slot.group.get());
        slot.score = picture(pictureOf("Score"), 0, 0, slot.group.get());
        slot.failed = picture(pictureOf("FailedRound"), 0, 0, slot.group.get());
        const double w = slot.empty->width(), h = slot.empty->height();
        // Four slots to a row, set closer than their own size: slot 5 goes to column 1, row 1, at
        // 0.7 w and 0.55 h.
        slot.group->x = static_cast<double>(i % 4) * 0.7 * w;
        slot.group->y = static_cast<double>(i / 4) * 0.55 * h;
    }
    reset();
}

void WinsCounter::show(int index, bool won) {
    if (index < 0 || index >= static_cast<int>(slots.size())) return;
    Slot& slot = slots[static_cast<std::size_t>(index)];
    slot.empty->isVisible = false;
    slot.score->isVisible = won;
    slot.failed->isVisible = !won;
}

void WinsCounter::increase() {
    // show() gets the old count, the slot of the round just played; count stays equal to wins +
    // loses.
    show(count++, true);
    ++wins;
    playSound("S_MATCHER_CORRECT");
}

void WinsCounter::lose() {
    show(count++, false);
    ++loses;
    playSound("S_MATCHER_WRONG");
}

void WinsCounter::reset() {
    count = wins = loses = 0;
    for (Slot& slot : slots) {
        slot.empty->isVisible = true;
        slot.score->isVisible = false;
        slot.failed->isVisible = false;
    }
}

// -- RuneTimeDisplay -------------------------------------------------------------

RuneTimeDisplay::RuneTimeDisplay() {
    group = newGroup();
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Places 0 and 1 hold seconds, 2 the colon, 3 and 4 hundredths; the colon lies at x = 0
        // and the rest spread evenly around it.
        const std::string file = i == 2 ? pictureOf("Colon") : std::string(EpicCountdown::kNumbers) + "0.png";
        places[i] = i == 2 ? newImage(file, platform::BaseDirectory::Resource, 0, 0, group.get())
                           : newImageRect(file, 14, 20, group.get());
        places[i]->x = (static_cast<double>(i) - 2) * kPlaceSpacing;
        places[i]->y = 0;
    }
}

void RuneTimeDisplay::setDigit(std::size_t place, int digit) {
    auto& old = places[place];
    auto next = newImageRect(std::string(EpicCountdown::kNumbers) + std::to_string(digit) + ".png", 14, 20);
    // The new picture takes the old one's index before the old one is removed, which keeps the
    // stacking order.
    group->insert(group->indexOf(old.get()), next);
    next->x = old->x;
    next->y = old->y;
    old->removeSelf();
    old = next;
}

void RuneTimeDisplay::setTime(int secs, int hundredths) {
    if (secs != seconds) {
        setDigit(0, secs / 10 % 10);
        setDigit(1, secs % 10);
        seconds = secs;
    }
    setDigit(3, hundredths / 10 % 10);
    setDigit(4, hundredths % 10);
}

void RuneTimeDisplay::setMilliseconds(double ms) {
    // 12345 ms gives 12 and 1234 % 100 = 34, shown as 12:34; a negative time shows as zero.
    const double t = std::max(0.0, ms);
    setTime(static_cast<int>(std::floor(t / 1000)), static_cast<int>(std::floor(t / 10)) % 100);
}

// -- MatcherView -----------------------------------------------------------------

std::shared_ptr<MatcherView> MatcherView::create() {
    std::shared_ptr<MatcherView> view(new MatcherView());
    view->build();
    return view;
}

// The clock's callbacks hold a bare `this`; the clock is a member and cancels its timer when
// destroyed, so they cannot run after the view is gone.
MatcherView::MatcherView()
    : clock(
          {Matcher::kGameMs, Matcher::kWarningMs, "S_MATCHER_TIMER"}, [this] { return ended; },
          [this](double ms) { showTime(ms); }, [this] { endGame(); }) {}

MatcherView::~MatcherView() { platform::cancelTimer(change_); }

void MatcherView::build() {
    CloseableWindow::Options options;
    options.background = pictureOf("Background");
    options.closeIconPicture = pictureOf("DarkClose");
    frame = CloseableWindow::create(options);
    auto& g = *frame->group;
    const double cx = contentWidth / 2, cy = frame->height / 2;

    auto black = newRect(0, 0, contentWidth, contentHeight);
    black->setFillColor(0, 0, 0);
    g.insert(1, black);
    gameArea = picture(pictureOf("GameArea"), cx, cy, nullptr);
    g.insert(g.indexOf(frame->defaultIcons.get()), gameArea);

    const platform::Bounds area = gameArea->contentBounds();
    for (double x : {area.xMin, area.xMax}) picture(pictureOf("Button"), x, area.yMax - 4, &g);

    timeCounter =
        std::make_unique<ProgressBar>(pictureOf("TimeBar"), pictureOf("TimeMeter"),
                                      ProgressBar::Options{.minValue = 0, .maxValue = Matcher::kGameMs});
    g.insert(timeCounter->group);
    timeCounter->group->x = cx - timeCounter->group->width() / 2;
    timeCounter->group->y = area.yMax - timeCounter->group->height() / 2 - 2;
    const platform::Bounds bar = timeCounter->group->contentBounds();
    picture(pictureOf("TimeOverlay"), (bar.xMin + bar.xMax) / 2, (bar.yMin + bar.yMax) / 2, &g);

    runesGroup = newGroup(&g);
    runesGroup->x = cx;
    runesGroup->y = (area.yMin + area.yMax) / 2;

    winsCounter = std::make_unique<WinsCounter>();
    g.insert(winsCounter->group);
    const platform::Bounds wins = winsCounter->group->contentBounds();
    // Moves the group by the gap between the wanted centre and the measured one, since its origin
    // is at the first slot and not in its middle.
    winsCounter->group->x += area.xMin - (wins.xMin + wins.xMax) / 2;
    winsCounter->group->y += area.yMax - 4 - (wins.yMin + wins.yMax) / 2;

    timeDigits = std::make_unique<RuneTimeDisplay>();
    g.insert(timeDigits->group);
    timeDigits->group->x = area.xMax;
    timeDigits->group->y = area.yMax - 4;

    // Lies over the runes and stays invisible; isHitTestable alone switches it, on in endGame()
    // and off in newGame().
    inputStopper = newRect(area.xMin - 10, area.yMin - 1, area.width() + 20, area.height() + 2, &g);
    inputStopper->isVisible = false;
    inputStopper->isHitTestable = false;
    inputStopper->addEventListener(platform::events::touch, touchEater);
    inputStopper->addEventListener(platform::events::tap, touchEater);

    std::weak_ptr<MatcherView> weak = weak_from_this();
    rewardPopup = std::make_unique<RewardPopup>();
    g.insert(rewardPopup->group);
    rewardPopup->group->isVisible = false;
    rewardPopup->addCloseHandler([weak] {
        if (auto self = weak.lock()) self->pay();
    });

    difficultySelector = std::make_unique<DifficultySelector>([weak] {
        if (auto self = weak.lock()) self->close();
    });
    g.insert(difficultySelector->group);

    EpicCountdown::instance().group->xScale = EpicCountdown::instance().group->yScale = 1.5;

    // When the frame is closed directly, as Window::close() does, a running game ends here as if
    // time had run out, reward included. MatcherView::close() sets `ended` beforehand, so
    // endGame() returns at once.
    frame->addCloseHandler([weak](ScreenWindow&) {
        if (auto self = weak.lock()) self->endGame();
    });
    frame->updateHorizontalCovers();
    showTime(Matcher::kGameMs);
}

void MatcherView::Window::open(const Event& args) {
    view_.frame->open(args);
    view_.onOpen();
}

void MatcherView::Window::close() { view_.frame->close(); }

int MatcherView::Window::addCloseHandler(CloseHandler handler) {
    return view_.frame->addCloseHandler(
        [this, handler = std::move(handler)](ScreenWindow&) { handler(*this); });
}

void MatcherView::onOpen() {
    std::weak_ptr<MatcherView> weak = weak_from_this();
    difficultySelector->show([weak](int level) {
        auto self = weak.lock();
        if (!self) return;
        self->frame->closeIcon->isVisible = true;
        self->difficulty = level;
        self->newGame();
    });
    // Inserting a child again moves it to the front, here above a reward pop-up that an earlier
    // game brought forward.
    frame->group->insert(difficultySelector->group);
    // The sheet has a close button of its own at its top right, which closes the game
    // as the window's does: one of the two alike buttons shows at a time.
    frame->closeIcon->isVisible = false;
}

void MatcherView::close() {
    // Set before the frame closes, so that the frame's close handler finds the game over and
    // presents no reward. The clock is not stopped here: its next tick sees `ended` and cancels
    // the timer, so the warning flag is cleared by hand.
    ended = true;
    clock.timeupSoundPlaying = false;
    frame->close();
}

void MatcherView::addCloseHandler(std::function<void()> handler) {
    frame->addCloseHandler([handler = std::move(handler)](ScreenWindow&) { handler(); });
}

void MatcherView::showTime(double ms) {
    timeCounter->setValue(ms);
    timeDigits->setMilliseconds(ms);
}

void MatcherView::removeCards() {
    // Without this, a card change still waiting from the last game would deal a set in the middle
    // of the new countdown.
    platform::cancelTimer(change_);
    change_ = 0;
    for (auto& rune : runes) {
        platform::transition::cancelAll(rune->group.get());
        rune->group->removeSelf();
    }
    runes.clear();
    // These are bare pointers to the objects in `runes`, so both must be emptied together.
    selectedRunes.clear();
    selectedRuneCount = 0;
}

void MatcherView::newGame() {
    ended = false;
    started_ = true;
    changingSet = false;
    clock.stop();
    rewardPopup->group->isVisible = false;
    inputStopper->isHitTestable = false;
    removeCards();
    roundsFinished = curRound = 0;
    winsCounter->reset();
    // Shows the full time during the countdown; the clock itself starts only afterwards, so 3, 2,
    // 1 costs the player nothing.
    clock.timeLeft = Matcher::kGameMs;
    showTime(Matcher::kGameMs);
    std::weak_ptr<MatcherView> weak = weak_from_this();
    // The countdown drops an earlier start's callback, so two quick calls of newGame() still begin
    // one round.
    EpicCountdown::instance().start(
        [weak] {
            auto self = weak.lock();
            // A game closed while it counted down starts no round.
            if (!self || self->ended) return;
            self->newRound();
            self->clock.start();
        },
        frame->group.get());
}

void MatcherView::newRound() {
    ++curRound;
    playSound("S_MATCHER_SHUFFLE");
    // From round 2 on the old cards first gather in the middle, and the timer replaces them
    // kChangeMs later, when their tween is due to be over.
    if (curRound > 1) {
        for (auto& rune : runes)
            platform::transition::to(rune->group, {.time = Matcher::kChangeMs, .x = 0, .y = 0});
        std::weak_ptr<MatcherView> weak = weak_from_this();
        platform::cancelTimer(change_);
        change_ = platform::performWithDelay(Matcher::kChangeMs, [weak](const platform::TimerEvent&) {
            if (auto self = weak.lock()) {
                self->change_ = 0;
                self->layOutSet();
            }
        });
    } else {
        layOutSet();
    }
}

void MatcherView::layOutSet() {
    removeCards();
    changingSet = false;
    const auto& choices = Matcher::layouts(difficulty);
    const auto& layout =
        choices[static_cast<std::size_t>(Random::range(0, static_cast<int>(choices.size()) - 1))];
    const int n = static_cast<int>(layout.size());
    const int first = Random::range(0, n - 1);
    // Draws from one fewer and skips `first`: with n = 5 and first = 2, draws of 0, 1, 2, 3 become
    // 0, 1, 3, 4, so the two places always differ.
    int second = Random::range(0, n - 2);
    if (second >= first) ++second;
    pairedRuneType = Random::range(0, Matcher::kRuneTypes - 1);
    // Starting with the pair's type keeps a third card of it off the table. Each card dealt adds
    // its own type, so n cards need n - 1 types, 8 for the largest layout.
    std::set<int> placed{pairedRuneType};
    std::weak_ptr<MatcherView> weak = weak_from_this();
    for (int i = 0; i < n; ++i) {
        auto rune = (i == first || i == second) ? Rune::create(pairedRuneType) : Rune::create(placed);
        placed.insert(rune->type);
        runesGroup->insert(rune->group);
        const double w = rune->card->width(), h = rune->card->height();
        const double targetX = layout[static_cast<std::size_t>(i)].x * w;
        const double targetY = layout[static_cast<std::size_t>(i)].y * h;
        const double rotation = rune->group->rotation;
        const double sign = Random::range(0, 1) == 0 ? -1 : 1;
        rune->group->x = 0;
        rune->group->y = 0;
        // Starts turned by 190 to 280 degrees either way and spins back to its own tilt while it
        // flies to its place.
        rune->group->rotation = sign * 10 * Random::range(19, 28);
        platform::transition::to(
            rune->group, {.time = Matcher::kChangeMs, .x = targetX, .y = targetY, .rotation = rotation});
        rune->addSelectHandler([weak](Rune& card, bool selected) {
            auto self = weak.lock();
            if (!self || self->changingSet) return;
            if (selected) {
                self->selectedRunes.insert(&card);
                ++self->selectedRuneCount;
            } else {
                self->selectedRunes.erase(&card);
                --self->selectedRuneCount;
            }
            self->tryToEndRound();
        });
        runes.push_back(std::move(rune));
    }
}

void MatcherView::tryToEndRound() {
    if (selectedRuneCount < Matcher::kPicksPerRound) return;
    // Judged only at the full number of picks: one wrong card among them fails the round, while a
    // card taken back earlier costs nothing.
    const bool won = std::all_of(selectedRunes.begin(), selectedRunes.end(),
                                 [this](const Rune* r) { return r->type == pairedRuneType; });
    if (won)
        succeedRound();
    else
        failRound();
    ++roundsFinished;
    tryToSetNewRound();
}

void MatcherView::succeedRound() { winsCounter->increase(); }
void MatcherView::failRound() { winsCounter->lose(); }

void MatcherView::tryToSetNewRound() {
    if (roundsFinished >= Matcher::kRounds) {
        endGame();
        return;
    }
    // Stays set until layOutSet() clears it, so picks made while the old cards gather cannot score
    // another round.
    changingSet = true;
    newRound();
}

void MatcherView::endGame() {
    // Reached from the clock, from the last round and from the closing frame; the first to arrive
    // sets `ended`, so a game is rewarded once. started_ covers a window closed before any game
    // began.
    if (ended || !started_) return;
    clock.stop();
    ended = true;
    inputStopper->isHitTestable = true;
    presentReward();
}

void MatcherView::presentReward() {
    rewardPopup->group->isVisible = true;
    rewardPopup->group->alpha = 0.85;
    frame->group->insert(rewardPopup->group);
    if (difficultySelector->group->isVisible) frame->group->insert(difficultySelector->group);
    const int wins = winsCounter->wins;
    // 7 wins give tier 2, hence message 2 and picture reward2; the messages need entries up to
    // index 3.
    const int tier = Matcher::tierOf(wins);
    auto text =
        wrappedText(Constants::MiniGames::Matcher::RewardMessages[static_cast<std::size_t>(tier)],
                    {.charsPerLine = 30, .size = 14, .font = Font, .colour = {0, 0, 0}, .centred = true});
    auto reward = newImage(pictureOf("reward" + std::to_string(tier)));
    rewardPopup->setMessage(std::shared_ptr<platform::DisplayObject>(text), reward);
    rewardPopup->curReward = UpgradesInfo::getMatcherReward(wins, tier, Matcher::kRounds, difficulty);
}

void MatcherView::pay() {
    close();
    if (!rewardPopup->curReward) return;
    const int amount = *rewardPopup->curReward;
    // Emptied before the event is fired, so a second call pays nothing.
    rewardPopup->curReward.reset();
    EventBus::fireEvent(
        Event(events::generateLoot).set("lootType", "food").set("params", Matcher::foodFor(amount)));
}

}  // namespace tindora
