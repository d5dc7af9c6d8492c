// The particle shows: each oracle's motion from scripted draws, the emitter's bursts
// and its updates on the clock, and a level-up in the running game, with a
// screenshot taken in the middle of the fireworks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "foundation/urandom.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "sprites/econfettioracle.h"
#include "sprites/eexplosionoracle.h"
#include "sprites/eexplosiveparticle.h"
#include "sprites/efireworksoracle.h"
#include "sprites/eparticleemitter.h"
#include "sprites/eparticles.h"
#include "sprites/events.h"
#include "support/gameharness.h"

using namespace tindora;
namespace display = platform::display;

namespace {

class ParticlesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        display::reset();
        platform::clock::reset();
        platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
        Global::load();
    }
    void TearDown() override {
        Modules::resetAll();
        display::reset();
        platform::clock::reset();
    }
};

std::shared_ptr<platform::Image> pictureOf(const Particle& p) {
    return p.group->numChildren() ? std::dynamic_pointer_cast<platform::Image>(p.group->child(1)) : nullptr;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The particle groups on the stage now, by the picture they show ("Rocket", "Star").
std::map<platform::DisplayObjectPtr, std::string> particlesOnStage() {
    std::map<platform::DisplayObjectPtr, std::string> found;
    for (const auto& child : display::stage()->children()) {
        auto group = std::dynamic_pointer_cast<platform::Group>(child);
        if (!group || group->numChildren() != 1) continue;
        auto image = std::dynamic_pointer_cast<platform::Image>(group->child(1));
        if (!image) continue;
        const std::string& path = image->path();
        if (path.find("zzResources/Particles/Rocket") != std::string::npos) found[group] = "Rocket";
        if (path.find("zzResources/Particles/Star") != std::string::npos) found[group] = "Star";
    }
    return found;
}

}  // namespace

TEST_F(ParticlesTest, RocketFliesStraightToItsPointOfTheSky) {
    FireworksOracle oracle(240, 320, 480, 320, 160);
    EXPECT_DOUBLE_EQ(oracle.yRange.min, 160);
    EXPECT_DOUBLE_EQ(oracle.yRange.max, 0);
    EXPECT_DOUBLE_EQ(oracle.yRange.amp, -160);

    Random::script({0.5});  // the third of four pictures
    auto rocket = oracle.spawnParticle();
    auto picture = pictureOf(*rocket);
    ASSERT_TRUE(picture && picture->loaded());
    EXPECT_TRUE(endsWith(picture->path(), "zzResources/Particles/Rocket3.png")) << picture->path();
    EXPECT_EQ(picture->width(), 9);
    EXPECT_EQ(picture->height(), 8);
    EXPECT_DOUBLE_EQ(picture->x, 0) << "centred on the particle";

    // target y = 160 - 0.25 * 160 = 120; x spans -120/640 to 480 + 120/640
    Random::script({0.25, 0.75});
    oracle.initAnimation(*rocket);
    const double targetX = -0.1875 + 0.75 * 480.375;
    for (double t : {0.0, 0.5, 0.99}) {
        rocket->updatePosition(t);
        EXPECT_NEAR(rocket->group->x, 240 + (targetX - 240) * t, 1e-9) << t;
        EXPECT_NEAR(rocket->group->y, 320 - 200 * t, 1e-9) << t;
        EXPECT_EQ(rocket->group->xScale, 1);
        EXPECT_EQ(rocket->group->alpha, 1);
    }

    // The band's edges: the lowest target at 160, the highest just below 0 (never reached);
    // the x span reaches past both edges of the screen.
    for (double u1 : {0.0, 0.999999}) {
        for (double u2 : {0.0, 0.999999}) {
            auto r = oracle.spawnParticle();
            Random::script({u1, u2});
            oracle.initAnimation(*r);
            r->updatePosition(1);
            SCOPED_TRACE(testing::Message() << u1 << ", " << u2);
            EXPECT_GT(r->group->y, 0);
            EXPECT_LE(r->group->y, 160);
            if (u2 == 0) {
                EXPECT_LE(r->group->x, 0);
            } else {
                EXPECT_GE(r->group->x, 480 - 1e-3);
            }
        }
    }
}

TEST_F(ParticlesTest, StarFliesOutShrinkingFadingAndJitteringRightAndDown) {
    ExplosionOracle oracle(100, 100, 60, 120);
    EXPECT_DOUBLE_EQ(oracle.radiusAmp, 60);
    Random::script({0.99});
    auto star = oracle.spawnParticle();
    ASSERT_TRUE(pictureOf(*star));
    EXPECT_TRUE(endsWith(pictureOf(*star)->path(), "zzResources/Particles/Star4.png"));

    Random::script({0.5, 0.25});  // 90 points away, straight down
    oracle.initAnimation(*star);
    Random::script({0.1, 0.0, 0.99});  // a new jitter of (1, 3)
    star->updatePosition(0.5);
    EXPECT_NEAR(star->group->x, 101, 1e-9);
    EXPECT_NEAR(star->group->y, 148, 1e-9);
    EXPECT_NEAR(star->group->xScale, 0.6, 1e-12);
    EXPECT_NEAR(star->group->alpha, 0.75, 1e-12);
    Random::script({0.2});  // no new jitter: the last one stays
    star->updatePosition(0.99);
    EXPECT_NEAR(star->group->x, 101, 1e-9);
    EXPECT_NEAR(star->group->y, 100 + 90 * 0.99 + 3, 1e-9);
    EXPECT_NEAR(star->group->yScale, 0.11, 1e-12) << "tends to a tenth, not to nothing";
    EXPECT_NEAR(star->group->alpha, 0.505, 1e-12) << "tends to half, not to nothing";

    // The least and greatest distances.
    for (double u : {0.0, 0.999999}) {
        auto s = oracle.spawnParticle();
        Random::script({u, 0.0, 0.5});
        oracle.initAnimation(*s);
        s->updatePosition(1);
        EXPECT_NEAR(std::hypot(s->group->x - 100, s->group->y - 100), u == 0 ? 60 : 120, 1e-3);
    }
}

TEST_F(ParticlesTest, ConfettiFallsDriftingAndSpinning) {
    ConfettiOracle oracle(240, 0, 480, 320, 50);
    EXPECT_DOUBLE_EQ(oracle.yRange.min, 270);
    EXPECT_DOUBLE_EQ(oracle.yRange.amp, 50);
    Random::script({0.0});
    auto square = oracle.spawnParticle();
    ASSERT_EQ(square->group->numChildren(), 1);
    EXPECT_EQ(square->group->child(1)->width(), 4);
    Random::script({0.5, 0.5, 0.2, 0.25});  // start x 240, target y 295, drifting left, 90 degrees
    oracle.initAnimation(*square);
    Random::script({0.5});
    square->updatePosition(0.5);
    EXPECT_DOUBLE_EQ(square->group->x, 239.5);
    EXPECT_DOUBLE_EQ(square->group->y, 147.5);
    EXPECT_DOUBLE_EQ(square->group->rotation, 45);
    EXPECT_DOUBLE_EQ(square->group->alpha, 0.75);
    Random::script({0.25});
    square->updatePosition(0.6);
    EXPECT_DOUBLE_EQ(square->group->x, 239.25) << "the drift adds up";
}

TEST_F(ParticlesTest, PlainParticleAndItsColours) {
    Random::script({0.0, 0.5, 0.999999});
    EXPECT_EQ(Particle::chooseRandomColor(), (std::array<int, 3>{1, 128, 255}));
    for (int i = 0; i < 200; ++i) {
        for (int c : Particle::chooseRandomColor()) {
            ASSERT_GE(c, 1);
            ASSERT_LE(c, 255);
        }
    }
    Particle plain;
    ASSERT_EQ(plain.group->numChildren(), 1);
    EXPECT_EQ(plain.group->child(1)->width(), 5);
    EXPECT_EQ(plain.group->parent(), display::stage().get()) << "above root and every layer";
    int killed = 0;
    plain.setKillHandler([&] { ++killed; });
    plain.kill();
    EXPECT_TRUE(plain.group->removed());
    EXPECT_EQ(killed, 1);
}

// An explosive particle asks for its burst where it dies: 60 to 90 unless told.
TEST_F(ParticlesTest, ExplosiveParticleAsksForItsBurst) {
    std::vector<Event> asked;
    EventBus::addChangeListener(events::particles, [&](Event& e) { asked.push_back(e); });
    ExplosiveParticle plain({});
    plain.group->x = 10;
    plain.group->y = 20;
    plain.kill();
    ExplosiveParticle rocket({}, 60, 120);
    rocket.kill();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].str("animation"), "explosion");
    EXPECT_EQ(asked[0].num("x"), 10);
    EXPECT_EQ(asked[0].num("y"), 20);
    EXPECT_EQ(asked[0].num("r"), 60);
    EXPECT_EQ(asked[0].num("R"), 90);
    EXPECT_EQ(asked[1].num("R"), 120);
}

// Releases in bursts from one interval after the call; each particle is updated at
// once with progress 0, then on the clock, never with progress 1 or more.
TEST_F(ParticlesTest, EmitterBurstsAndUpdatesOnTheClock) {
    struct Recorder : ParticleOracle {
        std::vector<double> releases;
        std::map<Particle*, std::vector<double>> progress;
        int ended = 0;
        std::shared_ptr<Particle> spawnParticle() override {
            releases.push_back(platform::getTimer());
            return std::make_shared<Particle>();
        }
        void initAnimation(Particle& p) override {
            p.positionUpdater = [this](Particle& q, double t) { progress[&q].push_back(t); };
        }
        void endAnimation(Particle& p) override {
            ++ended;
            p.kill();
        }
    };
    auto oracle = std::make_shared<Recorder>();
    int completions = 0;
    ParticleEmitter::instance().emitParticles({.particleCount = 5,
                                               .countPerBurst = 2,
                                               .burstIntervalInMilliseconds = 100,
                                               .singleParticleAnimationTime = 200},
                                              oracle, [&] { ++completions; });
    platform::clock::advance(99);
    EXPECT_TRUE(oracle->releases.empty());
    platform::clock::advance(1000);
    ASSERT_EQ(oracle->releases.size(), 5u);
    EXPECT_EQ(oracle->releases[0], oracle->releases[1]) << "two in one burst";
    EXPECT_GE(oracle->releases[0], 100);
    EXPECT_LT(oracle->releases[4], 340);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(oracle->ended, 5);
    for (const auto& [p, ts] : oracle->progress) {
        ASSERT_FALSE(ts.empty());
        EXPECT_EQ(ts.front(), 0);
        EXPECT_LT(ts.back(), 1);
        EXPECT_GE(ts.size(), 6u) << "about every 33 ms for 200 ms";
    }
}

TEST_F(ParticlesTest, ExplosionPresetAndTheParticlesEvent) {
    Particles::load();
    Particles::load();
    // Not an explosion: nothing plays.
    EventBus::fireEvent(Event(events::particles).set("animation", "confetti"));
    platform::clock::advance(200);
    EXPECT_TRUE(particlesOnStage().empty());

    // Without distances: 40 to 60 from the centre of the screen.
    Particles::explosion();
    std::map<platform::DisplayObjectPtr, platform::Point> last;  // holding them keeps their addresses apart
    const auto frame = platform::addFrameListener([&](double) {
        for (const auto& [p, kind] : particlesOnStage()) last[p] = {p->x, p->y};
    });
    platform::clock::advance(1500);
    platform::removeFrameListener(frame);
    ASSERT_EQ(last.size(), 20u);
    for (const auto& [p, at] : last) {
        // the last update lands a frame short of the end, jittered by up to 3 right and down
        const double d = std::hypot(at.x - 240, at.y - 160);
        EXPECT_GT(d, 40 * 0.9 - 5);
        EXPECT_LT(d, 60 + 5);
    }
    EXPECT_TRUE(particlesOnStage().empty());
}

// In the game: a level-up sends five rockets, at 500 to 2500 ms, from the middle of
// the bottom edge; each bursts into twenty stars, ten at a time, 60 to 120 points out.
TEST(Fireworks, LevelUpPlaysFiveRocketsEachBurstingIntoTwentyStars) {
    GameHarness game;
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(game.boot());
    game.advance(100);  // the game has started

    std::vector<Event> bursts;
    EventBus::addChangeListener(events::particles, [&](Event& e) { bursts.push_back(e); });
    struct Seen {
        std::string kind;
        double born;
        platform::Point first;
    };
    std::map<platform::DisplayObjectPtr, Seen> seen;  // holding them keeps their addresses apart
    std::size_t mostAtOnce = 0;
    bool aboveRoot = true;
    const auto frame = platform::addFrameListener([&](double now) {
        auto live = particlesOnStage();
        mostAtOnce = std::max(mostAtOnce, live.size());
        for (const auto& [p, kind] : live) {
            if (!seen.count(p)) seen[p] = {kind, now, {p->x, p->y}};
            aboveRoot =
                aboveRoot && display::stage()->indexOf(p.get()) > display::stage()->indexOf(root.get());
        }
    });

    const double start = platform::getTimer();
    EventBus::fireEvent(Event(events::levelUpdate).set("value", 2));  // as the profile panel fires it
    const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    game.advance(1750);  // the second burst spreads, the third rocket rises
    ASSERT_TRUE(display::saveScreenshot((dir / "fireworks.png").string()));
    game.advance(2250);
    platform::removeFrameListener(frame);

    std::vector<Seen> rockets, stars;
    for (const auto& [p, s] : seen) (s.kind == "Rocket" ? rockets : stars).push_back(s);
    std::sort(rockets.begin(), rockets.end(), [](const Seen& a, const Seen& b) { return a.born < b.born; });
    ASSERT_EQ(rockets.size(), 5u);
    for (std::size_t i = 0; i < rockets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(rockets[i].born - start, 500.0 * double(i + 1) - 1);
        EXPECT_LT(rockets[i].born - start, 500.0 * double(i + 1) + platform::clock::kFrameMs + 1);
        EXPECT_DOUBLE_EQ(rockets[i].first.x, 240);
        EXPECT_DOUBLE_EQ(rockets[i].first.y, 320);
    }
    ASSERT_EQ(bursts.size(), 5u);
    for (const auto& b : bursts) {
        EXPECT_EQ(b.num("r"), 60);
        EXPECT_EQ(b.num("R"), 120);
        EXPECT_GT(b.num("y"), 0);
        EXPECT_LE(b.num("y"), 320);
    }
    ASSERT_EQ(stars.size(), 100u);
    // Every burst's stars come in two releases of ten, one burst interval or so apart.
    std::map<double, int> releases;
    for (const auto& s : stars) ++releases[s.born];
    ASSERT_EQ(releases.size(), 10u);
    for (const auto& [at, n] : releases) EXPECT_EQ(n, 10) << at;
    EXPECT_TRUE(particlesOnStage().empty()) << "the show is over after about 3.7 s";
    EXPECT_GE(mostAtOnce, 20u);
    EXPECT_TRUE(aboveRoot) << "the show plays over `root`, so over every layer and pop-up";
}
