// SPDX-License-Identifier: MIT
// AudioMixer: the running game's sound output. Every play of every source goes through it, so the
// device layer sees it and tests can read it; it owns the master volume, which outlives scene
// loads. Headless, with no output installed, it only records.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/AudioClip.hpp"
#include "platform/RecycledMemory.hpp"

namespace cl {

// One playback slot, held by one sound source for its whole life: a new play on a voice replaces
// what the voice was playing, the way a source restarts.
using AudioVoice = std::uint32_t;

// The sound device, installed by the window layer. Calls come from the game thread.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts clip from its beginning on voice at volume (0..1, before the master volume),
    // cutting off whatever the voice was playing. The output may keep the clip while it plays.
    virtual void Play(AudioVoice voice, const AudioClipPtr& clip, float volume) = 0;
    // Silences the voice at once; a voice that is not playing is left alone.
    virtual void Stop(AudioVoice voice) = 0;
    // 0 silences every voice, 1 plays them at their own volume.
    virtual void SetMasterVolume(float volume) = 0;
};

// What the mixer was asked to play, for tests and the debug tools.
struct AudioPlay {
    std::string clipName;
    double time = 0.0;          // game seconds when it started
    float volume = 1.0f;        // the source's volume
    float masterVolume = 1.0f;  // the master volume at that moment
    AudioVoice voice = 0;
};

class AudioMixer {
  public:
    // The oldest plays are forgotten past this many, so a long session does not grow without end.
    static constexpr std::size_t kRecordedPlays = 4096;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // 0 silences every source at once, 1 restores them; values are clamped to 0..1 and a value
    // that is not a number is refused with a message. Kept across scene loads.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // Installs the device (nullptr: none, headless). Not owned; it must outlive the mixer or be
    // removed first. It is told the current master volume at once.
    void SetOutput(AudioOutput* output);

    // A fresh voice for a new source; ids are never reused while the mixer lives.
    AudioVoice OpenVoice() { return nextVoice_++; }
    // Starts clip on voice at the source's volume; time is the game clock, for the record.
    // A null clip plays nothing.
    void Play(AudioVoice voice, const AudioClipPtr& clip, float volume, double time);
    void Stop(AudioVoice voice);

    // The recorded plays, oldest first; valid until the next Play or ClearPlays.
    const std::deque<AudioPlay, RecycledAllocator<AudioPlay>>& plays() const { return plays_; }
    // How many recorded plays used a clip of this name.
    int PlayCount(std::string_view clipName) const;
    void ClearPlays() { plays_.clear(); }

  private:
    float masterVolume_ = 1.0f;
    AudioOutput* output_ = nullptr;
    AudioVoice nextVoice_ = 1;
    std::deque<AudioPlay, RecycledAllocator<AudioPlay>> plays_;  // (a sound plays with every blast)
};

}  // namespace cl
