// SPDX-License-Identifier: MIT
// Generation-checked identities of scene objects: what makes a Ref read as empty once its object
// has been removed, although nobody cleared it.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace cl {

// A small value that names one scene object for as long as it exists. Slots are reused; the
// generation tells a reused slot from the object that held it before.
struct ObjectHandle {
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 0;

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

// One registry per thread: each thread may run an engine of its own (the editor simulates levels
// in the background), and objects never cross threads.
class ObjectRegistry {
  public:
    static ObjectRegistry& Current();

    ObjectHandle Allocate();
    // Ends the handle's life: every Ref holding it reads as empty from now on.
    void Release(ObjectHandle handle);
    bool IsLive(ObjectHandle handle) const {
        return handle.slot < generations_.size() &&
               generations_[handle.slot] == handle.generation && live_[handle.slot];
    }

  private:
    std::vector<std::uint32_t> generations_;
    std::vector<bool> live_;
    std::vector<std::uint32_t> freeSlots_;
};

}  // namespace cl
