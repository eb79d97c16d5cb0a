// SPDX-License-Identifier: MIT
// ColorGradient: a colour that changes over a 0..1 span, given as colour keys and alpha keys and
// blended linearly between them. Particles take their colour over their lifetime from one.
#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/RecycledMemory.hpp"

namespace cl {

struct ColorKey {
    glm::vec3 color{1.0f};  // linear red, green, blue, 0..1
    float time = 0.0f;      // where on the 0..1 span the colour is exact
};

struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class ColorGradient {
  public:
    // No keys: white, opaque everywhere.
    ColorGradient() = default;
    ColorGradient(RecycledVector<ColorKey> colors, RecycledVector<AlphaKey> alphas)
        : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)) {}
    // One colour and alpha everywhere.
    static ColorGradient Constant(const glm::vec4& color);

    // Keys in any order. Before the first key the first key's value holds, after the last the
    // last's; between two keys the value is blended linearly. No colour keys reads as white, no
    // alpha keys as opaque.
    // (Recycled: a goal particle carries one for every kind.)
    RecycledVector<ColorKey> colorKeys;
    RecycledVector<AlphaKey> alphaKeys;

    // The colour and alpha at t (clamped to 0..1; not a number reads as 0).
    glm::vec4 Evaluate(float t) const;
};

}  // namespace cl
