// Haptic feedback: the game names a preset; a controller rumbles where one exists, and every
// request is recorded so tests can see what was played.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace cl {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

class Haptics {
  public:
    using RumbleHook = std::function<void(HapticPreset)>;

    // Plays a preset: recorded always, rumbled through the hook when one is installed. Whether to
    // play at all (vibration switched off, Android) is the caller's decision.
    void Play(HapticPreset preset);

    // Every preset played so far, oldest first; valid until the next Play or Clear.
    const std::vector<HapticPreset>& played() const { return history; }
    void Clear() { history.clear(); }

    // Installed by the window layer when a controller with rumble is present; empty removes it.
    void SetRumbleHook(RumbleHook hook) { rumble = std::move(hook); }

  private:
    std::vector<HapticPreset> history;
    RumbleHook rumble;
};

}  // namespace cl
