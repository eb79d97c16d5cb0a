// SPDX-License-Identifier: MIT
// HapticManager: plays haptic presets, except on Android or when the player switched vibration
// off.
#pragma once

#include "platform/Component.hpp"
#include "platform/Haptics.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Engine;

class HapticManager : public Component {
  public:
    static inline thread_local Ref<HapticManager> instance;

    static void PlayHaptic(Engine& engine, HapticPreset preset);

  protected:
    void Awake() override;
};

}  // namespace cl
