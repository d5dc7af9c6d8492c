// The using strategy of the exploration islands. A press on a usable object shows,
// after 70 ms, what a use of it costs and gives, with the selection marker under
// it; releasing without moving sends the avatar to use it (a short tap sends it at
// once). A press on nothing usable walks the avatar there. Any movement turns the
// gesture into a pan of the camera and nothing is used. While the avatar works on
// an object, releases do nothing.
#pragma once
#include <memory>

#include "platform/timer.h"
#include "world/iinputmodehandler.h"

namespace tindora {

struct UsableObject;

class UseTouchHandler : public InputModeHandler {
  public:
    static constexpr double kInfoDelayMs = 70;

    ~UseTouchHandler() override;
    void handleTouch(IsometricLevel& level, const SubcellTouch& touch) override;

    // The object under the current press, and the one the avatar was last sent to.
    UsableObject* curObject() const { return curObject_.lock().get(); }
    UsableObject* currentlyUsedObject() const { return currentlyUsedObject_.lock().get(); }

  private:
    void began(IsometricLevel& level, const SubcellTouch& touch);
    void ended(IsometricLevel& level, const SubcellTouch& touch);
    // Cancels a pending showing of the panel and hides the pressed object's panel.
    void dropInfo();

    std::weak_ptr<UsableObject> curObject_;
    platform::TimerId curTimer_ = 0;
    bool touchMoved_ = false;
    std::weak_ptr<IsometricLevel> level_;
    std::weak_ptr<UsableObject> currentlyUsedObject_;
};

}  // namespace tindora
