// SPDX-License-Identifier: MIT
// SoundSynth: makes the game's short sound clips from layers of tones and noise, each shaped by
// an attack/decay envelope, so the game ships no sound files and every clip exists headless.
//
//   auto pop = SoundSynth::Render("pop", {{.waveform = Waveform::Sine, .startHz = 900,
//                                          .endHz = 300, .attack = 0.002f, .decay = 0.08f}});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/AudioClip.hpp"

namespace cl {

enum class Waveform { Sine, Square, Triangle, WhiteNoise, FilteredNoise };

// One layer of a clip: it begins `delay` seconds into the clip, rises to `gain` over `attack`
// and falls to silence over `decay`, so it lasts attack + decay seconds.
struct SynthLayer {
    Waveform waveform = Waveform::Sine;
    // Tones: the pitch, gliding exponentially from startHz to endHz over the layer.
    // FilteredNoise: the low-pass cutoff, gliding the same way. WhiteNoise ignores both.
    float startHz = 440.0f;
    float endHz = 440.0f;
    float delay = 0.0f;
    float attack = 0.005f;
    float decay = 0.2f;
    float gain = 1.0f;
};

class SoundSynth {
  public:
    // Plenty for short effects and half the memory of CD rate.
    static constexpr int kSampleRate = 22050;
    // Longer requests are cut to this, so a typo cannot allocate minutes of samples.
    static constexpr float kMaxSeconds = 10.0f;

    // The whole recipe: every layer rendered, enveloped, mixed at its delay, and the mix scaled
    // down if it would clip. noiseSeed fixes the noise, so a clip is the same on every run.
    // The clip is immutable and may be shared by any number of sources; its samples are made when
    // first asked for, its length is known at once.
    static AudioClipPtr Render(std::string name, const std::vector<SynthLayer>& layers,
                               int sampleRate = kSampleRate, std::uint32_t noiseSeed = 1);

    // Render's samples, made now: what the clip holds once they are first asked for.
    static std::vector<float> Mix(const std::vector<SynthLayer>& layers,
                                  int sampleRate = kSampleRate, std::uint32_t noiseSeed = 1);

    // The building blocks Mix uses, for recipes of other shapes. Lengths are in seconds and
    // results are fresh sample vectors at sampleRate.

    // A tone of unit amplitude whose pitch glides exponentially from startHz to endHz (a glide
    // through 0 Hz goes in a straight line). A noise waveform gives Noise with seed 1.
    static std::vector<float> Tone(Waveform waveform, float startHz, float endHz, float seconds,
                                   int sampleRate = kSampleRate);
    // Noise in -1..1; with a cutoff above 0 it is low-passed (one pole), the cutoff gliding from
    // startHz to endHz, and quieter the lower the cutoff. A cutoff of 0 or less gives white noise.
    static std::vector<float> Noise(float seconds, float startHz, float endHz, std::uint32_t seed,
                                    int sampleRate = kSampleRate);
    // Multiplies in a linear rise over attack seconds and a fall from full level to exactly 0
    // over the following decay seconds (quadratic, so it dies away without a click); samples
    // past both are zeroed.
    static void ApplyEnvelope(std::vector<float>& samples, float attack, float decay,
                              int sampleRate = kSampleRate);
    // Adds layer × gain into mix starting at offsetSeconds, growing mix as needed.
    static void MixInto(std::vector<float>& mix, const std::vector<float>& layer, float gain,
                        float offsetSeconds, int sampleRate = kSampleRate);
    // Scales the samples down so no sample exceeds peak in magnitude; quieter sounds are kept.
    static void Limit(std::vector<float>& samples, float peak = 1.0f);
};

}  // namespace cl
