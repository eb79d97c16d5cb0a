// SPDX-License-Identifier: MIT
// RecycledFunction: a move-only callable, like std::function, whose captures live in a recycled
// block (RecycledMemory) instead of the heap: for the steps that tweens and animation tracks
// carry, made with every blast and fall of play.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/RecycledMemory.hpp"

namespace cl {

// Stores a callable of any type in a recycled block and reaches it through an untyped pointer plus
// a table of two functions made for its type. Construction fills both pointers, calls and
// destruction go through the table, and moves hand both over. The two are either both set or both
// null, null meaning empty.
template <class Signature>
class RecycledFunction;

template <class R, class... Args>
class RecycledFunction<R(Args...)> {
  public:
    RecycledFunction() = default;
    RecycledFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, RecycledFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) RecycledFunction(F&& f) {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const Stored&>)
            if (!static_cast<bool>(f)) return;  // an empty std::function or a null pointer
        void* block = TakeRecycled(sizeof(Stored));
        try {
            target_ = ::new (block) Stored(std::forward<F>(f));
        } catch (...) {
            // The destructor does not run when a constructor throws, so the block must go back
            // here.
            GiveRecycled(block, sizeof(Stored));
            throw;
        }
        kind_ = &KindOf<Stored>;
    }
    // Only the pointers change hands: the callable stays at its address, and the source is left
    // empty.
    RecycledFunction(RecycledFunction&& other) noexcept
        : target_(std::exchange(other.target_, nullptr)),
          kind_(std::exchange(other.kind_, nullptr)) {}
    RecycledFunction& operator=(RecycledFunction&& other) noexcept {
        // Without this test a self-move would destroy the callable in Reset.
        if (this != &other) {
            Reset();
            target_ = std::exchange(other.target_, nullptr);
            kind_ = std::exchange(other.kind_, nullptr);
        }
        return *this;
    }
    RecycledFunction(const RecycledFunction&) = delete;
    RecycledFunction& operator=(const RecycledFunction&) = delete;
    ~RecycledFunction() { Reset(); }

    explicit operator bool() const { return target_ != nullptr; }
    // Needs a non-empty function, as kind_ is null otherwise. The callable runs as non-const, so a
    // mutable lambda may change its captures.
    R operator()(Args... args) const { return kind_->call(target_, std::forward<Args>(args)...); }

  private:
    struct Kind {
        R (*call)(void*, Args&&...);
        void (*destroy)(void*);
    };
    template <class Stored>
    static constexpr Kind KindOf = {
        [](void* target, Args&&... args) -> R {
            return (*static_cast<Stored*>(target))(std::forward<Args>(args)...);
        },
        [](void* target) {
            static_cast<Stored*>(target)->~Stored();
            // The size must match the one taken, and only this typed function still knows it.
            GiveRecycled(target, sizeof(Stored));
        }};

    void Reset() {
        if (target_) kind_->destroy(target_);
        target_ = nullptr;
        kind_ = nullptr;
    }

    void* target_ = nullptr;
    const Kind* kind_ = nullptr;
};

}  // namespace cl
