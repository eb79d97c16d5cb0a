// SPDX-License-Identifier: MIT
// Animator: plays keyframed values over time (a multiplier that cycles, a pulse of scale or
// colour) by writing each track's value through its setter every frame while enabled. Switching
// it off (SetEnabled(false)) freezes every value where it is. A looping animation is decorative
// (unless marked otherwise): it may be drawn at a lower rate, and once the player has been idle
// for a while (FrameDemand::loopsResting) it comes to rest at the start of its next cycle and
// sets off from there at the next input.
#pragma once

#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/RecycledFunction.hpp"
#include "platform/RecycledMemory.hpp"

namespace cl {

// One key of a track: at `time` seconds the track reads `value`.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// Between two keys a track either slides (Linear) or holds the earlier key's value (Step, for
// whole-number values such as a multiplier).
enum class Interpolation { Linear, Step };

struct AnimationTrack {
    RecycledVector<Keyframe> keys;  // in time order
    RecycledFunction<void(float)> apply;
    Interpolation interpolation = Interpolation::Linear;

    // The track's value at a time in seconds: the first key's value before it, the last key's
    // after it. 0 for a track without keys.
    float Evaluate(float time) const;
};

class Animator : public Component {
  public:
    // Play again from the start after the end, or stop at the end.
    bool loop = true;
    // Seconds of animation per second of game time.
    float speed = 1.0f;
    // A looping animation is decorative unless told otherwise: it may be drawn at a lower rate
    // and rests after the idle spell. One the player acts on (a dial to stop) is not.
    bool decorative = true;

    // Adds a track played from now on; keys are sorted by time. A track without keys or without a
    // setter is ignored.
    void AddTrack(RecycledVector<Keyframe> keys, RecycledFunction<void(float)> apply,
                  Interpolation interpolation = Interpolation::Linear);
    // The time of the last key of any track, in seconds.
    float length() const;
    // Where the animation stands, in seconds from its start.
    float time() const { return time_; }
    // Jumps to a time (0 plays from the start again) and writes the values there at once.
    void SetTime(float seconds);
    // Enabled and, unless looping, not yet at the end.
    bool isPlaying() const;

  protected:
    // Values are written on activation too, so the first frame already shows them.
    void OnEnable() override { ApplyAll(); }
    void Update() override;

  private:
    void ApplyAll() const;

    RecycledVector<AnimationTrack> tracks_;
    float time_ = 0.0f;
    bool resting_ = false;
};

}  // namespace cl
