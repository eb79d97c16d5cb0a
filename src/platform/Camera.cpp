// SPDX-License-Identifier: MIT
#include "platform/Camera.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Display.hpp"
#include "platform/GameObject.hpp"
#include "platform/LookHash.hpp"
#include "platform/Scene.hpp"

namespace cl {

Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    // Tags are plain fields, so they are read anew each time.
    for (Camera* camera : scene.Live<Camera>()) {
        if (!camera->isActiveAndEnabled() || camera->gameObject().isMarkedForRemoval()) continue;
        if (camera->gameObject().tag == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::OnEnable() {
    scene().SwitchedOn(*this);
}

void Camera::OnDisable() {
    scene().SwitchedOff(*this);
}

int Camera::pixelWidth() const {
    return std::max(1, display().screenWidth());
}
int Camera::pixelHeight() const {
    return std::max(1, display().screenHeight());
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// A size of zero would make every conversion divide by zero; the view shrinks to a point instead.
float Camera::halfHeight() const {
    return std::max(std::abs(orthographicSize), 1e-6f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc(clip.x, clip.y);  // orthographic: w stays 1
    const glm::vec2 pixels = (ndc * 0.5f + 0.5f) * glm::vec2(pixelWidth(), pixelHeight());
    const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return {pixels, glm::dot(world - transform().position(), forward)};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 ndc =
        glm::vec2(screen.x, screen.y) / glm::vec2(pixelWidth(), pixelHeight()) * 2.0f - 1.0f;
    const glm::quat rotation = transform().rotation();
    const glm::vec3 eye(ndc.x * halfHeight() * aspect(), ndc.y * halfHeight(), screen.z);
    return transform().position() + rotation * eye;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return {ScreenToWorldPoint(glm::vec3(screen, nearClipPlane)),
            transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f)};
}

glm::mat4 Camera::viewMatrix() const {
    // The camera's own frame has +z forward; eye space has it backward. Flipping z (not x, as a
    // look-at toward +z would) keeps world +x on the right.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform().position()) *
                                    glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    const float h = halfHeight();
    const float w = h * aspect();
    // Equal clip planes would divide by zero; depth then keeps a sliver of range.
    const float far = std::max(farClipPlane, nearClipPlane + 1e-3f);
    return glm::ortho(-w, w, -h, h, nearClipPlane, far);
}

void Camera::AddLook(LookHash& look) const {
    look.Add(orthographicSize);
    look.Add(nearClipPlane);
    look.Add(farClipPlane);
}

}  // namespace cl
