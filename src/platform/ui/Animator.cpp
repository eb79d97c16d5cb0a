// SPDX-License-Identifier: MIT
#include "platform/ui/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/FrameDemand.hpp"
#include "platform/FrameTime.hpp"

namespace cl {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it exists since time lies past the first key.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (interpolation == Interpolation::Step || b.time <= a.time) return a.value;
    // Keys (0 s, 1) and (2 s, 5) read at 0.5 s give 1 + 4 * 0.25 = 2.
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

void Animator::AddTrack(RecycledVector<Keyframe> keys, RecycledFunction<void(float)> apply,
                        Interpolation interpolation) {
    if (keys.empty() || !apply) return;
    // Keys in time order, equal times as given: an insertion sort, as a track has a handful of
    // keys and a stable sort would take a buffer from the heap for every track of every burst.
    for (std::size_t k = 1; k < keys.size(); ++k)
        for (std::size_t m = k; m > 0 && keys[m].time < keys[m - 1].time; --m)
            std::swap(keys[m], keys[m - 1]);
    tracks_.push_back({std::move(keys), std::move(apply), interpolation});
}

float Animator::length() const {
    float end = 0.0f;
    for (const AnimationTrack& track : tracks_)
        end = std::max(end, track.keys.back().time);
    return end;
}

void Animator::SetTime(float seconds) {
    time_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    ApplyAll();
}

bool Animator::isPlaying() const {
    return isActiveAndEnabled() && (loop || time_ < length());
}

void Animator::Update() {
    FrameDemand& frames = this->frames();
    const bool ornament = loop && decorative;
    const bool rest = ornament && frames.loopsResting();
    if (resting_) {
        if (rest) return;
        // Set off from the start; this frame's dt may hold a long sleep, so it does not count.
        resting_ = false;
        frames.RequestStep();
        return;
    }
    const float end = length();
    time_ += frameTime().deltaTime * speed;
    if (end <= 0.0f) {
        time_ = 0.0f;
    } else if (loop) {
        const bool wrapped = time_ >= end || time_ < 0.0f;
        // With a length of 2, a time of 2.3 wraps to 0.3, and -0.3 becomes 1.7.
        time_ = std::fmod(time_, end);
        if (time_ < 0.0f) time_ += end;  // played backwards past the start
        // Rest begins only at a wrap, so a cycle is not cut short. ApplyAll still runs once to
        // write the values at time 0.
        if (wrapped && rest) {
            time_ = 0.0f;
            resting_ = true;
        }
    } else {
        time_ = std::clamp(time_, 0.0f, end);
    }
    ApplyAll();
    if (resting_) return;
    if (ornament)
        frames.RequestDecorativeStep();
    else if (loop || time_ < end)
        frames.RequestStep();
}

void Animator::ApplyAll() const {
    for (const AnimationTrack& track : tracks_)
        track.apply(track.Evaluate(time_));
}

}  // namespace cl
