// SPDX-License-Identifier: MIT
// WorldRenderer: the main camera's view of the scene's world objects (everything not under a
// canvas): opaque meshes first, many per call, then sprites, particles and see-through meshes
// back to front by sorting order and distance.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/detail/RenderResources.hpp"

namespace cl {

class Camera;
class Component;
class GameObject;
class Scene;

class WorldRenderer {
  public:
    // Draws into the current viewport; the depth buffer is expected clear. Without a main camera
    // nothing is drawn.
    void Draw(Scene& scene, RenderResources& resources);

  private:
    enum class ItemKind : std::uint8_t { Sprite, Particles, Mesh };
    struct Item {
        int sortingOrder;
        float depth;           // distance in front of the camera; farther draws first
        std::size_t sequence;  // creation order breaks ties
        ItemKind kind;
        const Component* component;
    };

    std::vector<std::vector<MeshInstance>> opaque_;  // by mesh kind
    std::vector<Item> transparent_;
    std::vector<MeshInstance> single_;
};

// Whether an object lies under a canvas (it is then drawn by the screen pass, not the camera).
bool IsUnderCanvas(const GameObject& object);

}  // namespace cl
