/*
 * Routes the islands' touches and taps to whichever input strategy is current. Screen points
 * become subcells first, while callers that already know the subcell enter one step later; both
 * paths end at the current strategy. Mode changes arrive as events and go through switchTo, which
 * cleans the old strategy before it initialises the next. The hooks set on IsometricLevel look the
 * dispatcher up on each call, so they hold no pointer to it.
 */
#include "world/iactiontouchhandler.h"

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "world/events.h"
#include "world/iobjectbuytouchhandler.h"
#include "world/iobjectmovetouchhandler.h"
#include "world/iobjectselltouchhandler.h"
#include "world/isometry.h"
#include "world/iusetouchhandler.h"
#include "world/iwalktouchhandler.h"
#include "world/oisometriclevel.h"

namespace tindora {

struct ActionTouchHandlerState {
    std::unique_ptr<ActionTouchHandler> dispatcher;
};

namespace {
Isometry::Cell subcellUnder(const platform::TouchEvent& event) {
    return Isometry::getObjectCoordinatesFromScreenCoordinates(event.x, event.y, cellHalfWidth);
}
}  // namespace

ActionTouchHandler& ActionTouchHandler::instance() {
    auto& state = Modules::state<ActionTouchHandlerState>();
    // The pointer is filled only after the constructor returns. Code run by the constructor must
    // not call instance(), because it would find null and construct another dispatcher.
    if (!state.dispatcher) state.dispatcher.reset(new ActionTouchHandler());
    return *state.dispatcher;
}

ActionTouchHandler::ActionTouchHandler() {
    // The strategies come first: one that hears the store's choice itself must have
    // its listener in place before the dispatcher's switch runs.
    setHandler(InputMode::objectMove, std::make_shared<ObjectMoveTouchHandler>());
    setHandler(InputMode::objectBuy, std::make_shared<ObjectBuyTouchHandler>());
    setHandler(InputMode::objectSell, std::make_shared<ObjectSellTouchHandler>());
    setHandler(InputMode::use, std::make_shared<UseTouchHandler>());
    setHandler(InputMode::walk, std::make_shared<WalkTouchHandler>());
    // Walking is made current directly, so its init is not called here; it first runs when
    // switchTo selects walking.
    current_ = handlers_[InputMode::walk];
    currentName_ = InputMode::walk;

    // Every island hands its scene's touches and taps to the one dispatcher.
    IsometricLevel::touchHandler() = [](IsometricLevel& l, platform::TouchEvent& e) {
        instance().handleTouch(l, e);
    };
    IsometricLevel::tapHandler() = [](IsometricLevel& l, platform::TouchEvent& e) {
        instance().handleTap(l, e);
    };

    listeners_ += EventBus::subscribe(events::input, [this](Event& e) { switchTo(e.str("actionType")); });
    listeners_ +=
        EventBus::subscribe(events::storeItemSelected, [this](Event&) { switchTo(InputMode::objectBuy); });
}

// The callbacks capture this, so they are dropped before the strategies they would switch are
// destroyed.
ActionTouchHandler::~ActionTouchHandler() { listeners_.clear(); }

void ActionTouchHandler::setHandler(const std::string& name, std::shared_ptr<InputModeHandler> handler) {
    // The copy into current_ must come before the move below, which leaves handler empty.
    if (name == currentName_) current_ = handler;
    handlers_[name] = std::move(handler);
}

InputModeHandler* ActionTouchHandler::handler(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : it->second.get();
}

void ActionTouchHandler::switchTo(const std::string& name) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    IsometricLevel* island = level.get();  // the island in play, if any
    // The local copy keeps the old strategy alive until its clean returns, even if setHandler
    // replaces it meanwhile. With no island in play, clean and init both receive null.
    if (auto old = current_) old->clean(island);
    auto next = it->second;
    // Name and pointer are updated before init, so code called from there already sees the new
    // mode.
    current_ = next;
    currentName_ = name;
    next->init(island);
}

void ActionTouchHandler::handleTouch(IsometricLevel& level, const platform::TouchEvent& event) {
    const Isometry::Cell at = subcellUnder(event);
    handleSubcellTouch(level, at.x, at.y, event);
}

void ActionTouchHandler::handleTap(IsometricLevel& level, const platform::TouchEvent& event) {
    const Isometry::Cell at = subcellUnder(event);
    handleSubcellTap(level, at.x, at.y, event);
}

void ActionTouchHandler::handleSubcellTouch(IsometricLevel& level, int xSubcell, int ySubcell,
                                            const platform::TouchEvent& event) {
    // Held for the call: a strategy may switch the mode while it handles a touch.
    if (auto strategy = current_) strategy->handleTouch(level, {xSubcell, ySubcell, event.phase});
}

void ActionTouchHandler::handleSubcellTap(IsometricLevel& level, int xSubcell, int ySubcell,
                                          const platform::TouchEvent&) {
    // Held for the call for the same reason as in handleSubcellTouch.
    if (auto strategy = current_) strategy->handleTap(level, {xSubcell, ySubcell});
}

}  // namespace tindora
