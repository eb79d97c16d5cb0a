// SPDX-License-Identifier: MIT
// AudioClip: one sound as mono float samples at a sample rate. Clips are made once and shared
// read-only by the sources that play them and by the sound output; a synthesised clip makes its
// samples only when they are first asked for.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cl {

class AudioClip {
  public:
    AudioClip() = default;
    // samples: mono, nominally within [-1, 1]; sampleRate in samples per second. A rate of 0 or
    // less makes an empty clip (with a message on stderr) rather than one of infinite length.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    // A clip of sampleCount samples that make() produces the first time anyone asks for them
    // (once, whichever thread asks first): its length is known without them, so a run that never
    // sounds (headless, or no device) never makes them. A result of another size is cut or padded
    // with silence to sampleCount.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount,
              std::function<std::vector<float>()> make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const;
    int sampleRate() const { return sampleRate_; }
    int sampleCount() const { return static_cast<int>(count_); }
    // Seconds the clip lasts: how long a source that plays it counts as playing.
    float length() const;

  private:
    std::string name_;
    mutable std::vector<float> samples_;
    std::size_t count_ = 0;
    int sampleRate_ = 0;
    std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
};

// Clips are shared: a source and the device may both hold one while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace cl
