// The avatar controller's facings: which way the avatar looks and turns as it walks,
// and that it stands still when told.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "data/playerfixture.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "world/avatar/ajsonavatarcontroller.h"

using namespace tindora;

namespace {
// Where every part of a facing is and how it is turned.
std::vector<double> pose(const JSONAvatarGraphics& g) {
    std::vector<double> values;
    for (const auto& [name, part] : g.groups) {
        values.insert(values.end(), {part.group->x, part.group->y, part.group->rotation});
    }
    return values;
}

class Controller : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        platform::display::reset();
        loadPlayer();
    }
    void TearDown() override {
        platform::display::reset();
        PlayerTest::TearDown();
    }
    // Whether the shown facing moves over the next 300 ms.
    bool moving(JSONAvatarController& c) {
        const auto before = pose(*c.curGraphics);
        platform::clock::advance(300);
        return pose(*c.curGraphics) != before;
    }
};
}  // namespace

TEST_F(Controller, ANewAvatarFacesAwayAndStands) {
    JSONAvatarController c("female");
    EXPECT_EQ(c.curGraphics, c.faceUpGraphics.get());
    EXPECT_TRUE(c.faceUpGraphics->group->isVisible);
    EXPECT_FALSE(c.faceDownGraphics->group->isVisible);
    EXPECT_EQ(c.faceUpGraphics->group->y, 3);
    EXPECT_EQ(c.faceDownGraphics->group->y, 3);
    EXPECT_FALSE(moving(c));
    EXPECT_EQ(JSONAvatarController().gender, "male");
}

TEST_F(Controller, AWalkTurnsTheAvatarByTheSignsOfItsLeg) {
    struct Case {
        const char* what;
        double dx, dy;
        bool facingScreen;
        double xScale;  // of the shown facing: the "up" one is drawn mirrored
    };
    const Case cases[] = {
        {"down the screen to the right", 22, 11, true, 1},
        {"down to the left", -22, 11, true, -1},
        {"up to the left", -22, -11, false, 1},
        {"up to the right", 22, -11, false, -1},
        {"a zero component keeps the last turn", 0, 11, false, -1},
    };
    JSONAvatarController c;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c.setWalkAnimation(k.dx, k.dy);
        EXPECT_EQ(c.curGraphics, k.facingScreen ? c.faceDownGraphics.get() : c.faceUpGraphics.get());
        EXPECT_TRUE(c.curGraphics->group->isVisible);
        EXPECT_FALSE((k.facingScreen ? c.faceUpGraphics : c.faceDownGraphics)->group->isVisible);
        EXPECT_EQ(c.curGraphics->group->xScale, k.xScale);
        // The shown facing is the top child of the avatar's group.
        EXPECT_EQ(c.group->child(c.group->numChildren()), c.curGraphics->group);
        EXPECT_EQ(c.curGraphics->currentAnimation(), "walk");
        EXPECT_TRUE(moving(c));
    }
    c.setStandAnimation();
    EXPECT_FALSE(moving(c));
    c.setWalkAnimation(-1, 1);
    c.stop();
    EXPECT_FALSE(moving(c));
    // Turning away stops the facing that goes out of sight.
    c.setWalkAnimation(1, 1);
    c.faceAwayFromScreen();
    const auto hidden = pose(*c.faceDownGraphics);
    platform::clock::advance(300);
    EXPECT_EQ(pose(*c.faceDownGraphics), hidden);
}
