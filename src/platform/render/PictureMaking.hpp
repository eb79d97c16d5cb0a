// SPDX-License-Identifier: MIT
// Helpers for writing picture recipes by hand: colours from hex codes, points on circles, arcs and
// star outlines, and a recipe from a size and its shapes. Shared by the renderer's own pictures
// and the game's.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/render/PictureBook.hpp"

namespace cl::pictures {

// 0xRRGGBB as an RGBA colour.
inline glm::vec4 Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}

// The point at an angle (degrees, anticlockwise from +x) on a circle.
inline glm::vec2 Polar(glm::vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
}

// steps + 1 points along a circle from one angle to another, for a stroked arc.
inline std::vector<glm::vec2> Arc(glm::vec2 centre, float radius, float fromDegrees,
                                  float toDegrees, int steps) {
    std::vector<glm::vec2> path;
    for (int i = 0; i <= steps; ++i)
        path.push_back(Polar(centre, radius,
                             fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                               static_cast<float>(steps)));
    return path;
}

// The corners of a star, outer and inner in turn, the first outer one at startDegrees.
inline std::vector<glm::vec2> StarCorners(glm::vec2 centre, float outer, float inner, int points,
                                          float startDegrees = 90.0f) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i)
        corners.push_back(
            Polar(centre, i % 2 ? inner : outer,
                  startDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    return corners;
}

inline PictureRecipe Picture(int width, int height, std::vector<PictureShape> shapes) {
    PictureRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.shapes = std::move(shapes);
    return recipe;
}

}  // namespace cl::pictures
