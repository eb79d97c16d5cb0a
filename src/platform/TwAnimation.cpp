// SPDX-License-Identifier: MIT
#include "platform/TwAnimation.hpp"

#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/Component.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace cl {
namespace {

struct Animation {
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float delay = 0.0f;
    std::function<void(float)> updateValue;
    std::function<void()> onComplete;
    float elapsedTime = 0.0f;
    float segment = 0.0f;
    const FrameTime* time = nullptr;
    const Component* owner = nullptr;
    bool stopped = false;  // replaced by a newer animation of the same owner
    bool ended = false;    // the routine is gone: finished, stopped or ended with its object
};

struct Entry {
    Ref<Component> owner;  // tells a live owner from a new component at a reused address
    std::shared_ptr<Animation> animation;
};

// One map per thread, as objects and their registry are per thread.
std::unordered_map<const Component*, Entry>& Running() {
    thread_local std::unordered_map<const Component*, Entry> running;
    return running;
}

bool IsCurrent(const Entry& entry) {
    return entry.owner && !entry.animation->ended && !entry.animation->stopped;
}

// Drops the owner's entry only while it still names this animation: a completion that started a
// new animation for the same owner has already put that one in its place.
void Forget(const Animation& animation) {
    auto& running = Running();
    const auto found = running.find(animation.owner);
    if (found != running.end() && found->second.animation.get() == &animation) running.erase(found);
}

// Marks the animation as over however its routine ends, the owner's deactivation included (that
// destroys the routine's frame, and with it this mark).
struct EndMark {
    Animation* animation;
    ~EndMark() { animation->ended = true; }
};

void Apply(Animation& a, float value) {
    if (a.updateValue) a.updateValue(value);
}

// The callbacks may replace this animation (a completion that chains the next one), so the stop
// flag is read after each of them as well as after each wait.
Routine Run(std::shared_ptr<Animation> a) {
    EndMark mark{a.get()};
    co_await WaitSeconds(a->delay);
    if (a->stopped) co_return;
    a->elapsedTime = 0.0f;
    a->segment = a->to - a->from;
    while (a->elapsedTime < a->duration) {
        Apply(*a, a->from + a->segment * (a->elapsedTime / a->duration));
        if (a->stopped) co_return;
        co_await NextFrame();
        if (a->stopped) co_return;
        a->elapsedTime += a->time->deltaTime;
    }
    Apply(*a, a->to);
    if (a->stopped) co_return;
    if (a->onComplete) {
        const std::function<void()> complete = a->onComplete;
        complete();
    }
    Forget(*a);
}

}  // namespace

void TwAnimation::Value(Component& owner, float from, float to,
                        std::function<void(float)> updateValue, float duration, float delay,
                        std::function<void()> onComplete) {
    auto& running = Running();
    // Entries of owners that are gone, or of animations that ended with their object, would
    // otherwise pile up over scene reloads.
    std::erase_if(running, [](const auto& item) {
        return !item.second.owner || item.second.animation->ended;
    });
    Stop(owner);

    if (!owner.gameObject().activeInHierarchy()) {
        if (updateValue) updateValue(to);
        if (onComplete) onComplete();
        return;
    }

    auto animation = std::make_shared<Animation>();
    animation->from = from;
    animation->to = to;
    animation->duration = duration;
    animation->delay = delay;
    animation->updateValue = std::move(updateValue);
    animation->onComplete = std::move(onComplete);
    animation->time = &owner.frameTime();
    animation->owner = &owner;
    // Recorded before the routine runs to its first wait, so the map already names it should
    // anything in that first stretch ask.
    running[&owner] = Entry{Ref<Component>(&owner), animation};
    owner.StartRoutine(Run(animation));
}

void TwAnimation::Stop(const Component& owner) {
    auto& running = Running();
    if (const auto found = running.find(&owner); found != running.end()) {
        found->second.animation->stopped = true;
        running.erase(found);
    }
}

bool TwAnimation::IsAnimating(const Component& owner) {
    auto& running = Running();
    const auto found = running.find(&owner);
    return found != running.end() && IsCurrent(found->second);
}

}  // namespace cl
