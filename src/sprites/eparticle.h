// One moving thing of a particle effect: a group on top of the whole display (above
// `root`, so above every layer and pop-up) holding the picture its factory made. An
// oracle moves it through `positionUpdater` with the progress t from 0 towards 1.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "platform/display.h"

namespace tindora {

class Particle {
  public:
    using Factory = std::function<platform::DisplayObjectPtr()>;
    using PositionUpdater = std::function<void(Particle&, double t)>;

    // Without a factory, a 5 x 5 square of a random colour with its top-left corner
    // at the particle's position.
    explicit Particle(const Factory& factory = {});
    virtual ~Particle() = default;
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    // Red, green and blue, each drawn from 1 to 255.
    static std::array<int, 3> chooseRandomColor();

    // Takes the group off the display, then calls the kill handler.
    virtual void kill();
    void updatePosition(double t);
    void setKillHandler(std::function<void()> handler) { killHandler = std::move(handler); }

    std::shared_ptr<platform::Group> group;
    PositionUpdater positionUpdater;
    std::function<void()> killHandler;
    // What the oracles keep between updates: a star's jitter, a confetti square's drift.
    double lastXOffset = 0, lastYOffset = 0;
    double lastOffset = 0;
};

}  // namespace tindora
