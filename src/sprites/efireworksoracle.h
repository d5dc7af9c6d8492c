// The fireworks rocket: rises in a straight line at constant speed from the launch
// point to a random point of a band of the sky, and bursts there.
#pragma once
#include "sprites/eparticleemitter.h"

namespace tindora {

class FireworksOracle : public BandOracle {
  public:
    // The rocket's burst: stars between these distances from where it ended.
    static constexpr double kBurstR1 = 60, kBurstR2 = 120;

    // Launch point (x, y); the sky W wide and H high above it; the targets lie in the
    // band from H to H - h above the launch point.
    FireworksOracle(double x, double y, double W, double H, double h);

    std::shared_ptr<Particle> spawnParticle() override;
    void initAnimation(Particle& particle) override;
    void endAnimation(Particle& particle) override;
};

}  // namespace tindora
