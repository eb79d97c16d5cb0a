// SPDX-License-Identifier: MIT
#include "platform/Routine.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"

namespace cl {
namespace {
// Waits are measured in float seconds added frame by frame; without a little slack, six frames of
// 1/60 s could fall short of 0.1 s.
constexpr double kWaitSlack = 1e-6;
}  // namespace

void RoutineScheduler::Start(const GameObject& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // Stored before its first step runs, so that a stop requested from inside that step finds the
    // entry.
    entries_.push_back({owner.handle(), handle, 0.0, time_->frameCount, false, false});
    RunStep(entries_.size() - 1);
}

bool RoutineScheduler::IsDue(const Entry& entry) const {
    // Allows one step per frame: a routine that suspended in frame 10 resumes in frame 11 at the
    // earliest, even after WaitSeconds(0).
    if (time_->frameCount <= entry.waitFrame) return false;
    return entry.handle.promise().wait != Routine::promise_type::Wait::Seconds ||
           time_->time + kWaitSlack >= entry.resumeAt;
}

void RoutineScheduler::RunStep(size_t index) {
    Routine::Handle handle = entries_[index].handle;
    // While this is set, stopping only marks the entry; destroying a coroutine that is running
    // would be undefined behaviour.
    entries_[index].executing = true;
    handle.promise().wait = Routine::promise_type::Wait::None;
    try {
        handle.resume();
    } catch (...) {
        // entries_ may have grown during the step; find the entry again by index.
        entries_[index].executing = false;
        Finish(entries_[index]);
        throw;
    }
    Entry& entry = entries_[index];
    entry.executing = false;
    if (entry.stopped || handle.done()) {
        Finish(entry);
        return;
    }
    entry.waitFrame = time_->frameCount;
    // Counted from the current frame's time, not from the moment the last wait was due. A 0.5 s
    // wait begun at 2.01 ends at 2.51, even if the step before it was due at 2.0. For a NextFrame
    // wait the value is not used.
    entry.resumeAt = time_->time + handle.promise().seconds;
}

// Destroying the frame also destroys the routine's suspended locals. The null handle marks the
// slot as dead until it is erased, and makes a second call harmless.
void RoutineScheduler::Finish(Entry& entry) {
    if (entry.handle) entry.handle.destroy();
    entry.handle = nullptr;
}

void RoutineScheduler::ResumeDue() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle || entries_[i].stopped) continue;
        // Checked before resuming, so that no step runs on behalf of a removed owner.
        if (!ObjectRegistry::Current().IsLive(entries_[i].owner)) {
            Finish(entries_[i]);
            continue;
        }
        if (IsDue(entries_[i])) RunStep(i);
    }
    // Erased only after the loop, since erasing inside it would shift the indexes still to be
    // visited.
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::StopAllOwnedBy(ObjectHandle owner) {
    for (Entry& entry : entries_) {
        if (!entry.handle || !(entry.owner == owner)) continue;
        entry.stopped = true;
        if (!entry.executing) Finish(entry);
    }
}

void RoutineScheduler::StopAll() {
    for (Entry& entry : entries_) {
        entry.stopped = true;
        if (!entry.executing) Finish(entry);
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

bool RoutineScheduler::WantsNextFrame(double& due) const {
    for (const Entry& entry : entries_) {
        if (!entry.handle || entry.stopped) continue;
        if (entry.handle.promise().wait != Routine::promise_type::Wait::Seconds ||
            time_->time + kWaitSlack >= entry.resumeAt)
            return true;
        // At time 4.0, with waits ending at 4.5 and 6.0 and due at 10, due becomes 4.5.
        due = std::min(due, entry.resumeAt);
    }
    return false;
}

// Finished and stopped entries may still hold a slot, so the vector's size would count too many.
int RoutineScheduler::countOwnedBy(ObjectHandle owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.handle && !e.stopped && e.owner == owner;
    }));
}

int RoutineScheduler::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.handle && !e.stopped; }));
}

}  // namespace cl
