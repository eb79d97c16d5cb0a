// SPDX-License-Identifier: MIT
#include "platform/render/ViewportLayout.hpp"

#include <algorithm>
#include <cmath>

namespace cl {

// Fits the viewport into the drawable once, in the constructor; the conversions then only read the
// stored sizes. They pass through three spaces: window points with y down, drawable pixels, and
// screen pixels with y up from the viewport's lower-left corner.
ViewportLayout::ViewportLayout(glm::ivec2 windowPoints, glm::ivec2 drawablePixels,
                               glm::ivec2 logicalSize, float widestAspect)
    : window_(glm::max(windowPoints, glm::ivec2(1))),
      drawable_(glm::max(drawablePixels, glm::ivec2(1))) {
    const float width = static_cast<float>(drawable_.x);
    const float height = static_cast<float>(drawable_.y);
    const float aspect = width / height;
    // The clamp keeps widest at or above kNarrowestAspect, so the two bar cases cannot overlap.
    const float widest = std::clamp(widestAspect, kNarrowestAspect, kWidestAspect);
    if (aspect > widest) {  // too wide (landscape among them): bars left and right
        // A 1600x1000 drawable at 3:4 gives a 750x1000 viewport, with its origin at (425, 0).
        size_ = {std::max(1, static_cast<int>(std::lround(height * widest))), drawable_.y};
    } else if (aspect < kNarrowestAspect) {  // too tall: bars above and below
        size_ = {drawable_.x, std::max(1, static_cast<int>(std::lround(width / kNarrowestAspect)))};
    } else {
        size_ = drawable_;
    }
    size_ = glm::min(size_, drawable_);
    // Integer division: an odd leftover pixel goes to the right or top bar.
    origin_ = (drawable_ - size_) / 2;
    screen_ = (logicalSize.x > 0 && logicalSize.y > 0) ? logicalSize : size_;
}

glm::vec2 ViewportLayout::WindowPointToScreen(glm::vec2 windowPoint) const {
    // Points to drawable pixels (high-DPI), then into the viewport with y up.
    const glm::vec2 pixelsPerPoint = glm::vec2(drawable_) / glm::vec2(window_);
    const glm::vec2 drawablePoint = windowPoint * pixelsPerPoint;
    // origin_ counts from the bottom but window points from the top, so this is the height of the
    // bar above.
    const float topOfViewport = static_cast<float>(drawable_.y - origin_.y - size_.y);
    const glm::vec2 inViewport(drawablePoint.x - static_cast<float>(origin_.x),
                               static_cast<float>(size_.y) - (drawablePoint.y - topOfViewport));
    return inViewport * glm::vec2(screen_) / glm::vec2(size_);
}

// Undoes WindowPointToScreen's steps in reverse order.
glm::vec2 ViewportLayout::ScreenToWindowPoint(glm::vec2 screenPoint) const {
    const glm::vec2 inViewport = screenPoint * glm::vec2(size_) / glm::vec2(screen_);
    const float topOfViewport = static_cast<float>(drawable_.y - origin_.y - size_.y);
    const glm::vec2 drawablePoint(inViewport.x + static_cast<float>(origin_.x),
                                  static_cast<float>(size_.y) - inViewport.y + topOfViewport);
    return drawablePoint * glm::vec2(window_) / glm::vec2(drawable_);
}

glm::vec2 ViewportLayout::NormalizedPointToScreen(glm::vec2 normalized) const {
    return WindowPointToScreen(normalized * glm::vec2(window_));
}

bool ViewportLayout::ContainsScreenPoint(glm::vec2 p) const {
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(screen_.x) &&
           p.y <= static_cast<float>(screen_.y);
}

glm::ivec4 ViewportLayout::ScreenRectToDrawable(glm::vec2 min, glm::vec2 size) const {
    const glm::vec2 scale = glm::vec2(size_) / glm::vec2(screen_);
    // Rounds outward so that partly covered pixels stay inside: at scale 1.5, min 1 and size 1
    // span 1.5 to 3, giving pixels 1 to 3.
    const glm::vec2 lo = glm::floor(min * scale) + glm::vec2(origin_);
    const glm::vec2 hi = glm::ceil((min + size) * scale) + glm::vec2(origin_);
    const glm::vec2 clampedLo = glm::clamp(lo, glm::vec2(origin_), glm::vec2(origin_ + size_));
    // Clamping from clampedLo keeps the size from going negative; a rectangle wholly outside the
    // viewport comes out empty.
    const glm::vec2 clampedHi = glm::clamp(hi, clampedLo, glm::vec2(origin_ + size_));
    return {static_cast<int>(clampedLo.x), static_cast<int>(clampedLo.y),
            static_cast<int>(clampedHi.x - clampedLo.x),
            static_cast<int>(clampedHi.y - clampedLo.y)};
}

}  // namespace cl
