// SPDX-License-Identifier: MIT
#include "platform/Haptics.hpp"

namespace cl {

// Records the preset, dropping the oldest at the cap, before any hook runs.
void Haptics::Play(HapticPreset preset) {
    if (history.size() >= kRecordedPlays) history.pop_front();
    history.push_back(preset);
    ++total;
    if (rumble) rumble(preset);
}

}  // namespace cl
