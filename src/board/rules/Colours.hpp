// SPDX-License-Identifier: MIT
// How a new colour block's colour is drawn: one draw from a source over the level's colours
// (the first typeCount of the colour list, at most all eight; RED when it names none).
#pragma once

#include <algorithm>

#include "levels/BlockType.hpp"
#include "platform/RandomSource.hpp"

namespace cl::rules {

inline BlockType DrawColour(RandomSource& random, int typeCount) {
    return static_cast<BlockType>(random.Range(0, std::min(typeCount, kColourCount)));
}

}  // namespace cl::rules
