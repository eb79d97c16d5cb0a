// SPDX-License-Identifier: MIT
// The game's sound clips, synthesised from tone and noise envelopes so they exist without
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
    // Beyond those, an answer to every touch and every turn of the level:
    AudioClipPtr tap;       // a press on a board block, which cannot be picked up
    AudioClipPtr pickUp;    // a picker block was lifted
    AudioClipPtr refused;   // a drop was refused
    AudioClipPtr goalMet;   // a goal reached its count
    AudioClipPtr win;       // the level was won
    AudioClipPtr coin;      // the purse counted a coin in
    AudioClipPtr purchase;  // something was bought
    AudioClipPtr button;    // a button was pressed
    AudioClipPtr fail;      // the level was lost
};

// The clips, made on the first call and shared (read-only) from then on.
const GameSounds& GetGameSounds();

}  // namespace cl
