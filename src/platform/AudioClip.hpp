// AudioClip: one sound as mono float samples at a sample rate. Clips are made once (synthesised at
// start) and shared read-only by the sources that play them and by the sound output.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace cl {

class AudioClip {
  public:
    AudioClip() = default;
    // samples: mono, nominally within [-1, 1]; sampleRate in samples per second. A rate of 0 or
    // less makes an empty clip (with a message on stderr) rather than one of infinite length.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds the clip lasts: how long a source that plays it counts as playing.
    float length() const;

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = 0;
};

// Clips are shared: a source and the device may both hold one while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cl
