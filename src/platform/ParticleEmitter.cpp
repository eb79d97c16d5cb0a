// SPDX-License-Identifier: MIT
#include "platform/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "platform/FrameDemand.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/LookHash.hpp"
#include "platform/RandomSource.hpp"

namespace cl {
namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would loop thousands of times in one frame.
constexpr float kShortestCycle = 1e-3f;

float NonNegative(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// A direction at most spreadDegrees off axis, every direction of that cone equally likely.
// Takes kHeadingDraws draws of the looks source, whatever the settings.
constexpr int kHeadingDraws = 2;
glm::vec3 DirectionInCone(RandomSource& looks, glm::vec3 axis, float spreadDegrees) {
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
    const float spread =
        std::isfinite(spreadDegrees) ? std::clamp(spreadDegrees, 0.0f, 180.0f) : 0.0f;
    const float cosTheta = looks.Range(std::cos(glm::radians(spread)), 1.0f);
    const float phi = looks.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const glm::vec3 helper = std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
    const glm::vec3 tangent = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 bitangent = glm::cross(axis, tangent);
    return axis * cosTheta + (tangent * std::cos(phi) + bitangent * std::sin(phi)) * sinTheta;
}

}  // namespace

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    owed_ = 0.0f;
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Emit(int count) {
    const bool show = shown();
    const glm::vec3 origin = show && simulationSpace == SimulationSpace::World
                                 ? transform().position()
                                 : glm::vec3(0.0f);
    for (int k = 0; k < count && static_cast<int>(particles_.size()) < maxParticles; ++k)
        particles_.push_back(MakeParticle(origin, show));
    if (show) Recolor();
}

glm::vec3 ParticleEmitter::WorldPosition(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World) return particle.position;
    return transform().TransformPoint(particle.position);
}

bool ParticleEmitter::shown() const {
    return !frames().neverDrawn();
}

void ParticleEmitter::Update() {
    const float dt = frameTime().deltaTime;
    const bool show = shown();
    Simulate(dt, show);
    EmitForFrame(dt, show);
    if (show) {
        Recolor();
        lastPosition_ = transform().position();
    }
    hasLastPosition_ = show;
    // Particles are not part of the look fingerprint: while any live, every frame draws.
    if (isAlive()) frames().RequestParticleDraw();
}

void ParticleEmitter::Simulate(float dt, bool show) {
    for (Particle& p : particles_)
        p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return !(p.age < p.lifetime); });
    if (!show) return;
    glm::vec3 gravity(0.0f, -kGravity * (std::isfinite(gravityModifier) ? gravityModifier : 0.0f),
                      0.0f);
    if (simulationSpace == SimulationSpace::Local)
        gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
}

void ParticleEmitter::EmitForFrame(float dt, bool show) {
    if (!playing_) return;
    const float cycle = std::max(NonNegative(duration), kShortestCycle);
    float from = cycleTime_;
    float to = cycleTime_ + dt;

    // The rate only runs while the cycle does: a one-shot emitter stops owing at its end.
    const float emittingFor = looping ? dt : std::max(0.0f, std::min(to, cycle) - from);
    const float cap = static_cast<float>(std::max(maxParticles, 0)) + 1.0f;
    owed_ = std::min(owed_ + NonNegative(rateOverTime) * emittingFor, cap);
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    EmitAlongPath(due, dt, show);

    while (to >= cycle) {
        FireBursts(from, cycle);
        if (!looping) {
            playing_ = false;
            cycleTime_ = cycle;
            return;
        }
        from = 0.0f;
        to -= cycle;
    }
    FireBursts(from, to);
    cycleTime_ = to;
}

void ParticleEmitter::FireBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        // A burst at or before 0 belongs to the start of the cycle.
        const float at = std::max(std::isfinite(burst.time) ? burst.time : 0.0f, 0.0f);
        if (at >= from && at < to) Emit(burst.count);
    }
}

void ParticleEmitter::EmitAlongPath(int count, float dt, bool show) {
    if (count <= 0) return;
    const bool world = show && simulationSpace == SimulationSpace::World;
    const glm::vec3 now = world ? transform().position() : glm::vec3(0.0f);
    const glm::vec3 before = hasLastPosition_ ? lastPosition_ : now;
    for (int k = 0; k < count && static_cast<int>(particles_.size()) < maxParticles; ++k) {
        // Spread over the frame as if let go one by one, so a fast emitter leaves an even trail
        // rather than clumps, one per frame.
        const float along = static_cast<float>(k + 1) / static_cast<float>(count);
        Particle p = MakeParticle(world ? glm::mix(before, now, along) : glm::vec3(0.0f), show);
        p.age = (1.0f - along) * dt;
        p.position += p.velocity * p.age;
        particles_.push_back(p);
    }
}

Particle ParticleEmitter::MakeParticle(const glm::vec3& origin, bool show) {
    Particle p;
    p.lifetime = NonNegative(startLifetime);
    if (!show) {
        // Unseen, a particle still takes its heading's draws, so the looks that follow match.
        looksRandom().Skip(kHeadingDraws);
        return p;
    }
    glm::vec3 heading = DirectionInCone(looksRandom(), direction, spreadAngle);
    if (simulationSpace == SimulationSpace::World) heading = transform().rotation() * heading;
    p.position = origin;
    p.velocity = heading * (std::isfinite(startSpeed) ? startSpeed : 0.0f);
    p.size = NonNegative(startSize);
    return p;
}

void ParticleEmitter::Recolor() {
    for (Particle& p : particles_) {
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        p.color = startColor * colorOverLifetime.Evaluate(t);
    }
}

void ParticleEmitter::AddLook(LookHash& look) const {
    look.Add(static_cast<std::uint64_t>(particles_.size()));
    look.Add(startColor);
}

}  // namespace cl
