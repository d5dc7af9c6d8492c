/*
 * Builds the use panel from a borrowed instrument icon and two counters, and lays it out by hand
 * from the background's size. The icon is a single cached picture per instrument, so it moves
 * between panels and the hidden holder and is not copied. That is why cleanup() has to run before
 * the panel's group is removed. The holder lives in module state and is made on first request.
 */
#include "world/oobjectuseinfoview.h"

#include <algorithm>
#include <cmath>

#include "data/dconfig.h"
#include "data/dinventoryinfo.h"
#include "data/dobjectinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "world/oobjectutils.h"

namespace tindora {
namespace {
constexpr const char* kBackground = "zzResources/Interface/InputHelpers/popup_window_2.png";
constexpr const char* kEnergyIcon = "zzResources/Interface/Icons/Energy.png";
constexpr const char* kExperienceIcon = "zzResources/Interface/Icons/Experience.png";

struct State {
    std::shared_ptr<platform::Group> iconHolder;
};

// A counter of the panel: the number left of its icon, the icon at most 16 x 22.
std::unique_ptr<NumberWithIcon> counter(double value, const std::string& iconPath, const std::string& prefix,
                                        const ConfigColor& color) {
    auto icon = platform::display::newImage(iconPath);
    // The smaller ratio keeps the icon inside both limits: a 32 x 22 picture gets min(0.5, 1) =
    // 0.5 and is drawn 16 x 11. The floor of 1 prevents a division by zero for a picture without
    // size.
    const double scale = std::min(16 / std::max(icon->width(), 1.0), 22 / std::max(icon->height(), 1.0));
    NumberWithIcon::Options options;
    options.textSize = 14;
    options.scale = scale;
    options.prefix = prefix;
    options.gap = 3;
    options.textLeft = true;
    auto c = std::make_unique<NumberWithIcon>(value, icon, options);
    c->field->setTextColor(color.red, color.green, color.blue);
    return c;
}

double energyCost(const UsableObject& object) {
    // A dig tile is no entry of the object table: its cost is the shovel's.
    if (object.type == UsableObjectInfo::Type::Tile)
        return InventoryInfo::getInstrumentUseCost(object.instrument);
    return ObjectInfo::getUseCost(object.id, object.instrument, &object).energy;
}
}  // namespace

std::shared_ptr<platform::Group> ObjectUseInfoView::iconHolder() {
    auto& holder = Modules::state<State>().iconHolder;
    if (!holder) {
        holder = std::make_shared<platform::Group>();
        holder->isVisible = false;
    }
    return holder;
}

std::shared_ptr<ObjectUseInfoView> ObjectUseInfoView::create(const UsableObject& object) {
    auto view = std::make_shared<ObjectUseInfoView>();
    view->group = std::make_shared<platform::Group>();
    view->background =
        platform::display::newImage(kBackground, platform::BaseDirectory::Resource, 0, 0, view->group.get());
    view->background->x = 0;
    // The layout below counts y from -H at the panel's top edge to 0 at its bottom, and x from -W
    // / 2 at its left edge.
    view->background->y = -view->background->height() / 2;
    const double W = view->background->width(), H = view->background->height();

    view->icon = ObjectUtils::getUsageIcon(object);
    std::shared_ptr<platform::DisplayObject> block;
    if (view->icon) {
        const double scale =
            std::min(44 / std::max(view->icon->width(), 1.0), 44 / std::max(view->icon->height(), 1.0));
        view->icon->xScale = view->icon->yScale = scale;
        // The cached picture still carries the place its last panel gave it, so position and
        // visibility are set afresh.
        view->icon->x = view->icon->y = 0;
        view->icon->isVisible = true;
        // The count belongs to this panel alone, so it goes into a wrapper group, while view->icon
        // still points at the bare picture that cleanup() hands back.
        if (InventoryInfo::isConsumed(object.instrument)) {
            auto iconGroup = std::make_shared<platform::Group>();
            iconGroup->insert(view->icon);
            auto count = platform::display::newText("x" + std::to_string(object.equipmentCost), 0, 0, Font,
                                                    16, iconGroup.get());
            count->setTextColor(0, 0, 0);
            count->x = 0;
            view->icon->y = -5;
            // 22 is half of the 44 box, so the count is centred on the lower edge of that box
            // after its shift up by 5.
            count->y = 22 - 5;
            block = iconGroup;
        } else {
            block = view->icon;
        }
        view->group->insert(block);
    }
    view->instrumentIcon = block;

    view->energy = counter(energyCost(object), kEnergyIcon, "-", config().negativeColor);
    view->experience =
        counter(InventoryInfo::getXpForObject(object), kExperienceIcon, "+", config().positiveColor);
    view->group->insert(view->energy->group);
    view->group->insert(view->experience->group);

    if (block) {
        // A bare icon carries its own scale, while the wrapper group stays at 1. An icon 88 wide
        // at scale 0.5 is centred 22 + 8 from the left edge.
        block->x = -W / 2 + (block->width() / 2) * block->xScale + 8;
        block->y = -H + block->yScale * block->height() / 2 + 5;
    }
    auto& xp = *view->experience->group;
    auto& en = *view->energy->group;
    xp.x = xp.width() - 5;
    xp.y = -H + xp.height() * xp.yScale + 2;
    en.x = xp.x;
    // Half of each counter's height plus 5 puts the energy row just below the experience row.
    en.y = xp.y + (xp.height() * xp.yScale) / 2 + (en.height() * en.yScale) / 2 + 5;
    return view;
}

void ObjectUseInfoView::cleanup() {
    // The icon is empty when the object was not usable.
    if (icon && !icon->removed()) iconHolder()->insert(icon);
}

}  // namespace tindora
