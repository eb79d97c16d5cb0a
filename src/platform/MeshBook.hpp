// SPDX-License-Identifier: MIT
// MeshBook: meshes put together from simple shapes (boxes, rounded boxes, spheres, cylinders) and
// registered by name, for looks the engine's own mesh kinds do not cover. Registering returns the
// MeshKind a MeshRenderer shows it by; the renderer builds the mesh the first time it draws.
// Needs neither SDL nor GL, and is safe to use from any thread.
//
//   const MeshKind lamp = MeshBook::Register(
//       "lamp", {MeshPart::Sphere(0.3f, 24, 12, {0, 0.2f, 0}),
//                MeshPart::Cylinder({0, -0.5f, 0}, 0.1f, 0.5f, 12)});
//   object.AddComponent<MeshRenderer>(lamp, Material{"lamp", glm::vec4(1.0f)});
#pragma once

#include <string>
#include <vector>

#include "platform/Renderers.hpp"

namespace cl {

// One shape of a registered mesh, in the mesh's units: keep the whole within the unit box
// centred on its origin, as the engine's own kinds are, so an object's scale is its size.
struct MeshPart {
    enum class Shape { Box, RoundedBox, Sphere, Cylinder };
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};  // Box, RoundedBox: the sides
    float bevel = 0.0f;    // RoundedBox: the edges' radius
    float radius = 0.5f;   // Sphere, Cylinder
    float height = 1.0f;   // Cylinder: up along y from its base
    // Sphere, Cylinder: facets around; RoundedBox: facets that round each edge.
    int segments = 1;
    int rings = 2;  // Sphere: bands from pole to pole
    // Where the shape sits: the centre (Cylinder: the centre of its base).
    glm::vec3 at{0.0f};
    // A part with a colour of its own: rgb replaces the material's colour by the amount in a
    // (0 keeps the material's, so the part takes the object's colour).
    glm::vec4 color{0.0f};

    static MeshPart Box(glm::vec3 size, glm::vec3 at = glm::vec3(0.0f));
    static MeshPart RoundedBox(glm::vec3 size, float bevel, int steps,
                               glm::vec3 at = glm::vec3(0.0f));
    static MeshPart Sphere(float radius, int segments, int rings, glm::vec3 at = glm::vec3(0.0f));
    static MeshPart Cylinder(glm::vec3 base, float radius, float height, int segments);
    // The same part in a colour of its own.
    MeshPart Colored(glm::vec4 partColor) const;
};

class MeshBook {
  public:
    // Adds a mesh made of parts (later parts added to earlier ones, not cut from them) and returns
    // its kind. A name registered before keeps its first parts and gives the same kind again.
    static MeshKind Register(const std::string& name, std::vector<MeshPart> parts);
    // The parts of a registered kind; empty for the engine's own kinds and for unknown ones.
    static std::vector<MeshPart> Parts(MeshKind kind);
    // Every kind runs from 0 to this less one, the engine's own first.
    static int KindCount();
};

}  // namespace cl
