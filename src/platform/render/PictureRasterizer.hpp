// PictureRasterizer: paints a PictureRecipe into pixels on the CPU, with smooth (anti-aliased)
// edges from each shape's distance field. No GL: the renderer uploads the result.
#pragma once

#include "platform/render/PictureBook.hpp"
#include "platform/render/PixelImage.hpp"

namespace cl {

// The recipe's pixels, top row first, colours premultiplied by alpha (how the renderer blends).
// Sizes are clamped to 1..2048 pixels a side.
PixelImage RasterizePicture(const PictureRecipe& recipe);

// Signed distance in pixels from point to the shape's edge: negative inside. Glow has no edge and
// reports its distance from the centre less its radius.
float ShapeDistance(const PictureShape& shape, glm::vec2 point);

}  // namespace cl
