// SdlAudioOutput: the game's sound device, on SDL2_mixer. It plays the engine's clips (mono float
// samples, converted once per clip to the device's format), one mixer channel per sounding voice,
// under one master volume. Without a sound device it falls back to SDL's silent dummy driver,
// and if even that fails it plays nothing: a note on stderr, never an error.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/AudioMixer.hpp"

struct Mix_Chunk;

namespace cl {

class SdlAudioOutput : public AudioOutput {
  public:
    // Opens the device; always returns an output, a silent one when no device would open (then
    // isOpen is false and err has one line saying so).
    static std::unique_ptr<SdlAudioOutput> Open(std::ostream& err);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(AudioVoice voice, const AudioClipPtr& clip, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetMasterVolume(float volume) override;

    bool isOpen() const { return open_; }
    // The driver in use ("dummy" when there is no sound card), or empty when closed.
    const char* driverName() const;
    // Voices sounding right now.
    int playingCount() const;
    // Clips held in the device's format.
    std::size_t convertedClipCount() const { return converted_.size(); }

  private:
    struct Converted {
        AudioClipPtr clip;  // kept while converted, so the key below stays unique
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    SdlAudioOutput() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void DropUnused();

    bool open_ = false;
    int frequency_ = 0;
    unsigned short format_ = 0;
    int channels_ = 0;
    std::map<const AudioClip*, Converted> converted_;
    std::map<AudioVoice, int> channelOfVoice_;
};

}  // namespace cl
