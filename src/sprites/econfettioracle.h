// Confetti: small squares fall straight down from the top edge at constant speed,
// drifting a little further sideways on every update and spinning.
#pragma once
#include "sprites/eparticleemitter.h"

namespace tindora {

class ConfettiOracle : public BandOracle {
  public:
    // (x, y) is the middle of the top edge of an area W wide and H high; the squares
    // land in its bottom band h deep.
    ConfettiOracle(double x, double y, double W, double H, double h);

    std::shared_ptr<Particle> spawnParticle() override;
    void initAnimation(Particle& particle) override;
    void endAnimation(Particle& particle) override;
};

}  // namespace tindora
