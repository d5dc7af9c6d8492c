// Placing a decoration bought in the store on the home island: the chosen item
// stands as a see-through preview where the player taps, and is paid for and
// becomes part of the island when the preview itself is tapped. Buy mode stays on
// after a purchase, so the next tap places another one of the same item.
#pragma once
#include <memory>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "foundation/json.h"
#include "platform/touch.h"
#include "world/iinputmodehandler.h"

namespace tindora {

class SceneObject;

class ObjectBuyTouchHandler : public InputModeHandler {
  public:
    static constexpr double kPreviewAlpha = 0.4;

    // Starts listening for the store's choice at once: made before the dispatcher
    // listens, it knows the item by the time buy mode is switched on.
    ObjectBuyTouchHandler();
    ~ObjectBuyTouchHandler() override;
    ObjectBuyTouchHandler(const ObjectBuyTouchHandler&) = delete;
    ObjectBuyTouchHandler& operator=(const ObjectBuyTouchHandler&) = delete;

    void init(IsometricLevel* level) override;
    // Hides the grid and drops a preview not bought: leaving buy mode, choosing
    // another item or leaving the island never leaves one behind.
    void clean(IsometricLevel* level) override;
    void handleTouch(IsometricLevel& level, const SubcellTouch& touch) override;
    void handleTap(IsometricLevel& level, const SubcellTap& tap) override;

    // The preview standing on the island, if any.
    SceneObject* preview() const { return curObject_.get(); }
    const Json& item() const { return curItem_; }

  private:
    // The preview's own tap: pays, and makes the preview the bought object. Not
    // handled when the player cannot pay, so the tap reaches the island instead.
    bool buy();
    // Forgets the preview and its tap listener, leaving it where it stands.
    std::shared_ptr<SceneObject> forgetPreview();
    // Forgets it and takes it off its island.
    void dropPreview();

    JsonValue curItem_;       // the object table's record of the chosen item
    JsonValue curItemValue_;  // the store's record: its price and experience
    std::shared_ptr<SceneObject> curObject_;
    std::weak_ptr<IsometricLevel> curLevel_;
    platform::ListenerId buyConfirmHandler_ = 0;
    Subscription onStoreItem_;
};

}  // namespace tindora
