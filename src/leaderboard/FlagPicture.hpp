// SPDX-License-Identifier: MIT
// FlagPicture: a small picture made of coloured shapes, for the leaderboard's country flags and
// its rank-up and rank-down arrows. An Image names one by its picture name, and the renderer
// draws its shapes into the image's rectangle, so these pictures need no image files.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cl {

// One shape of a picture, in the picture's unit square: (0, 0) its lower left, (1, 1) its upper
// right.
struct FlagShape {
    enum class Kind {
        Rectangle,  // the box from a to b
        Ellipse,    // the ellipse inscribed in the box from a to b
        Triangle,   // the corners a, b and c
    };
    Kind kind = Kind::Rectangle;
    glm::vec4 color{1.0f};  // RGBA, 0 to 1; multiplied by the image's own colour
    glm::vec2 a{0.0f};
    glm::vec2 b{1.0f};
    glm::vec2 c{0.0f};
};

struct FlagPicture {
    std::string name;               // the picture name an Image uses
    std::vector<FlagShape> shapes;  // drawn in order, later ones on top
};

// The country flags the made-up players carry. Valid for the whole run.
const std::vector<FlagPicture>& CountryFlags();
// The player's row icons: "rank-up" and "rank-down", white so that the image's colour tints them.
const std::vector<FlagPicture>& RankPictures();
// The picture of that name among both lists, or nullptr (the renderer then draws the image as a
// plain rectangle). Valid for the whole run.
const FlagPicture* FindFlagPicture(std::string_view name);

}  // namespace cl
