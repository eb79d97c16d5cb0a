// SPDX-License-Identifier: MIT
// WebAudioOutput: the game's sound in the browser, through OpenAL on Web Audio. Browsers let a
// page make sound only after a user gesture, so the device is opened by Start, called at the
// first touch, click or key; until then plays are dropped silently, with no error. One OpenAL
// source per sounding voice, from a small pool; one buffer per clip while it is in use.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <vector>

#include "platform/AudioMixer.hpp"

namespace cl {

class WebAudioOutput : public AudioOutput {
  public:
    // Sources at most; a play when all are sounding is dropped.
    static constexpr int kMaxSources = 24;

    WebAudioOutput() = default;
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // Opens the device on the first call and resumes its audio context if the browser suspended
    // it. Call from a user gesture's handler; later calls are cheap.
    void Start();
    bool started() const { return context_ != nullptr; }
    // The page was hidden (its audio context is suspended, so a hidden tab costs no sound
    // processing) or shown again (resumed, once the first gesture has opened it).
    void SetHidden(bool hidden);

    void Play(AudioVoice voice, const AudioClipPtr& clip, float volume) override;
    void Stop(AudioVoice voice) override;
    void SetMasterVolume(float volume) override;

  private:
    struct Buffer {
        AudioClipPtr clip;  // kept while the buffer exists, so its address stays unique
        ALuint name = 0;
    };
    ALuint BufferFor(const AudioClipPtr& clip);
    // A source for voice: its own if it has one, else an idle one from the pool; 0 when none.
    ALuint SourceFor(AudioVoice voice);
    bool IsPlaying(ALuint source) const;
    void DropUnusedBuffers();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    float masterVolume_ = 1.0f;
    bool hidden_ = false;
    std::map<const AudioClip*, Buffer> buffers_;
    std::vector<ALuint> sources_;
    std::map<AudioVoice, ALuint> sourceOfVoice_;
};

}  // namespace cl
