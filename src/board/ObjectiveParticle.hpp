// SPDX-License-Identifier: MIT
// ObjectiveParticle: the particle that flies from a blasted block to its goal tile, trailing
// the colours of the block's kind.
#pragma once

#include <vector>

#include "board/BlockTypeSprites.hpp"
#include "platform/Component.hpp"
#include "platform/RecycledMemory.hpp"
#include "platform/Ref.hpp"

namespace cl {

class ParticleEmitter;

class ObjectiveParticle : public Component {
  public:
    Ref<ParticleEmitter> particle;
    RecycledVector<BlockTypeGradients> gradients;

    // Right after the particle is made: colours its trail for the blasted kind (a bomb passes
    // the kind it had before). A kind without a gradient keeps the emitter's colours.
    void Init(BlockType type);
};

}  // namespace cl
