/*
 * Shows the player's name above a scaled, standing figure and keeps its clothes up to date while
 * the screen is open. The constructor places the parts from the top down, dresses the figure from
 * User and subscribes to clothing events, each of which swaps one attachment. Because that
 * listener captures this, remove drops it before the figure, and the destructor goes through
 * remove as well.
 */
#include "screens/avatar/iaavatarpreview.h"

#include "data/duser.h"
#include "foundation/global.h"
#include "foundation/tconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "platform/events.h"
#include "screens/avatar/iagarmentcategoryicons.h"
#include "screens/events.h"
#include "world/avatar/agarmentinfo.h"
#include "world/avatar/ajsonavatargraphics.h"
#include "world/avatar/awearablesstate.h"

namespace tindora {
namespace {
constexpr double kTextSize = 16;
constexpr double kBackgroundGap = 5;
// The figure's feet stand this far above the background's lower edge.
constexpr double kFeetAboveBottom = 22;

// At the picture's own size: the icon table lists a smaller picture of this name.
std::shared_ptr<platform::Image> picture(const std::string& name, platform::Group& parent, double top) {
    // Image positions are centres, so half the size is added to put the left edge at 0 and the
    // upper edge at top: with top = 18 and a height of 30, y is 33.
    auto image = platform::display::newImage(CustomizationResourcesLoc + name,
                                             platform::BaseDirectory::Resource, 0, 0, &parent);
    image->x = image->width() / 2;
    image->y = top + image->height() / 2;
    return image;
}
}  // namespace

AvatarPreview::AvatarPreview(const std::string& forGender) : gender(forGender) {
    using namespace platform::display;
    group = newGroup();
    auto nameBackground = picture("NameBackground.png", *group, kTextSize + 2);
    avatarBackground = picture("AvatarBackground.png", *group,
                               nameBackground->y + nameBackground->height() / 2 + kBackgroundGap);
    auto label = BlurryTextFixer::newText(Constants::AvatarNameLabel, 0, kTextSize / 2, std::nullopt,
                                          std::nullopt, group.get());
    label->setTextColor(0, 0, 0);
    label->x = label->width() / 2 + 2;

    avatarGroup = newGroup(group.get());
    avatarPreview = std::make_unique<JSONAvatarGraphics>("down", gender, avatarGroup.get());
    avatarPreview->setAnimation("stand");
    avatarGroup->xScale = avatarGroup->yScale = kFigureScale;
    avatarGroup->x = avatarBackground->x;
    // Measured up from the background's lower edge: with its centre at 100 and a height of 160 the
    // edge is at 180 and the feet stand at 158.
    avatarGroup->y = avatarBackground->y + avatarBackground->height() / 2 - kFeetAboveBottom;

    // Over the figure, so that a tall hat never hides it.
    nameText = BlurryTextFixer::newText(User::getName(), nameBackground->x, nameBackground->y, std::nullopt,
                                        std::nullopt, group.get());
    nameText->setTextColor(0, 0, 0);

    // User holds the clothes of the current gender, so a preview of the other one is not dressed
    // from them.
    if (gender == User::getGender()) User::getClothes().assignToGraphics(gender, *avatarPreview);
    clothChangeListener = EventBus::subscribe(events::clothing, [this](Event& e) {
        // An event for the other gender would name a garment this figure does not have, and the
        // figure itself may already have been removed.
        if (User::getGender() != gender || !avatarPreview) return;
        const auto components = GarmentInfo::getGraphicComponentsForWearable(
            e.str("category"), static_cast<int>(e.num("number")), gender);
        // The figure faces "down", so only the front component of the garment is attached.
        avatarPreview->setAttachment(components.front);
    });
    group->addEventListener(platform::events::touch, touchEater);
    group->addEventListener(platform::events::tap, touchEater);
    // Taken once, after every part is in the group; clothes put on later do not change these two
    // values.
    width = group->width();
    height = group->height();
}

AvatarPreview::~AvatarPreview() { remove(); }

void AvatarPreview::defaultDress() {
    if (avatarPreview) WearablesState::assignDefault(gender, *avatarPreview);
}

// May run twice, once from the owner and again from the destructor; resetting an empty pointer
// does nothing, and the other methods test avatarPreview before using it.
void AvatarPreview::remove() {
    clothChangeListener.reset();
    avatarPreview.reset();
    if (group) group->removeSelf();
}

}  // namespace tindora
