// The appearance screen's live preview: the player's name over a background on
// which the avatar stands facing the screen, half as large again as on the island.
// For the player's own gender it wears the player's clothes and puts on each
// garment chosen ("clothing") at once.
#pragma once
#include <memory>
#include <string>

#include "foundation/dsubscription.h"
#include "platform/display.h"

namespace tindora {

class JSONAvatarGraphics;

class AvatarPreview {
  public:
    static constexpr double kFigureScale = 1.5;

    explicit AvatarPreview(const std::string& gender);
    ~AvatarPreview();
    AvatarPreview(const AvatarPreview&) = delete;
    AvatarPreview& operator=(const AvatarPreview&) = delete;

    // Dresses the figure in the clothes its gender wears now.
    void defaultDress();
    // Stops following "clothing" and removes the group.
    void remove();

    std::string gender;
    std::shared_ptr<platform::Group> group;        // its origin is the top-left corner
    std::shared_ptr<platform::Group> avatarGroup;  // the figure, scaled
    std::shared_ptr<platform::Image> avatarBackground;
    std::shared_ptr<platform::Text> nameText;
    std::unique_ptr<JSONAvatarGraphics> avatarPreview;
    Subscription clothChangeListener;
    double width = 0, height = 0;
};

}  // namespace tindora
