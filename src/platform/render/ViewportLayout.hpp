// SPDX-License-Identifier: MIT
// ViewportLayout: where the game's portrait viewport sits inside a window of any shape and how a
// window point becomes a viewport pixel. A window between 9:22 and 3:4 is the viewport whole (the
// game lays itself out for the screen's own shape); a taller or wider one gets the nearest of the
// two shapes, centred, with bars on the long sides. Plain maths, so the letterbox and high-DPI
// conversions are tested without a window.
#pragma once

#include <glm/glm.hpp>

namespace cl {

class ViewportLayout {
  public:
    // Width over height of the narrowest and the widest viewport the game lays itself out for.
    static constexpr float kNarrowestAspect = 9.0f / 22.0f;
    static constexpr float kWidestAspect = 3.0f / 4.0f;

    ViewportLayout() = default;
    // The drawable itself when its shape lies between the two, else the largest rectangle of the
    // nearest of them centred in it, for a drawable of drawablePixels in a window whose size
    // in SDL's points is windowPoints (the two differ on high-DPI screens). Sizes below 1 count
    // as 1, so a minimised window yields a tiny viewport rather than a division by zero.
    // logicalSize, when positive, is the screen size the game is told instead of the viewport's
    // own (a lower render resolution requested by the game); pointer positions follow it.
    // widestAspect, when below kWidestAspect, keeps the viewport narrower (a tool that puts its
    // panels in the bars).
    ViewportLayout(glm::ivec2 windowPoints, glm::ivec2 drawablePixels,
                   glm::ivec2 logicalSize = glm::ivec2(0), float widestAspect = kWidestAspect);

    // The viewport in drawable pixels, lower-left corner first (GL's convention).
    glm::ivec2 origin() const { return origin_; }
    glm::ivec2 size() const { return size_; }
    glm::ivec2 drawable() const { return drawable_; }
    glm::ivec2 windowPoints() const { return window_; }
    // The screen size the game sees (Display's screen size): the viewport's, or the logical one.
    glm::ivec2 screenSize() const { return screen_; }

    // A window point (SDL's points from the top left) in screen pixels from the lower left of the
    // viewport. Points in the bars land outside 0..screenSize.
    glm::vec2 WindowPointToScreen(glm::vec2 windowPoint) const;
    // The other way: a screen pixel as a window point.
    glm::vec2 ScreenToWindowPoint(glm::vec2 screenPoint) const;
    // A touch position as SDL gives it (0..1 of the window, from the top left), the same way.
    glm::vec2 NormalizedPointToScreen(glm::vec2 normalized) const;
    // Whether a screen pixel lies on the viewport (edges included).
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // A rectangle in screen pixels (lower-left corner, size) as drawable pixels, for a scissor.
    glm::ivec4 ScreenRectToDrawable(glm::vec2 min, glm::vec2 size) const;

  private:
    glm::ivec2 window_{1};
    glm::ivec2 drawable_{1};
    glm::ivec2 origin_{0};
    glm::ivec2 size_{1};
    glm::ivec2 screen_{1};
};

}  // namespace cl
