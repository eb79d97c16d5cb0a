// SPDX-License-Identifier: MIT
// Timed routines: game steps spread over frames, written as C++20 coroutines that co_await
// WaitSeconds(s) or NextFrame(). A routine belongs to an owner object and ends, without its
// remaining steps, when the owner is deactivated or removed.
//
//   Routine WinPanel::WinPanelAnimation() {
//       backgroundObj->SetActive(true);
//       co_await WaitSeconds(0.2f);
//       ...
//   }
//
// Write routines as member or free functions; a capturing lambda must not be a routine (its
// captures die before the routine resumes).
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/FrameTime.hpp"
#include "platform/ObjectRegistry.hpp"
#include "platform/RecycledMemory.hpp"

namespace cl {

class GameObject;

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Seconds, NextFrame };
        Wait wait = Wait::None;
        float seconds = 0.0f;
        // Routines start with every blast and fall: their frames are recycled.
        static void* operator new(std::size_t bytes) { return TakeRecycled(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            GiveRecycled(frame, bytes);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Suspends the routine for this many seconds of game time. 0 resumes in the next frame.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Suspends the routine until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::promise_type::Wait::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Runs the routines of one engine: starts them, resumes those whose wait has ended once per
// frame, and ends those whose owner went away.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const FrameTime& time) : time_(&time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { StopAll(); }

    // Runs the routine at once up to its first wait, then keeps it until it ends.
    void Start(const GameObject& owner, Routine routine);
    // Ends every routine of this owner without running its remaining steps; a routine that is
    // running right now ends at its next wait.
    void StopAllOwnedBy(ObjectHandle owner);
    void StopAll();
    // The frame's routine phase: resumes every routine whose wait has ended. Routines started
    // during this pass wait for the next one.
    void ResumeDue();

    // When the next routine resumes: true when one resumes in the next frame whatever its length
    // (a frame's wait, or a wait that has run out); otherwise `due` is lowered to the game time
    // at which the earliest timed wait ends (left alone when none waits).
    bool WantsNextFrame(double& due) const;

    int countOwnedBy(ObjectHandle owner) const;
    int count() const;

  private:
    struct Entry {
        ObjectHandle owner;
        Routine::Handle handle;
        double resumeAt = 0.0;
        std::int64_t waitFrame = 0;
        bool executing = false;
        bool stopped = false;
    };
    bool IsDue(const Entry& entry) const;
    // Resumes entries_[index] once and settles what follows: its next wait, or its end.
    void RunStep(std::size_t index);
    void Finish(Entry& entry);

    const FrameTime* time_;
    std::vector<Entry> entries_;
};

}  // namespace cl
