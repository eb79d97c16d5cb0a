// SPDX-License-Identifier: MIT
// RenderResources: what the world and screen passes share for one window: the quad batch, the
// meshes, the picture atlas and the text cache, and the frame's counters.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>

#include "platform/render/RenderStats.hpp"
#include "platform/render/detail/MeshLibrary.hpp"
#include "platform/render/detail/PictureAtlas.hpp"
#include "platform/render/detail/QuadBatch.hpp"
#include "platform/render/detail/TextCache.hpp"

namespace cl {

struct RenderResources {
    RenderResources(const std::filesystem::path& assetsRoot, std::ostream& warnings)
        : atlas(warnings), text(assetsRoot, warnings) {}

    QuadBatch quads;
    MeshLibrary meshes;
    PictureAtlas atlas;
    TextCache text;
    RenderStats stats;
    // The part of the drawable the frame draws (x, y from the bottom left, width, height): all of
    // the viewport, or only the part that changed over a kept frame. Every scissor stays in it.
    glm::ivec4 drawnBox{0};
    // A direction towards the light, in world axes (x right, y up, -z towards the camera).
    glm::vec3 lightDirection{-0.45f, 0.65f, -0.62f};
};

}  // namespace cl
