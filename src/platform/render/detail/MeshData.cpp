// SPDX-License-Identifier: MIT
#include "platform/render/detail/MeshData.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace cl {
namespace {

// The 6 faces of a box: normal axis and sign, and two in-plane axes u, v with u x v along the
// outward normal, so grid cells wind counter-clockwise seen from outside.
struct Face {
    // axis, u and v index the components of a glm::vec3: 0 is x, 1 is y, 2 is z.
    int axis;
    float sign;
    int u;
    int v;
};
constexpr Face kFaces[6] = {{0, 1.0f, 1, 2},  {0, -1.0f, 2, 1}, {1, 1.0f, 2, 0},
                            {1, -1.0f, 0, 2}, {2, 1.0f, 0, 1},  {2, -1.0f, 1, 0}};

// Narrows to the 16 bits the index buffer holds; 65536 would come out as 0, hence the vertex limit
// on a mesh.
std::uint16_t Index(std::size_t i) {
    return static_cast<std::uint16_t>(i);
}

}  // namespace

void MeshData::Append(const MeshData& other) {
    // Taken before the insert, since other's indices count from its own first vertex. other must
    // be a different mesh: a vector cannot insert its own range into itself.
    const std::size_t offset = vertices.size();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint16_t i : other.indices)
        indices.push_back(Index(offset + i));
}

MeshData MeshData::Quad() {
    MeshData mesh;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);  // faces the camera, which looks toward +z
    mesh.vertices = {{{-0.5f, -0.5f, 0.0f}, n, {}},
                     {{0.5f, -0.5f, 0.0f}, n, {}},
                     {{0.5f, 0.5f, 0.0f}, n, {}},
                     {{-0.5f, 0.5f, 0.0f}, n, {}}};
    // Counter-clockwise seen from -z, the side the camera sees.
    mesh.indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// With no bevel each axis has two grid lines, so a face is a single cell: 24 vertices and 36
// indices in all. Faces do not share corner vertices, which keeps their normals flat.
MeshData MeshData::Box(glm::vec3 size) {
    return RoundedBox(size, 0.0f, 0);
}

MeshData MeshData::RoundedBox(glm::vec3 size, float bevel, int steps) {
    // Each face is a grid whose lines crowd into the bevel, spaced so the facets turn by equal
    // angles; every grid point is pushed onto the rounded surface. Points on shared edges land in
    // the same place from both faces, so the surface has no cracks.
    const glm::vec3 half = size * 0.5f;
    // A radius beyond the smallest half side would make inner negative there, and the clamp to
    // -inner and inner below would have its bounds reversed.
    const float r = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));
    steps = r > 0.0f ? std::clamp(steps, 1, 8) : 0;
    // The grid lines across one axis, in rising order. With h = 0.5, r = 0.1 and two steps they
    // are -0.5, -0.441, -0.4, 0.4, 0.441, 0.5: the outer ones lie r * tan(22.5°) and r * tan(45°)
    // past the flat part.
    auto lines = [&](float h) {
        std::vector<float> t;
        for (int k = steps; k >= 1; --k)
            t.push_back(-(h - r) - r * std::tan(glm::quarter_pi<float>() * k / steps));
        t.push_back(-(h - r));
        t.push_back(h - r);
        for (int k = 1; k <= steps; ++k)
            t.push_back((h - r) + r * std::tan(glm::quarter_pi<float>() * k / steps));
        return t;
    };
    const std::vector<float> axisLines[3] = {lines(half.x), lines(half.y), lines(half.z)};
    const glm::vec3 inner = half - glm::vec3(r);

    MeshData mesh;
    for (const Face& face : kFaces) {
        const std::vector<float>& us = axisLines[face.u];
        const std::vector<float>& vs = axisLines[face.v];
        const std::size_t first = mesh.vertices.size();
        for (float v : vs) {
            for (float u : us) {
                glm::vec3 p(0.0f);
                p[face.axis] = face.sign * half[face.axis];
                p[face.u] = u;
                p[face.v] = v;
                // The nearest point of the box shrunk by r; the surface lies r away from it. For
                // half sides of 0.5 and r = 0.1, the edge point (0.5, 0.5, 0) has its core at
                // (0.4, 0.4, 0) and moves to (0.471, 0.471, 0). On the flat part of a face the
                // point stays where it is.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                glm::vec3 normal(0.0f);
                normal[face.axis] = face.sign;
                glm::vec3 position = p;
                if (r > 0.0f) {
                    // The length cannot be zero: along the face's axis p and core are r apart.
                    normal = glm::normalize(p - core);
                    position = core + normal * r;
                }
                mesh.vertices.push_back({position, normal, {}});
            }
        }
        const std::size_t columns = us.size();
        for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::size_t i = 0; i + 1 < columns; ++i) {
                // The cell's corners: b is one step along u from a, c one step along v, d both.
                // The order a, b, d and a, d, c follows u x v, so it relies on the axis pairs in
                // kFaces.
                const std::size_t a = first + j * columns + i;
                const std::size_t b = a + 1;
                const std::size_t c = a + columns;
                const std::size_t d = c + 1;
                mesh.indices.insert(mesh.indices.end(),
                                    {Index(a), Index(b), Index(d), Index(a), Index(d), Index(c)});
            }
        }
    }
    return mesh;
}

MeshData MeshData::Sphere(float radius, int segments, int rings) {
    MeshData mesh;
    // Three segments are the fewest that enclose a volume, and two rings the fewest that leave a
    // circle of vertices between the poles.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        // The last column repeats the first one's place, so a cell at the seam finds its
        // right-hand neighbour at a + 1 with no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth =
                glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
            mesh.vertices.push_back({n * radius, n, {}});
        }
    }
    const std::size_t columns = static_cast<std::size_t>(segments) + 1;
    for (std::size_t ring = 0; ring < static_cast<std::size_t>(rings); ++ring) {
        for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
            const std::size_t a = ring * columns + s;
            const std::size_t b = a + columns;
            // At the poles one triangle of each quad has no area: leave it out.
            if (ring > 0)
                mesh.indices.insert(mesh.indices.end(), {Index(a), Index(a + 1), Index(b)});
            // The last ring is the bottom pole, where b and b + 1 coincide; the test above drops
            // the other triangle at the top pole, where a and a + 1 do.
            if (ring + 1 < static_cast<std::size_t>(rings))
                mesh.indices.insert(mesh.indices.end(), {Index(a + 1), Index(b + 1), Index(b)});
        }
    }
    return mesh;
}

MeshData MeshData::Cylinder(glm::vec3 base, float radius, float height, int segments,
                            glm::vec4 color) {
    MeshData mesh;
    const float y0 = base.y;
    const float y1 = base.y + height;
    // Side vertices go in as bottom and top pairs, so pair i starts at index 2 * i. The pair at i
    // == segments repeats the first and closes the side.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        mesh.vertices.push_back({base + glm::vec3(n.x * radius, 0.0f, n.z * radius), n, color});
        mesh.vertices.push_back(
            {glm::vec3(base.x + n.x * radius, y1, base.z + n.z * radius), n, color});
    }
    for (int i = 0; i < segments; ++i) {
        const std::size_t a = static_cast<std::size_t>(i) * 2;
        mesh.indices.insert(mesh.indices.end(), {Index(a), Index(a + 1), Index(a + 2), Index(a + 1),
                                                 Index(a + 3), Index(a + 2)});
    }
    // The caps get vertices of their own, because their normals point along y while the side's
    // point outward; sharing them would smear the light over the rim.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? y1 : y0;
        const glm::vec3 n(0.0f, cap ? 1.0f : -1.0f, 0.0f);
        const std::size_t centre = mesh.vertices.size();
        mesh.vertices.push_back({glm::vec3(base.x, y, base.z), n, color});
        for (int i = 0; i <= segments; ++i) {
            const float a =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            mesh.vertices.push_back(
                {glm::vec3(base.x + std::cos(a) * radius, y, base.z + std::sin(a) * radius), n,
                 color});
        }
        for (int i = 0; i < segments; ++i) {
            const std::size_t a = centre + 1 + static_cast<std::size_t>(i);
            // Seen from above, rising angles run clockwise, so the top fan takes its rim vertices
            // in reverse and the bottom fan in order; both then face outward.
            if (cap)
                mesh.indices.insert(mesh.indices.end(), {Index(centre), Index(a + 1), Index(a)});
            else
                mesh.indices.insert(mesh.indices.end(), {Index(centre), Index(a), Index(a + 1)});
        }
    }
    return mesh;
}

MeshData MeshData::Build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cube:
            return Box(glm::vec3(1.0f));
        case MeshKind::RoundedCube:
            // A plain box: the shader rounds its edges per pixel (MeshLibrary), which looks
            // smoother than any facets and keeps every cube at a dozen triangles.
            return Box(glm::vec3(1.0f));
        case MeshKind::Quad:
            return Quad();
        case MeshKind::Sphere:
            // 17 rows of 29 vertices, 493 in all, and 840 triangles.
            return Sphere(0.5f, 28, 16);
    }
    // A kind without a case above gets the unit cube.
    return Box(glm::vec3(1.0f));
}

// Joins the parts in the order given into one mesh that draws in a single call. No parts give an
// empty mesh.
MeshData MeshData::Build(const std::vector<MeshPart>& parts) {
    MeshData mesh;
    for (const MeshPart& part : parts) {
        MeshData piece;
        switch (part.shape) {
            case MeshPart::Shape::Box:
                piece = Box(part.size);
                break;
            case MeshPart::Shape::RoundedBox:
                piece = RoundedBox(part.size, part.bevel, part.segments);
                break;
            case MeshPart::Shape::Sphere:
                piece = Sphere(part.radius, part.segments, part.rings);
                break;
            case MeshPart::Shape::Cylinder:
                // Built where it stands: its base is part of its shape.
                mesh.Append(Cylinder(part.at, part.radius, part.height, part.segments, part.color));
                // Skips the shift and colouring below: Cylinder has already put both into its
                // vertices, and a second shift would move the part twice as far.
                continue;
        }
        // The shape builders work round the origin and leave partColor at its default. A shift
        // does not turn normals, so they stay as built.
        for (MeshVertex& v : piece.vertices) {
            v.position += part.at;
            v.partColor = part.color;
        }
        mesh.Append(piece);
    }
    return mesh;
}

}  // namespace cl
