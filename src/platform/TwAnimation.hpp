// SPDX-License-Identifier: MIT
// TwAnimation: a float animated from one value to another over time, bound to an owner component.
// Each owner has at most one animation: starting another one for it stops the first where it is,
// without its completion. The leaderboard's counters, grow-in and scroll run on it. The tween
// package's second form: a Tween (Tween.hpp) moves a target's value in the frame's tween phase
// and dies with its owner object; a TwAnimation is a routine of its owner component that hands
// each value to a callback (routine phase, a delay that always waits a frame, the linear curve
// of Easing::LinearEaseInOut).
#pragma once

#include <functional>

namespace cl {

class Component;

class TwAnimation {
  public:
    // Starts animating for owner: after `delay` seconds (even 0 waits for the next frame),
    // updateValue hears from + (to - from) * (elapsed / duration) once per frame while elapsed is
    // below duration, then exactly `to`, then onComplete runs (it may be empty). Seconds are game
    // time. The animation is a timed routine of the owner's object, so it ends, without its
    // completion, when that object is deactivated or removed. An owner that is not active at the
    // call takes its end value and completion at once, since no routine could run for it.
    //
    // A running animation of the same owner is stopped first: it makes no further calls and its
    // completion never runs. Stopping works by a flag the routine reads after every wait and every
    // call it makes, not by stopping the object's routines, because two owners (a counter and its
    // row) may share one object and must not stop each other.
    static void Value(Component& owner, float from, float to,
                      std::function<void(float)> updateValue, float duration, float delay,
                      std::function<void()> onComplete);

    // True while an animation started for owner has neither finished, been replaced nor ended
    // with its object.
    static bool IsAnimating(const Component& owner);

    // Stops owner's animation where it is, without its completion; nothing when none runs.
    static void Stop(const Component& owner);
};

}  // namespace cl
