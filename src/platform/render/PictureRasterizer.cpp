#include "platform/render/PictureRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cl {
namespace {

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = glm::abs(max - min) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& corners) {
    if (corners.size() < 3) return std::numeric_limits<float>::max();
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[j];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;  // even-odd: crossings to the right of the point
    }
    return inside ? -nearest : nearest;
}

// Pixels the shape can touch, so a small shape does not visit the whole picture.
void Bounds(const PictureShape& shape, glm::vec2& lo, glm::vec2& hi) {
    lo = glm::vec2(std::numeric_limits<float>::max());
    hi = glm::vec2(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : shape.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    float reach = 2.0f;
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Glow:
            reach += shape.radius;
            break;
        case ShapeKind::Ring:
            reach += shape.radius + shape.width * 0.5f;
            break;
        case ShapeKind::Line:
            reach += shape.width * 0.5f;
            break;
        default:
            break;
    }
    lo -= glm::vec2(reach);
    hi += glm::vec2(reach);
}

}  // namespace

float ShapeDistance(const PictureShape& shape, glm::vec2 point) {
    if (shape.points.empty()) return std::numeric_limits<float>::max();
    const glm::vec2 first = shape.points.front();
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Glow:
            return glm::length(point - first) - shape.radius;
        case ShapeKind::Ring:
            return std::abs(glm::length(point - first) - shape.radius) - shape.width * 0.5f;
        case ShapeKind::RoundedRect:
            if (shape.points.size() < 2) return std::numeric_limits<float>::max();
            return RoundedRectDistance(point, shape.points[0], shape.points[1], shape.radius);
        case ShapeKind::Polygon:
            return PolygonDistance(point, shape.points);
        case ShapeKind::Line: {
            float nearest = glm::length(point - first);
            for (std::size_t i = 1; i < shape.points.size(); ++i)
                nearest =
                    std::min(nearest, SegmentDistance(point, shape.points[i - 1], shape.points[i]));
            return nearest - shape.width * 0.5f;
        }
    }
    return std::numeric_limits<float>::max();
}

PixelImage RasterizePicture(const PictureRecipe& recipe) {
    PixelImage image;
    image.width = std::clamp(recipe.width, 1, 2048);
    image.height = std::clamp(recipe.height, 1, 2048);
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // Premultiplied RGBA, bottom row first while painting.
    std::vector<glm::vec4> canvas(count, glm::vec4(0.0f));

    for (const PictureShape& shape : recipe.shapes) {
        glm::vec2 lo, hi;
        Bounds(shape, lo, hi);
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
        const int x1 = std::min(image.width - 1, static_cast<int>(std::ceil(hi.x)));
        const int y1 = std::min(image.height - 1, static_cast<int>(std::ceil(hi.y)));
        for (int y = y0; y <= y1; ++y) {
            const float t =
                static_cast<float>(y) / static_cast<float>(std::max(1, image.height - 1));
            const glm::vec4 color =
                shape.topColor ? glm::mix(shape.color, *shape.topColor, t) : shape.color;
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float d = ShapeDistance(shape, p);
                float coverage;
                if (shape.kind == ShapeKind::Glow) {
                    const float falloff =
                        std::clamp(-d / std::max(shape.radius, 1e-3f), 0.0f, 1.0f);
                    coverage = falloff * falloff;
                } else {
                    coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                }
                if (coverage <= 0.0f) continue;
                glm::vec4& dst = canvas[static_cast<std::size_t>(y) * image.width + x];
                if (shape.erase) {
                    dst *= 1.0f - coverage * color.a;
                } else {
                    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
                    const glm::vec4 src(glm::vec3(color) * a, a);
                    dst = src + dst * (1.0f - a);
                }
            }
        }
    }

    if (recipe.cornerRadius > 0.0f) {
        const glm::vec2 max(static_cast<float>(image.width), static_cast<float>(image.height));
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float d = RoundedRectDistance(p, glm::vec2(0.0f), max, recipe.cornerRadius);
                canvas[static_cast<std::size_t>(y) * image.width + x] *=
                    std::clamp(0.5f - d, 0.0f, 1.0f);
            }
    }

    image.rgba.resize(count * 4);
    for (int y = 0; y < image.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(image.height - 1 - y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            const glm::vec4 c =
                glm::clamp(canvas[static_cast<std::size_t>(y) * image.width + x], 0.0f, 1.0f);
            const std::size_t at = (row + static_cast<std::size_t>(x)) * 4;
            for (int k = 0; k < 4; ++k)
                image.rgba[at + static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    }
    return image;
}

}  // namespace cl
