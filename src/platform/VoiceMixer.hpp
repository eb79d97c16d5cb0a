// SPDX-License-Identifier: MIT
// VoiceMixer: the mix of the sounds playing at once, one channel per sounding voice, under one
// master volume, into a float stream. The sound device mixes with it on its own thread (the
// caller locks); the recorder mixes with it by the game's clock, so a recording is what the
// device would have played.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/AudioMixer.hpp"

namespace cl {

class VoiceMixer {
  public:
    // Voices that can sound at once; a sound asked for while all are busy is dropped.
    static constexpr int kChannels = 24;

    // Starts samples (mono, at the stream's rate) on voice at volume, cutting off what the voice
    // was playing; a new voice takes the first silent channel. The samples must outlive their
    // play (see Plays and Forget).
    void Play(AudioVoice voice, const std::vector<float>* samples, float volume);
    // Silences the voice at once; a voice that is not playing is left alone.
    void Stop(AudioVoice voice);
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }

    // Voices sounding now.
    int playingCount() const;
    // Whether a channel plays these samples now.
    bool Plays(const std::vector<float>* samples) const;
    // Lets go of samples that are about to be freed (a channel that held them falls silent).
    void Forget(const std::vector<float>* samples);

    // Writes the next frames of the mix into out, interleaved with outputChannels channels (each
    // the same mono mix), and moves every channel on. Samples beyond [-1, 1] are clipped.
    void Mix(float* out, std::size_t frames, int outputChannels);
    // The loudest sample of the mix before clipping, since the start or the last ResetPeak: above
    // 1, the sounds together clipped.
    float peak() const { return peak_; }
    void ResetPeak() { peak_ = 0.0f; }

  private:
    struct Channel {
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;  // next sample
        float volume = 1.0f;
        AudioVoice voice = 0;  // the voice that played here last
        bool owned = false;    // voice is set
        bool playing = false;
    };

    float master_ = 1.0f;
    float peak_ = 0.0f;
    std::array<Channel, kChannels> channels_{};
    std::vector<float> mono_;  // the mix of one call, before it is spread over the channels
};

}  // namespace cl
