/*
 * Announces the burst on the event bus and then lets the base class end the particle.
 */
#include "sprites/eexplosiveparticle.h"

#include "foundation/deventbus.h"
#include "sprites/events.h"

namespace tindora {

ExplosiveParticle::ExplosiveParticle(const Factory& factory, double r, double R)
    : Particle(factory), r(r), R(R) {}

void ExplosiveParticle::kill() {
    // Comes before the base kill, so the position is read while the particle still stands where it
    // ended.
    EventBus::fireEvent(Event(events::particles)
                            .set("animation", "explosion")
                            .set("x", Event::Value(group->x))
                            .set("y", Event::Value(group->y))
                            .set("r", Event::Value(r))
                            .set("R", Event::Value(R)));
    Particle::kill();
}

}  // namespace tindora
