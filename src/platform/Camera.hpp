// SPDX-License-Identifier: MIT
// Camera: the orthographic view of the world and the conversions between world points and screen
// pixels. The game's camera stands at z = -20 looking toward +z; world +x is screen right and world
// +y screen up. Screen points are pixels from the lower left of the game's viewport (the Display's
// screen size), with z the distance in front of the camera.
#pragma once

#include <glm/glm.hpp>

#include "platform/BoxCollider.hpp"
#include "platform/Component.hpp"

namespace cl {

class Scene;

class Camera : public Component {
  public:
    // Half the visible height in world units; the visible width is twice this times the aspect.
    float orthographicSize = 5.0f;
    // Distances in front of the camera between which the world is seen (and can be pressed).
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The main camera of a scene: the first active camera tagged "MainCamera", else the first
    // active camera, else nullptr. Valid within the current call.
    static Camera* main(const Scene& scene);

    // The viewport in pixels and its width over its height, from the Display (never below 1).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World point to screen pixels from the lower left; z of the result is its distance in front of
    // the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: a screen point in pixels with z the distance in front of the camera, to world.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray through a screen point: from the near plane, along the view direction.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // For the renderer: world to eye space (eye space looks down its -z, as GL expects) and eye
    // space to clip space. Together they map world +x to screen right.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    void AddLook(LookHash& look) const override;

  protected:
    // The scene keeps the cameras that are switched on, so main() need not search for them.
    void OnEnable() override;
    void OnDisable() override;

  private:
    float halfHeight() const;
};

}  // namespace cl
