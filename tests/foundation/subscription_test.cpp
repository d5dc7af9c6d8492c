// Listeners held by their owners: once the owner is gone its listeners are never
// called again, by a later event or by the dispatch in which the owner died.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"

using namespace tindora;

namespace {

constexpr const char* kPing = "ping";

// What a screen or a pop-up does: its listeners live in a bag of its own and use it.
struct ScreenLike {
    explicit ScreenLike(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {
        listeners_ += EventBus::subscribe(kPing, [this](Event&) { log_.push_back(name_); });
        listeners_ +=
            EventBusForLevels::subscribe(kPing, [this](Event&) { log_.push_back(name_ + " on the level"); });
    }
    std::vector<std::string>& log_;
    std::string name_;
    Subscriptions listeners_;
};

class SubscriptionTest : public ::testing::Test {
  protected:
    void SetUp() override { Modules::resetAll(); }
    void TearDown() override { Modules::resetAll(); }
    void ping() {
        EventBus::fireEvent(Event(kPing));
        EventBusForLevels::fireEvent(Event(kPing));
    }
    std::vector<std::string> log;
};

TEST_F(SubscriptionTest, AGoneOwnerHearsNoLaterEvent) {
    auto screen = std::make_unique<ScreenLike>(log, "screen");
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"screen", "screen on the level"}));
    screen.reset();
    ping();
    EXPECT_EQ(log.size(), 2u);
}

// An earlier listener of the same event closes the screen: the dispatch under way
// still holds the screen's listener, which must not run on the freed screen.
TEST_F(SubscriptionTest, AnOwnerThatDiesInsideTheDispatchIsNotCalledByIt) {
    std::unique_ptr<ScreenLike> screen;
    Subscription closer = EventBus::subscribe(kPing, [&](Event&) {
        log.push_back("closer");
        screen.reset();
    });
    Subscription levelCloser = EventBusForLevels::subscribe(kPing, [&](Event&) { screen.reset(); });
    screen = std::make_unique<ScreenLike>(log, "screen");
    ping();
    EXPECT_EQ(log, std::vector<std::string>{"closer"});
    screen = std::make_unique<ScreenLike>(log, "second");
    closer.reset();
    levelCloser.reset();
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"closer", "second", "second on the level"}));
}

// The owner goes away inside its own listener, and a later listener of its bag
// is skipped.
TEST_F(SubscriptionTest, AnOwnerThatDiesInItsOwnListenerSkipsItsOthers) {
    struct SelfClosing {
        SelfClosing(std::unique_ptr<SelfClosing>& holder, int& calls) {
            listeners += EventBus::subscribe(kPing, [&holder, &calls](Event&) {
                ++calls;
                holder.reset();
            });
            listeners += EventBus::subscribe(kPing, [&calls](Event&) { ++calls; });
        }
        Subscriptions listeners;
    };
    int calls = 0;
    std::unique_ptr<SelfClosing> holder;
    holder = std::make_unique<SelfClosing>(holder, calls);
    EventBus::fireEvent(Event(kPing));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(holder);
}

TEST_F(SubscriptionTest, AMovedSubscriptionKeepsItsListenerAndAResetOneEndsIt) {
    int calls = 0;
    Subscription first = EventBus::subscribe(kPing, [&](Event&) { ++calls; });
    Subscription moved = std::move(first);
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(moved.active());
    EventBus::fireEvent(Event(kPing));
    EXPECT_EQ(calls, 1);
    moved = EventBus::subscribe(kPing, [&](Event&) { calls += 10; });  // the earlier one ends
    EventBus::fireEvent(Event(kPing));
    EXPECT_EQ(calls, 11);
    moved.reset();
    moved.reset();
    EventBus::fireEvent(Event(kPing));
    EXPECT_EQ(calls, 11);
}

// A level change ends the level bus's listeners; their subscriptions end later
// without harm.
TEST_F(SubscriptionTest, ALevelChangeEndsLevelListenersBeforeTheirOwners) {
    auto screen = std::make_unique<ScreenLike>(log, "screen");
    EventBusForLevels::clearListeners();
    ping();
    EXPECT_EQ(log, std::vector<std::string>{"screen"});
    screen.reset();
    ping();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
