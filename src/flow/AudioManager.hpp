// SPDX-License-Identifier: MIT
// AudioManager: holds the game's seven sound sources for everyone who plays them.
#pragma once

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

  protected:
    void Awake() override;
};

// Starts the source unless it is already playing (most sounds never restart).
void PlayIfIdle(const Ref<AudioSource>& source);
// Starts the source from the beginning even if it is playing (popSound, zoomSound).
void PlayAlways(const Ref<AudioSource>& source);

}  // namespace cl
