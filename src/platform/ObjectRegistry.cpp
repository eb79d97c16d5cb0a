// SPDX-License-Identifier: MIT
#include "platform/ObjectRegistry.hpp"

namespace cl {

// Hands out slot and generation pairs, most recently freed slot first, and raises the generation
// on Release, so {3, 0} comes back as {3, 1} and old copies fail IsLive.
ObjectRegistry& ObjectRegistry::Current() {
    thread_local ObjectRegistry registry;
    return registry;
}

ObjectHandle ObjectRegistry::Allocate() {
    if (!freeSlots_.empty()) {
        const std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        live_[slot] = true;
        return {slot, generations_[slot]};
    }
    generations_.push_back(0);
    live_.push_back(true);
    return {static_cast<std::uint32_t>(generations_.size() - 1), 0};
}

void ObjectRegistry::Release(ObjectHandle handle) {
    // A repeated Release would otherwise queue the slot twice.
    if (!IsLive(handle)) return;
    live_[handle.slot] = false;
    ++generations_[handle.slot];
    freeSlots_.push_back(handle.slot);
}

}  // namespace cl
