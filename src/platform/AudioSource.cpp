// SPDX-License-Identifier: MIT
#include "platform/AudioSource.hpp"

#include <iostream>

#include "platform/AudioMixer.hpp"
#include "platform/FrameTime.hpp"
#include "platform/GameObject.hpp"

namespace cl {

// Plays a clip on one mixer voice, opened at the first play and then reused, while the playing
// state comes from game time alone: Play notes when the clip will end and isPlaying compares the
// clock with that.
void AudioSource::Play() {
    if (!clip) {
        std::cerr << "chromalift: sound source on '" << gameObject().name
                  << "' has no clip; nothing played\n";
        return;
    }
    if (!enabled() || !gameObject().activeInHierarchy()) {
        std::cerr << "chromalift: sound source on '" << gameObject().name << "' is switched off; '"
                  << clip->name() << "' not played\n";
        return;
    }
    AudioMixer& mixer = audio();
    if (voice_ == 0) voice_ = mixer.OpenVoice();
    const double now = frameTime().time;
    mixer.Play(voice_, clip, volume, now);
    playing_ = true;
    endsAt_ = now + clip->length();
}

void AudioSource::Stop() {
    // playing_ stays true after the clip runs out, so a late Stop still reaches the mixer, but an
    // unopened voice never does.
    if (!playing_) return;
    playing_ = false;
    audio().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return playing_ && frameTime().time < endsAt_;
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace cl
