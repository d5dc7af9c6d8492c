/*
 * Plays the three shows by pairing an oracle, which holds the geometry, with the numbers of an
 * emission, and handing both to the shared emitter. Arguments left out are filled in on the call
 * from the current content size or a constant, so a caller may give just some of them. load
 * connects two of the shows to the event bus and must run before those events can start anything.
 */
#include "sprites/eparticles.h"

#include <memory>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "platform/display.h"
#include "sprites/econfettioracle.h"
#include "sprites/eexplosionoracle.h"
#include "sprites/efireworksoracle.h"
#include "sprites/eparticleemitter.h"
#include "sprites/events.h"

namespace tindora::Particles {
namespace {

struct State {
    bool loaded = false;
};

constexpr double kExplosionR1 = 40, kExplosionR2 = 60;

double contentWidth() { return platform::display::contentWidth; }
double contentHeight() { return platform::display::contentHeight; }

void onParticles(Event& e) {
    if (e.str("animation") != "explosion") return;
    // A field the event lacks becomes an empty Arg, so explosion applies its own default instead
    // of placing the burst at 0.
    auto field = [&e](const char* name) { return e.has(name) ? Arg(e.num(name)) : Arg(); };
    explosion(field("x"), field("y"), field("r"), field("R"));
}

}  // namespace

void load() {
    auto& s = Modules::state<State>();
    // Keeps a repeated call from adding the listeners again.
    if (s.loaded) return;
    s.loaded = true;
    EventBus::addChangeListener(events::particles, onParticles);
    // The event's fields are not read: the show is the same at every level.
    EventBus::addChangeListener(events::levelUpdate, [](Event&) { fireworks(contentWidth() / 2); });
}

void fireworks(Arg x, Arg y, Arg W, Arg H, Arg h) {
    auto oracle = std::make_shared<FireworksOracle>(
        x.value_or(contentWidth() / 2), y.value_or(contentHeight()), W.value_or(contentWidth()),
        H.value_or(contentHeight()), h.value_or(contentHeight() / 2));
    // A life of 350 ms is shorter than the 500 ms between launches, so one rocket has normally
    // ended before the next rises.
    ParticleEmitter::instance().emitParticles({.particleCount = 5,
                                               .countPerBurst = 1,
                                               .burstIntervalInMilliseconds = 500,
                                               .singleParticleAnimationTime = 350},
                                              oracle);
}

void explosion(Arg x, Arg y, Arg r, Arg R) {
    auto oracle =
        std::make_shared<ExplosionOracle>(x.value_or(contentWidth() / 2), y.value_or(contentHeight() / 2),
                                          r.value_or(kExplosionR1), R.value_or(kExplosionR2));
    // Two bursts, at 50 and 100 ms, so the last stars end about 800 ms after the call.
    ParticleEmitter::instance().emitParticles({.particleCount = 20,
                                               .countPerBurst = 10,
                                               .burstIntervalInMilliseconds = 50,
                                               .singleParticleAnimationTime = 700},
                                              oracle);
}

void confetti(Arg x, Arg y, Arg W, Arg H, Arg h) {
    auto oracle = std::make_shared<ConfettiOracle>(x.value_or(contentWidth() / 2), y.value_or(0),
                                                   W.value_or(contentWidth()), H.value_or(contentHeight()),
                                                   h.value_or(50));
    // The releases take 100 x 10 ms = 1 s and the last square falls for 2 s more, about 3 s in
    // all.
    ParticleEmitter::instance().emitParticles({.particleCount = 100,
                                               .countPerBurst = 1,
                                               .burstIntervalInMilliseconds = 10,
                                               .singleParticleAnimationTime = 2000},
                                              oracle);
}

}  // namespace tindora::Particles
