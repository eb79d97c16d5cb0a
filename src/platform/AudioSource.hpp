// SPDX-License-Identifier: MIT
// AudioSource: a component that plays one clip through the engine's mixer. It knows whether it is
// playing from the clip's length and the game clock, so "play only if not already playing"
// behaves the same with a sound device, without one, and in tests.
#pragma once

#include "platform/AudioClip.hpp"
#include "platform/AudioMixer.hpp"
#include "platform/Component.hpp"

namespace cl {

class AudioSource : public Component {
  public:
    AudioClipPtr clip;    // set in the scene; a source without one plays nothing
    float volume = 1.0f;  // 0..1, before the master volume

    // Starts the clip from its beginning, cutting off a play still running (callers that must
    // not restart a sound check isPlaying first). An inactive or disabled source, or one without
    // a clip, plays nothing and says so on stderr.
    void Play();
    // Ends the current play at once; harmless when nothing plays.
    void Stop();
    // True from Play until the clip's length has passed in game time (or until Stop, or until
    // the source is switched off). Read it any time; it follows the engine's clock.
    bool isPlaying() const;

  protected:
    // A source switched off falls silent, as it would on the device.
    void OnDisable() override;

  private:
    AudioVoice voice_ = 0;  // opened at the first play
    bool playing_ = false;
    double endsAt_ = 0.0;  // game time at which the current play is over
};

}  // namespace cl
