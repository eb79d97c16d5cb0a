// SPDX-License-Identifier: MIT
#include "platform/BoxCollider.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Scene.hpp"
#include "platform/Transform.hpp"

namespace cl {

// Turns the object's position and scale into a world-aligned box, worked out anew at each call,
// and tests rays against it by narrowing one interval of distances axis by axis.
BoxCollider::Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    const glm::vec3 middle = t.position() + scale * center;
    // Without abs a negative scale would swap min and max: scale -2 and size 1 must give half 1,
    // not -1.
    const glm::vec3 half = glm::abs(scale * size) * 0.5f;
    return {middle - half, middle + half};
}

void BoxCollider::OnEnable() {
    scene().SwitchedOn(*this);
}

void BoxCollider::OnDisable() {
    scene().SwitchedOff(*this);
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Bounds box = bounds();
    float enter = 0.0f;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (std::abs(d) < 1e-12f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (o < box.min[axis] || o > box.max[axis]) return std::nullopt;
            continue;
        }
        float near = (box.min[axis] - o) / d;
        float far = (box.max[axis] - o) / d;
        // Against the axis the max face comes first: from 5 with direction -1, a box from 0 to 2
        // gives 5 and 3.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace cl
