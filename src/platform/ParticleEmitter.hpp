// SPDX-License-Identifier: MIT
// ParticleEmitter: a component that emits small coloured particles and moves them each frame,
// headless like everything else; the renderer only reads `particles()`. On a moving object, an
// emitter in world space leaves a trail behind it, coloured over the particles' lifetime.
// In a run that is never drawn (FrameDemand::neverDrawn) particles only age: they are born and
// die on the same frames and take the same looks draws, but are neither moved nor coloured.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/ColorGradient.hpp"
#include "platform/Component.hpp"
#include "platform/RecycledMemory.hpp"

namespace cl {

// Where particles live once emitted: Local particles move with the emitter's object, World
// particles stay where they were let go (a trail).
enum class SimulationSpace { Local, World };

struct Particle {
    glm::vec3 position{0.0f};  // in the emitter's simulation space (see WorldPosition)
    glm::vec3 velocity{0.0f};  // units per second, same space
    float age = 0.0f;          // seconds since emission
    float lifetime = 1.0f;     // the particle is gone once age reaches it
    float size = 0.1f;         // world units across
    glm::vec4 color{1.0f};     // startColor × colorOverLifetime at age / lifetime
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each emission cycle
    int count = 10;
};

class ParticleEmitter : public Component {
  public:
    // Settings, read at each emission; change them any time.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;       // seconds of one emission cycle; bursts repeat with each cycle
    float rateOverTime = 10.0f;  // particles per second while playing
    RecycledVector<ParticleBurst> bursts;
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 1.0f;     // units per second
    float startSize = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // emission axis, in the object's own axes
    float spreadAngle = 25.0f;     // degrees off the axis a particle may leave at; 180 all round
    float gravityModifier = 0.0f;  // 1 falls like a rigid body
    // Applied every frame, so a gradient set after emission recolours live particles too.
    ColorGradient colorOverLifetime;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;  // emission pauses while this many live

    // Starts a new emission cycle (bursts from their beginning); live particles carry on.
    void Play();
    // Stops emitting; live particles finish their lifetime. Clear removes them at once.
    void Stop();
    void Clear() { particles_.clear(); }
    // Emits count particles at once at the emitter, playing or not.
    void Emit(int count);

    // Emitting: from Play until Stop, or the end of the cycle when not looping.
    bool isPlaying() const { return playing_; }
    // Emitting or with particles still alive (an effect may be removed once this is false).
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // The live particles; valid until the emitter's next Update, Emit or Clear.
    const RecycledVector<Particle>& particles() const { return particles_; }
    // Where a particle of this emitter stands in the world.
    glm::vec3 WorldPosition(const Particle& particle) const;

    // Live particles move every frame and ask for it themselves; the count catches the last one
    // going out.
    void AddLook(LookHash& look) const override;

  protected:
    void Awake() override;
    // Ages and moves the particles, drops the dead, then emits what this frame owes.
    void Update() override;
    // A trail must not streak from where the object was hidden to where it shows up again.
    void OnDisable() override { hasLastPosition_ = false; }

  private:
    // Whether anything will ever draw these particles (see FrameDemand::neverDrawn).
    bool shown() const;
    void Simulate(float dt, bool shown);
    void EmitForFrame(float dt, bool shown);
    void FireBursts(float from, float to);
    // count particles let go evenly along the emitter's path of the last dt seconds.
    void EmitAlongPath(int count, float dt, bool shown);
    Particle MakeParticle(const glm::vec3& origin, bool shown);
    void Recolor();

    RecycledVector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;        // seconds into the current cycle
    float owed_ = 0.0f;             // fraction of a particle the rate has accrued but not emitted
    glm::vec3 lastPosition_{0.0f};  // world position at the previous Update
    bool hasLastPosition_ = false;
};

}  // namespace cl
