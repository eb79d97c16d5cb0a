// SPDX-License-Identifier: MIT
// AudioManager: holds the game's sound sources for everyone who plays them: the seven of the
// board's rules, and the answers to touches and to the level's turns.
#pragma once

#include "platform/AudioClip.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class AudioSource;

class AudioManager : public Component {
  public:
    static inline thread_local Ref<AudioManager> instance;

    Ref<AudioSource> objectiveSound;
    Ref<AudioSource> zoomSound;
    Ref<AudioSource> breakSound;
    Ref<AudioSource> explosionSound;
    Ref<AudioSource> popSound;
    Ref<AudioSource> bombTick;
    Ref<AudioSource> bombSound;

    Ref<AudioSource> tapSound;
    Ref<AudioSource> pickUpSound;
    Ref<AudioSource> refusedSound;
    Ref<AudioSource> goalMetSound;
    Ref<AudioSource> winSound;
    Ref<AudioSource> coinSound;
    Ref<AudioSource> purchaseSound;
    Ref<AudioSource> failSound;
    // A button's click plays on the mixer itself, not on a source of the scene: a button that
    // reloads the scene (next, retry) would otherwise cut its own click off.
    AudioClipPtr buttonClip;
    float buttonVolume = 1.0f;
    void PlayButtonClick();

  protected:
    void Awake() override;
};

// Starts the source unless it is already playing (most sounds never restart).
void PlayIfIdle(const Ref<AudioSource>& source);
// Starts the source from the beginning even if it is playing (popSound, zoomSound).
void PlayAlways(const Ref<AudioSource>& source);

}  // namespace cl
