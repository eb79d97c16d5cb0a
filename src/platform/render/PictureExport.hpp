// SPDX-License-Identifier: MIT
// PictureExport: a PictureBook picture as files outside the game (the desktop's icons): drawn
// at any size in straight (non-premultiplied) alpha, or written as an SVG document of the same
// shapes, so every copy of a picture comes from its one recipe.
#pragma once

#include <string>

#include "platform/render/PictureBook.hpp"
#include "platform/render/PixelImage.hpp"

namespace cl {

// The recipe drawn factor times as large (every point, radius and stroke scaled).
PictureRecipe ScaledPicture(const PictureRecipe& recipe, float factor);

// The recipe's pixels with straight alpha, as image files and window icons expect them.
PixelImage RasterizeStraight(const PictureRecipe& recipe);

// An SVG document (viewBox of the recipe's size) drawing the recipe's shapes in order: gradients
// as linear gradients up the picture, glows as radial ones with the rasteriser's fall-off,
// erasing shapes as masks. Nine-slice settings do not apply to a single picture and are ignored.
std::string PictureSvg(const PictureRecipe& recipe);

}  // namespace cl
