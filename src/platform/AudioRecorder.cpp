// SPDX-License-Identifier: MIT
#include "platform/AudioRecorder.hpp"

#include <cmath>
#include <iostream>

#include "platform/AudioClip.hpp"

namespace cl {

// Renders the mixer's output into a growing buffer whose length marks the game time already mixed.
// Each change to the mixer first mixes up to now, so it is heard from its own moment on and not
// earlier.
AudioRecorder::AudioRecorder(int sampleRate, std::function<double()> clock)
    : sampleRate_(sampleRate), clock_(std::move(clock)) {}

void AudioRecorder::CatchUp() {
    const double now = clock_ ? clock_() : 0.0;
    // At 48000 Hz a clock of 0.5 s gives 24000 samples; a negative time gives 0.
    const auto end = static_cast<std::size_t>(std::max(0.0, std::floor(now * sampleRate_)));
    if (end <= samples_.size()) return;
    const std::size_t from = samples_.size();
    samples_.resize(end);
    mixer_.Mix(samples_.data() + from, end - from, 1);
}

void AudioRecorder::Play(AudioVoice voice, const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    if (clip->sampleRate() != sampleRate_) {
        std::cerr << "chromalift: the recorder takes clips at " << sampleRate_ << " Hz; '"
                  << clip->name() << "' is at " << clip->sampleRate() << " Hz and is left out\n";
        return;
    }
    CatchUp();
    // The mixer gets only a pointer to the clip's samples, so this entry keeps them alive.
    held_.emplace(clip.get(), clip);
    mixer_.Play(voice, &clip->samples(), volume);
}

void AudioRecorder::Stop(AudioVoice voice) {
    CatchUp();
    mixer_.Stop(voice);
}

void AudioRecorder::SetMasterVolume(float volume) {
    CatchUp();
    mixer_.SetMasterVolume(volume);
}

}  // namespace cl
