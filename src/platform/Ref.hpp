// SPDX-License-Identifier: MIT
// Ref<T>: a weak reference to a scene object or to one of its components. It reads as empty once
// the object has been removed (at the end of the frame in which it was destroyed), though nobody
// cleared it. Use it for every reference that may outlive its target; raw pointers only within one
// call.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/ObjectRegistry.hpp"

namespace cl {

class GameObject;
class Component;

ObjectHandle HandleOf(const GameObject& object);
ObjectHandle HandleOf(const Component& component);

// T may be incomplete where a Ref<T> is declared (a class holding its own instance slot).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), handle_(target ? HandleOf(*target) : ObjectHandle{}) {
        static_assert(
            std::is_same_v<std::remove_cv_t<T>, GameObject> || std::is_base_of_v<Component, T>,
            "Ref<T> refers to a GameObject or a Component");
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    // The target, or nullptr once its object has been removed. Valid within the current call.
    T* Get() const {
        return target_ && ObjectRegistry::Current().IsLive(handle_) ? target_ : nullptr;
    }
    T* operator->() const {
        T* target = Get();
        assert(target && "dereferencing an empty Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // Two refs are equal when they lead to the same live target; all empty refs are equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* target_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace cl
