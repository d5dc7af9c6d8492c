// A gallery of the toolkit's widgets on one screen, for people to look at:
// build/<preset>/screenshots/widgets.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "data/playerfixture.h"
#include "foundation/global.h"
#include "foundation/tmessages.h"
#include "foundation/ublurrytextfixer.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwresourceoutput.h"
#include "toolkit/iwtabs.h"
#include "toolkit/ttextwithglyphs.h"

using namespace platform;
using namespace tindora;

namespace {

class GalleryTest : public PlayerTest {};

template <typename W>
void put(W& w, double x, double y) {
    w.group->x = x;
    w.group->y = y;
}

void caption(const std::string& text, double x, double y) {
    auto t = BlurryTextFixer::newText(text, x, y, std::nullopt, 11);
    t->setTextColor(60, 40, 30);
}

TEST_F(GalleryTest, Widgets) {
    display::reset();
    Global::load();
    loadPlayer();
    User::setParameter("money", 120, true);

    auto panel = display::newImageRect("zzResources/Interface/Window.png", 470, 310);
    panel->x = 240;
    panel->y = 160;

    // The resource strip along the top.
    ResourceOutput strip;
    put(strip, 240, 34);

    // A tab pane of two, as the starmoney store has it.
    const std::string store = "zzResources/Interface/StarmoneyScrollable/";
    TabPane tabs(
        {{store + "StarmoneyTabInactive.png", store + "StarmoneyTabActive.png",
          TabSpec::Icons{store + "StarmoneyCategoryIcon.png", store + "StarmoneyCategoryIcon.png"},
          "Starmoney"},
         {store + "MoneyTabInactive.png", store + "MoneyTabActive.png",
          TabSpec::Icons{store + "MoneyCategoryIcon.png", store + "MoneyCategoryIcon.png"}, "Bottle caps"}});
    auto tabRow = display::newGroup();
    for (auto& t : tabs.tabs) tabRow->insert(1, t->group);  // the selected first tab over its neighbour
    tabRow->xScale = tabRow->yScale = 0.55;
    tabRow->x = 22;
    tabRow->y = 58;

    // Counters mid-count.
    NumberWithIcon caps(0.0, IconsLoc + "Money.png", {.textSize = 16});
    NumberWithIcon stars(500.0, IconsLoc + "Starmoney.png", {.textSize = 16});
    put(caps, 290, 80);
    put(stars, 380, 80);
    caps.setValue(1000);
    stars.setValue(0);
    caption("counting", 350, 100);

    // Bars at 0, 1 %, 50 % and 125 %.
    const double values[] = {0, 0.4, 20, 50};
    std::vector<std::unique_ptr<ProgressBar>> bars;
    for (int i = 0; i < 4; ++i) {
        bars.push_back(std::make_unique<ProgressBar>(IconsLoc + "EnergyBar.png", IconsLoc + "EnergyMeter.png",
                                                     ProgressBar::Options{.icon = IconsLoc + "EnergyIcon.png",
                                                                          .maxValue = 40,
                                                                          .displayValue = true,
                                                                          .textSize = 10,
                                                                          .textColor = {255, 255, 255}}));
        bars.back()->setValue(values[i]);
        put(*bars.back(), 40 + (i % 2) * 120, 120 + (i / 2) * 28);
    }
    auto large = std::make_unique<ProgressBar>(
        EnergyStarmoneyOutput::teamFolder + "LargeEnergyBar.png",
        EnergyStarmoneyOutput::teamFolder + "LargeEnergyMeter.png",
        ProgressBar::Options{.icon = EnergyStarmoneyOutput::teamFolder + "LargeEnergyIcon.png",
                             .maxValue = 100,
                             .displayValue = true,
                             .textSize = 13,
                             .textColor = {255, 255, 255}});
    large->setValue(64);
    put(*large, 60, 180);

    // The pie at 6 of 12, and a time display.
    ProgressPie pie;
    pie.update(0.5);
    put(pie, 300, 145);
    pie.group->xScale = pie.group->yScale = 1.4;
    TimeDisplay time(16);
    time.setTimeInSeconds(725);
    put(time, 380, 152);

    // Switches on and off under their frames.
    SwitchButton on, off;
    on.inner->setState(true);
    put(on, 300, 205);
    put(off, 400, 205);
    caption("on", 300, 230);
    caption("off", 400, 230);

    // A labelled button and the roulette's glyph row.
    ButtonWithLabel buy(IconsLoc + "Button.png", "Buy", IconsLoc + "Money.png", 18);
    put(buy, 110, 245);
    auto row = getTextWithGlyphs(Messages::Roulette::PlayCost(50));
    row.group->x = 240 - row.group->width() / 2;
    row.group->y = 272;

    clock::advance(260);  // counters half-way, the switch slid, the pie blinking
    EXPECT_TRUE(caps.counting());

    const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    const auto shot = dir / "widgets.png";
    ASSERT_TRUE(display::saveScreenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 5000u);
}

}  // namespace
