#include "platform/AudioClip.hpp"

#include <iostream>
#include <utility>

namespace cl {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ <= 0) {
        std::cerr << "chromalift: sound clip '" << name_ << "' has sample rate " << sampleRate_
                  << "; it is kept silent and empty\n";
        samples_.clear();
        sampleRate_ = 0;
    }
}

float AudioClip::length() const {
    if (sampleRate_ <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

}  // namespace cl
