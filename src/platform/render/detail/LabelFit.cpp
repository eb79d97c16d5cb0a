// SPDX-License-Identifier: MIT
#include "platform/render/detail/LabelFit.hpp"

#include <cmath>

namespace cl {
namespace {

// Each smaller try is this much of the one before, until the floor.
constexpr float kStep = 0.94f;

}  // namespace

// The negated test also turns NaN into 0. Above 24 the size snaps to a power of 1.04: 40 stays 40,
// while 41 is nearest to 1.04^95 = 41.5 and comes out as 42.
int RasterTextSize(float pixels) {
    if (!(pixels > 0.0f)) return 0;
    if (pixels <= 24.0f) return static_cast<int>(std::lround(pixels));
    const float step = std::log(1.04f);
    return static_cast<int>(std::lround(std::exp(std::round(std::log(pixels) / step) * step)));
}

LabelFit FitLabel(float fontSize, float pixelsPerUnit, glm::vec2 box,
                  const MeasureLabelText& measure) {
    auto at = [&](float scale) {
        LabelFit fit;
        fit.scale = scale;
        fit.rasterSize = RasterTextSize(fontSize * scale * pixelsPerUnit);
        if (fit.rasterSize < 1) return fit;
        // Taken from the rounded size, so box and text are compared in the same raster pixels:
        // font size 10 at 1.04 pixels per unit rasterises at 10, and a box 100 units wide wraps at
        // 100, not 104.
        const float rasterPerUnit = static_cast<float>(fit.rasterSize) / (fontSize * scale);
        fit.wrapWidth = box.x > 0.0f ? static_cast<int>(std::floor(box.x * rasterPerUnit)) : 0;
        if (fit.wrapWidth == 0) return fit;
        const TextCache::Measure m = measure(fit.rasterSize, fit.wrapWidth);
        fit.fits = m.width <= fit.wrapWidth &&
                   (m.lines <= 1 || static_cast<float>(m.height) <= box.y * rasterPerUnit + 0.5f);
        return fit;
    };
    LabelFit fit = at(1.0f);
    if (fit.fits || fit.rasterSize < 1) return fit;
    int tried = fit.rasterSize;
    // 0.94^8 = 0.61 is the last step above the floor, so at most ten layouts are measured.
    for (float scale = kStep; scale > kLabelFloor; scale *= kStep) {
        // Steps that round to a size already tried would measure the same layout again.
        if (RasterTextSize(fontSize * scale * pixelsPerUnit) == tried) continue;
        fit = at(scale);
        tried = fit.rasterSize;
        if (fit.fits) return fit;
    }
    return at(kLabelFloor);
}

}  // namespace cl
