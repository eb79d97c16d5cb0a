// SPDX-License-Identifier: MIT
#include "board/BoardBounds.hpp"

#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "platform/Camera.hpp"

namespace cl {
namespace {

// Half a cell's face, and half a picker cell's touch area, in world units.
constexpr glm::vec2 kHalfCell{1.11f * 0.5f, 1.15f * 0.5f};
// Half extents, so a picker cell covers 2 by 2 units against 1.11 by 1.15 for a board cell.
constexpr glm::vec2 kHalfPickerArea{1.0f, 1.0f};

}  // namespace

// Grows one rectangle over all open cells. Null and closed cells add nothing, so a board made up
// of those gives no value.
std::optional<Rect> BoardScreenBounds(const GridManager& grid, const Camera& camera) {
    std::optional<Rect> bounds;
    for (int i = 0; i < grid.gridMap.rows(); ++i) {
        for (int j = 0; j < grid.gridMap.columns(); ++j) {
            const GridItem* cell = grid.gridMap.At(i, j);
            if (!cell || cell->closed) continue;
            const glm::vec3 centre = GridManager::GetGridPosition(i, j);
            const glm::vec2 half = cell->picker ? kHalfPickerArea : kHalfCell;
            // Two opposite corners are projected, then sorted per axis below, so the result does
            // not depend on which corner lands lower or further left on the screen.
            const glm::vec2 a(camera.WorldToScreenPoint(centre - glm::vec3(half, 0.0f)));
            const glm::vec2 b(camera.WorldToScreenPoint(centre + glm::vec3(half, 0.0f)));
            glm::vec2 lo = glm::min(a, b);
            glm::vec2 hi = glm::max(a, b);
            if (bounds) {
                lo = glm::min(lo, bounds->min);
                hi = glm::max(hi, bounds->max());
            }
            // Rect holds a corner and a size, hence hi - lo. Corners (10, 20) and (110, 70) are
            // stored as (10, 20) with size (100, 50).
            bounds = Rect{lo, hi - lo};
        }
    }
    return bounds;
}

}  // namespace cl
