/*
 * Picks an end point for each star in the ring around the centre and hands the star an updater
 * that moves it there as t grows. The updater holds copies of the coordinates, so it does not need
 * the oracle to stay alive.
 */
#include "sprites/eexplosionoracle.h"

#include <cmath>
#include <numbers>
#include <string>

#include "foundation/global.h"
#include "foundation/urandom.h"

namespace tindora {

ExplosionOracle::ExplosionOracle(double x, double y, double r, double R)
    : x(x), y(y), r(r), R(R), radiusAmp(R - r) {}

std::shared_ptr<Particle> ExplosionOracle::spawnParticle() {
    return std::make_shared<Particle>([] {
        auto star = createIcon("zzResources/Particles/Star" + std::to_string(Random::range(1, 4)) + ".png");
        star->x = star->y = 0;
        return star;
    });
}

void ExplosionOracle::initAnimation(Particle& particle) {
    // With r = 60 and R = 90, a draw of 0.5 gives a distance of 75.
    const double distance = r + Random::unit() * radiusAmp;
    const double angle = 2 * std::numbers::pi * Random::unit();
    const double targetX = x + distance * std::cos(angle);
    const double targetY = y + distance * std::sin(angle);
    const double x0 = x, y0 = y;
    particle.positionUpdater = [x0, y0, targetX, targetY](Particle& p, double t) {
        // The jitter only ever pushes a star right and down, by 1 to 3 points.
        if (Random::unit() < kJitterChance) {
            // The offsets stay on the particle until the next draw, so a star keeps its jitter for
            // about five updates on average; a new draw replaces the old one instead of adding to
            // it.
            p.lastXOffset = Random::range(1, 3);
            p.lastYOffset = Random::range(1, 3);
        }
        p.group->x = x0 + (targetX - x0) * t + p.lastXOffset;
        p.group->y = y0 + (targetY - y0) * t + p.lastYOffset;
        // Still visible when it vanishes: a tenth of its size, at half alpha.
        p.group->xScale = p.group->yScale = 1.1 - t;
        p.group->alpha = 1 - t / 2;
    };
}

void ExplosionOracle::endAnimation(Particle& particle) { particle.kill(); }

}  // namespace tindora
