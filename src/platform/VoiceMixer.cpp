// SPDX-License-Identifier: MIT
#include "platform/VoiceMixer.hpp"

#include <algorithm>
#include <cmath>

namespace cl {

void VoiceMixer::Play(AudioVoice voice, const std::vector<float>* samples, float volume) {
    if (!samples || samples->empty()) return;
    // The match ignores `playing`, so a voice returns to the channel it last used even after its
    // sound ended, and no voice holds two channels. `owned` keeps an unused channel's default
    // voice 0 from matching a real voice 0.
    auto channel = std::find_if(channels_.begin(), channels_.end(),
                                [&](const Channel& c) { return c.owned && c.voice == voice; });
    if (channel == channels_.end())
        channel = std::find_if(channels_.begin(), channels_.end(),
                               [](const Channel& c) { return !c.playing; });
    if (channel == channels_.end()) return;  // every channel busy: this sound is dropped
    *channel = Channel{samples, 0, std::clamp(volume, 0.0f, 1.0f), voice, true, true};
}

void VoiceMixer::Stop(AudioVoice voice) {
    // Ownership stays, so the voice's next Play finds this channel again unless another voice has
    // taken it.
    for (Channel& channel : channels_)
        if (channel.owned && channel.voice == voice) channel.playing = false;
}

void VoiceMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

int VoiceMixer::playingCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.playing; }));
}

bool VoiceMixer::Plays(const std::vector<float>* samples) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](const Channel& c) { return c.playing && c.samples == samples; });
}

void VoiceMixer::Forget(const std::vector<float>* samples) {
    for (Channel& channel : channels_)
        if (channel.samples == samples) {
            // Pointer and flag are cleared together because Mix dereferences `samples` on every
            // playing channel.
            channel.samples = nullptr;
            channel.playing = false;
        }
}

void VoiceMixer::Mix(float* out, std::size_t frames, int outputChannels) {
    mono_.assign(frames, 0.0f);
    for (Channel& channel : channels_) {
        if (!channel.playing) continue;
        const std::vector<float>& samples = *channel.samples;
        // The master volume is read on each call, so a change also reaches sounds already playing.
        const float gain = channel.volume * master_;
        // A playing channel's position is below its size, so this cannot wrap: with 1000 samples
        // at position 900 and 512 frames, 100 are added and the channel ends.
        const std::size_t count = std::min(frames, samples.size() - channel.position);
        const float* from = samples.data() + channel.position;
        for (std::size_t i = 0; i < count; ++i)
            mono_[i] += from[i] * gain;
        channel.position += count;
        if (channel.position >= samples.size()) channel.playing = false;
    }
    const auto width = static_cast<std::size_t>(std::max(1, outputChannels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Measured before the clamp: two sounds at 0.8 give a peak of 1.6 but write 1.0.
        peak_ = std::max(peak_, std::abs(mono_[i]));
        const float sample = std::clamp(mono_[i], -1.0f, 1.0f);
        for (std::size_t c = 0; c < width; ++c)
            out[i * width + c] = sample;
    }
}

}  // namespace cl
