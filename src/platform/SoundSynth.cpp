// SPDX-License-Identifier: MIT
#include "platform/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>

namespace cl {
namespace {

// A bad length (negative, not a number, absurdly long) becomes something safe to allocate.
float SafeSeconds(float seconds) {
    if (!(seconds > 0.0f)) return 0.0f;
    if (seconds > SoundSynth::kMaxSeconds) {
        std::cerr << "chromalift: a synthesised sound of " << seconds << " s is cut to "
                  << SoundSynth::kMaxSeconds << " s\n";
        return SoundSynth::kMaxSeconds;
    }
    return seconds;
}

int SafeRate(int sampleRate) {
    if (sampleRate > 0 && sampleRate <= 192000) return sampleRate;
    std::cerr << "chromalift: sample rate " << sampleRate << " is unusable; using "
              << SoundSynth::kSampleRate << "\n";
    return SoundSynth::kSampleRate;
}

std::size_t SampleCount(float seconds, int sampleRate) {
    return static_cast<std::size_t>(
        std::lround(static_cast<double>(SafeSeconds(seconds)) * sampleRate));
}

// Frequency at fraction u (0..1) of a glide. Exponential, as the ear hears pitch; a glide that
// touches 0 Hz or below cannot be exponential and falls back to a straight line.
double GlideHz(float startHz, float endHz, double u) {
    const double a = std::isfinite(startHz) ? startHz : 0.0;
    const double b = std::isfinite(endHz) ? endHz : 0.0;
    if (a > 0.0 && b > 0.0) return a * std::pow(b / a, u);
    return std::max(0.0, a + (b - a) * u);
}

// The noise is data, not a look: its own small generator keeps clips identical on every run and
// independent of the engine's random streams.
struct NoiseGenerator {
    std::uint32_t state;
    explicit NoiseGenerator(std::uint32_t seed) : state(seed ? seed : 0x6d2b79f5u) {}
    float Next() {  // xorshift32, mapped to -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<double>(state) / 2147483647.5 - 1.0);
    }
};

}  // namespace

std::vector<float> SoundSynth::Tone(Waveform waveform, float startHz, float endHz, float seconds,
                                    int sampleRate) {
    if (waveform == Waveform::WhiteNoise) return Noise(seconds, 0.0f, 0.0f, 1, sampleRate);
    if (waveform == Waveform::FilteredNoise) return Noise(seconds, startHz, endHz, 1, sampleRate);
    sampleRate = SafeRate(sampleRate);
    const std::size_t count = SampleCount(seconds, sampleRate);
    std::vector<float> samples(count);
    double phase = 0.0;  // in cycles, 0..1
    for (std::size_t n = 0; n < count; ++n) {
        const double u = count > 1 ? static_cast<double>(n) / static_cast<double>(count - 1) : 0.0;
        float value = 0.0f;
        switch (waveform) {
            case Waveform::Sine:
                value = static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
                break;
            case Waveform::Square:
                value = phase < 0.5 ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                value = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
                break;
            case Waveform::WhiteNoise:
            case Waveform::FilteredNoise:
                break;  // made above
        }
        samples[n] = value;
        phase += GlideHz(startHz, endHz, u) / sampleRate;
        phase -= std::floor(phase);
    }
    return samples;
}

std::vector<float> SoundSynth::Noise(float seconds, float startHz, float endHz, std::uint32_t seed,
                                     int sampleRate) {
    sampleRate = SafeRate(sampleRate);
    const std::size_t count = SampleCount(seconds, sampleRate);
    std::vector<float> samples(count);
    NoiseGenerator noise(seed);
    const bool filtered = startHz > 0.0f || endHz > 0.0f;
    float smoothed = 0.0f;
    for (std::size_t n = 0; n < count; ++n) {
        const float white = noise.Next();
        if (!filtered) {
            samples[n] = white;
            continue;
        }
        const double u = count > 1 ? static_cast<double>(n) / static_cast<double>(count - 1) : 0.0;
        const double cutoff = GlideHz(startHz, endHz, u);
        const float a =
            static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate));
        smoothed += a * (white - smoothed);
        samples[n] = smoothed;
    }
    return samples;
}

void SoundSynth::ApplyEnvelope(std::vector<float>& samples, float attack, float decay,
                               int sampleRate) {
    sampleRate = SafeRate(sampleRate);
    // In whole samples, so the peak and the final silence land exactly on a sample.
    const std::size_t attackCount = SampleCount(attack, sampleRate);
    const std::size_t decayCount = SampleCount(decay, sampleRate);
    for (std::size_t n = 0; n < samples.size(); ++n) {
        double level = 0.0;
        if (n < attackCount) {
            level = static_cast<double>(n) / static_cast<double>(attackCount);
        } else if (n - attackCount + 1 < decayCount) {
            const double fall =
                1.0 - static_cast<double>(n - attackCount) / static_cast<double>(decayCount - 1);
            level = fall * fall;
        }
        samples[n] = static_cast<float>(samples[n] * level);
    }
}

void SoundSynth::MixInto(std::vector<float>& mix, const std::vector<float>& layer, float gain,
                         float offsetSeconds, int sampleRate) {
    sampleRate = SafeRate(sampleRate);
    if (!std::isfinite(gain)) gain = 0.0f;
    const std::size_t offset = SampleCount(offsetSeconds, sampleRate);
    if (mix.size() < offset + layer.size()) mix.resize(offset + layer.size(), 0.0f);
    for (std::size_t n = 0; n < layer.size(); ++n)
        mix[offset + n] += gain * layer[n];
}

void SoundSynth::Limit(std::vector<float>& samples, float peak) {
    if (!(peak > 0.0f)) peak = 1.0f;
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= peak) return;
    const float scale = peak / loudest;
    for (float& s : samples)
        s *= scale;
}

AudioClipPtr SoundSynth::Render(std::string name, const std::vector<SynthLayer>& layers,
                                int sampleRate, std::uint32_t noiseSeed) {
    sampleRate = SafeRate(sampleRate);
    // Lengths are made safe now, so a bad recipe is reported when it is made, not when it sounds;
    // they also give the clip's length before any sample exists.
    std::vector<SynthLayer> safe = layers;
    std::size_t count = 0;
    for (SynthLayer& layer : safe) {
        layer.delay = SafeSeconds(layer.delay);
        layer.attack = SafeSeconds(layer.attack);
        layer.decay = SafeSeconds(layer.decay);
        count = std::max(count, SampleCount(layer.delay, sampleRate) +
                                    SampleCount(layer.attack, sampleRate) +
                                    SampleCount(layer.decay, sampleRate));
    }
    // A mix longer than the cap (late delays) is cut like any other overlong sound.
    count = std::min(count, SampleCount(kMaxSeconds, sampleRate));
    return std::make_shared<const AudioClip>(
        std::move(name), sampleRate, count, [safe = std::move(safe), sampleRate, noiseSeed] {
            return Mix(safe, sampleRate, noiseSeed);
        });
}

std::vector<float> SoundSynth::Mix(const std::vector<SynthLayer>& layers, int sampleRate,
                                   std::uint32_t noiseSeed) {
    sampleRate = SafeRate(sampleRate);
    std::vector<float> mix;
    std::uint32_t layerSeed = noiseSeed;
    for (const SynthLayer& layer : layers) {
        // Tones and noise stop at the cap anyway; asking for no more keeps them quiet about it.
        const float seconds =
            std::min(SafeSeconds(layer.attack) + SafeSeconds(layer.decay), kMaxSeconds);
        std::vector<float> samples;
        switch (layer.waveform) {
            case Waveform::WhiteNoise:
                samples = Noise(seconds, 0.0f, 0.0f, layerSeed, sampleRate);
                break;
            case Waveform::FilteredNoise:
                // A cutoff of 0 would mean white noise; a filtered layer always filters.
                samples = Noise(seconds, std::max(layer.startHz, 1.0f), std::max(layer.endHz, 1.0f),
                                layerSeed, sampleRate);
                break;
            default:
                samples = Tone(layer.waveform, layer.startHz, layer.endHz, seconds, sampleRate);
                break;
        }
        samples.resize(SampleCount(layer.attack, sampleRate) + SampleCount(layer.decay, sampleRate),
                       0.0f);
        layerSeed = layerSeed * 747796405u + 2891336453u;  // two noise layers never coincide
        ApplyEnvelope(samples, layer.attack, layer.decay, sampleRate);
        MixInto(mix, samples, layer.gain, layer.delay, sampleRate);
    }
    const std::size_t cap = SampleCount(kMaxSeconds, sampleRate);
    if (mix.size() > cap) mix.resize(cap);
    Limit(mix);
    return mix;
}

}  // namespace cl
