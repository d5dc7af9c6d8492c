#include "sprites/efireworksoracle.h"

#include <string>

#include "foundation/global.h"
#include "foundation/urandom.h"
#include "sprites/eexplosiveparticle.h"

namespace tindora {

FireworksOracle::FireworksOracle(double x, double y, double W, double H, double h)
    : BandOracle(x, y, W, H, h, {y - H + h, y - H, -h}) {}

std::shared_ptr<Particle> FireworksOracle::spawnParticle() {
    return std::make_shared<ExplosiveParticle>(
        [] {
            auto rocket =
                createIcon("zzResources/Particles/Rocket" + std::to_string(Random::range(1, 4)) + ".png");
            rocket->x = rocket->y = 0;  // centred on the particle's position
            return rocket;
        },
        kBurstR1, kBurstR2);
}

void FireworksOracle::initAnimation(Particle& particle) {
    const double targetY = drawTargetY();
    // The widest span of x that keeps the rocket's slope within the sky's diagonal:
    // at the bottom of the band it reaches the sky's whole width and a little more.
    const double low = (2 * H * x + W * y - 2 * H * W - targetY) / (2 * H);
    const double high = (2 * H * x - W * y + 2 * H * W + targetY) / (2 * H);
    const double targetX = low + Random::unit() * (high - low);
    const double x0 = x, y0 = y;
    particle.positionUpdater = [x0, y0, targetX, targetY](Particle& p, double t) {
        p.group->x = x0 + (targetX - x0) * t;
        p.group->y = y0 + (targetY - y0) * t;
    };
}

void FireworksOracle::endAnimation(Particle& particle) { particle.kill(); }

}  // namespace tindora
