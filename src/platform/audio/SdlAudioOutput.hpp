// SPDX-License-Identifier: MIT
// SdlAudioOutput: the game's sound device, on SDL's audio device with a small mixer of its own.
// It plays the engine's clips (mono float samples, brought once per clip to the device's rate),
// one channel per sounding voice, under one master volume. Without a sound device it falls back
// to SDL's silent dummy driver, and if even that fails it plays nothing: a note on stderr, never
// an error.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/AudioMixer.hpp"
#include "platform/VoiceMixer.hpp"

namespace cl {

class SdlAudioOutput : public AudioOutput {
  public:
    // Voices that can sound at once; a sound asked for while all are busy is dropped.
    static constexpr int kChannels = VoiceMixer::kChannels;

    // Opens the device; always returns an output, a silent one when no device would open (then
    // isOpen is false and err has one line saying so).
    static std::unique_ptr<SdlAudioOutput> Open(std::ostream& err);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(AudioVoice voice, const AudioClipPtr& clip, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetMasterVolume(float volume) override;

    bool isOpen() const { return device_ != 0; }
    // The driver in use ("dummy" when there is no sound card), or empty when closed.
    const char* driverName() const;
    // Voices sounding right now.
    int playingCount() const;
    // The master volume the device mixes at, 0..1.
    float masterVolume() const;
    // Clips held at the device's rate.
    std::size_t convertedClipCount() const { return converted_.size(); }

  private:
    // One clip at the device's rate, mono.
    struct Converted {
        AudioClipPtr clip;  // kept while converted, so the key below stays unique
        std::vector<float> samples;
    };
    class DeviceLock;

    SdlAudioOutput() = default;
    // The device thread's call for the next samples: every playing channel mixed in.
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    const Converted* ConvertedFor(const AudioClipPtr& clip);
    void DropUnused();

    std::uint32_t device_ = 0;  // SDL's audio device; 0 when closed
    int frequency_ = 0;
    VoiceMixer mixer_;  // what the device's thread reads; changed only with the device locked
    std::map<const AudioClip*, Converted> converted_;
};

}  // namespace cl
