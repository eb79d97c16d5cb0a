// SPDX-License-Identifier: MIT
// Drawing one picture into a rectangle through a matrix: stretched, kept to its own proportions,
// or in nine pieces that keep its corners. Shared by screen images and world sprites.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/detail/PictureAtlas.hpp"
#include "platform/render/detail/QuadBatch.hpp"

namespace cl {

enum class PictureFit { Stretch, PreserveAspect, Sliced };

// Draws entry over the rectangle [min, max] of the local space that toWorld maps to the batch's
// space. Sliced uses the entry's slice border (in local units: border pixels x sliceScale, shrunk
// when the rectangle is too small) and falls back to stretching for a picture without one.
void DrawPicture(QuadBatch& batch, const PictureAtlas::Entry& entry, const glm::mat4& toWorld,
                 glm::vec2 min, glm::vec2 max, glm::vec4 color, PictureFit fit);

// The four corners of a local rectangle, top-left first, through toWorld.
std::array<glm::vec3, 4> RectCorners(const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max);

}  // namespace cl
