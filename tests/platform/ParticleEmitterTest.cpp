// SPDX-License-Identifier: MIT
// Particle emitters: bursts make particles that die after their lifetime, colour follows the
// gradient over lifetime, a world-space emitter leaves a trail, and emission stops when told.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Scene.hpp"

namespace cl {
namespace {

// Tests take an emitter that makes nothing by itself, switch on the one source of particles they
// are about, and read particles() after stepping the engine or calling Emit. Time passes only
// through Step, so counts and ages follow from the number of frames. The last test runs two
// engines side by side, one of them marked as never drawn, and compares them frame by frame.
constexpr float kDt = 1.0f / 60.0f;

struct ParticleEmitterTest : ::testing::Test {
    Engine engine;
    // Loads an empty scene first, because MakeEmitter creates its object in engine.scene().
    ParticleEmitterTest() {
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
    }
    // An emitter that makes nothing unless a test asks for it.
    ParticleEmitter& MakeEmitter() {
        ParticleEmitter& emitter =
            engine.scene().CreateObject("emitter").AddComponent<ParticleEmitter>();
        // Clears the default rate, so that counts come only from bursts, Emit or a rate the test
        // sets itself.
        emitter.rateOverTime = 0.0f;
        return emitter;
    }
    void StepFor(float seconds) {
        // Rounded, not truncated: a quotient such as 0.5 / kDt may land just under 30 and would
        // lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i)
            engine.Step(kDt);
    }
};

TEST_F(ParticleEmitterTest, BurstMakesItsParticlesAndTheyDieAfterTheirLifetime) {
    ParticleEmitter& emitter = MakeEmitter();
    emitter.bursts = {{0.0f, 12}};
    emitter.startLifetime = 0.5f;
    emitter.looping = false;
    emitter.duration = 1.0f;
    engine.Step(kDt);
    ASSERT_EQ(emitter.particles().size(), 12u);
    // 28 frames after the first step make 29, about 0.483 s, just short of the 0.5 s lifetime. The
    // three frames that follow bring it to 32, about 0.533 s, past it.
    StepFor(0.5f - 2 * kDt);
    EXPECT_EQ(emitter.particles().size(), 12u) << "still alive just before their lifetime";
    StepFor(3 * kDt);
    EXPECT_TRUE(emitter.particles().empty());
    StepFor(1.0f);
    EXPECT_TRUE(emitter.particles().empty()) << "a one-shot burst does not come back";
    EXPECT_FALSE(emitter.isAlive());
}

TEST_F(ParticleEmitterTest, LoopingBurstRepeatsEveryCycle) {
    ParticleEmitter& emitter = MakeEmitter();
    emitter.bursts = {{0.1f, 3}};
    emitter.duration = 0.5f;
    // Longer than the whole run, so no particle dies and the count is the sum of the bursts: 3 * 3
    // = 9. The next burst would come at 1.6 s.
    emitter.startLifetime = 10.0f;
    StepFor(1.4f);  // cycles start at 0, 0.5 and 1.0: bursts at 0.1, 0.6 and 1.1
    EXPECT_EQ(emitter.particles().size(), 9u);
}

TEST_F(ParticleEmitterTest, ColourFollowsTheGradientOverLifetime) {
    ParticleEmitter& emitter = MakeEmitter();
    emitter.startLifetime = 1.0f;
    emitter.colorOverLifetime =
        ColorGradient({{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    emitter.startColor = {1.0f, 1.0f, 1.0f, 0.5f};
    emitter.Emit(1);
    ASSERT_EQ(emitter.particles().size(), 1u);
    // The colour is already right at age 0, before any step: red from the gradient, with alpha 0.5
    // * 1.
    EXPECT_EQ(emitter.particles()[0].color, glm::vec4(1, 0, 0, 0.5f));
    StepFor(0.5f);
    const Particle& p = emitter.particles()[0];
    // Taken from the particle's real age, since 30 float steps need not add up to exactly 0.5. At
    // t = 0.5 the colour is half red, half blue, with alpha 0.5 * 0.5 = 0.25.
    const float t = p.age / p.lifetime;
    EXPECT_NEAR(t, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.r, 1.0f - t, 1e-5f);
    EXPECT_NEAR(p.color.b, t, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f * (1.0f - t), 1e-5f) << "start colour times the gradient";
}

TEST_F(ParticleEmitterTest, GradientSetAfterEmissionRecoloursLiveParticles) {
    // A goal particle is made, then coloured for its block's kind.
    ParticleEmitter& emitter = MakeEmitter();
    emitter.Emit(2);
    // Live particles must take their colour from the current gradient at each step, not keep one
    // fixed at emission.
    emitter.colorOverLifetime = ColorGradient::Constant({0, 1, 0, 1});
    engine.Step(kDt);
    for (const Particle& p : emitter.particles())
        EXPECT_EQ(p.color, glm::vec4(0, 1, 0, 1));
}

TEST_F(ParticleEmitterTest, WorldSpaceLeavesATrailAndLocalSpaceTravelsAlong) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleEmitter& emitter = MakeEmitter();
        emitter.simulationSpace = space;
        emitter.rateOverTime = 120.0f;  // two a frame
        emitter.startSpeed = 0.0f;
        emitter.startLifetime = 10.0f;
        Transform& flying = emitter.transform();
        for (int frame = 0; frame < 10; ++frame) {
            flying.localPosition.x += 1.0f;
            engine.Step(kDt);
        }
        // Ten frames at two each make 20; the bound of 18 allows for rounding in the emission.
        ASSERT_GE(emitter.particles().size(), 18u);
        float lowestX = 1e9f, highestX = -1e9f;
        for (const Particle& p : emitter.particles()) {
            lowestX = std::min(lowestX, emitter.WorldPosition(p).x);
            highestX = std::max(highestX, emitter.WorldPosition(p).x);
        }
        const float currentX = flying.position().x;
        // The newest particles are born where the emitter is now and have no speed, so in either
        // space the highest x is the emitter's own.
        EXPECT_FLOAT_EQ(highestX, currentX);
        if (space == SimulationSpace::World) {
            // The emitter goes from x = 1 in the first frame to x = 10 in the last, so the oldest
            // particles lie about 9 behind; 8 leaves a frame of slack.
            EXPECT_LE(lowestX, currentX - 8.0f) << "the trail stays where the emitter passed";
        } else {
            EXPECT_FLOAT_EQ(lowestX, currentX) << "local particles move with the object";
        }
    }
}

TEST_F(ParticleEmitterTest, StopEndsEmissionAndLiveParticlesLiveOn) {
    ParticleEmitter& emitter = MakeEmitter();
    emitter.rateOverTime = 60.0f;
    emitter.startLifetime = 0.5f;
    StepFor(0.25f);
    ASSERT_TRUE(emitter.isPlaying());
    // A quarter of a second is shorter than the lifetime, so nothing has died yet. After Stop the
    // number can stay or fall, but not grow.
    const size_t live = emitter.particles().size();
    ASSERT_GT(live, 0u);
    emitter.Stop();
    engine.Step(kDt);
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_TRUE(emitter.isAlive());
    EXPECT_LE(emitter.particles().size(), live);
    EXPECT_GT(emitter.particles().size(), 0u);
    // Longer than the 0.5 s lifetime, so even the last particle emitted before Stop is gone.
    StepFor(0.6f);
    EXPECT_FALSE(emitter.isAlive());
    emitter.Play();
    StepFor(0.1f);
    EXPECT_GT(emitter.particles().size(), 0u) << "Play starts it again";
}

TEST_F(ParticleEmitterTest, SpreadKeepsDirectionsWithinTheConeOfTheObjectsAxis) {
    ParticleEmitter& emitter = MakeEmitter();
    emitter.simulationSpace = SimulationSpace::World;
    emitter.transform().localRotation = EulerDegrees({0.0f, 0.0f, -90.0f});  // local +y is world +x
    emitter.spreadAngle = 30.0f;
    emitter.startSpeed = 2.0f;
    emitter.Emit(200);
    const glm::vec3 axis = emitter.transform().rotation() * glm::vec3(0, 1, 0);
    float widest = 0.0f;
    for (const Particle& p : emitter.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; std::max would then drop that particle unnoticed. Hence the clamp.
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(
                                      glm::dot(glm::normalize(p.velocity), axis), -1.0f, 1.0f))));
    }
    EXPECT_LE(widest, 30.0f + 1e-2f);
    EXPECT_GT(widest, 15.0f) << "the particles do spread";
}

TEST_F(ParticleEmitterTest, EmissionIsBoundedAndBadSettingsDoNotCrash) {
    ParticleEmitter& emitter = MakeEmitter();
    emitter.maxParticles = 50;
    emitter.rateOverTime = 1e9f;
    emitter.startLifetime = -1.0f;
    emitter.duration = 0.0f;
    // A NaN time compares false with every moment of the cycle, and the count alone is far above
    // maxParticles. Together with the zero duration and negative lifetime, the step must still
    // return and keep to the cap.
    emitter.bursts = {{std::nanf(""), 1000000}};
    engine.Step(kDt);
    EXPECT_LE(emitter.particles().size(), 50u);
    emitter.startLifetime = 1.0f;
    // An infinite rate makes the number due in a frame infinite too, so it has to be limited
    // before it can serve as a count.
    emitter.rateOverTime = std::numeric_limits<float>::infinity();
    engine.Step(kDt);
    EXPECT_LE(emitter.particles().size(), 50u);
}

// A run that is never drawn skips the particles' looks; what the game could notice (how many
// live, frame by frame) and the looks draws left to everything else must stay the same.
TEST(ParticleEmitterNeverDrawnTest, LivesAndDiesAsAShownEmitterAndLeavesTheLooksDrawsAlone) {
    struct Run {
        Engine engine;
        ParticleEmitter* emitter = nullptr;
        explicit Run(bool neverDrawn) {
            engine.frames().SetNeverDrawn(neverDrawn);
            // The builder captures this, so a Run must stay where it was constructed.
            engine.SetSceneList({[this](Scene& scene) {
                GameObject& object = scene.CreateObject("trail");
                emitter = &object.AddComponent<ParticleEmitter>();
                emitter->rateOverTime = 110.0f;
                emitter->startLifetime = 0.4f;
                emitter->bursts = {{0.05f, 7}};
                emitter->duration = 0.3f;
                emitter->simulationSpace = SimulationSpace::World;
            }});
            engine.LoadScene(0);
        }
    };
    Run shown(false);
    Run unseen(true);
    for (int frame = 0; frame < 90; ++frame) {
        // Uneven frames and a lifetime change midway, as a real play has.
        const float dt = kDt * (frame % 3 == 0 ? 1.5f : 1.0f);
        if (frame == 40) shown.emitter->startLifetime = unseen.emitter->startLifetime = 0.25f;
        if (frame == 60) {
            shown.emitter->Emit(5);
            unseen.emitter->Emit(5);
        }
        shown.engine.Step(dt);
        unseen.engine.Step(dt);
        ASSERT_EQ(unseen.emitter->particles().size(), shown.emitter->particles().size())
            << "frame " << frame;
    }
    // Guards against an empty comparison: two emitters with no particles would match as well.
    EXPECT_GT(shown.emitter->particles().size(), 0u);
    // Takes the next number from each engine's generator. Had one run drawn from it more often
    // than the other, the two numbers, out of a range of 2^30, would almost surely differ.
    EXPECT_EQ(unseen.engine.looksRandom().Range(0, 1 << 30),
              shown.engine.looksRandom().Range(0, 1 << 30));
}

}  // namespace
}  // namespace cl
