// Both avatars posed at moments of their walk and their tool strokes, facing the
// screen and away, turned both ways, in their first clothes and in a second outfit:
// a contact sheet for people to look at, and a close-up of a few poses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/playerfixture.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "world/avatar/ajsonavatargraphics.h"
#include "world/avatar/awearablesstate.h"

using namespace tindora;
namespace display = platform::display;

namespace {

// The members are plain pointers to string literals, so a comparison needs a std::string on one
// side, as in pose(); == between two const char* would compare addresses.
struct Pose {
    const char* type;
    const char* direction;
    const char* animation;
    double at;  // ms into the animation
};

// These are the ten columns of the contact sheet, whose loop counts to a fixed 10 at 48 units a
// column, filling the 480-unit backdrop. Adding or removing an entry means changing that loop and
// the spacing too.
const Pose kPoses[] = {
    {"down", "right", "walk", 0},   {"down", "right", "walk", 130}, {"down", "left", "walk", 250},
    {"down", "right", "dig", 280},  {"down", "left", "dig", 690},   {"down", "right", "chop", 330},
    {"down", "right", "chop", 540}, {"up", "right", "walk", 0},     {"up", "right", "walk", 130},
    {"up", "left", "walk", 250},
};

// The second outfit of each gender: every category changed.
const WearablesState::GenderTable kSecondMale = {{"Eyes", 3},   {"Headwear", 4},  {"Noses", 2},
                                                 {"Mouths", 2}, {"Shoes", 3},     {"Pants", 2},
                                                 {"Shirts", 2}, {"Mustaches", 2}, {"Beards", 4}};
// The category keys are not the same for both genders: this table has "Nose" and "Mouth" where the
// male one has "Noses" and "Mouths", so entries cannot be copied from one to the other unchanged.
const WearablesState::GenderTable kSecondFemale = {{"Eyes", 4},   {"Headwear", 1},  {"Nose", 3},
                                                   {"Mouth", 1},  {"Shoes", 3},     {"Pants", 1},
                                                   {"Shirts", 3}, {"Face_decor", 4}};

class AvatarSheetTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        display::reset();
        loadPlayer();
    }
    // Undoes SetUp() in reverse: the graphics go first, while the display objects they were built
    // on still exist, then the display, then the base fixture.
    void TearDown() override {
        avatars.clear();
        display::reset();
        PlayerTest::TearDown();
    }

    struct Posed {
        std::unique_ptr<JSONAvatarGraphics> graphics;
        double at;
    };

    // Dresses and starts one pose; it is frozen at its moment by freezeAll().
    void pose(const Pose& p, const std::string& gender, const WearablesState& clothes, double x, double y,
              double scale, platform::Group* parent) {
        auto g = std::make_unique<JSONAvatarGraphics>(p.type, gender, parent);
        if (p.type == std::string("up")) {
            // a facing-away graphics wears the back pictures, as the controller dresses it
            JSONAvatarGraphics front("down", gender);
            // The front graphics exists only to take the front pictures of the outfit while g
            // takes the back ones; it is gone at the end of this block and never joins the sheet.
            clothes.assignToGraphics(gender, front, g.get());
        } else {
            clothes.assignToGraphics(gender, *g);
        }
        g->group->x = x;
        g->group->y = y;
        g->setDirection(p.direction);
        // Multiplied where yScale is assigned, because setDirection() may have left a mirroring
        // sign in xScale: -1 at scale 2.2 has to become -2.2, and a plain assignment would turn
        // the avatar back.
        g->group->xScale *= scale;
        g->group->yScale = scale;
        if (p.animation == std::string("walk"))
            g->loopAnimation("walk", 0);
        else
            g->setAnimation(p.animation);
        avatars.push_back({std::move(g), p.at});
    }

    // All poses share one clock that only moves forward, so they are stopped in order of their
    // moments while the later ones keep running. The contact sheet's times 0, 130, 250, 280, 330,
    // 540 and 690 become advances of 130, 120, 30, 50, 210 and 150 ms. Every pose must have been
    // started at the same clock time, with no advance between pose() calls.
    void freezeAll() {
        std::sort(avatars.begin(), avatars.end(), [](const Posed& a, const Posed& b) { return a.at < b.at; });
        double now = 0;
        for (auto& a : avatars) {
            if (a.at > now) {
                platform::clock::advance(a.at - now);
                now = a.at;
            }
            a.graphics->cancelAnimations();
        }
    }

    std::filesystem::path shots() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }

    // Has to be called before the sheet group is made, so that the avatars are drawn over the
    // sand. The lines lie at y 79, 159 and 239, five units below the positions of the first three
    // contact sheet rows.
    void backdrop() {
        auto sand = display::newRect(0, 0, 480, 320);
        sand->setFillColor(242, 213, 138);
        for (int row = 1; row < 4; ++row) {
            auto line = display::newRect(0, row * 80 - 1, 480, 1);
            line->setFillColor(217, 176, 97);
        }
    }

    std::vector<Posed> avatars;
};

TEST_F(AvatarSheetTest, ContactSheet) {
    backdrop();
    auto sheet = display::newGroup();
    const WearablesState first = WearablesState::create("male");
    // States from create() share their tables, so calling set() on another of those would change
    // the first outfit as well. Going through the serialized text gives this state tables of its
    // own.
    WearablesState second = WearablesState::deserialize(first.serialize());
    second.set("male", kSecondMale);
    second.set("female", kSecondFemale);
    struct Row {
        const char* gender;
        const WearablesState* clothes;
    };
    const Row rows[] = {{"male", &first}, {"male", &second}, {"female", &first}, {"female", &second}};
    // Columns are centred in 48-unit cells, x 24 to 456, and the rows stand at y 74, 154, 234 and
    // 314.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 10; ++c)
            pose(kPoses[c], rows[r].gender, *rows[r].clothes, 24 + c * 48, 74 + r * 80, 1.0, sheet.get());
    freezeAll();
    const auto shot = shots() / "avatars.png";
    ASSERT_TRUE(display::saveScreenshot(shot.string()));
    // Only shows that a picture of some substance was written; how the avatars look is left to
    // whoever opens it.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST_F(AvatarSheetTest, CloseUp) {
    backdrop();
    auto sheet = display::newGroup();
    const WearablesState first = WearablesState::create("male");
    const Pose picks[] = {{"down", "right", "chop", 330},
                          {"down", "left", "dig", 690},
                          {"down", "right", "search", 420},
                          {"up", "left", "walk", 250}};
    for (int i = 0; i < 4; ++i) {
        pose(picks[i], "male", first, 60 + i * 120, 150, 2.2, sheet.get());
        pose(picks[i], "female", first, 60 + i * 120, 305, 2.2, sheet.get());
    }
    freezeAll();
    ASSERT_TRUE(display::saveScreenshot((shots() / "avatars_closeup.png").string()));
}

}  // namespace
