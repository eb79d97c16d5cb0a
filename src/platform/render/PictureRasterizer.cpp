// SPDX-License-Identifier: MIT
#include "platform/render/PictureRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cl {
namespace {

// Paints a recipe's shapes as signed distance fields, turning the distance from a pixel's centre
// to a shape's edge into coverage. RasterizePicture works in bands of rows, bottom band first: it
// clears the canvas, lets the shapes paint their part in recipe order, fades the rounded picture
// corners, then writes bytes into the image with the rows flipped. PaintShape picks a distance
// function by kind and blends inside the box Bounds gives; ShapeDistance answers from the same
// functions. Canvas colours stay premultiplied throughout, so scaling a whole pixel fades it
// correctly.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // The point's projection on the segment, held to its ends. From (0,0) to (10,0), the point
    // (13,4) gives 1.3, clamped to 1, so the distance is 5 from the end. A segment of no length
    // uses its start instead of dividing by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// The point is folded into one quadrant about the centre, so a single corner is tested and min and
// max may come in either order. For (0,0) to (10,6) with radius 2, the centre gives q = (-3,-1)
// and the distance -1 - 2 = -3, the way to the nearest long side.
float RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = glm::abs(max - min) * 0.5f;
    // Past half the shorter side the inner box would turn inside out, so the radius stops there; a
    // negative one becomes 0.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// The size is the distance to the nearest edge and the sign comes from an even-odd test, so the
// corners may wind either way.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& corners) {
    if (corners.size() < 3) return std::numeric_limits<float>::max();
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last corner, which brings in the closing edge without repeating
    // the first point.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[j];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // An edge counts only when its ends lie on different sides of the point's height. That
        // skips horizontal edges, so the division never meets zero, and counts a corner at exactly
        // that height consistently for the two edges sharing it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;  // even-odd: crossings to the right of the point
    }
    return inside ? -nearest : nearest;
}

// Pixels the shape can touch, so a small shape does not visit the whole picture.
void Bounds(const PictureShape& shape, glm::vec2& lo, glm::vec2& hi) {
    // The box starts inverted so the first point sets both ends. With no points it would stay
    // inverted; PaintShape returns before asking for that.
    lo = glm::vec2(std::numeric_limits<float>::max());
    hi = glm::vec2(std::numeric_limits<float>::lowest());
    for (glm::vec2 p : shape.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Slack for the soft edge, which runs half a pixel past the outline. Rectangles and polygons
    // lie within their points and need no more.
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

// One distance per kind, shared by ShapeDistance and the painter, which picks the kind once per
// shape instead of once per pixel.
float CircleDistance(const PictureShape& shape, glm::vec2 point) {
    // The first point is the centre. It must exist: the callers check for an empty list first.
    return glm::length(point - shape.points.front()) - shape.radius;
}

float RingDistance(const PictureShape& shape, glm::vec2 point) {
    // The band straddles the radius, half its width on each side. With radius 10 and width 4, a
    // point 11 from the centre gives 1 - 2 = -1, inside, and one at 13 gives 1, outside.
    return std::abs(glm::length(point - shape.points.front()) - shape.radius) - shape.width * 0.5f;
}

float RectDistance(const PictureShape& shape, glm::vec2 point) {
    if (shape.points.size() < 2) return std::numeric_limits<float>::max();
    return RoundedRectDistance(point, shape.points[0], shape.points[1], shape.radius);
}

float PathDistance(const PictureShape& shape, glm::vec2 point) {
    // Starting from the first point makes a path of one point a round dot as wide as the line.
    // Distance to segments also rounds the ends and joints.
    float nearest = glm::length(point - shape.points.front());
    for (std::size_t i = 1; i < shape.points.size(); ++i)
        nearest = std::min(nearest, SegmentDistance(point, shape.points[i - 1], shape.points[i]));
    return nearest - shape.width * 0.5f;
}

float CornersDistance(const PictureShape& shape, glm::vec2 point) {
    return PolygonDistance(point, shape.points);
}

// 0..1 to 0..255, rounding halves up: what std::lround gives for these values, without the call.
std::uint8_t ToByte(float unit) {
    // Needs a value in 0..1, since the cast drops the fraction and the result must fit a byte. 0.5
    // becomes 127.5, whose fraction rounds it up to 128.
    const float v = unit * 255.0f;
    const int whole = static_cast<int>(v);
    return static_cast<std::uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// Premultiplied RGBA, bottom row first while painting; it holds a band of the picture's rows at a
// time (rows firstRow..firstRow + rows - 1), which each shape paints its part of in turn.
struct Canvas {
    int width = 0;
    int height = 0;  // the whole picture's
    int firstRow = 0;
    int rows = 0;
    std::vector<glm::vec4> pixels;
};

// Rows a canvas band holds: every pixel still sees every shape in order, and a band of a picture
// is a fraction of its memory.
constexpr int kBandRows = 16;

// A kind's distance as a type, so each kind gets its own painter with the distance inlined.
template <float (*Of)(const PictureShape&, glm::vec2)>
struct Kind {
    float operator()(const PictureShape& shape, glm::vec2 point) const { return Of(shape, point); }
};

// Needs at least the points its distance function reads, and a canvas whose pixels hold rows times
// width.
template <typename Distance>
void PaintShape(const PictureShape& shape, Distance distance, Canvas& canvas) {
    glm::vec2 lo, hi;
    Bounds(shape, lo, hi);
    // The shape's box is cut to the band. A shape wholly outside leaves an end below its start,
    // and the loops do nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int y0 = std::max(canvas.firstRow, static_cast<int>(std::floor(lo.y)));
    const int x1 = std::min(canvas.width - 1, static_cast<int>(std::ceil(hi.x)));
    const int y1 = std::min(canvas.firstRow + canvas.rows - 1, static_cast<int>(std::ceil(hi.y)));
    const bool glow = shape.kind == ShapeKind::Glow;
    // Keeps the falloff's division away from zero for a glow without a radius.
    const float glowRadius = std::max(shape.radius, 1e-3f);
    for (int y = y0; y <= y1; ++y) {
        // The gradient runs over the whole picture's height, not the band's or the shape's, so it
        // carries on unbroken across bands: 0 in the bottom row, 1 in the top. A picture one row
        // high gets 0.
        const float t = static_cast<float>(y) / static_cast<float>(std::max(1, canvas.height - 1));
        const glm::vec4 color =
            shape.topColor ? glm::mix(shape.color, *shape.topColor, t) : shape.color;
        glm::vec4* row =
            canvas.pixels.data() + static_cast<std::size_t>(y - canvas.firstRow) * canvas.width;
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(shape, glm::vec2(static_cast<float>(x) + 0.5f, py));
            float coverage;
            if (glow) {
                // The distance is already less the radius, so this is 1 at the centre and 0 at the
                // rim; squaring softens it. Halfway out gives 0.5, then 0.25.
                const float falloff = std::clamp(-d / glowRadius, 0.0f, 1.0f);
                coverage = falloff * falloff;
            } else {
                // A ramp one pixel wide across the edge: full from half a pixel inside, half on
                // the edge, nothing from half a pixel outside.
                coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            }
            if (coverage <= 0.0f) continue;
            glm::vec4& dst = row[x];
            if (shape.erase) {
                // Erasing scales colour and alpha together, which keeps the pixel premultiplied.
                // Only the shape's alpha matters, not its colour.
                dst *= 1.0f - coverage * color.a;
            } else {
                const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
                const glm::vec4 src(glm::vec3(color) * a, a);
                // Source over destination, both premultiplied. White at half coverage over opaque
                // black gives 0.5 grey with alpha 0.5 + 1 * 0.5 = 1.
                dst = src + dst * (1.0f - a);
            }
        }
    }
}

void PaintShape(const PictureShape& shape, Canvas& canvas) {
    if (shape.points.empty()) return;  // no distance anywhere: nothing to cover
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Glow:
            return PaintShape(shape, Kind<CircleDistance>{}, canvas);
        case ShapeKind::Ring:
            return PaintShape(shape, Kind<RingDistance>{}, canvas);
        case ShapeKind::RoundedRect:
            // Too few points would give the largest float everywhere and cover nothing, so the
            // scan is skipped.
            if (shape.points.size() < 2) return;
            return PaintShape(shape, Kind<RectDistance>{}, canvas);
        case ShapeKind::Polygon:
            if (shape.points.size() < 3) return;
            return PaintShape(shape, Kind<CornersDistance>{}, canvas);
        case ShapeKind::Line:
            return PaintShape(shape, Kind<PathDistance>{}, canvas);
    }
}

}  // namespace

float ShapeDistance(const PictureShape& shape, glm::vec2 point) {
    if (shape.points.empty()) return std::numeric_limits<float>::max();
    switch (shape.kind) {
        case ShapeKind::Circle:
        case ShapeKind::Glow:
            return CircleDistance(shape, point);
        case ShapeKind::Ring:
            return RingDistance(shape, point);
        case ShapeKind::RoundedRect:
            return RectDistance(shape, point);
        case ShapeKind::Polygon:
            return CornersDistance(shape, point);
        case ShapeKind::Line:
            return PathDistance(shape, point);
    }
    return std::numeric_limits<float>::max();
}

glm::ivec2 PictureCanvasSize(const PictureRecipe& recipe) {
    return {std::clamp(recipe.width, 1, 2048), std::clamp(recipe.height, 1, 2048)};
}

std::size_t PictureCanvasPixels(const PictureRecipe& recipe) {
    const glm::ivec2 size = PictureCanvasSize(recipe);
    // Must stay in step with the largest band RasterizePicture assigns, or its canvas would have
    // to grow. 2048 by 2048 takes 2048 * 16 = 32768 pixels.
    return static_cast<std::size_t>(size.x) * std::min(size.y, kBandRows);
}

PixelImage RasterizePicture(const PictureRecipe& recipe) {
    PixelImage image;
    std::vector<glm::vec4> canvas;
    RasterizePicture(recipe, canvas, image);
    return image;
}

void RasterizePicture(const PictureRecipe& recipe, std::vector<glm::vec4>& surface,
                      PixelImage& image) {
    const glm::ivec2 size = PictureCanvasSize(recipe);
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // The caller's buffer is borrowed by moving it in and handed back at the end, so its capacity
    // survives from picture to picture.
    Canvas canvas{image.width, image.height, 0, 0, std::move(surface)};
    const glm::vec2 max(static_cast<float>(image.width), static_cast<float>(image.height));
    // Farther than the corner radius and a pixel and a half from every edge the rounding's
    // distance is below -1.5 and its factor exactly 1, so only a band along the edges is visited.
    const float radius = std::min(recipe.cornerRadius, std::min(max.x, max.y) * 0.5f);
    const int edge = static_cast<int>(std::ceil(radius)) + 2;

    for (canvas.firstRow = 0; canvas.firstRow < image.height; canvas.firstRow += kBandRows) {
        // The last band may be shorter: 40 rows go as 16, 16 and 8.
        canvas.rows = std::min(kBandRows, image.height - canvas.firstRow);
        canvas.pixels.assign(static_cast<std::size_t>(image.width) * canvas.rows, glm::vec4(0.0f));
        for (const PictureShape& shape : recipe.shapes)
            PaintShape(shape, canvas);

        for (int y = canvas.firstRow; y < canvas.firstRow + canvas.rows; ++y) {
            glm::vec4* row = canvas.pixels.data() +
                             static_cast<std::size_t>(y - canvas.firstRow) * image.width;
            if (recipe.cornerRadius > 0.0f) {
                const bool edgeRow = y < edge || y >= image.height - edge;
                for (int x = 0; x < image.width; ++x) {
                    // Jumps over the untouched middle. With edge 12 and width 100, column 12 leads
                    // straight to 88. The width test keeps the jump forward; in a narrow picture
                    // it would go back and loop forever.
                    if (!edgeRow && x == edge && image.width - edge > edge) x = image.width - edge;
                    const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const float d =
                        RoundedRectDistance(p, glm::vec2(0.0f), max, recipe.cornerRadius);
                    row[x] *= std::clamp(0.5f - d, 0.0f, 1.0f);
                }
            }
            // Painting counts rows from the bottom and the image from the top: of 4 rows, row 0
            // lands in row 3.
            std::uint8_t* to = image.rgba.data() +
                               static_cast<std::size_t>(image.height - 1 - y) * image.width * 4;
            for (int x = 0; x < image.width; ++x) {
                // Recipe colours may exceed 1, and ToByte needs 0..1.
                const glm::vec4 c = glm::clamp(row[x], 0.0f, 1.0f);
                for (int k = 0; k < 4; ++k)
                    *to++ = ToByte(c[k]);
            }
        }
    }
    surface = std::move(canvas.pixels);
}

}  // namespace cl
