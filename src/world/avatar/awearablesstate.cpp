// Dressing the avatar's graphics in a garment state.
#include "world/avatar/awearablesstate.h"

#include "world/avatar/agarmentinfo.h"
#include "world/avatar/ajsonavatargraphics.h"

namespace tindora {

// Only categories present in the gender's table are visited, so this loop puts nothing new in the
// group of a category the table lacks.
void WearablesState::assignToGraphics(const std::string& gender, JSONAvatarGraphics& front,
                                      JSONAvatarGraphics* back) const {
    for (const auto& [category, item] : table(gender)) {
        const auto components = GarmentInfo::getGraphicComponentsForWearable(category, item, gender);
        front.setAttachment(components.front);
        // A null back means only the front facing is dressed.
        if (back) back->setAttachment(components.back);
    }
}

void WearablesState::assignDefault(const std::string& gender, JSONAvatarGraphics& front,
                                   JSONAvatarGraphics* back) {
    // The default state is a temporary that lives just until the call ends.
    create(gender).assignToGraphics(gender, front, back);
}

}  // namespace tindora
