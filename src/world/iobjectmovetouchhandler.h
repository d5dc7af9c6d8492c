// Moving a decoration of the home island: a press on it picks it up (the camera
// stops, so the whole drag reaches the island), each movement puts it on the
// subcell under the finger where it can stand there, and the release puts it down.
#pragma once
#include <memory>

#include "world/iinputmodehandler.h"

namespace tindora {

class SceneObject;

class ObjectMoveTouchHandler : public InputModeHandler {
  public:
    void init(IsometricLevel* level) override;
    void clean(IsometricLevel* level) override;
    // A cancelled touch puts the object down like a release: a hold never outlives
    // its touch, so the camera never stays off and the object never stays out of the maps.
    void handleTouch(IsometricLevel& level, const SubcellTouch& touch) override;

    SceneObject* held() const { return curObject_.get(); }

  private:
    void pickUp(IsometricLevel& level, int x, int y);
    void dragTo(IsometricLevel& level, int x, int y);
    void putDown();

    std::shared_ptr<SceneObject> curObject_;
    std::weak_ptr<IsometricLevel> holdLevel_;  // the island the object was picked up on
    int startX_ = 0, startY_ = 0;
    bool moved_ = false;
    bool removedFromPFMap_ = false;  // out of the maps and not moved yet
};

}  // namespace tindora
