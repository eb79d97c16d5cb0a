// SPDX-License-Identifier: MIT
// MeshData: the vertex and index lists of the renderer's meshes, built on the CPU from a MeshKind
// of the engine's own or from a MeshBook mesh's parts.
// Every mesh fits the unit box centred on its origin (a cube of side 1, a sphere of diameter 1),
// so an object's scale is its size in world units.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/MeshBook.hpp"
#include "platform/Renderers.hpp"

namespace cl {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    // A part with a colour of its own (MeshPart::color): rgb replaces the material's colour
    // by the amount in a; 0 keeps the material's.
    glm::vec4 partColor{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles, counter-clockwise seen from outside

    // Builds the mesh of one of the engine's own kinds. The result is fresh; build it once and
    // keep it.
    static MeshData Build(MeshKind kind);
    // Builds a mesh of parts, each moved to where it sits and in its own colour.
    static MeshData Build(const std::vector<MeshPart>& parts);

    // The shapes the kinds are made of, for other uses. bevel is the edge radius (0 to 0.5) and
    // steps the number of facets that round each edge.
    static MeshData Box(glm::vec3 size);
    static MeshData RoundedBox(glm::vec3 size, float bevel, int steps);
    static MeshData Sphere(float radius, int segments, int rings);
    static MeshData Quad();
    // A cylinder along y from its base's centre, in a colour of its own, closed at both ends.
    static MeshData Cylinder(glm::vec3 base, float radius, float height, int segments,
                             glm::vec4 color);

    // Appends other's triangles (the combined mesh must stay under 65536 vertices).
    void Append(const MeshData& other);
};

}  // namespace cl
