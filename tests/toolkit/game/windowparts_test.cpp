// The window's close and its handlers, the screen hider's fades, the shared
// message box and the orientation manager's registrations.
#include <gmock/gmock.h>

#include "toolkit/iorientationmanager.h"
#include "toolkit/iwpopupwindow.h"
#include "windowsfixture.h"

using namespace tindora;

using namespace windowstest;
using testing::ElementsAre;
namespace display = platform::display;

namespace {
class WindowPartsTest : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        EventBus::addChangeListener(events::sound, [this](Event& e) { sounds.push_back(e.str("id")); });
    }
    std::vector<std::string> sounds;
};
}  // namespace

// The default window lays its header plate under its header, wide enough for it,
// and shows none without a header; a window on a picture of its own has its own.
TEST_F(WindowPartsTest, TheHeaderPlateFitsTheHeader) {
    struct Case {
        const char* what;
        std::optional<std::string> header;
        std::string background;
        bool plate;
    };
    const Case cases[] = {
        {"no header", std::nullopt, CloseableWindow::kDefaultBackground, false},
        {"a short header", "Help", CloseableWindow::kDefaultBackground, true},
        {"a long header", "Invite friends to your team", CloseableWindow::kDefaultBackground, true},
        {"its own picture", "Help", "zzResources/Interface/Team/AddFriendsToTeam/Window.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseableWindow::Options o;
        o.headerText = c.header;
        o.background = c.background;
        auto window = CloseableWindow::create(o);
        tindora::interface->insert(window->group);
        ASSERT_EQ(window->headerPlate() != nullptr, c.plate);
        if (!c.plate) continue;
        const auto plate = window->headerPlate()->contentBounds();
        const auto text = window->header->contentBounds();
        EXPECT_LT(plate.xMin, text.xMin);
        EXPECT_GT(plate.xMax, text.xMax);
        EXPECT_NEAR(plate.xMin + plate.xMax, text.xMin + text.xMax, 1) << "centred under it";
        EXPECT_LE(plate.yMin, text.yMin);
        EXPECT_GE(plate.yMax, text.yMax);
        window->group->removeSelf();
    }
    // A header set later brings its plate.
    auto window = CloseableWindow::create();
    EXPECT_FALSE(window->headerPlate());
    window->setHeader("Island map");
    ASSERT_TRUE(window->headerPlate());
    EXPECT_LT(window->headerPlate()->contentBounds().xMin, window->header->contentBounds().xMin);
}

TEST_F(WindowPartsTest, ClosingAWindow) {
    auto window = CloseableWindow::create();
    tindora::interface->insert(window->group);
    std::vector<std::string> calls;
    for (const char* name : {"a", "b", "c"}) {
        window->addCloseHandler([&calls, name, w = window.get()](ScreenWindow&) {
            calls.push_back(std::string(name) + (w->group->isVisible ? " on screen" : " hidden"));
        });
    }

    // Disabled: no sound, no slide, no handler; the icon still gives way under the finger.
    window->disableClose();
    tap(window->closeIcon->contentBounds().xMin + 20, 25);
    game.advance(500);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_DOUBLE_EQ(window->group->y, 0);

    // Removing the first handler moves the others down; removing without a place takes the last.
    window->removeCloseHandler(1);
    EXPECT_EQ(window->addCloseHandler([&calls](ScreenWindow&) { calls.push_back("d"); }), 3);
    window->removeCloseHandler();
    window->enableClose();
    tap(window->closeIcon->contentBounds().xMin + 20, 25);
    EXPECT_THAT(calls, ElementsAre("b on screen", "c on screen"))
        << "at once, in order, before the slide ends";
    EXPECT_THAT(sounds, ElementsAre("S_POPUP_CLOSE"));
    game.advance(420);
    EXPECT_FALSE(window->group->isVisible);
    EXPECT_DOUBLE_EQ(window->group->y, -(display::contentHeight + 30));

    // Opened again during a slide-out, it stays shown.
    window->open(Event());
    window->close();
    game.advance(200);
    window->open(Event());
    game.advance(400);
    EXPECT_TRUE(window->group->isVisible);
    EXPECT_DOUBLE_EQ(window->group->alpha, 1);
}

TEST_F(WindowPartsTest, ATouchOnAWindowReachesNothingBeneath) {
    int beneath = 0;
    auto under = display::newRect(0, 0, 480, 320, tindora::root.get());
    under->addEventListener("touch", [&](platform::TouchEvent&) { return ++beneath, true; });
    auto window = CloseableWindow::create();
    tindora::root->insert(window->group);
    tap(240, 160);
    EXPECT_EQ(beneath, 0);
}

TEST_F(WindowPartsTest, TheHiderFadesInOutAndCancels) {
    auto hider = ScreenHider::hider();
    ScreenHider::hideEverything();
    game.advance(250);
    EXPECT_TRUE(hider->isVisible);
    EXPECT_NEAR(hider->alpha, 0.5, 0.07);
    game.advance(290);
    EXPECT_DOUBLE_EQ(hider->alpha, 1);

    // A colour lasts until the fade-out is over.
    ScreenHider::colorizeHider(40, 90, 20);
    ScreenHider::showEverything();
    game.advance(250);
    EXPECT_NEAR(hider->alpha, 0.5, 0.07);  // the fade starts with the next frame
    EXPECT_DOUBLE_EQ(hider->fillColor.g, 90);
    game.advance(290);
    EXPECT_FALSE(hider->isVisible);
    EXPECT_DOUBLE_EQ(hider->fillColor.g, 0);

    // Cancelled during its fade-in: gone at once, black, and it does not come back.
    ScreenHider::colorizeHider(40, 90, 20);
    ScreenHider::hideEverything();
    ScreenHider::cancelHiding();
    EXPECT_FALSE(hider->isVisible);
    EXPECT_DOUBLE_EQ(hider->fillColor.g, 0);
    game.advance(600);
    EXPECT_FALSE(hider->isVisible);
}

TEST_F(WindowPartsTest, JohnsMessageIsOneWindow) {
    PopupWindow::showJohnsMessage("The island is quiet.");
    auto box = PopupWindow::johnsMessage();
    ASSERT_TRUE(box);
    PopupWindow::showJohnsMessage("Something went wrong while the game was saved, but nothing was lost.");
    EXPECT_EQ(PopupWindow::johnsMessage(), box);
    EXPECT_EQ(box->group->parent(), tindora::interface.get());
    std::vector<std::string> lines;
    for (const auto& child : box->text->children()) {
        auto line = std::dynamic_pointer_cast<platform::Text>(child);
        if (line && !line->text().empty()) lines.push_back(line->text());
    }
    EXPECT_THAT(lines,
                ElementsAre("Something went wrong while the", "game was saved, but nothing", "was lost."))
        << "the second text, 30 characters a line";
    EXPECT_THAT(sounds, ElementsAre("S_POPUP_OPEN")) << "only when it was built";
    ASSERT_TRUE(display::saveScreenshot((screenshotDir() / "window-message.png").string()));

    // Released on the dim layer: its OK handler hides it, without the close sound.
    tap(20, 20);
    EXPECT_FALSE(box->group->isVisible);
    EXPECT_THAT(sounds, ElementsAre("S_POPUP_OPEN"));

    // A box removed on OK is gone; its OK button plays the close sound.
    PopupWindow::Options removed;
    removed.removeOnOK = true;
    auto once = PopupWindow::create(removed);
    tindora::interface->insert(once->group);
    int oks = 0;
    once->addOKHandler([&] { ++oks; });
    const auto ok = once->okButton->contentBounds();
    tap((ok.xMin + ok.xMax) / 2, (ok.yMin + ok.yMax) / 2);
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(once->group->removed());
    EXPECT_EQ(sounds.back(), "S_POPUP_CLOSE");
}

namespace {
struct Recorder : OrientationComponent {
    std::vector<std::string> calls;
    void setPortraitLayout() override { calls.push_back("portrait"); }
    void setLandscapeLayout() override { calls.push_back("landscape"); }
};
}  // namespace

TEST_F(WindowPartsTest, OrientationRegistrationsEndWithTheirComponent) {
    OrientationManager::load();
    auto kept = std::make_shared<Recorder>();
    auto gone = std::make_shared<Recorder>();
    OrientationManager::registerComponent(kept);
    OrientationManager::registerComponent(gone);
    EXPECT_THAT(kept->calls, ElementsAre("portrait")) << "the orientation in force, at once";
    EXPECT_DOUBLE_EQ(OrientationManager::displayWidth(), 480);
    std::weak_ptr<Recorder> watch = gone;
    gone.reset();
    EXPECT_TRUE(watch.expired());
    OrientationManager::setLandscapeOrientation();
    EXPECT_EQ(OrientationManager::componentCount(), 1);
    EXPECT_THAT(kept->calls, ElementsAre("portrait", "landscape"));
    EXPECT_DOUBLE_EQ(OrientationManager::displayWidth(), 320);
    EXPECT_DOUBLE_EQ(tindora::interface->rotation, 90);
    OrientationManager::setPortraitOrientation();
    EXPECT_DOUBLE_EQ(tindora::interface->rotation, 0);
    EXPECT_EQ(OrientationManager::getCurrentOrientation(), Orientation::Portrait);
}
