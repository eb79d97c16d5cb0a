// SPDX-License-Identifier: MIT
#include "platform/Rigidbody.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iostream>

#include "platform/FrameDemand.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/RandomSource.hpp"

namespace cl {
namespace {

constexpr float kMinMass = 1e-7f;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Exact solution of dv/dt = -k v over dt: stable for any dt, never reverses the velocity.
float DragFactor(float perSecond, float dt) {
    // Written as a negated test so that NaN also means no drag. With a drag of 2 per second and a
    // dt of 0.5 the factor is exp(-1), about 0.37.
    if (!(perSecond > 0.0f)) return 1.0f;
    return std::exp(-perSecond * dt);
}

}  // namespace

float Rigidbody::safeMass() const {
    // A zero or negative mass is raised to the minimum, so dividing by the result is defined. NaN
    // would pass through std::max unchanged, hence the separate test.
    return std::isfinite(mass) ? std::max(mass, kMinMass) : 1.0f;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    if (!IsFinite(force)) {
        std::cerr << "chromalift: a force that is not finite was refused on '" << gameObject().name
                  << "'\n";
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            // The mass is applied now, so changing it before the next step does not alter a force
            // already given.
            pendingAcceleration_ += force / safeMass();
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / safeMass();
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // Only NaN is refused for the radius: an infinite one makes distance / radius 0, which gives
    // full strength everywhere.
    if (isKinematic || !std::isfinite(force) || !IsFinite(centre) || std::isnan(radius)) return;
    const glm::vec3 position = transform().position();
    const float distance = glm::length(position - centre);
    float strength = 1.0f;
    if (radius > 0.0f) {
        if (distance >= radius) return;
        // At distance 1 with radius 4 the strength is 0.75, so a force of 8 pushes with 6.
        strength = 1.0f - distance / radius;
    }
    const float lift = std::isfinite(upwardsModifier) ? upwardsModifier : 0.0f;
    // The lowered centre changes only the direction; the strength above still uses the true
    // centre. A body 1 unit to the side with a lift of 1 is pushed at 45 degrees upward.
    const glm::vec3 away = position - (centre - glm::vec3(0.0f, lift, 0.0f));
    const float awayLength = glm::length(away);
    const glm::vec3 direction = awayLength > 1e-6f ? away / awayLength : glm::vec3(0, 1, 0);
    AddForce(direction * (force * strength), mode);

    RandomSource& looks = looksRandom();
    const float spin = (std::isfinite(explosionSpin) ? explosionSpin : 0.0f) * strength;
    // Drawn one statement at a time, because the order in which function arguments are evaluated
    // is unspecified and the axes could swap their draws.
    const float sx = looks.Range(-spin, spin);
    const float sy = looks.Range(-spin, spin);
    const float sz = looks.Range(-spin, spin);
    angularVelocity += glm::vec3(sx, sy, sz);
}

void Rigidbody::Update() {
    Simulate(frameTime().deltaTime);
    // Asked for even when the body is at rest, as long as it is not kinematic.
    if (!isKinematic) frames().RequestStep();
}

void Rigidbody::Simulate(float dt) {
    if (isKinematic) {
        // Dropped, so that a body switched back to free movement does not jump from an old force.
        pendingAcceleration_ = glm::vec3(0.0f);
        return;
    }
    // Semi-implicit Euler: the new velocity moves the body, which keeps a thrown shard's arc
    // steady at any frame rate the capped dt allows.
    glm::vec3 acceleration = pendingAcceleration_;
    if (useGravity && IsFinite(gravity)) acceleration += gravity;
    // Each push lasts one step; a steady force has to be added again every frame.
    pendingAcceleration_ = glm::vec3(0.0f);
    velocity = (velocity + acceleration * dt) * DragFactor(drag, dt);
    angularVelocity *= DragFactor(angularDrag, dt);
    // Stops an overflow, or a bad value written to the public fields, before it reaches the
    // transform, where it would stay.
    if (!IsFinite(velocity)) velocity = glm::vec3(0.0f);
    if (!IsFinite(angularVelocity)) angularVelocity = glm::vec3(0.0f);

    Transform& t = transform();
    t.SetPosition(t.position() + velocity * dt);
    // The vector's length is the turning rate and its direction the axis: 90 degrees per second
    // for 0.1 s turns 9 degrees. The test below keeps a zero vector from being normalised.
    const float degrees = glm::length(angularVelocity) * dt;
    if (degrees > 0.0f) {
        const glm::quat turn =
            glm::angleAxis(glm::radians(degrees), glm::normalize(angularVelocity));
        // The turn goes on the left so that it acts about outer axes, not the body's own.
        // Normalising keeps rounding errors from building up.
        t.SetRotation(glm::normalize(turn * t.rotation()));
    }
}

}  // namespace cl
