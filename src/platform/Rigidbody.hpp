// SPDX-License-Identifier: MIT
// Rigidbody: a small free body (a shard of something shattered) that moves its object under
// gravity, velocity and spin, and takes forces and explosion pushes. It simulates itself in its
// own Update with the frame's dt; there are no collisions.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.hpp"

namespace cl {

// How AddForce's vector is taken.
enum class ForceMode {
    Force,          // newtons, applied over the next simulation step: dv = F / mass × dt
    Acceleration,   // units/s², over the next step, whatever the mass: dv = a × dt
    Impulse,        // newton-seconds, at once: dv = F / mass
    VelocityChange  // units/s, at once, whatever the mass: dv = F
};

class Rigidbody : public Component {
  public:
    float mass = 1.0f;                // kilograms; below a tiny minimum it counts as that minimum
    glm::vec3 velocity{0.0f};         // world units per second
    glm::vec3 angularVelocity{0.0f};  // degrees per second about the world x, y and z axes
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool useGravity = true;
    float drag = 0.0f;          // per second; slows the velocity
    float angularDrag = 0.05f;  // per second; slows the spin
    // A kinematic body is moved by others (tweens, parents): it neither simulates nor takes forces.
    bool isKinematic = false;
    // Most spin, in degrees per second about each axis, that a full-strength explosion gives, so
    // shards tumble; it shrinks with the push and is drawn from the looks source.
    float explosionSpin = 360.0f;

    // Pushes the body. Force and Acceleration wait for the next simulation step (this frame's
    // Update if it has not run yet, else the next frame's); Impulse and VelocityChange change the
    // velocity at once. Ignored on a kinematic body; a vector that is not finite is refused.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // An explosion of `force` at `centre`: the body is pushed away from the centre (shifted down
    // by upwardsModifier, which tilts pushes upward) with force × (1 − distance / radius), nothing
    // at or beyond the radius (a radius of 0 or less reaches everywhere at full force), and given
    // a little random spin. A body at the centre itself is pushed straight up.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  protected:
    void Update() override;

  private:
    void Simulate(float dt);
    float safeMass() const;

    glm::vec3 pendingAcceleration_{0.0f};  // from Force and Acceleration, for the next step
};

}  // namespace cl
