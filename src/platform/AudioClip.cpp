// SPDX-License-Identifier: MIT
#include "platform/AudioClip.hpp"

#include <iostream>
#include <utility>

namespace cl {

namespace {

// Builds clips from ready samples or from a function run on the first samples() call. Both
// constructors settle count_ at once, so length() never triggers synthesis, and both turn a rate
// of zero or less into an empty clip.
bool UsableRate(const std::string& name, int sampleRate) {
    if (sampleRate > 0) return true;
    std::cerr << "chromalift: sound clip '" << name << "' has sample rate " << sampleRate
              << "; it is kept silent and empty\n";
    return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (!UsableRate(name_, sampleRate_)) {
        samples_.clear();
        sampleRate_ = 0;
    }
    count_ = samples_.size();
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)), count_(sampleCount), sampleRate_(sampleRate), make_(std::move(make)) {
    if (!UsableRate(name_, sampleRate_)) {
        count_ = 0;
        sampleRate_ = 0;
        make_ = nullptr;
    }
}

const std::vector<float>& AudioClip::samples() const {
    if (make_) {
        // Threads arriving together wait here until one has filled samples_; if make_ throws, the
        // flag stays unset and a later call tries again.
        std::call_once(made_, [this] {
            samples_ = make_();
            samples_.resize(count_, 0.0f);
        });
    }
    return samples_;
}

float AudioClip::length() const {
    if (sampleRate_ <= 0) return 0.0f;
    // 22050 samples at 44100 per second give 0.5; dividing as integers would give 0.
    return static_cast<float>(static_cast<double>(count_) / sampleRate_);
}

}  // namespace cl
