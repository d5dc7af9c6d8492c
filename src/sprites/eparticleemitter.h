// Releases the particles of one emission in timed bursts on the shared chunked
// runner and moves each one on its own 30 ms timer, measured on the clock so that a
// late timer makes a particle jump ahead rather than run slow.
#pragma once
#include <functional>
#include <memory>

#include "sprites/eparticle.h"

namespace tindora {

// A motion recipe: makes particles, draws their random choices once, ends them.
class ParticleOracle {
  public:
    virtual ~ParticleOracle() = default;
    virtual std::shared_ptr<Particle> spawnParticle() = 0;
    // Gives the particle its positionUpdater.
    virtual void initAnimation(Particle& particle) = 0;
    virtual void endAnimation(Particle& particle) = 0;
};

// An oracle whose particles head for a horizontal band of an area W wide and H high
// placed by (x, y): the rockets' sky and the confetti's fall share this shape.
class BandOracle : public ParticleOracle {
  public:
    struct Range {
        double min, max, amp;
    };

    BandOracle(double x, double y, double W, double H, double h, Range yRange)
        : x(x), y(y), W(W), H(H), h(h), yRange(yRange) {}

    double x, y, W, H, h;
    Range yRange;

  protected:
    // One draw: a height inside the band.
    double drawTargetY() const;
};

struct EmissionParams {
    int particleCount = 0;
    int countPerBurst = 1;
    // From the call to the first burst, and between bursts.
    double burstIntervalInMilliseconds = 100;
    double singleParticleAnimationTime = 800;  // the life of each particle
};

class ParticleEmitter {
  public:
    static constexpr double kUpdateMs = 30;

    // The one emitter.
    static ParticleEmitter& instance();

    // Plays one emission; `completion` runs once, after the last burst is released.
    void emitParticles(const EmissionParams& params, std::shared_ptr<ParticleOracle> oracle,
                       std::function<void()> completion = {});

  private:
    static void release(const std::shared_ptr<ParticleOracle>& oracle, double life);
};

}  // namespace tindora
