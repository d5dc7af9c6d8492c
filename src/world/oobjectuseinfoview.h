// The use panel: before the player spends energy on an object, a press on it shows
// what the use will take and give, over the object: the instrument's icon (with the
// count of equipment it consumes), the energy cost in red and the experience.
#pragma once
#include <memory>

#include "platform/display.h"
#include "toolkit/iwcounters.h"
#include "world/osceneobject.h"

namespace tindora {

class ObjectUseInfoView {
  public:
    static std::shared_ptr<ObjectUseInfoView> create(const UsableObject& object);

    // Hands the shared instrument icon back to the hidden holder, so that the next
    // panel of the same instrument still has it when this panel's group goes.
    void cleanup();

    // Where the cached usage icons wait while no panel shows them.
    static std::shared_ptr<platform::Group> iconHolder();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::DisplayObject> instrumentIcon;  // the icon, or a group of it and its count
    std::shared_ptr<platform::Image> icon;                    // the cached usage icon inside it
    std::shared_ptr<platform::Image> background;
    std::unique_ptr<NumberWithIcon> energy, experience;
};

}  // namespace tindora
