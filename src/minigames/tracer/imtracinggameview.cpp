/*
 * Runs one round of the tracing game, from the instruction sheet to the result pop-up. A touch on
 * the sheet starts the clock and builds a random figure; touch moves are then measured against the
 * segment from curStartPoint to curEndPoint, and reaching its end brings the next one. Running out
 * of segments leads to victory(), running out of time to timeUp(), and both go through endGame(),
 * whose ended flag stops touches from counting. Straying or lifting the finger goes back to the
 * first segment while the clock runs on.
 */
#include "minigames/tracer/imtracinggameview.h"

#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/urandom.h"
#include "foundation/uvectormath.h"
#include "minigames/events.h"
#include "minigames/imutils.h"
#include "platform/device.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {
namespace {
using namespace platform::display;

std::string pictureOf(const std::string& name) { return std::string(Tracer::kPictures) + name + ".png"; }

std::shared_ptr<platform::Image> picture(const std::string& name, double x, double y,
                                         platform::Group* parent) {
    auto p = newImage(pictureOf(name), platform::BaseDirectory::Resource, 0, 0, parent);
    p->x = x;
    p->y = y;
    return p;
}

Vec2 vec(const platform::Point& p) { return {p.x, p.y}; }
}  // namespace

// Works in two steps because build() hands weak_from_this() to its listeners: inside the
// constructor no shared_ptr owns the view yet, so they would hold empty pointers and do nothing.
std::shared_ptr<TracingGameView> TracingGameView::create() {
    std::shared_ptr<TracingGameView> view(new TracingGameView());
    view->build();
    return view;
}

// The clock's callbacks use timeCounter, which is null until build() makes it, so the clock must
// not be started before then.
TracingGameView::TracingGameView()
    : clock(
          {Tracer::kGameMs, Tracer::kWarningMs, "S_DRAW_TIMER"}, [this] { return ended; },
          [this](double ms) { timeCounter->setValue(ms); }, [this] { timeUp(); }) {}

void TracingGameView::build() {
    group_ = newGroup();
    group_->isVisible = false;
    auto& g = *group_;
    auto backdrop = newRect(0, 0, contentWidth, contentHeight, &g);
    backdrop->setFillColor(78, 83, 89);
    puzzleGroup = newGroup(&g);
    auto frame = picture("ProgressBar", contentWidth / 2, 0, &g);
    frame->y = frame->height() / 2 + 6;
    timeCounter =
        std::make_unique<ProgressBar>(pictureOf("ProgressBar"), pictureOf("ProgressMeter"),
                                      ProgressBar::Options{.minValue = 0, .maxValue = Tracer::kGameMs});
    g.insert(timeCounter->group);
    timeCounter->group->x = (contentWidth - timeCounter->group->width()) / 2;
    timeCounter->group->y = contentHeight - timeCounter->group->height() - 6;
    auto ornament = picture("Ornament", 0, contentHeight / 2, &g);
    ornament->x = ornament->width() / 2;
    auto info = picture("GameInfoOrnament", 0, contentHeight / 2, &g);
    info->x = contentWidth - info->width() / 2;
    picture("Cracks", contentWidth / 2, contentHeight / 2, &g);
    distanceMeter = std::make_unique<ScalingDistanceMeter>(Tracer::kMaxDistance);
    g.insert(distanceMeter->group);
    closeButton = picture("Close", 0, 0, &g);
    closeButton->x = closeButton->width() / 2 + 5;
    closeButton->y = closeButton->height() / 2 + 5;
    std::weak_ptr<TracingGameView> weak = weak_from_this();
    ListenerUtils::addReleaseHandler(closeButton, [weak](platform::TouchEvent&) {
        if (auto self = weak.lock()) self->close();
    });
    rewardPopup = std::make_unique<RewardPopup>();
    g.insert(rewardPopup->group);
    rewardPopup->group->isVisible = false;
    // The pop-up's OK serves both results: victory() and timeUp() each clear the other's handler,
    // so at most one of the two is left to run. The locked pointer keeps the view alive until
    // close() has returned.
    rewardPopup->addCloseHandler([weak] {
        auto self = weak.lock();
        if (!self) return;
        // The handlers may close the game's island; keep them for the call.
        Callback won = self->victoryHandler, lost = self->lossHandler;
        if (won) won();
        if (lost) lost();
        self->close();
    });
    g.addEventListener(platform::events::touch, [weak](platform::TouchEvent& e) {
        auto self = weak.lock();
        return self && self->touched(e);
    });
    g.addEventListener(platform::events::tap, touchEater);
}

void TracingGameView::open(const Event& args) {
    distanceMeter->group->isVisible = false;
    MiniGameUtils::playSound("S_POPUP_OPEN");
    group_->isVisible = true;
    group_->alpha = 1;
    onOpen(args.callback("victoryHandler"), args.callback("lossHandler"));
}

void TracingGameView::onOpen(Callback victory, Callback loss) {
    reset();
    victoryHandler = std::move(victory);
    lossHandler = std::move(loss);
    showTutorial();
}

void TracingGameView::showTutorial() {
    if (instructions) instructions->removeSelf();
    instructions = picture("Instructions", contentWidth / 2, contentHeight / 2, group_.get());
    std::weak_ptr<TracingGameView> weak = weak_from_this();
    std::weak_ptr<platform::Image> sheet = instructions;
    instructions->addEventListener(platform::events::touch, [weak, sheet](platform::TouchEvent&) {
        auto self = weak.lock();
        auto s = sheet.lock();
        // One touch brings several events; once the first has removed the sheet, later ones stop
        // here instead of starting a second game.
        if (!self || !s || s->removed()) return true;
        s->removeSelf();
        self->instructions.reset();
        self->clock.start();
        self->timeCounter->setValue(Tracer::kGameMs);
        self->newGame();
        // newGame() builds the figure but sets no segment. startOver() then asks for the same
        // figure number, which takes the first branch of freshProblem() and fetches the first
        // segment; without it, moves would find curStartPoint empty and be ignored.
        self->startOver();
        return true;
    });
    instructions->addEventListener(platform::events::tap, touchEater);
}

void TracingGameView::reset() {
    resetSquiggly();
    resetCurPoint();
}

void TracingGameView::resetSquiggly() {
    rewardPopup->group->isVisible = false;
    ended = false;
    if (squiggly) squiggly->remove();
    squiggly.reset();
}

void TracingGameView::resetCurPoint() {
    curStartPoint.reset();
    curEndPoint.reset();
    distanceMeter->setDistance(0);
}

void TracingGameView::newGame() {
    reset();
    curProblemNumber = Random::range(1, SquigglyView::kFigures);
    freshProblem(curProblemNumber);
    MiniGameUtils::playSound("S_DRAW_START");
}

// Given the number of the figure on screen, it keeps that figure and begins its tracing again;
// given another number, it builds a new figure and leaves the segment unset.
void TracingGameView::freshProblem(int n) {
    if (squiggly && squiggly->squigglyId == n) {
        squiggly->clear();
        segmentStep();
        return;
    }
    if (squiggly) squiggly->remove();
    squiggly = std::make_unique<SquigglyView>(n, group_.get());
    squiggly->group->x = (contentWidth - squiggly->group->width()) / 2;
    squiggly->group->y = (contentHeight - squiggly->group->height()) / 2;
    puzzleGroup->insert(squiggly->group);
    squiggly->hintPath();
    // touched() subtracts these offsets to bring a touch into the coordinates of the figure's
    // points.
    xOffset = squiggly->traceOffset.x;
    yOffset = squiggly->traceOffset.y;
}

void TracingGameView::startOver() {
    resetCurPoint();
    freshProblem(curProblemNumber);
}

// Makes the figure's next interval the segment under way. An interval without a start or an end
// means the figure is used up, and that is the win.
void TracingGameView::segmentStep() {
    // A figure whose file could not be read has nothing to trace, and is not won
    // by tracing nothing: the clock runs out on it.
    if (!squiggly || squiggly->vector.size() < 2) return;
    const auto interval = squiggly->getNextInterval();
    if (!interval.start || !interval.end) {
        victory();
        return;
    }
    curStartPoint = *interval.start;
    curEndPoint = *interval.end;
}

void TracingGameView::checkTraceBounds(double d) {
    if (d <= Tracer::kMaxDistance) return;
    platform::device::vibrate();
    startOver();
}

// Takes the distance to the segment's end, not to the segment itself, and advances at most one
// segment per move. At a content width of 480 the limit is 60: a distance of 59 counts, 60 does
// not.
void TracingGameView::tryToSetNextPoint(double d) {
    if (!curEndPoint || d >= Tracer::kReachDistance) return;
    squiggly->trace(Tracer::kDotRadius);
    segmentStep();
}

void TracingGameView::playing(bool on) {
    Event e(events::sound);
    e.set("id", "S_DRAW_PLAY");
    if (!on) e.set("stop", true);
    EventBus::fireEvent(e);
}

bool TracingGameView::touched(platform::TouchEvent& event) {
    if (!squiggly || ended) return true;
    const platform::Point p{event.x - xOffset, event.y - yOffset};
    switch (event.phase) {
        case platform::TouchPhase::Began:
            playing(true);
            distanceMeter->group->isVisible = true;
            prevPoint = p;
            break;
        case platform::TouchPhase::Moved:
            if (curStartPoint && curEndPoint) {
                const double d = distanceToSegment(vec(p), vec(*curStartPoint), vec(*curEndPoint));
                const double e = dist(vec(p), vec(*curEndPoint));
                distanceMeter->setDistance(d);
                prevPoint = p;
                // This call may go back to the first segment while e still belongs to the old one.
                // The next call then does nothing: the end lies on the segment, so e is at least
                // d, and a d above 150 * kScale rules out an e below 60 * kScale.
                checkTraceBounds(d);
                tryToSetNextPoint(e);
            }
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled:
            playing(false);
            startOver();
            break;
    }
    return true;
}

void TracingGameView::victory() {
    lossHandler = nullptr;
    rewardPopup->setMessage(std::string(Constants::MiniGames::Tracer::VictoryMessage));
    squiggly->trace(Tracer::kDotRadius);
    group_->insert(rewardPopup->group);
    rewardPopup->group->isVisible = true;
    rewardPopup->group->alpha = 0.85;
    endGame();
    MiniGameUtils::playSound("S_DRAW_FINISH");
}

void TracingGameView::timeUp() {
    victoryHandler = nullptr;
    rewardPopup->setMessage(std::string(Constants::MiniGames::Tracer::LostMessage), nullptr, 18, 25);
    group_->insert(rewardPopup->group);
    rewardPopup->group->isVisible = true;
    endGame();
    if (squiggly) squiggly->hideHint();
}

// Stops the tracing sound itself, because once ended is set touched() ignores the lifting of the
// finger that would otherwise stop it.
void TracingGameView::endGame() {
    playing(false);
    ended = true;
    clock.stop();
}

void TracingGameView::close() {
    group_->isVisible = false;
    endGame();
    // Has to follow endGame(), which sets ended: reset() clears it again and removes the figure
    // and the pop-up.
    reset();
    // A sheet still up would start a game of its own at the next opening.
    if (instructions) instructions->removeSelf();
    instructions.reset();
    EventBus::fireEvent(Event(events::resumeTapMeter));
    // A handler may add another close handler while the loop runs; looping over a copy keeps the
    // iterators valid.
    auto handlers = closeHandlers;
    for (auto& handler : handlers) handler(*this);
}

int TracingGameView::addCloseHandler(CloseHandler handler) {
    closeHandlers.push_back(std::move(handler));
    return static_cast<int>(closeHandlers.size());
}

}  // namespace tindora
