// SPDX-License-Identifier: MIT
// The game's seven sound clips, synthesised from tone and noise envelopes so they exist without
// any sound file and without a sound device.
#pragma once

#include "platform/AudioClip.hpp"

namespace cl {

struct GameSounds {
    AudioClipPtr objective;   // a goal counted a block
    AudioClipPtr zoom;        // a blast went off
    AudioClipPtr breakBrick;  // a brick shattered
    AudioClipPtr explosion;   // a blasted block is gone
    AudioClipPtr pop;         // a move was made
    AudioClipPtr bombTick;    // a bomb was primed
    AudioClipPtr bombBlast;   // a primed bomb's spin ended
};

// The clips, made on the first call and shared (read-only) from then on.
const GameSounds& GetGameSounds();

}  // namespace cl
