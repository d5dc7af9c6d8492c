// The use panel over the things a player presses on, and the one selection marker.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dconfig.h"
#include "data/dinventoryinfo.h"
#include "data/dtoolinfo.h"
#include "world/islandfixture.h"
#include "world/oobjectuseinfoview.h"
#include "world/oobjectutils.h"

using namespace tindora;

using tindora::DiggableTile;
using tindora::ObjectUseInfoView;
using UsableObjectInfo::Status;
namespace Utils = tindora::ObjectUtils;

namespace {
const platform::Image* iconOf(const ObjectUseInfoView& view) { return view.icon.get(); }

std::string iconFile(const ObjectUseInfoView& view) {
    const std::string& path = view.icon->path();
    return path.substr(path.find_last_of('/') + 1);
}

// The count under an equipment icon, or empty for a plain icon.
std::string countText(const ObjectUseInfoView& view) {
    auto* block = dynamic_cast<platform::Group*>(view.instrumentIcon.get());
    if (!block) return {};
    auto* text = dynamic_cast<platform::Text*>(block->child(2).get());
    return text ? text->text() : std::string();
}
}  // namespace

class UseInfoTest : public IslandTest {};

TEST_F(UseInfoTest, PanelShowsWhatAUseTakesAndGives) {
    auto lvl = enter("24");
    auto* tile = dynamic_cast<DiggableTile*>(lvl->getObjectAt(3, 5));
    ASSERT_TRUE(tile);
    auto spot = SceneObject::newReusableObject(21, 21);
    auto mine = SceneObject::create(201, Status::Unused, 13, 13);   // 3 dynamite a use
    auto coral = SceneObject::create(140, Status::Unused, 17, 17);  // aqualung
    for (const auto& o : {spot, mine, coral}) lvl->addObject(o);
    lvl->resortObjects();

    const int shovelCost = *ToolInfo::getEnergyCost("shovel");
    struct Case {
        const char* what;
        UsableObject* object;
        const char* icon;
        std::string count, energy, experience;
    };
    const Case kCases[] = {
        {"dig tile", tile, "shovel.png", "", "-" + std::to_string(shovelCost),
         "+" + std::to_string(static_cast<int>(InventoryInfo::getXpForObject(*tile)))},
        {"search spot", spot.get(), "searchIcon.png", "",
         "-" + std::to_string(static_cast<int>(config().searchEnergyUse)), "+0"},
        {"multicut of 3", mine.get(), "dynamite.png", "x3",
         "-" + std::to_string(static_cast<int>(3 * config().consumableEnergyUse)),
         "+" + std::to_string(static_cast<int>(InventoryInfo::getXpForObject(*mine)))},
        {"aqualung", coral.get(), "searchIcon.png", "",
         "-" + std::to_string(static_cast<int>(ObjectInfo::getUseCost(140).energy)),
         "+" + std::to_string(static_cast<int>(InventoryInfo::getXpForObject(*coral)))},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The panel's bottom edge stands 5 px below the top of the object's group (as
        // it is before the marker goes into it).
        const double panelY = c.object->group->y - c.object->group->height() / 2 + 5;
        Utils::showUseInfo(*lvl, *c.object);
        ASSERT_TRUE(c.object->infoView);
        const ObjectUseInfoView& view = *c.object->infoView;
        EXPECT_EQ(view.group->parent(), lvl->hintGroup.get());
        EXPECT_EQ(iconFile(view), c.icon);
        EXPECT_TRUE(view.icon->loaded());
        EXPECT_EQ(countText(view), c.count);
        EXPECT_EQ(view.energy->field->text(), c.energy);
        EXPECT_EQ(view.experience->field->text(), c.experience);
        const auto& red = config().negativeColor;
        EXPECT_EQ(view.energy->field->color.r, red.red);
        EXPECT_EQ(Utils::markerParent(), c.object->group.get());
        EXPECT_DOUBLE_EQ(view.group->y, panelY);
        Utils::hideUseInfo(*c.object);
        EXPECT_FALSE(c.object->infoView);
        EXPECT_NE(Utils::markerParent(), c.object->group.get());
    }
}

TEST_F(UseInfoTest, PanelStaysWhileTheMarkerMovesAndIconsAreShared) {
    auto lvl = enter("24");
    auto* first = dynamic_cast<DiggableTile*>(lvl->getObjectAt(3, 5));
    auto* second = dynamic_cast<DiggableTile*>(lvl->digTiles.back().get());
    ASSERT_TRUE(first && second && first != second);

    Utils::showUseInfo(*lvl, *first);
    auto panel = first->infoView;
    Utils::showUseInfo(*lvl, *first);
    EXPECT_EQ(first->infoView, panel) << "a second show keeps the first panel";

    Utils::highlightSelected(*second);
    EXPECT_EQ(Utils::markerParent(), second->group.get());
    EXPECT_EQ(first->infoView, panel);
    EXPECT_FALSE(panel->group->removed());
    // The marker sits under the object's own pictures, front first.
    EXPECT_EQ(second->group->numChildren(), 3);

    // Clearing any object's use selection parks the marker, wherever it was.
    first->setSelectedForUsage(false);
    EXPECT_NE(Utils::markerParent(), second->group.get());

    // One icon per instrument: the second panel shows it after the first is gone.
    const platform::Image* icon = iconOf(*panel);
    Utils::hideUseInfo(*first);
    Utils::showUseInfo(*lvl, *second);
    ASSERT_TRUE(second->infoView);
    EXPECT_EQ(iconOf(*second->infoView), icon);
    EXPECT_FALSE(second->infoView->icon->removed());

    // Nothing is shown for a used object, and hiding a panel that is not there does nothing.
    Utils::hideUseInfo(*second);
    second->use();
    Utils::showUseInfo(*lvl, *second);
    EXPECT_FALSE(second->infoView);
    EXPECT_FALSE(Utils::getUsageIcon(*second));
    Utils::highlightSelected(*first);
    Utils::hideUseInfo(*first);
    EXPECT_EQ(Utils::markerParent(), first->group.get()) << "without a panel the marker is left alone";
}
