/*
 * Draws each square's start, landing height, drift direction and spin once, then leaves its
 * movement to an updater that works from the progress t.
 */
#include "sprites/econfettioracle.h"

#include "foundation/urandom.h"

namespace tindora {

// With y = 0, H = 480 and h = 100 the landing band runs from 380 to 480.
ConfettiOracle::ConfettiOracle(double x, double y, double W, double H, double h)
    : BandOracle(x, y, W, H, h, {y + H - h, y + H, h}) {}

std::shared_ptr<Particle> ConfettiOracle::spawnParticle() {
    return std::make_shared<Particle>([] {
        double side = 3 + Random::range(1, 5);
        return platform::display::newRect(0, 0, side, side);
    });
}

void ConfettiOracle::initAnimation(Particle& particle) {
    const double startX = x - W / 2 + Random::unit() * W;
    const double targetY = drawTargetY();
    const double drift = Random::unit() < 0.5 ? -1 : 1;
    const double spin = Random::unit() * 360;
    const double y0 = y;
    particle.positionUpdater = [startX, y0, targetY, drift, spin](Particle& p, double t) {
        // This adds up per call rather than following t, so more frequent updates carry a square
        // further sideways.
        p.lastOffset += Random::unit() * drift;
        p.group->x = startX + p.lastOffset;
        p.group->y = y0 + (targetY - y0) * t;
        p.group->rotation = spin * t;
        p.group->alpha = 1 - t / 2;
    };
}

void ConfettiOracle::endAnimation(Particle& particle) { particle.kill(); }

}  // namespace tindora
