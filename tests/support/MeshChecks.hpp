// SPDX-License-Identifier: MIT
// What every mesh the renderer draws must be: inside the unit box centred on its origin (so an
// object's scale is its size), with unit normals, and every triangle wound to face outwards (a
// triangle wound the wrong way is culled away and leaves a hole).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/detail/MeshData.hpp"

namespace cl {

inline void ExpectInUnitBoxAndFacingOut(const MeshData& mesh, const std::string& what) {
    ASSERT_FALSE(mesh.indices.empty()) << what;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-4f) << what;
        EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-4f) << what;
        EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-4f) << what;
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << what;
    }
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-9f) continue;  // a sliver at a pole
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << what;
}

}  // namespace cl
