// SPDX-License-Identifier: MIT
#include "platform/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Transform.hpp"

namespace cl {
namespace {
// Progress is summed from float frame times; a little slack lets twelve frames of 1/60 s finish a
// 0.2 s tween instead of needing a thirteenth.
constexpr double kEndSlack = 1e-6;

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

Tween& TweenEngine::Add(GameObject& owner, const void* target, float duration, Tween::Apply apply) {
    auto tween = std::make_unique<Tween>();
    tween->owner_ = Ref<GameObject>(owner);
    tween->target_ = target;
    tween->duration_ = std::max(duration, 0.0f);
    tween->apply_ = std::move(apply);
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tween& TweenEngine::Move(Transform& transform, const glm::vec3& to, float duration) {
    const glm::vec3 from = transform.position();
    Transform* t = &transform;
    return Add(transform.gameObject(), t, duration,
               [t, from, to](float e, float) { t->SetPosition(Lerp(from, to, e)); });
}

Tween& TweenEngine::Scale(Transform& transform, const glm::vec3& to, float duration) {
    const glm::vec3 from = transform.localScale;
    Transform* t = &transform;
    return Add(transform.gameObject(), t, duration,
               [t, from, to](float e, float) { t->localScale = Lerp(from, to, e); });
}

Tween& TweenEngine::RotateBy(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    const glm::quat from = transform.localRotation;
    Transform* t = &transform;
    // Interpolating the angles, not the rotations, is what carries a turn past 180 degrees.
    return Add(transform.gameObject(), t, duration, [t, from, eulerDegrees](float e, float) {
        t->localRotation = from * EulerDegrees(eulerDegrees * e);
    });
}

Tween& TweenEngine::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
    const glm::vec3 origin = transform.localPosition;
    const int shakes = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
    // The path is drawn now, from the looks source: a shake never changes the game's draws.
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(shakes) + 2);
    points.push_back(glm::vec3(0.0f));
    float angle = looks_->Range(0.0f, 360.0f);
    for (int k = 0; k < shakes; ++k) {
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(shakes) : 1.0f;
        angle += 180.0f + looks_->Range(-randomness, randomness);
        const float radians = glm::radians(angle);
        points.push_back(glm::vec3(std::cos(radians), std::sin(radians), 0.0f) * strength * fade);
    }
    points.push_back(glm::vec3(0.0f));
    Transform* t = &transform;
    // A shake runs on time, not on an easing curve: the raw progress walks the path.
    return Add(transform.gameObject(), t, duration,
               [t, origin, points = std::move(points)](float, float raw) {
                   const float along = raw * static_cast<float>(points.size() - 1);
                   const size_t i = std::min(static_cast<size_t>(along), points.size() - 2);
                   const float f = along - static_cast<float>(i);
                   t->localPosition = origin + Lerp(points[i], points[i + 1], f);
               })
        .SetEase(Ease::Linear);
}

Tween& TweenEngine::Value(GameObject& owner, const void* target, glm::vec4 from, glm::vec4 to,
                          float duration, RecycledFunction<void(const glm::vec4&)> setter) {
    return Add(owner, target, duration, [from, to, setter = std::move(setter)](float e, float) {
        setter(from + (to - from) * e);
    });
}

void TweenEngine::Kill(const void* target) {
    for (auto& tween : tweens_)
        if (tween->target_ == target) tween->dead_ = true;
}

void TweenEngine::Complete(const void* target) {
    for (auto& tween : tweens_) {
        if (tween->dead_ || tween->target_ != target) continue;
        tween->dead_ = true;
        if (tween->owner_) tween->apply_(1.0f, 1.0f);
    }
}

void TweenEngine::KillAll() {
    for (auto& tween : tweens_)
        tween->dead_ = true;
}

bool TweenEngine::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& tween) {
        return !tween->dead_ && tween->target_ == target && tween->owner_;
    });
}

bool TweenEngine::anyMoving() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return !tween->dead_ && tween->loops_ >= 0 && tween->owner_;
    });
}

bool TweenEngine::anyLooping() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return !tween->dead_ && tween->loops_ < 0 && !tween->resting_ && tween->owner_;
    });
}

int TweenEngine::count() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return !tween->dead_ && tween->owner_;
    }));
}

void TweenEngine::Advance(float dt) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.dead_) continue;
        if (!tween.owner_) {  // its object is gone: die silently
            tween.dead_ = true;
            continue;
        }
        if (tween.resting_) {
            // The first frame after a rest starts the cycle over; its dt may hold a long sleep.
            if (!loopsResting_) tween.resting_ = false;
            continue;
        }
        tween.elapsed_ += dt;
        const bool reachedEnd = tween.elapsed_ + kEndSlack >= tween.duration_;
        const float raw = reachedEnd ? 1.0f : static_cast<float>(tween.elapsed_ / tween.duration_);
        tween.apply_(Evaluate(tween.ease_, raw), raw);
        if (!reachedEnd) continue;
        if (tween.loops_ < 0 || ++tween.loopsDone_ < tween.loops_) {
            tween.elapsed_ = 0.0;
            tween.apply_(0.0f, 0.0f);
            tween.resting_ = tween.loops_ < 0 && loopsResting_;
            continue;
        }
        tween.dead_ = true;
        // The step may make, kill or complete tweens; tweens_ may grow, so no reference to an
        // element is kept past this call.
        if (auto step = std::move(tween.onComplete_)) step();
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->dead_; });
}

}  // namespace cl
