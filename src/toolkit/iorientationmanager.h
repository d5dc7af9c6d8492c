// The components that lay themselves out for the display's orientation, and the
// display size in the orientation in force. The game stays upright for the whole
// run; the pager is the one component, and takes its page width from here.
#pragma once
#include <memory>
#include <utility>

namespace tindora {

enum class Orientation { Landscape, Portrait };

class OrientationComponent {
  public:
    virtual ~OrientationComponent() = default;
    virtual void setPortraitLayout() = 0;
    virtual void setLandscapeLayout() = 0;
};

namespace OrientationManager {
// Puts the origin of the `interface` layer at the centre of the content area. Idempotent.
void load();

// Applies the orientation in force to the component at once. The manager holds it
// weakly: a component that goes away is forgotten and never called again.
void registerComponent(const std::shared_ptr<OrientationComponent>& component);
void setProperOrientationForComponent(OrientationComponent& component);

void setPortraitOrientation();
void setLandscapeOrientation();
void setPortraitInvertedOrientation();
void setLandscapeInvertedOrientation();

Orientation getCurrentOrientation();
std::pair<double, double> getDisplaySize();
double displayWidth();
double displayHeight();

// The components still alive, in the order of registration (for checks).
int componentCount();
}  // namespace OrientationManager

}  // namespace tindora
