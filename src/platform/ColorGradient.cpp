// SPDX-License-Identifier: MIT
#include "platform/ColorGradient.hpp"

#include <algorithm>
#include <cmath>

namespace cl {
namespace {

// The keys are few (a handful per gradient), so a scan for the two around t beats keeping them
// sorted, and lets the scene set-up write them in any order.
template <class Key, class Value, class ValueOf>
Value Blend(const RecycledVector<Key>& keys, float t, Value fallback, ValueOf valueOf) {
    const Key* below = nullptr;  // the latest key at or before t
    const Key* above = nullptr;  // the earliest key at or after t
    for (const Key& key : keys) {
        if (key.time <= t && (!below || key.time >= below->time)) below = &key;
        if (key.time >= t && (!above || key.time < above->time)) above = &key;
    }
    if (!below && !above) return fallback;
    if (!below) return valueOf(*above);
    if (!above) return valueOf(*below);
    const float span = above->time - below->time;
    if (span <= 0.0f) return valueOf(*below);
    return glm::mix(valueOf(*below), valueOf(*above), (t - below->time) / span);
}

}  // namespace

ColorGradient ColorGradient::Constant(const glm::vec4& color) {
    return ColorGradient({{glm::vec3(color), 0.0f}}, {{color.a, 0.0f}});
}

glm::vec4 ColorGradient::Evaluate(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 rgb =
        Blend(colorKeys, t, glm::vec3(1.0f), [](const ColorKey& k) { return k.color; });
    const float alpha = Blend(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return glm::vec4(rgb, alpha);
}

}  // namespace cl
