// SPDX-License-Identifier: MIT
#include "board/ObjectiveParticle.hpp"

#include "platform/ParticleEmitter.hpp"

namespace cl {

// Gives the emitter the gradient of the first entry matching the kind; without an emitter the call
// does nothing.
void ObjectiveParticle::Init(BlockType type) {
    ParticleEmitter* emitter = particle.Get();
    if (!emitter) return;
    for (const BlockTypeGradients& entry : gradients) {
        if (entry.type != type) continue;
        emitter->colorOverLifetime = entry.gradient;
        return;
    }
}

}  // namespace cl
