// SPDX-License-Identifier: MIT
// Haptic feedback: the game names a preset; a controller rumbles where one exists, and the recent
// requests are recorded so tests can see what was played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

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

    // The oldest requests are forgotten past this many, so a long session does not grow without
    // end; playCount() still counts them all.
    static constexpr std::size_t kRecordedPlays = 4096;

    // Plays a preset: recorded always, rumbled through the hook when one is installed. Whether to
    // play at all (vibration switched off, Android) is the caller's decision.
    void Play(HapticPreset preset);

    // The most recent presets played (at most kRecordedPlays), oldest first; valid until the
    // next Play or Clear.
    const std::deque<HapticPreset>& played() const { return history; }
    // How many presets were played since creation or the last Clear, forgotten ones included.
    std::uint64_t playCount() const { return total; }
    void Clear() {
        history.clear();
        total = 0;
    }

    // Installed by the window layer while it runs (it rumbles whatever controllers there are);
    // empty removes it.
    void SetRumbleHook(RumbleHook hook) { rumble = std::move(hook); }

  private:
    std::deque<HapticPreset> history;
    std::uint64_t total = 0;
    RumbleHook rumble;
};

}  // namespace cl
