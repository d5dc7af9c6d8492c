// The appearance screen in the running game: it opens on the shirts of the player's
// gender, a garment only dresses the preview until the screen closes, closing saves
// both genders (worn on the island and after a restart), gender taps rebuild the
// preview, and a load under way keeps going whatever else is tapped.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "foundation/global.h"
#include "screens/avatar/iaavatarcustomizingview.h"
#include "screens/avatar/iaavatarpreview.h"
#include "screens/avatar/iagarmentbutton.h"
#include "screens/avatar/iagarmentcategoryicons.h"
#include "screens/idigui.h"
#include "screensfixture.h"
#include "toolkit/iwcloseablewindow.h"
#include "toolkit/iwscrollbox.h"
#include "world/aactor.h"
#include "world/avatar/agarmentinfo.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/avatar/ajsonavatargraphics.h"

using namespace tindora;
using namespace screenstest;

namespace {
// A load of n garments takes ceil(n / 4) ticks of 30 ms.
constexpr double kWholeLoadMs = 200;
constexpr double kSlideInMs = 650;

// The picture a garment group of the graphics shows, "" when none.
std::string worn(const JSONAvatarGraphics& graphics, const std::string& category) {
    auto it = graphics.wearables.find(category);
    if (it == graphics.wearables.end()) return "";
    for (const auto& child : it->second->children()) {
        if (auto image = std::dynamic_pointer_cast<platform::Image>(child)) return image->path();
    }
    return "";
}
bool wears(const JSONAvatarGraphics& graphics, const std::string& folder, int item) {
    const std::string want = folder + "/Headwear/0_" + std::to_string(item) + ".png";
    const std::string path = worn(graphics, "Headwear");
    return path.size() >= want.size() && path.compare(path.size() - want.size(), want.size(), want) == 0;
}
const JSONAvatarGraphics& islandAvatar() { return *controlledCharacter->avatarController->faceDownGraphics; }

class AppearanceTest : public ScreensTest {
  protected:
    // Opens the screen by the heads-up display's appearance icon, and waits for the slide-in.
    std::shared_ptr<AvatarCustomizingView> open() {
        tapOn(*DigUI::getIcon(DigUI::Appearance).active, 0);
        auto view = current<AvatarCustomizingView>();
        EXPECT_TRUE(view);
        game.advance(kSlideInMs);
        return view;
    }
    void tapCategory(AvatarCustomizingView& view, const std::string& name, double thenMs = 40) {
        tapOn(*view.categorySelector->categoryIconsByName.at(name).icon, thenMs);
    }
    void tapGarment(AvatarCustomizingView& view, int number) {
        ASSERT_GE(static_cast<int>(view.curItemsInCategory.size()), number);
        // Brought into sight first: the list may have to scroll to it.
        view.itemDisplay->setPosition(double(number - 1) /
                                      std::max<size_t>(1, view.curItemsInCategory.size() - 1));
        tapOn(*view.curItemsInCategory[number - 1]->frame);
    }
    void close(AvatarCustomizingView& view) { tapOn(*view.closeableWindow->closeIcon, 500); }
    int storedHeadwear(const std::string& gender) { return User::getClothes().table(gender).at("Headwear"); }
};
}  // namespace

TEST_F(AppearanceTest, OpensOnTheShirtsOfThePlayersGender) {
    for (const char* gender : {"male", "female"}) {
        SCOPED_TRACE(gender);
        User::setGender(gender);
        auto view = open();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->categorySelector->gender, gender);
        EXPECT_EQ(view->categorySelector->selected(), "Shirts");
        EXPECT_TRUE(view->categorySelector->highlightShown("Shirts"));
        EXPECT_TRUE(view->loading);
        EXPECT_TRUE(CloseableWindow::spinner()) << "the spinner stands over the list while it loads";
        game.advance(kWholeLoadMs);
        EXPECT_FALSE(view->loading);
        EXPECT_FALSE(CloseableWindow::spinner());
        EXPECT_EQ(view->itemDisplay->contents.size(),
                  static_cast<size_t>(GarmentInfo::getItemCategoryCount(gender, "Shirts")));
        EXPECT_EQ(view->avatar->gender, gender);
        EXPECT_DOUBLE_EQ(view->avatar->avatarGroup->xScale, 1.5);
        game.advance(500);  // the hider behind the window
        shoot(std::string("avatar-screen-") + gender + ".png");
        EXPECT_THAT(game.errors(), testing::Not(testing::HasSubstr("Could not load picture")));
        close(*view);
        EXPECT_FALSE(WindowsCache::getCurMenu());
        game.advance(1000);
    }
}

TEST_F(AppearanceTest, AGarmentDressesOnlyThePreviewUntilTheScreenCloses) {
    User::setGender("male");
    const int before = storedHeadwear("male");
    const int chosen = before == 3 ? 2 : 3;
    auto view = open();
    game.advance(kWholeLoadMs);
    tapCategory(*view, "Headwear");
    game.advance(kWholeLoadMs);
    tapGarment(*view, chosen);

    EXPECT_TRUE(wears(*view->avatar->avatarPreview, "Male", chosen));
    EXPECT_TRUE(wears(islandAvatar(), "Male", before)) << "the island's avatar waits for the close";
    EXPECT_EQ(storedHeadwear("male"), before);

    close(*view);
    EXPECT_EQ(storedHeadwear("male"), chosen);
    EXPECT_TRUE(wears(islandAvatar(), "Male", chosen));

    Modules::resetAll();
    boot();
    EXPECT_EQ(storedHeadwear("male"), chosen) << "stored, and read again at the next launch";
    EXPECT_TRUE(wears(islandAvatar(), "Male", chosen));
}

// Each gender's preview shows what that gender has saved; the choices made for both
// are all saved when the screen closes.
TEST_F(AppearanceTest, SwitchingGendersShowsSavedClothesAndClosingSavesBoth) {
    User::setGender("male");
    const int maleBefore = storedHeadwear("male"), femaleBefore = storedHeadwear("female");
    const int maleChoice = maleBefore == 4 ? 1 : 4, femaleChoice = femaleBefore == 2 ? 3 : 2;
    auto view = open();
    game.advance(kWholeLoadMs);
    tapCategory(*view, "Headwear");
    game.advance(kWholeLoadMs);
    tapGarment(*view, maleChoice);

    tapOn(*view->femaleIcon);
    EXPECT_EQ(User::getGender(), "female") << "a gender tap takes effect at once";
    EXPECT_EQ(view->avatar->gender, "female");
    EXPECT_EQ(view->categorySelector->selected(), "Shirts");
    EXPECT_TRUE(wears(*view->avatar->avatarPreview, "Female", femaleBefore));
    game.advance(kWholeLoadMs);
    tapCategory(*view, "Headwear");
    game.advance(kWholeLoadMs);
    tapGarment(*view, femaleChoice);
    EXPECT_TRUE(wears(*view->avatar->avatarPreview, "Female", femaleChoice));
    game.advance(kWholeLoadMs);

    tapOn(*view->maleIcon);
    game.advance(kWholeLoadMs);
    EXPECT_TRUE(wears(*view->avatar->avatarPreview, "Male", maleBefore)) << "saved clothes, not the choice";

    close(*view);
    EXPECT_EQ(storedHeadwear("male"), maleChoice);
    EXPECT_EQ(storedHeadwear("female"), femaleChoice);
    EXPECT_TRUE(wears(islandAvatar(), "Male", maleChoice));
}

TEST_F(AppearanceTest, TappingTheChosenGenderRebuildsThePreviewAndReloadsShirts) {
    User::setGender("male");
    auto view = open();
    game.advance(kWholeLoadMs);
    tapCategory(*view, "Eyes");
    game.advance(kWholeLoadMs);
    const auto preview = view->avatar;

    tapOn(*view->maleIcon, 0);
    EXPECT_NE(view->avatar, preview);
    EXPECT_TRUE(preview->group->removed());
    EXPECT_EQ(view->categorySelector->selected(), "Shirts");
    EXPECT_FALSE(view->categorySelector->highlightShown("Eyes"));
    EXPECT_TRUE(view->loading);
    EXPECT_EQ(view->curCategory, "Shirts");
}

TEST_F(AppearanceTest, ACategoryChosenDuringALoadLightsUpButTheLoadGoesOn) {
    User::setGender("male");
    auto view = open();
    ASSERT_TRUE(view->loading);
    tapCategory(*view, "Eyes", 0);
    EXPECT_TRUE(view->categorySelector->highlightShown("Eyes"));
    EXPECT_FALSE(view->categorySelector->highlightShown("Shirts"));
    game.advance(kWholeLoadMs);
    EXPECT_EQ(view->curCategory, "Shirts");
    ASSERT_EQ(view->itemDisplay->contents.size(),
              static_cast<size_t>(GarmentInfo::getItemCategoryCount("male", "Shirts")));
    EXPECT_NE(view->curItemsInCategory.front()->picture->path().find("MalePreview/Shirts/1.png"),
              std::string::npos);
}

// A list left from another gender cannot record a garment that gender lacks:
// gender taps wait for the load, and a number past the gender's count is refused.
TEST_F(AppearanceTest, AGarmentTheGenderLacksIsNeverRecorded) {
    User::setGender("male");
    auto view = open();
    ASSERT_TRUE(view->loading);
    tapOn(*view->femaleIcon, 0);
    EXPECT_EQ(User::getGender(), "male") << "ignored while the shirts load";
    EXPECT_EQ(view->avatar->gender, "male");
    game.advance(kWholeLoadMs);

    tapCategory(*view, "Pants");
    game.advance(kWholeLoadMs);
    const int malePants = GarmentInfo::getItemCategoryCount("male", "Pants");
    ASSERT_GT(malePants, GarmentInfo::getItemCategoryCount("female", "Pants"));
    User::setGender("female");  // as a state from the server would
    tapGarment(*view, malePants);
    EXPECT_FALSE(User::getChangedWearables()["female"].contains("Pants"));
    tapGarment(*view, 1);
    EXPECT_EQ(User::getChangedWearables()["female"]["Pants"], 1);
}
