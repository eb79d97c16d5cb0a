// SPDX-License-Identifier: MIT
// AudioRecorder: a sound output that mixes by the game's clock instead of a device's: each play
// starts at the game time it was asked for, on the same mixer the device uses, so a headless run
// leaves the recording a player would have heard. For tests and sound checks.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "platform/AudioMixer.hpp"
#include "platform/VoiceMixer.hpp"

namespace cl {

class AudioRecorder : public AudioOutput {
  public:
    // sampleRate: the recording's rate (clips of another rate are refused with a message);
    // clock: the game time in seconds now.
    AudioRecorder(int sampleRate, std::function<double()> clock);

    void Play(AudioVoice voice, const AudioClipPtr& clip, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetMasterVolume(float volume) override;

    // Mixes on up to the clock's time now (a play or a stop does it first by itself).
    void CatchUp();
    // The recording so far, mono, from game time 0.
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    // The loudest sample of the mix before clipping (above 1: the sounds together clipped).
    float peak() const { return mixer_.peak(); }

  private:
    int sampleRate_;
    std::function<double()> clock_;
    VoiceMixer mixer_;
    std::map<const AudioClip*, AudioClipPtr> held_;  // kept while the recorder lives
    std::vector<float> samples_;
};

}  // namespace cl
