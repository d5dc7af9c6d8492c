/*
 * Gives a particle its display group, filled by the factory or else with a coloured square, and
 * passes progress and removal on to whatever handlers were installed.
 */
#include "sprites/eparticle.h"

#include "foundation/urandom.h"

namespace tindora {

Particle::Particle(const Factory& factory) : group(platform::display::newGroup()) {
    if (factory) {
        // A factory that returns null leaves the group empty; the square is no fallback for it.
        if (auto picture = factory()) group->insert(picture);
        return;
    }
    auto square = platform::display::newRect(0, 0, 5, 5, group.get());
    auto [r, g, b] = chooseRandomColor();
    square->setFillColor(r, g, b);
}

std::array<int, 3> Particle::chooseRandomColor() {
    int r = Random::range(1, 255);
    int g = Random::range(1, 255);
    int b = Random::range(1, 255);
    return {r, g, b};
}

void Particle::kill() {
    group->removeSelf();
    if (killHandler) killHandler();
}

void Particle::updatePosition(double t) {
    if (positionUpdater) positionUpdater(*this, t);
}

}  // namespace tindora
