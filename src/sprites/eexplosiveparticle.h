// A particle that bursts when it dies: its kill asks for an explosion of stars at
// the point it reached, between the distances r and R from there.
#pragma once
#include "sprites/eparticle.h"

namespace tindora {

class ExplosiveParticle : public Particle {
  public:
    static constexpr double kDefaultR1 = 60, kDefaultR2 = 90;

    explicit ExplosiveParticle(const Factory& factory, double r = kDefaultR1, double R = kDefaultR2);
    // Fires "particles" {animation = "explosion", x, y, r, R}, then dies as any particle.
    void kill() override;

    double r, R;
};

}  // namespace tindora
