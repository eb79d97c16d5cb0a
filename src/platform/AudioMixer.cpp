// SPDX-License-Identifier: MIT
#include "platform/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace cl {

// Records every play that has a clip and forwards it to the device when one is installed, passing
// the master volume separately from each play's own level, so plays are recorded with or without a
// device.
void AudioMixer::SetMasterVolume(float volume) {
    if (std::isnan(volume)) {
        std::cerr << "chromalift: master volume must be a number; it stays at " << masterVolume_
                  << "\n";
        return;
    }
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (output_) output_->SetMasterVolume(masterVolume_);
}

void AudioMixer::SetOutput(AudioOutput* output) {
    output_ = output;
    if (output_) output_->SetMasterVolume(masterVolume_);
}

void AudioMixer::Play(AudioVoice voice, const AudioClipPtr& clip, float volume, double time) {
    if (!clip) return;
    // std::clamp would let NaN through, so it is turned into silence first.
    const float level = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Dropping before adding holds the record at 4096: play 4097 pushes out the first.
    if (plays_.size() >= kRecordedPlays) plays_.pop_front();
    plays_.push_back({clip->name(), time, level, masterVolume_, voice});
    if (output_) output_->Play(voice, clip, level);
}

void AudioMixer::Stop(AudioVoice voice) {
    if (output_) output_->Stop(voice);
}

int AudioMixer::PlayCount(std::string_view clipName) const {
    return static_cast<int>(std::count_if(
        plays_.begin(), plays_.end(), [&](const AudioPlay& p) { return p.clipName == clipName; }));
}

}  // namespace cl
