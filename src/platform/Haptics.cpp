#include "platform/Haptics.hpp"

namespace cl {

void Haptics::Play(HapticPreset preset) {
    history.push_back(preset);
    if (rumble) rumble(preset);
}

}  // namespace cl
