// SPDX-License-Identifier: MIT
// Image: a picture of a screen element, held as the window layer draws it: a picture by name,
// tinted by a colour, filling the element's rectangle.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "platform/Component.hpp"
#include "platform/LookHash.hpp"
#include "platform/PointerInput.hpp"

namespace cl {

class Image : public Component, public PressTarget {
  public:
    Image() = default;
    explicit Image(std::string picture, glm::vec4 tint = glm::vec4(1.0f))
        : sprite(std::move(picture)), color(tint) {}

    // The picture's name; empty draws a plain rectangle of the colour.
    std::string sprite;
    glm::vec4 color{1.0f};  // RGBA, 0 to 1; multiplies the picture
    // Keep the picture's own proportions inside the rectangle rather than stretching it.
    bool preserveAspect = false;
    // A picture lets presses through to what lies below, unless marked to stop them (a
    // full-screen backdrop).
    bool raycastBlocks = false;

    bool takesPress() const override { return raycastBlocks; }
    void AddLook(LookHash& look) const override {
        look.Add(sprite);
        look.Add(color);
        look.Add(preserveAspect);
    }
};

}  // namespace cl
