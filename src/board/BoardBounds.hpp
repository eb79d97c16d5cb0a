// SPDX-License-Identifier: MIT
// The board's area on the screen, measured from its cells as the camera frames them: every open
// cell's face and every picker cell's touch area (twice a block's size, so a press meant for the
// block is never taken by a screen element over it). What the screens lay themselves out around.
#pragma once

#include <optional>

#include "platform/ui/RectTransform.hpp"

namespace cl {

class Camera;
class GridManager;

// In screen pixels from the lower left; none while the board has no cells.
std::optional<Rect> BoardScreenBounds(const GridManager& grid, const Camera& camera);

}  // namespace cl
