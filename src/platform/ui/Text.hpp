// SPDX-License-Identifier: MIT
// Text: a label of a screen element. It holds what the window layer draws: the text with its
// rich-text colour tags kept exactly as written, colour, size and alignment.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "platform/Component.hpp"
#include "platform/LookHash.hpp"
#include "platform/PointerInput.hpp"

namespace cl {

// Where the text sits in its element's rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Component, public PressTarget {
  public:
    Text() = default;
    explicit Text(std::string content) : text(std::move(content)) {}

    // Shown as written; tags such as <color=green>...</color> are the drawer's to interpret.
    std::string text;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};  // RGBA, 0 to 1
    float fontSize = 36.0f;                   // reference units (pixels on a 1080 x 1920 screen)
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // A label lets presses through to what lies below, unless marked to stop them.
    bool raycastBlocks = false;

    bool takesPress() const override { return raycastBlocks; }
    void AddLook(LookHash& look) const override {
        look.Add(text);
        look.Add(color);
        look.Add(fontSize);
        look.Add(static_cast<int>(alignment));
    }
};

}  // namespace cl
