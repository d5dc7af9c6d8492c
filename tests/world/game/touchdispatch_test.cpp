// The touch dispatcher of the islands: which strategy is current and what a
// switch of mode does to the strategies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gameharness.h"
#include "world/events.h"
#include "world/iactiontouchhandler.h"

using namespace tindora;

namespace {
// A strategy that writes down what the dispatcher asks of it.
struct Recorder : InputModeHandler {
    std::string name;
    // The log belongs to the test and is shared by its recorders, which keeps the order of calls
    // across different strategies visible.
    std::vector<std::string>* log;
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void init(IsometricLevel*) override { log->push_back("init " + name); }
    void clean(IsometricLevel*) override { log->push_back("clean " + name); }
    void handleTouch(IsometricLevel&, const SubcellTouch&) override {}
};

// Goes through the event bus rather than calling switchTo, so the dispatcher's own listening is
// tested too.
void fireInput(const std::string& mode) { EventBus::fireEvent(Event(events::input).set("actionType", mode)); }
}  // namespace

class TouchDispatch : public GameTest {};

TEST_F(TouchDispatch, OneDispatcherThatStartsInWalkMode) {
    ActionTouchHandler& dispatcher = ActionTouchHandler::instance();
    EXPECT_EQ(&dispatcher, &ActionTouchHandler::instance());
    EXPECT_EQ(dispatcher.currentName(), InputMode::walk);
    ASSERT_NE(dispatcher.current(), nullptr);
    EXPECT_EQ(dispatcher.current(), dispatcher.handler(InputMode::walk));
}

TEST_F(TouchDispatch, InputSwitchesCleaningTheOldAndInitialisingTheNew) {
    std::vector<std::string> log;
    ActionTouchHandler& dispatcher = ActionTouchHandler::instance();
    dispatcher.setHandler(InputMode::walk, std::make_shared<Recorder>("walk", &log));
    dispatcher.setHandler(InputMode::use, std::make_shared<Recorder>("use", &log));
    dispatcher.setHandler(InputMode::objectBuy, std::make_shared<Recorder>("buy", &log));
    // Makes the walk recorder the current strategy, which the first step's "clean walk" relies on.
    // Clearing the log afterwards drops whatever this switch wrote.
    dispatcher.switchTo(InputMode::walk);
    log.clear();

    // An empty want means that neither clean nor init ran, so the event was ignored; current is
    // the mode expected after the step.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> want;
        const char* current;
    };
    // The steps build on each other, each starting in the mode the last one left: walk, use, use
    // again, still use after the two ignored events, then objectBuy twice. Choosing the current
    // mode again is not ignored: the same strategy is cleaned and initialised anew. A store item
    // event names no mode and still leads to objectBuy.
    const Step steps[] = {
        {"to another mode", [] { fireInput("use"); }, {"clean walk", "init use"}, "use"},
        {"to the same mode again", [] { fireInput("use"); }, {"clean use", "init use"}, "use"},
        {"to a mode without a strategy", [] { fireInput("fly"); }, {}, "use"},
        {"to no mode at all", [] { EventBus::fireEvent(Event(events::input)); }, {}, "use"},
        {"a store item chosen",
         [] { EventBus::fireEvent(Event(events::storeItemSelected)); },
         {"clean use", "init buy"},
         "objectBuy"},
        {"a second store item",
         [] { EventBus::fireEvent(Event(events::storeItemSelected)); },
         {"clean buy", "init buy"},
         "objectBuy"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        log.clear();
        s.act();
        // Compares the whole list in order, so an init before the clean, or an extra call, fails
        // as well.
        EXPECT_EQ(log, s.want);
        EXPECT_EQ(dispatcher.currentName(), s.current);
    }
}
