// The star burst: stars fly out from a centre to random points between two
// distances, shrinking, fading to half and jittering on their way.
#pragma once
#include "sprites/eparticleemitter.h"

namespace tindora {

class ExplosionOracle : public ParticleOracle {
  public:
    ExplosionOracle(double x, double y, double r, double R);

    std::shared_ptr<Particle> spawnParticle() override;
    void initAnimation(Particle& particle) override;
    void endAnimation(Particle& particle) override;

    // The chance, at each update, that a star takes a new jitter.
    static constexpr double kJitterChance = 0.2;

    double x, y, r, R;
    double radiusAmp;
};

}  // namespace tindora
