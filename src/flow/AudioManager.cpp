// SPDX-License-Identifier: MIT
#include "flow/AudioManager.hpp"

#include "platform/AudioMixer.hpp"
#include "platform/AudioSource.hpp"
#include "platform/FrameTime.hpp"
#include "platform/Singleton.hpp"

namespace cl {

// Registers the scene's shared holder of sounds and starts them on request, doing nothing for a
// missing clip or an empty source.
void AudioManager::Awake() {
    ClaimSingleton(instance, *this);
}

void AudioManager::PlayButtonClick() {
    if (!buttonClip) return;
    AudioMixer& mixer = audio();
    mixer.Play(mixer.OpenVoice(), buttonClip, buttonVolume, frameTime().time);
}

// A source still playing is left to finish, so calls in quick succession do not restart it.
void PlayIfIdle(const Ref<AudioSource>& source) {
    AudioSource* s = source.Get();
    if (s && !s->isPlaying()) s->Play();
}

void PlayAlways(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get()) s->Play();
}

}  // namespace cl
