// The buses: who hears an event, in what order, and what a removal or a level
// change does to a dispatch under way.
#include "foundation/deventbus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/dmodules.h"
#include "platform/timer.h"

using namespace tindora;

namespace {

// Pins down the dispatch rules of the main, level and debug buses by recording calls. Listeners
// append a tag to the shared calls list, and each test compares the whole list, so a missing,
// extra or misplaced call fails. The level bus is tied to the main one: a levelAboutToChange event
// fired on EventBus empties it. Modules are reset around each test because the listeners refer to
// the fixture or to locals of the test.
class EventBusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        platform::clock::reset();
    }
    void TearDown() override {
        Modules::resetAll();
        platform::clock::reset();
    }
    // Each call makes a new listener, even for the same tag. A test that wants to remove one must
    // therefore keep the returned listener and pass that one.
    ChangeListener recorder(const std::string& tag) {
        return makeListener([this, tag](Event&) { calls.push_back(tag); });
    }
    std::vector<std::string> calls;
};

TEST_F(EventBusTest, WhoHearsAnEvent) {
    // An event has two routes, the listeners of its type and those of the channel given as second
    // argument; either may be absent.
    EventBus::addChangeListener("ping", recorder("type"));
    EventBus::addChangeListener("chan", recorder("chan"));

    EventBus::fireEvent(Event("nobody"));  // no listener, no channel
    EXPECT_TRUE(calls.empty());

    EventBus::fireEvent(Event(), "chan");  // channel-only
    EXPECT_EQ(calls, (std::vector<std::string>{"chan"}));

    calls.clear();
    EventBus::fireEvent(Event("ping"), "chan");  // type first, then channel
    EXPECT_EQ(calls, (std::vector<std::string>{"type", "chan"}));

    calls.clear();
    EventBus::fireEvent(Event("chan"), "chan");  // type equal to the channel: twice
    EXPECT_EQ(calls, (std::vector<std::string>{"chan", "chan"}));
}

// The two buses treat a repeated registration differently on removal. With a, b, a registered,
// EventBus is left with b, while the level bus is left with b, a, so code moved from one bus to
// the other changes its behaviour.
TEST_F(EventBusTest, DoubleRegistrationOnBothBuses) {
    auto a = recorder("a");
    auto b = recorder("b");
    EventBus::addChangeListener("x", a);
    EventBus::addChangeListener("x", b);
    EventBus::addChangeListener("x", a);
    EventBus::fireEvent(Event("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    calls.clear();
    EventBus::removeChangeListener("x", a);  // every registration goes
    EventBus::fireEvent(Event("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    calls.clear();
    EventBusForLevels::addChangeListener("x", a);
    EventBusForLevels::addChangeListener("x", b);
    EventBusForLevels::addChangeListener("x", a);
    EventBusForLevels::removeChangeListener("x", a);  // the first registration only
    EventBusForLevels::fireEvent(Event("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));

    // Removing from names never registered, or a listener not there, does nothing.
    EventBus::removeChangeListener("never", a);
    EventBusForLevels::removeChangeListener("never", a);
    // This recorder was never registered, so neither remaining listener may be affected.
    EventBusForLevels::removeChangeListener("x", recorder("c"));
}

TEST_F(EventBusTest, RemovalDuringDispatchTakesEffectNextTime) {
    // The listener is held in a variable so that A can name it for removal before its turn in the
    // dispatch has come.
    auto c = recorder("C");
    EventBus::addChangeListener("x", [&](Event&) {
        calls.push_back("A");
        EventBus::removeChangeListener("x", c);
    });
    EventBus::addChangeListener("x", recorder("B"));
    EventBus::addChangeListener("x", c);
    EventBus::fireEvent(Event("x"));
    // C is still called although A removed it first: the dispatch goes on with the list it started
    // with.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
    calls.clear();
    EventBus::fireEvent(Event("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventBusTest, SelfRemovalDuringItsOwnCall) {
    // The variable is declared ahead of the lambda, which refers to it and reads it only during a
    // dispatch, when the assignment is done. The listener thus holds no copy of its own handle.
    ChangeListener self;
    self = EventBus::addChangeListener("x", [&](Event&) {
        calls.push_back("self");
        EventBus::removeChangeListener("x", self);
    });
    EventBus::addChangeListener("x", recorder("after"));
    EventBus::fireEvent(Event("x"));
    EventBus::fireEvent(Event("x"));
    // The first dispatch gives self and after, the second only after. Removing the running
    // listener must not make the walk skip its neighbour.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "after", "after"}));
    self.reset();
}

TEST_F(EventBusTest, AppendDuringDispatchIsReachedUnlessAListWasInstalled) {
    auto late = recorder("late");
    EventBus::addChangeListener("x", [&](Event&) {
        // The recorder list is empty only on the first run, so the listener is added once.
        if (calls.empty()) EventBus::addChangeListener("x", late);
        calls.push_back("first");
    });
    EventBus::fireEvent(Event("x"));
    // Without a removal the append goes to the very list being walked, so late is called in the
    // same dispatch.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

    // A removal first installs a new list: the append joins that one, not the walked one.
    Modules::resetAll();
    calls.clear();
    auto other = recorder("other");
    EventBus::addChangeListener("y", [&](Event&) {
        if (calls.empty()) {
            EventBus::removeChangeListener("y", other);
            EventBus::addChangeListener("y", late);
        }
        calls.push_back("first");
    });
    EventBus::addChangeListener("y", other);
    EventBus::fireEvent(Event("y"));
    // The walk stays on the old list of first and other, while late waits in the new one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other"}));
    // Clearing the calls also makes the first listener repeat its removal and append. The second
    // late again joins a newly installed list, so this dispatch still walks one with a single
    // late.
    calls.clear();
    EventBus::fireEvent(Event("y"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventBusTest, NestedDispatchAndOneSharedRecord) {
    EventBus::addChangeListener("outer", [&](Event& e) {
        calls.push_back("outer1");
        e.set("seen", 1);
        // The inner dispatch runs to its end before the outer listener continues, which places
        // "inner" between the two outer1 entries.
        EventBus::fireEvent(Event("inner"));
        calls.push_back("outer1 done");
    });
    EventBus::addChangeListener("outer", [&](Event& e) {
        calls.push_back("outer2 seen=" + std::to_string(static_cast<int>(e.num("seen"))));
        e.set("seen", 2);
    });
    EventBus::addChangeListener("inner", recorder("inner"));
    // The event is a named variable so that the test can read it afterwards. Both listeners work
    // on this one record: the second sees the 1 set by the first, and the 2 it sets remains.
    Event e("outer");
    EventBus::fireEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer1 done", "outer2 seen=1"}));
    EXPECT_EQ(e.num("seen"), 2);
}

TEST_F(EventBusTest, LevelChangeEndsTheLevelBus) {
    int ticks = 0;
    EventBusForLevels::addTimeListener(1000, [&](const platform::TimerEvent&) { ++ticks; });
    EventBusForLevels::addChangeListener("suppliesOrdered", recorder("level"));
    // A period of 1000 ms within 2100 ms gives ticks at 1000 and 2000.
    platform::clock::advance(2100);
    EXPECT_EQ(ticks, 2);

    EventBus::fireEvent(Event("levelAboutToChange"));
    // The old timer would tick five more times here if the level change had left it running.
    platform::clock::advance(5000);
    EXPECT_EQ(ticks, 2);
    EventBusForLevels::fireEvent(Event("suppliesOrdered"));
    EXPECT_TRUE(calls.empty());

    // What registers afterwards belongs to the next level and runs.
    EventBusForLevels::addTimeListener(500, [&](const platform::TimerEvent&) { ++ticks; });
    // One tick of the new 500 ms timer fits into 600 ms, which takes the count from 2 to 3.
    platform::clock::advance(600);
    EXPECT_EQ(ticks, 3);
}

TEST_F(EventBusTest, LevelBusDispatchUnderARemovalAndALevelChange) {
    auto b = recorder("B");
    EventBusForLevels::addChangeListener("x", [&](Event&) {
        calls.push_back("A");
        EventBusForLevels::removeChangeListener("x", b);
    });
    EventBusForLevels::addChangeListener("x", b);
    // C ends the level from inside the dispatch that is calling it. Unlike a plain removal, this
    // takes effect at once, so D is not reached.
    EventBusForLevels::addChangeListener("x", [&](Event&) {
        calls.push_back("C");
        EventBus::fireEvent(Event("levelAboutToChange"));
    });
    EventBusForLevels::addChangeListener("x", recorder("D"));
    EventBusForLevels::fireEvent(Event("x"));
    // B removed by A is still called; nothing of the old level runs after the change.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
    calls.clear();
    EventBusForLevels::fireEvent(Event("x"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, RemovedTimeListenerStops) {
    int ticks = 0;
    auto id = EventBusForLevels::addTimeListener(100, [&](const platform::TimerEvent&) { ++ticks; });
    // Ticks fall at 100 and 200; the next would be at 300, after the removal.
    platform::clock::advance(250);
    EventBusForLevels::removeTimeListener(id);
    EventBusForLevels::removeTimeListener(id);  // already cancelled: nothing
    platform::clock::advance(1000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(EventBusTest, DebugBusIsSeparateAndHasChannels) {
    DebugEventBus::addListener("functionTime", recorder("debug"));
    DebugEventBus::addListener("chan", recorder("chan"));
    // The same type name on the main bus must not reach the debug listeners.
    EventBus::fireEvent(Event("functionTime"));
    EXPECT_TRUE(calls.empty());
    DebugEventBus::fireEvent(Event("functionTime"), "chan");
    EXPECT_EQ(calls, (std::vector<std::string>{"debug", "chan"}));
}

TEST_F(EventBusTest, ResetForgetsRegistrations) {
    EventBus::addChangeListener("x", recorder("x"));
    EventBusForLevels::addChangeListener("x", recorder("lx"));
    Modules::resetAll();
    EventBus::fireEvent(Event("x"));
    EventBusForLevels::fireEvent(Event("x"));
    EXPECT_TRUE(calls.empty());
    // The level bus registers its clearing again after a reset.
    EventBusForLevels::addChangeListener("x", recorder("lx"));
    // If the level bus did not listen for this event again after the reset, nothing would be
    // cleared and the next dispatch would record "lx".
    EventBus::fireEvent(Event("levelAboutToChange"));
    EventBusForLevels::fireEvent(Event("x"));
    EXPECT_TRUE(calls.empty());
}

}  // namespace
