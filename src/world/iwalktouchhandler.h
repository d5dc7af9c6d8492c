// The walking strategy: a touch on the island that ends where it began sends the
// player's avatar there, or to the first reachable subcell beside it. It does not
// ask whether the avatar is busy: a walk always goes.
#pragma once
#include "world/iinputmodehandler.h"

namespace tindora {

class WalkTouchHandler : public InputModeHandler {
  public:
    void handleTouch(IsometricLevel& level, const SubcellTouch& touch) override;

  private:
    bool began_ = false;  // the current touch has not moved since its press
};

}  // namespace tindora
