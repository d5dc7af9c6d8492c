// The guide's other voices: the damaged-tool explanation once ever, the speech
// bubble, the starmoney shortage box, and the rating prompt with its three answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "foundation/dmodules.h"
#include "foundation/tanalyticslogtags.h"
#include "online/upromo.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/browser.h"
#include "popupfixture.h"
#include "popups/imessagecloud.h"
#include "toolkit/iwpopupwithclosebutton.h"
#include "tutorials/teventtutorials.h"
#include "world/aactor.h"
#include "world/lgamemanager.h"

using namespace tindora;
using testing::ElementsAre;

namespace {

// Announces a change of a tool's state through the event bus, as the tutorials hear it. The uses
// left are fixed, since these tests turn on the status alone.
void toolStatus(const char* id, const char* status) {
    EventBus::fireEvent(Event(events::toolStatus).set("id", id).set("newStatus", status).set("usesLeft", 10));
}

PersistanceManager& db() { return PersistanceManager::instance(); }

}  // namespace

TEST_F(PopupTest, TheFirstWornToolExplainsItselfOnceEver) {
    ASSERT_TRUE(EventTutorials::listening());
    toolStatus("shovel", "Used");
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_THAT(joined(*popups().front()),
                testing::AllOf(testing::StartsWith("Tool Damaged Your shovel is now damaged!"),
                               testing::HasSubstr("Inventory")));
    // The flag is already saved while the window is still open, so the explanation counts as given
    // even if the player never closes it.
    EXPECT_EQ(db().loadValue("toolBreakTutorialComplete"), 1);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-tooldamaged.png").string()));

    // Its button closes it and opens the inventory's tools.
    std::vector<std::string> requests;
    watch(events::showMenu,
          [&](Event& e) { requests.push_back(e.str("menu") + " " + e.json("args").dump()); });
    const auto panel = popups().front();
    // The button is found by its text, as the window offers no handle to it. The text must match
    // in full, so a group that merely contains the word is passed over.
    for (const auto& child : panel->children())
        if (child->isGroup() && joined(*child) == "Inventory") tapAt(centreOf(*child));
    EXPECT_TRUE(popups().empty());
    EXPECT_THAT(requests, ElementsAre(R"(InventoryView {"tabToOpen":1})"));

    // A different tool and a different status, to show that the explanation is given once for all
    // tools and not once per tool.
    toolStatus("axe", "Damaged");
    game.advance(400);
    EXPECT_TRUE(popups().empty());
}

TEST_F(PopupTest, ARepairFirstUsesUpTheRunsChanceAndTheFlagEndsItForGood) {
    // A status of Perfect ends the listening without explaining anything, so the worn tool that
    // follows goes unnoticed.
    toolStatus("shovel", "Perfect");
    EXPECT_FALSE(EventTutorials::listening());
    toolStatus("shovel", "Used");
    game.advance(400);
    EXPECT_TRUE(popups().empty());
    // The flag was never written, so the chance is lost for this run and not for good.
    EXPECT_TRUE(db().loadValue("toolBreakTutorialComplete").is_null());

    // A later run with the flag set (a loaded state) does not listen at all.
    db().saveValue("toolBreakTutorialComplete", 1);
    // Resetting the modules and booting again stands for a new start of the game. The flag saved
    // just before is what makes it differ from the first run.
    Modules::resetAll();
    ASSERT_TRUE(game.boot());
    game.advance(100);
    EXPECT_FALSE(EventTutorials::listening());
    toolStatus("pick", "Used");
    game.advance(400);
    EXPECT_TRUE(popups().empty());
}

TEST_F(PopupTest, TheSpeechBubbleKeepsOneTextAndItsSize) {
    // Over the avatar's head, as the tutorials show it.
    setLevel(11);
    game.advance(500);
    MessageCloud cloud;
    // The bubble joins the avatar's own group, so its position is relative to the avatar: centred
    // on it and 98 above.
    controlledCharacter->group->insert(cloud.group);
    cloud.group->x = 0;
    cloud.group->y = -98;
    // Measured before any text is set, to show later that neither a short nor a long message
    // changes the size.
    const double width = cloud.group->width(), height = cloud.group->height();
    cloud.setMessage("Tap the sand to dig.");
    // The second text must replace the first. It is long enough to wrap, which the line checks
    // below need.
    cloud.setMessage(
        "Great! Now tap the glittering spot next to the palm tree to see what the sea left there.");
    EXPECT_EQ(cloud.group->numChildren(), 2);  // the picture and one text
    const auto lines = texts(*cloud.text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Great! Now tap the glittering");
    // Each line 14 x 1.1 lower, the first one line below the picture's top + 10.
    const auto& shown = cloud.text->children();
    EXPECT_NEAR(shown[1]->y - shown[0]->y, 14 * 1.1, 1e-9);
    // The picture is centred on the group's origin, so its top is at minus half the height. At a
    // height of 100 the text would start at -50 + 10 = -40.
    EXPECT_NEAR(cloud.text->y, -height / 2 + 10, 1e-9);
    EXPECT_EQ(cloud.group->width(), width);
    EXPECT_EQ(cloud.group->height(), height);
    EXPECT_EQ(cloud.background->alpha, 0.9);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("bubble.png").string()));
}

TEST_F(PopupTest, TheStarmoneyShortageBoxIsSharedAndLeadsToTheBank) {
    const auto first = PopupWithCloseButton::getMoreStarmoney(3, 25);
    // Children are drawn in order, so being the last child of the root means lying in front of
    // everything else.
    EXPECT_EQ(root->child(root->numChildren()), first->group);
    EXPECT_THAT(texts(*first->group), testing::IsSupersetOf({"Insufficient starmoney", "Current starmoney:",
                                                             "3", "Get more!", "Starmoney needed:  25"}));
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-getmorestarmoney.png").string()));

    // The close icon hides it; a second call shows the same box with the new values.
    tapAt(centreOf(*first->closeIcon));
    EXPECT_FALSE(first->group->isVisible);
    const auto second = PopupWithCloseButton::getMoreStarmoney(8, 40);
    // The box is created once and shared, so showing it again must rewrite its texts and make it
    // visible; the old amount may not remain.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->group->isVisible);
    EXPECT_THAT(texts(*second->group), testing::IsSupersetOf({"8", "Starmoney needed:  40"}));
    EXPECT_THAT(texts(*second->group), testing::Not(testing::Contains("Starmoney needed:  25")));

    // Touches on its backdrop go nowhere; the bank button opens the store and hides it.
    int stores = 0;
    watch(events::showStarmoneyStore, [&](Event&) { ++stores; });
    // Unlike the pop-ups that a tap on the dim area closes, this box keeps the touch and stays
    // open.
    tapAt({6, 6});
    EXPECT_TRUE(second->group->isVisible);
    // The bank panel has no name to ask for, so it is recognised as the child group holding more
    // than one text.
    std::shared_ptr<platform::DisplayObject> bank;
    for (const auto& child : second->group->children())
        if (child->isGroup() && texts(*child).size() > 1) bank = child;
    ASSERT_TRUE(bank);
    // The list gives plain display objects, while children() belongs to Group. The static cast
    // holds because only groups were accepted above.
    for (const auto& part : std::static_pointer_cast<platform::Group>(bank)->children())
        if (part->isGroup()) tapAt(centreOf(*part));  // the button
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(second->group->isVisible);
}

TEST_F(PopupTest, ThePromoCodeOfferEndsAfterFourCloses) {
    // The limit lies between 3 and 4 closes, so both sides of it are tried, along with a count
    // well past it.
    for (const auto& [closes, offered] :
         std::vector<std::pair<int, bool>>{{0, true}, {3, true}, {4, false}, {7, false}}) {
        db().saveValue("promoCodeClosedCount", closes);
        EXPECT_EQ(Promo::canOfferPromoCode(), offered) << closes;
    }
}

TEST_F(PopupTest, TheRatingMayBeOfferedAfterTheTutorialAndTwoCollections) {
    struct Case {
        bool tutorial;
        int collections;
        bool rated, forced, offered;
    };
    // An offer needs the tutorial done, at least two collections and no earlier rating. The last
    // case shows the force switch overriding the rest: no collections, already rated, and still
    // offered.
    const Case cases[] = {
        {false, 5, false, false, false}, {true, 0, false, false, false}, {true, 1, false, false, false},
        {true, 2, false, false, true},   {true, 2, true, false, false},  {true, 0, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tutorial << " " << c.collections << " " << c.rated << " " << c.forced);
        // An alert left open by the previous case would be counted in this one.
        platform::alert::reset();
        // A new player has no "tutorialComplete": the cases without it come first.
        if (c.tutorial) db().saveValue("tutorialComplete", 1);
        db().saveValue("totalAssembledCollections", c.collections);
        // Kept with saveForever, apart from the values that belong to the player's progress.
        db().saveForever("rated", c.rated ? 1 : 0);
        SystemConstants::forceRatingToBePossible = c.forced;
        EXPECT_EQ(Promo::canOfferRating(), c.offered);
        // The event leads to the same decision as canOfferRating, so an alert must open exactly
        // when that returns true.
        EventBus::fireEvent(Event(events::offerRate));
        EXPECT_EQ(platform::alert::openAlerts().size(), c.offered ? 1u : 0u);
    }
}

TEST_F(PopupTest, EachAnswerToTheRatingPrompt) {
    setLevel(11);
    game.advance(500);
    db().saveValue("tutorialComplete", 1);
    db().saveValue("totalAssembledCollections", 2);
    struct Case {
        int button;
        const char* logged;
        bool rated;
        std::vector<std::string> opened;
    };
    // Declining counts as rated, so the player is not asked again; asking for a reminder leaves
    // the question open. Opening the store page is tied to button 1, and the other two must open
    // nothing.
    const Case cases[] = {
        {2, LogTags::RateLater, false, {}},
        {3, LogTags::RateNoThanks, true, {}},
        {1,
         LogTags::RateClicked,
         true,
         {"https://apps.tindora.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=100000000"
          "&pageNumber=0&sortOrdering=1&type=Purple+Software&mt=100000000000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The answers given earlier in the loop set this, and without clearing it the prompt would
        // not appear for the next case.
        db().saveForever("rated", 0);
        platform::analytics::reset();
        platform::browser::reset();
        EventBus::fireEvent(Event(events::offerRate));
        const auto open = platform::alert::openAlerts();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].title, "Rate Tindora");
        EXPECT_EQ(
            open[0].message,
            "If you enjoy using Tindora, would you mind taking a moment to rate it? It wouldn't take more "
            "than a minute. Thanks for your support!");
        EXPECT_THAT(open[0].buttons, ElementsAre("Rate Tindora", "Remind me later", "No Thanks"));
        if (c.button == 1) {
            ASSERT_TRUE(platform::display::saveScreenshot(screenshot("alert-rate.png").string()));
        }
        // Buttons are numbered from 1 in the order listed above. The centre comes as an optional,
        // present here because the alert was just found open with three buttons.
        const auto at = *platform::alert::buttonCentre(open[0].id, c.button);
        tapAt(at);
        EXPECT_TRUE(platform::alert::openAlerts().empty());
        EXPECT_THAT(platform::analytics::loggedEvents(), ElementsAre(c.logged));
        EXPECT_EQ(db().loadStatic("rated") == 1, c.rated);
        EXPECT_EQ(platform::browser::openedURLs(), c.opened);
        // Ties the answer to its effect: after "Remind me later" a new offer is possible at once,
        // after the other two it is not.
        EXPECT_EQ(Promo::canOfferRating(), !c.rated);
    }
}
