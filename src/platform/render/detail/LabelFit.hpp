// SPDX-License-Identifier: MIT
// LabelFit: the size a label's text is drawn at so that it fits the label's rectangle, whatever
// the language. A text that fits at its own size (wrapped at spaces to the rectangle's width, and
// no taller than the rectangle when it takes more than one line) is drawn as it is; one that does
// not is drawn smaller, step by step, down to kLabelFloor of its size, and at that floor it is
// wrapped to the width even where it then runs taller than the rectangle.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/render/detail/TextCache.hpp"

namespace cl {

inline constexpr float kLabelFloor = 0.6f;

struct LabelFit {
    float scale = 1.0f;  // of the label's font size
    int rasterSize = 0;  // pixels per em the glyphs are drawn at; 0: too small to draw
    int wrapWidth = 0;   // pixels the lines wrap at; 0: only at line breaks
    bool fits = true;    // false: even the floor size runs past the rectangle
};

// The text laid out at pixelSize and wrapped at wrapWidth (0: only at line breaks).
using MeasureLabelText = std::function<TextCache::Measure(int pixelSize, int wrapWidth)>;

// fontSize in reference units, pixelsPerUnit the label's scale on screen, box its rectangle's
// size in reference units (a zero width: the text is neither wrapped nor fitted).
LabelFit FitLabel(float fontSize, float pixelsPerUnit, glm::vec2 box,
                  const MeasureLabelText& measure);

// The pixel size glyphs are rasterised at for a wanted size: exact up to 24, then in steps of
// 4 %, so a label that grows or shrinks smoothly reuses a few rasterisations.
int RasterTextSize(float pixels);

}  // namespace cl
