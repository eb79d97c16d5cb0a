// SPDX-License-Identifier: MIT
#include "platform/render/detail/PictureDrawing.hpp"

#include <algorithm>

namespace cl {

// Turns one atlas picture into quads for the batch: the fit settles the local rectangle, the
// matrix carries its corners into the batch's space, and each quad takes the matching part of the
// picture. Local y grows upwards while texture v grows downwards, so the corner at max.y comes
// first and goes with uvMin. A picture costs one quad, or up to nine when sliced.
std::array<glm::vec3, 4> RectCorners(const glm::mat4& toWorld, glm::vec2 min, glm::vec2 max) {
    auto at = [&](float x, float y) { return glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(min.x, max.y), at(max.x, max.y), at(max.x, min.y), at(min.x, min.y)};
}

void DrawPicture(QuadBatch& batch, const PictureAtlas::Entry& entry, const glm::mat4& toWorld,
                 glm::vec2 min, glm::vec2 max, glm::vec4 color, PictureFit fit) {
    if (color.a <= 0.0f) return;
    const glm::vec2 size = max - min;
    if (fit == PictureFit::PreserveAspect && entry.pixels.x > 0 && entry.pixels.y > 0 &&
        size.x > 0.0f && size.y > 0.0f) {
        const float aspect =
            static_cast<float>(entry.pixels.x) / static_cast<float>(entry.pixels.y);
        glm::vec2 fitted = size;
        // A 200x100 picture in a 100x100 rectangle has aspect 2 against 1, so the width stays and
        // the height drops to 50, centred.
        if (size.x / size.y > aspect)
            fitted.x = size.y * aspect;
        else
            fitted.y = size.x / aspect;
        const glm::vec2 centre = (min + max) * 0.5f;
        min = centre - fitted * 0.5f;
        max = centre + fitted * 0.5f;
    }
    if (fit != PictureFit::Sliced || entry.sliceBorder <= 0.0f) {
        batch.Add(entry.texture, RectCorners(toWorld, min, max), entry.uvMin, entry.uvMax, color);
        return;
    }

    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
    const glm::vec2 border =
        glm::min(glm::vec2(entry.sliceBorder * entry.sliceScale), glm::abs(size) * 0.5f);
    // The border as a share of the picture, untouched by sliceScale: 16 of 64 pixels is a quarter
    // of the uv span.
    const glm::vec2 uvBorder =
        (entry.uvMax - entry.uvMin) * entry.sliceBorder / glm::vec2(entry.pixels);
    const float xs[4] = {min.x, min.x + border.x, max.x - border.x, max.x};
    const float ys[4] = {max.y, max.y - border.y, min.y + border.y, min.y};  // top down
    const float us[4] = {entry.uvMin.x, entry.uvMin.x + uvBorder.x, entry.uvMax.x - uvBorder.x,
                         entry.uvMax.x};
    const float vs[4] = {entry.uvMin.y, entry.uvMin.y + uvBorder.y, entry.uvMax.y - uvBorder.y,
                         entry.uvMax.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // A border of 16 on a rectangle 20 wide shrinks to 10, leaving xs at 0, 10, 10, 20:
            // the empty middle column is skipped.
            if (xs[col + 1] <= xs[col] || ys[row + 1] >= ys[row]) continue;
            batch.Add(entry.texture,
                      RectCorners(toWorld, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}),
                      {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
        }
}

}  // namespace cl
