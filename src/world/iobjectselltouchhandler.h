// Selling a decoration of the home island: a first tap marks it (half see-through),
// a second tap on the marked object removes it for good. Selling gives nothing back.
#pragma once
#include <memory>

#include "world/iinputmodehandler.h"

namespace tindora {

class SceneObject;

class ObjectSellTouchHandler : public InputModeHandler {
  public:
    static constexpr double kMarkedAlpha = 0.7;

    // Unmarks the marked object.
    void clean(IsometricLevel* level) override;
    void handleTouch(IsometricLevel& level, const SubcellTouch& touch) override;
    void handleTap(IsometricLevel& level, const SubcellTap& tap) override;

    SceneObject* marked() const { return curObject_.lock().get(); }

  private:
    void unmark();

    std::weak_ptr<SceneObject> curObject_;  // an object of an island left goes with it
};

}  // namespace tindora
