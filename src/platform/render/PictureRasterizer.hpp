// SPDX-License-Identifier: MIT
// PictureRasterizer: paints a PictureRecipe into pixels on the CPU, with smooth (anti-aliased)
// edges from each shape's distance field. No GL: the renderer uploads the result.
#pragma once

#include "platform/render/PictureBook.hpp"
#include "platform/render/PixelImage.hpp"

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace cl {

// The recipe's pixels, top row first, colours premultiplied by alpha (how the renderer blends).
// Sizes are clamped to 1..2048 pixels a side.
PixelImage RasterizePicture(const PictureRecipe& recipe);
// The same into `image`, with `canvas` as the working surface. Neither allocates when their
// capacities already hold the picture (4 bytes a pixel of PictureCanvasSize for the image,
// PictureCanvasPixels for the canvas): helper threads paint this way, so they never take memory
// of their own from the allocator.
void RasterizePicture(const PictureRecipe& recipe, std::vector<glm::vec4>& canvas,
                      PixelImage& image);
// The pixel size RasterizePicture paints the recipe at.
glm::ivec2 PictureCanvasSize(const PictureRecipe& recipe);
// How many pixels of working surface painting the recipe takes (a band of its rows).
std::size_t PictureCanvasPixels(const PictureRecipe& recipe);

// Signed distance in pixels from point to the shape's edge: negative inside. Glow has no edge and
// reports its distance from the centre less its radius.
float ShapeDistance(const PictureShape& shape, glm::vec2 point);

}  // namespace cl
