// SPDX-License-Identifier: MIT
// BoxCollider: the box-shaped touch area of a world object, what a press on the world hits. The box
// follows the object's position and world scale; rotation is not applied (the box stays aligned
// with the world axes).
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/Component.hpp"

namespace cl {

// A half-line in world units: from origin along direction (unit length).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class BoxCollider : public Component {
  public:
    BoxCollider() = default;
    BoxCollider(glm::vec3 boxCenter, glm::vec3 boxSize) : center(boxCenter), size(boxSize) {}

    // In the object's local units: the box's middle relative to the object, and its full extent.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    // The box in world units, for the transform as it stands now.
    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    Bounds bounds() const;

    // Distance along the ray to where it enters the box (0 when it starts inside), or none when it
    // misses or the box lies farther than maxDistance. Ignores the enabled flag: the press rule
    // checks that.
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const;

  protected:
    // The scene keeps the colliders that are switched on, so a press need not search for them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cl
