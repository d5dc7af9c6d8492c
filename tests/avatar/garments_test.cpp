// Which pictures make up a garment and which garment group each goes to, for both
// genders; the female-pants clamp; and the sharing of the worn state's tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/playerfixture.h"
#include "world/avatar/agarmentinfo.h"
#include "world/avatar/awearablesstate.h"

using namespace tindora;

namespace {

class GarmentsTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        loadPlayer();
    }
};

using Groups = std::vector<std::pair<std::string, int>>;  // garment group, component number

// The component number of a picture path ".../<component>_<item>.png".
int componentOf(const std::string& path) {
    // The last slash and the last underscore are needed because a folder can hold an underscore
    // itself, as Face_decor does. For ".../Shirts/1_3.png" the text between them is "1", so the
    // result is 1. A name without a number there makes std::stoi throw.
    const auto slash = path.rfind('/'), under = path.rfind('_');
    return std::stoi(path.substr(slash + 1, under - slash - 1));
}

// Keeps the order of the list, so the comparisons below check the sequence of the components as
// well as their groups. The item number is dropped here and checked through the paths instead.
Groups groupsOf(const std::vector<GraphicComponent>& list) {
    Groups out;
    for (const auto& c : list) out.emplace_back(c.groupName, componentOf(c.path));
    return out;
}

TEST_F(GarmentsTest, ComponentToGroupTablesOfBothGenders) {
    struct Case {
        const char* gender;
        const char* category;
        Groups front, back;
    };
    // The numbering differs between genders: the front of a female shirt has a chest part and
    // takes component 5 for its back group, while in the male shirt 5 belongs to the facing-away
    // list. Beards and Face_decor have nothing to show from behind, hence the empty lists.
    const Case cases[] = {
        {"male",
         "Shirts",
         {{"ShirtsFront", 1}, {"ShirtsBack", 2}, {"Shirts", 0}},
         {{"ShirtsFront", 4}, {"ShirtsBack", 5}, {"Shirts", 3}}},
        {"female",
         "Shirts",
         {{"ShirtsFront", 1}, {"ShirtsChest", 2}, {"Shirts", 0}, {"ShirtsBack", 5}},
         {{"ShirtsFront", 3}, {"ShirtsBack", 6}, {"Shirts", 4}}},
        {"male",
         "Pants",
         {{"PantsFront", 1}, {"PantsBack", 2}, {"Pants", 0}},
         {{"PantsFront", 3}, {"PantsBack", 4}, {"Pants", 5}}},
        {"female",
         "Pants",
         {{"PantsFront", 0}, {"PantsBack", 1}, {"Pants", 2}},
         {{"PantsFront", 3}, {"PantsBack", 4}, {"Pants", 5}}},
        {"male", "Shoes", {{"ShoesFront", 0}, {"ShoesBack", 1}}, {{"ShoesFront", 2}, {"ShoesBack", 3}}},
        {"female", "Shoes", {{"ShoesFront", 0}, {"ShoesBack", 1}}, {{"ShoesFront", 2}, {"ShoesBack", 3}}},
        {"male", "Headwear", {{"Headwear", 0}}, {{"Headwear", 1}}},
        {"male", "Beards", {{"Beards", 0}}, {}},
        {"female", "Face_decor", {{"Face_decor", 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gender << " " << c.category);
        const auto parts = GarmentInfo::getGraphicComponentsForWearable(c.category, 3, c.gender);
        EXPECT_EQ(groupsOf(parts.front), c.front);
        EXPECT_EQ(groupsOf(parts.back), c.back);
        // The folder depends on both gender and category, so a right component number from the
        // other gender's folder would still fail here.
        const std::string folder = std::string("zzResources/Wearables/") +
                                   (c.gender == std::string("female") ? "Female/" : "Male/") + c.category +
                                   "/";
        for (const auto& p : parts.front) EXPECT_EQ(p.path.substr(0, folder.size()), folder);
    }
    const auto shirt = GarmentInfo::getGraphicComponentsForWearable("Shirts", 3, "male");
    // The first front entry is ShirtsFront with component 1, and item 3 was asked for, which gives
    // 1_3.png.
    EXPECT_EQ(shirt.front[0].path, "zzResources/Wearables/Male/Shirts/1_3.png");
    // A garment group name is accepted as well as a category: ShirtsChest leads to the preview
    // folder of Shirts.
    EXPECT_EQ(GarmentInfo::getPreviewFolderOfCategory("ShirtsChest", "female"),
              "zzResources/Wearables/FemalePreview/Shirts/");
}

TEST_F(GarmentsTest, FemalePantsPastTheLastItemShowTheLastAndOthersShowNothing) {
    const int last = GarmentInfo::getItemCategoryCount("female", "Pants");
    ASSERT_GE(last, 4);
    // Any number past the end is drawn as the last item: if the last were 4, asking for 11 would
    // give files ending in "_4.png".
    const auto pants = GarmentInfo::getGraphicComponentsForWearable("Pants", last + 7, "female");
    // Asserted before the loop, since an empty list would let the loop pass without checking a
    // single path.
    ASSERT_EQ(pants.front.size(), 3u);
    const std::string tail = "_" + std::to_string(last) + ".png";
    for (const auto& p : pants.front) EXPECT_EQ(p.path.substr(p.path.size() - tail.size()), tail) << p.path;
    // Every other item number is taken as it is: one the file does not hold dresses nothing.
    const int shirts = GarmentInfo::getItemCategoryCount("female", "Shirts");
    // One past the last item is the nearest number that is not held, so an off-by-one in the
    // lookup would show here.
    const auto none = GarmentInfo::getGraphicComponentsForWearable("Shirts", shirts + 1, "female");
    EXPECT_TRUE(none.front.empty() && none.back.empty());
    EXPECT_TRUE(GarmentInfo::getGraphicComponentsForWearable("Pants", 99, "male").front.empty());
}

TEST_F(GarmentsTest, NewStatesShareTheGameTablesAndADeserialisedOneDoesNot) {
    WearablesState a = WearablesState::create("male"), b = WearablesState::create("female");
    // Taken before the set() below, so it holds the value from that moment, 1, and keeps it.
    const WearablesState served = WearablesState::deserialize(a.serialize());
    a.set("male", {{"Shirts", 3}});
    EXPECT_EQ(b.table("male").at("Shirts"), 3);
    // Even a state created after the change starts from the shared table, so it sees 3 and not the
    // original 1.
    EXPECT_EQ(WearablesState::create().table("male").at("Shirts"), 3);
    EXPECT_EQ(served.table("male").at("Shirts"), 1);
    // A state with its own copy of a gender's table stops following the game's.
    b.setDefaultState("male");
    // The table b now owns was copied while the shared value was 3, so this 4 reaches a and the
    // shared table but not b.
    a.set("male", {{"Shirts", 4}});
    EXPECT_EQ(b.table("male").at("Shirts"), 3);
    // setDefaultState() also switches the state's gender; b was created as female.
    EXPECT_EQ(b.gender, "male");
}

}  // namespace
