// SPDX-License-Identifier: MIT
// Tweens: values that move from where they are to an end value over a duration, along an easing
// curve. Nearly all motion of the game is a tween. A tween belongs to a target (the thing whose
// value it moves, used by Kill, Complete and IsTweening) and to an owner object: when the owner is
// removed the tween dies silently.
//
//   engine.tweens().Scale(block.transform(), glm::vec3(1.3f), 0.2f).OnComplete([=] { ... });
//
// Game rules that must happen whatever else is done to a target's tweens must not ride on a
// completion step: Kill and Complete drop completion steps.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/Easing.hpp"
#include "platform/RecycledFunction.hpp"
#include "platform/RecycledMemory.hpp"
#include "platform/Ref.hpp"

namespace cl {

class GameObject;
class RandomSource;
class Transform;

// One running tween, configured by chained setters right after it is made. The reference stays
// valid until the tween ends (completes, is killed, or its owner is removed); do not keep it
// across frames.
class Tween : public RecycledObject {
  public:
    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Number of plays; -1 repeats forever, each repetition starting again from the start value.
    Tween& SetLoops(int loops) {
        loops_ = loops;
        return *this;
    }
    // Runs once, after the end value is applied, when the tween finishes by itself.
    Tween& OnComplete(RecycledFunction<void()> step) {
        onComplete_ = std::move(step);
        return *this;
    }

  private:
    friend class TweenEngine;
    using Apply = RecycledFunction<void(float easedProgress, float rawProgress)>;

    Ref<GameObject> owner_;
    const void* target_ = nullptr;
    Apply apply_;
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;
    int loopsDone_ = 0;
    bool dead_ = false;
    bool resting_ = false;  // an endless loop at rest at the start of its cycle
    RecycledFunction<void()> onComplete_;
};

class TweenEngine {
  public:
    // looks: the random source for shake offsets (never the game's source).
    explicit TweenEngine(RandomSource& looks) : looks_(&looks) {}
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // World position to `to`. Target: the transform.
    Tween& Move(Transform& transform, const glm::vec3& to, float duration);
    // Local scale to `to`. Target: the transform.
    Tween& Scale(Transform& transform, const glm::vec3& to, float duration);
    // Turns the local rotation by angles in degrees relative to where it stands, through the
    // whole angles (300 degrees goes all the way round, not 60 back). Target: the transform.
    Tween& RotateBy(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    // Shakes the local position around where it stands and returns it there: `vibrato` shakes
    // per second of `strength` units, each direction up to `randomness` degrees off the opposite
    // of the last; with fadeOut the shakes shrink to nothing. Target: the transform.
    Tween& ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                         float randomness, bool fadeOut);
    // Any value of up to four floats: from the getter's value now to `to`, written through the
    // setter every frame. The target names the thing moved (a colour's holder, a rectangle).
    Tween& Value(GameObject& owner, const void* target, glm::vec4 from, glm::vec4 to,
                 float duration, RecycledFunction<void(const glm::vec4&)> setter);

    // Stops every tween of the target where it is; their completion steps never run.
    void Kill(const void* target);
    // Jumps every tween of the target to its end value; their completion steps do not run.
    void Complete(const void* target);
    void KillAll();
    bool IsTweening(const void* target) const;
    int count() const;
    // Some tween that ends is moving; some endless loop is moving (not at rest).
    bool anyMoving() const;
    bool anyLooping() const;
    // While set, endless loops come to rest at the start of their next cycle and stay there;
    // cleared, they set off again from that start.
    void SetLoopsResting(bool resting) { loopsResting_ = resting; }

    // The frame's tween phase: every tween alive at its start advances by dt and, when done,
    // runs its completion step. Tweens made during the pass start advancing next frame.
    void Advance(float dt);

  private:
    Tween& Add(GameObject& owner, const void* target, float duration, Tween::Apply apply);

    RandomSource* looks_;
    bool loopsResting_ = false;
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace cl
