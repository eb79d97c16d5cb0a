// SPDX-License-Identifier: MIT
// The managers' singleton rule as one helper: the first live object claims the class-wide slot;
// a newcomer finds a live holder and removes its own object, so it never starts or updates. The
// slot is a Ref, so it lapses by itself when its object is removed and the next scene's manager
// claims it anew.
//
// Each manager's slot is `static inline thread_local`: a thread runs at most one engine at a time
// and Ref checks the thread's own object registry, so engines on worker threads (the simulator's
// plays, the editor's background runs) each see only their own managers.
#pragma once

#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "platform/Scene.hpp"

namespace cl {

// Call from Awake. Returns true when self now holds the slot, false when self's object was
// marked for removal because another live instance holds it.
template <class T>
bool ClaimSingleton(Ref<T>& instance, T& self) {
    T* holder = instance.Get();
    if (holder && holder != &self) {
        self.scene().Destroy(self.gameObject());
        return false;
    }
    instance = Ref<T>(&self);
    return true;
}

}  // namespace cl
