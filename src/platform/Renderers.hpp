// SPDX-License-Identifier: MIT
// What a scene object looks like, as state that the renderer reads: a mesh with a material, or a
// sprite picture. Switching a renderer's component off hides that look without hiding the object.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/Component.hpp"
#include "platform/LookHash.hpp"

namespace cl {

// How a mesh's surface is lit: with light and shade; the same with a masonry pattern of mortar
// lines laid in the mesh's own coordinates (so it turns and shrinks with the object); or flat in
// its colour.
enum class Shading { Lit = 0, Masonry = 1, Unlit = 2 };

// A surface look: a name (for people reading a scene), a base colour and a shading.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    Shading shading = Shading::Lit;
};

// The engine's own meshes, each in the unit box centred on its origin. Meshes put together from
// shapes in the MeshBook get the kinds after these.
enum class MeshKind : int { Cube, RoundedCube, Quad, Sphere };
inline constexpr int kBuiltInMeshKinds = 4;

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind kind, Material look) : mesh(kind), material(std::move(look)) {}

    MeshKind mesh = MeshKind::Cube;
    Material material;

    void AddLook(LookHash& look) const override {
        look.Add(static_cast<int>(mesh));
        look.Add(material.name);
        look.Add(material.color);
        look.Add(static_cast<int>(material.shading));
    }
};

// A flat picture in the world (a cell's face, an editor tile), facing the camera.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string picture, glm::vec4 tint = glm::vec4(1.0f))
        : sprite(std::move(picture)), color(tint) {}

    std::string sprite;  // the picture's name, drawn from shapes by the renderer
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // world units before the transform's scale
    int sortingOrder = 0;  // higher draws on top
    // Drawn as if its parent were not turned: a mark on the face the camera sees stays there,
    // upright, however the object under it turns.
    bool uprightOnParent = false;

    void AddLook(LookHash& look) const override {
        look.Add(sprite);
        look.Add(color);
        look.Add(size);
        look.Add(sortingOrder);
        look.Add(uprightOnParent);
    }
};

}  // namespace cl
