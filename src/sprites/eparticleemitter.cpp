/*
 * Turns one emission into numbered jobs for the shared runner, which spaces them out in bursts. A
 * job has the oracle make a particle and set up its motion, then moves it by progress until its
 * life has passed and lets the oracle end it. The timer's closure holds both oracle and particle,
 * so the caller need not keep either.
 */
#include "sprites/eparticleemitter.h"

#include "foundation/ubackgroundthread.h"
#include "foundation/urandom.h"
#include "platform/timer.h"

namespace tindora {

double BandOracle::drawTargetY() const { return yRange.min + Random::unit() * yRange.amp; }

ParticleEmitter& ParticleEmitter::instance() {
    static ParticleEmitter emitter;
    return emitter;
}

void ParticleEmitter::emitParticles(const EmissionParams& params, std::shared_ptr<ParticleOracle> oracle,
                                    std::function<void()> completion) {
    double life = params.singleParticleAnimationTime;
    BackgroundThread::instance().runNumerated([oracle, life](double) { release(oracle, life); }, 1,
                                              params.particleCount, 1, params.countPerBurst,
                                              params.burstIntervalInMilliseconds, std::move(completion));
}

void ParticleEmitter::release(const std::shared_ptr<ParticleOracle>& oracle, double life) {
    std::shared_ptr<Particle> particle = oracle->spawnParticle();
    oracle->initAnimation(*particle);
    const double start = platform::getTimer();
    // Shared, because the timer gets a copy of the closure and both copies must see the same flag.
    auto ended = std::make_shared<bool>(false);
    // Never drawn at progress 1: the particle ends where its last update put it.
    auto update = [oracle, particle, start, life, ended](platform::TimerId timer) {
        if (*ended) {
            platform::cancelTimer(timer);
            return;
        }
        double elapsed = platform::getTimer() - start;
        // Of a life of 700 ms, 350 ms gone give progress 0.5. A life of 0 fails this test at once,
        // so it is never a divisor.
        if (elapsed < life) {
            particle->updatePosition(elapsed / life);
            return;
        }
        *ended = true;
        platform::cancelTimer(timer);
        oracle->endAnimation(*particle);
    };
    update(0);
    if (*ended) return;
    platform::performWithDelay(
        kUpdateMs, [update](const platform::TimerEvent& e) { update(e.source); }, 0);
}

}  // namespace tindora
