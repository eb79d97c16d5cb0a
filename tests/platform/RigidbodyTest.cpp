// SPDX-License-Identifier: MIT
// Brick shards: an explosion pushes them away from its centre and no further than its radius,
// forces and impulses differ by the step, gravity pulls them down, and their spin never touches
// the game's random stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/Scene.hpp"

namespace cl {
namespace {

// Drives Rigidbody through a real Engine, one fixed step at a time, and compares velocities,
// positions and spin with values worked out by hand. Each test makes bodies in the fixture's
// scene, applies forces, then steps the engine and reads the results back. Impulses can be read at
// once, but continuous forces show only after a step, so the order of applying, stepping and
// checking matters. Gravity is turned off wherever it would blur the effect under test.
constexpr float kDt = 1.0f / 60.0f;

struct RigidbodyTest : ::testing::Test {
    Engine engine;
    // Loads one scene with nothing in it, so that engine.scene() is ready before a test calls
    // MakeBody.
    RigidbodyTest() {
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
    }
    // The object is created through the engine's scene and callers keep only a reference, so it
    // must not be used after that scene is gone.
    Rigidbody& MakeBody(const glm::vec3& position, bool gravity = true) {
        GameObject& object = engine.scene().CreateObject("piece");
        object.transform().localPosition = position;
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.useGravity = gravity;
        return body;
    }
};

TEST_F(RigidbodyTest, BrickExplosionPushesPiecesAwayFromItsCentreWithinItsRadiusOnly) {
    // The brick's blast: strength 116, radius 1.6, centred 0.5 above the block, no upward bias,
    // force mode. Gravity is off so only the push shows.
    const glm::vec3 block(1.0f, 2.0f, -1.0f);
    const glm::vec3 centre = block + glm::vec3(0.0f, 0.5f, 0.0f);
    struct Case {
        std::string name;
        glm::vec3 offsetFromCentre;
    };
    const std::vector<Case> cases = {
        {"above the centre goes up", {0.0f, 0.4f, 0.0f}},
        {"right of it goes right", {0.8f, 0.0f, 0.0f}},
        {"left of it goes left", {-0.8f, 0.0f, 0.0f}},
        {"a top corner piece goes out and a little down", {0.3f, -0.2f, 0.2f}},
        {"below it goes down: there is no upward bias", {0.0f, -0.5f, 0.0f}},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases)
        bodies.push_back(&MakeBody(centre + c.offsetFromCentre, false));
    // At 1.7 from the centre this body is just past the radius of 1.6.
    Rigidbody& outside = MakeBody(centre + glm::vec3(1.7f, 0.0f, 0.0f), false);
    bodies.push_back(&outside);
    for (Rigidbody* body : bodies)
        body->AddExplosionForce(116.0f, centre, 1.6f, 0.0f, ForceMode::Force);

    engine.Step(kDt);

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const glm::vec3 offset = cases[i].offsetFromCentre;
        const float distance = glm::length(offset);
        // The push falls off linearly from full strength at the centre to zero at the radius. At
        // distance 0.8, half the radius, it is 116 * 0.5 / 60, or about 0.967 units per second. No
        // mass appears, so the figures hold for a default mass of one.
        const glm::vec3 expected = offset / distance * (116.0f * (1.0f - distance / 1.6f) * kDt);
        const glm::vec3 v = bodies[i]->velocity;
        EXPECT_NEAR(v.x, expected.x, 1e-4f);
        EXPECT_NEAR(v.y, expected.y, 1e-4f);
        EXPECT_NEAR(v.z, expected.z, 1e-4f);
        // A positive dot product with the offset means the piece moved outwards, whichever way it
        // started.
        const glm::vec3 moved = bodies[i]->transform().position() - (centre + offset);
        EXPECT_GT(glm::dot(moved, offset), 0.0f) << "moved away from the centre";
        EXPECT_GT(glm::length(bodies[i]->angularVelocity), 0.0f) << "shards tumble";
    }
    // Compared exactly: a body out of range must get no push or spin at all, not just a small one.
    EXPECT_EQ(outside.velocity, glm::vec3(0.0f));
    EXPECT_EQ(outside.transform().position(), centre + glm::vec3(1.7f, 0.0f, 0.0f));
    EXPECT_EQ(outside.angularVelocity, glm::vec3(0.0f));
}

TEST_F(RigidbodyTest, UpwardsModifierLowersTheCentreSoPushesTiltUp) {
    Rigidbody& level = MakeBody({1.0f, 0.0f, 0.0f}, false);
    // The modifier of 1 moves the centre from the origin down to (0, -1, 0). Seen from there the
    // body lies along (1, 1, 0), so x and y speeds are equal. Impulse mode lets the result be read
    // without a step.
    level.AddExplosionForce(10.0f, {0.0f, 0.0f, 0.0f}, 5.0f, 1.0f, ForceMode::Impulse);
    EXPECT_GT(level.velocity.x, 0.0f);
    EXPECT_NEAR(level.velocity.y, level.velocity.x, 1e-5f) << "centre seen at (0, -1, 0)";
}

TEST_F(RigidbodyTest, ForcesWaitForTheStepAndScaleWithItImpulsesApplyAtOnce) {
    const glm::vec3 push(6.0f, 0.0f, 0.0f);
    struct Case {
        ForceMode mode;
        float beforeStep;  // velocity right after AddForce
        float afterStep;   // velocity after one step of kDt
    };
    // A mass other than one tells the modes apart. A push of 6 gives 6 / 2 / 60 = 0.05 as a force,
    // 6 / 60 = 0.1 as an acceleration, 3 as an impulse and 6 as a velocity change.
    const float mass = 2.0f;
    const std::vector<Case> cases = {
        {ForceMode::Force, 0.0f, 6.0f / mass * kDt},
        {ForceMode::Acceleration, 0.0f, 6.0f * kDt},
        {ForceMode::Impulse, 6.0f / mass, 6.0f / mass},
        {ForceMode::VelocityChange, 6.0f, 6.0f},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody& body = MakeBody({0, 0, 0}, false);
        body.mass = mass;
        body.AddForce(push, c.mode);
        bodies.push_back(&body);
    }
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_FLOAT_EQ(bodies[i]->velocity.x, cases[i].beforeStep) << "case " << i;
    engine.Step(kDt);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FLOAT_EQ(bodies[i]->velocity.x, cases[i].afterStep) << "case " << i;
        // The step updates velocity first and then moves the body with the new value, so even a
        // plain force shifts it in its first step.
        EXPECT_FLOAT_EQ(bodies[i]->transform().position().x, cases[i].afterStep * kDt);
    }
    // No new force is added before this second step. A force left over from the first would raise
    // the velocity again.
    engine.Step(kDt);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_FLOAT_EQ(bodies[i]->velocity.x, cases[i].afterStep) << "applied once, case " << i;
}

TEST_F(RigidbodyTest, GravityPullsDownFrameByFrame) {
    Rigidbody& body = MakeBody({0.0f, 10.0f, 0.0f});
    float lastY = 10.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        engine.Step(kDt);
        const float y = body.transform().position().y;
        ASSERT_LT(y, lastY) << "frame " << frame;
        lastY = y;
    }
    // Sixty steps of 1/60 make one second, so the speed equals the gravity figure itself.
    EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
    // Semi-implicit steps: the fall is g dt² n(n + 1) / 2 after n steps.
    EXPECT_NEAR(body.transform().position().y, 10.0f - 9.81f * 61.0f / 120.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BodiesThatMustNotMoveStayPut) {
    struct Case {
        std::string name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(Rigidbody&);
    };
    const std::vector<Case> cases = {
        {"kinematic", [](Rigidbody& b) { b.isKinematic = true; }},
        {"gravity off", [](Rigidbody& b) { b.useGravity = false; }},
        // Shards wait inactive inside their brick until it shatters.
        {"inactive", [](Rigidbody& b) { b.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        // Gravity starts on, so a body would fall in these two steps if its preparation had no
        // effect.
        Rigidbody& body = MakeBody({0.0f, 1.0f, 0.0f});
        c.prepare(body);
        // Gravity alone would not show that a kinematic body also ignores pushes, so this one gets
        // a strong impulse as well.
        if (body.isKinematic) body.AddForce({0, 50, 0}, ForceMode::Impulse);
        engine.Step(kDt);
        engine.Step(kDt);
        EXPECT_EQ(body.transform().position(), glm::vec3(0.0f, 1.0f, 0.0f)) << c.name;
    }
}

TEST_F(RigidbodyTest, SpinTurnsTheBodyAndDrawsOnlyFromTheLooksSource) {
    Engine untouched;  // same seed: its game draws are what ours must still be
    Rigidbody& body = MakeBody({0.2f, 0.0f, 0.0f}, false);
    const glm::quat before = body.transform().rotation();
    body.AddExplosionForce(116.0f, {0, 0, 0}, 1.6f, 0.0f, ForceMode::Force);
    engine.Step(kDt);
    EXPECT_GT(glm::length(body.angularVelocity), 0.0f);
    // For unit quaternions the absolute dot product is 1 when both are the same rotation and
    // smaller once they differ. The absolute value is needed because a quaternion and its negative
    // describe the same turn.
    EXPECT_LT(std::abs(glm::dot(before, body.transform().rotation())), 1.0f - 1e-7f);
    // Each engine makes its first game draw here. If the spin had used the game's source, this
    // engine would be further along and the values would differ.
    EXPECT_EQ(engine.random().Range(0, 1 << 30), untouched.random().Range(0, 1 << 30));
}

TEST_F(RigidbodyTest, BadNumbersAreRefusedWithoutPoisoningTheBody) {
    Rigidbody& body = MakeBody({0, 0, 0}, false);
    // Zero mass comes first so that the calls below also have to cope with dividing by it.
    body.mass = 0.0f;
    body.AddForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
    body.AddExplosionForce(std::numeric_limits<float>::infinity(), {1, 0, 0}, 2.0f);
    // Centre and body coincide and the radius is zero, so both the direction and the falloff would
    // be 0 / 0 if computed plainly.
    body.AddExplosionForce(10.0f, {0, 0, 0}, 0.0f, 0.0f, ForceMode::Impulse);  // at the centre
    // Stepping carries any bad velocity into the position, where the next check can see it.
    engine.Step(kDt);
    const glm::vec3 p = body.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(body.velocity.y, 0.0f) << "a body at the centre goes straight up";
}

}  // namespace
}  // namespace cl
