// SPDX-License-Identifier: MIT
// The board's sounds and haptics, played through the audio holder and the haptic player of the
// scene. A scene without an audio holder (a bare board in a test) simply stays silent.
#pragma once

#include "flow/AudioManager.hpp"
#include "flow/HapticManager.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Engine;

// Which of the holder's sources; the holder is looked up at each call.
using SoundSlot = Ref<AudioSource> AudioManager::*;

// Starts the sound unless it is already playing.
void PlaySoundIfIdle(SoundSlot slot);
// Starts the sound from its beginning, even while it plays (popSound, zoomSound).
void PlaySoundAlways(SoundSlot slot);
// The light-impact haptic, unless vibration is off or the game runs on Android.
void PlayLightImpact(Engine& engine);

}  // namespace cl
