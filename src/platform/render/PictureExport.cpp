// SPDX-License-Identifier: MIT
#include "platform/render/PictureExport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/PictureRasterizer.hpp"

namespace cl {
namespace {

// Turns a picture recipe into a rescaled copy, pixels with straight alpha, or SVG text. For SVG,
// PictureSvg feeds the shapes in painting order to an SvgWriter, whose Add grows two strings:
// defs_ for gradients and masks, body_ for the drawn elements. Finish then wraps both in a
// document. The order matters because an erasing shape masks the body as it stands at that moment.
// The counter next_ gives each mask and gradient an id of its own.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5g", static_cast<double>(value));
    return text;
}

// Alpha is left out; callers write it as a separate opacity. Clamping keeps each channel to two
// digits, so the text and its terminator fill the eight bytes exactly. A channel of 0.5 becomes
// 127.5, rounds to 128 and prints as 80.
std::string Hex(glm::vec4 colour) {
    char text[8];
    const auto channel = [&](int k) {
        return static_cast<unsigned>(std::lround(std::clamp(colour[k], 0.0f, 1.0f) * 255.0f));
    };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(0), channel(1), channel(2));
    return text;
}

std::string Stop(float offset, glm::vec4 colour, float opacity) {
    return "<stop offset=\"" + Number(offset) + "\" stop-color=\"" + Hex(colour) +
           "\" stop-opacity=\"" + Number(opacity) + "\"/>";
}

class SvgWriter {
  public:
    explicit SvgWriter(const PictureRecipe& recipe)
        : width_(static_cast<float>(recipe.width)), height_(static_cast<float>(recipe.height)) {}

    void Add(const PictureShape& shape) {
        // Element reads the first point without checking, so a shape with no points must stop
        // here.
        if (shape.points.empty()) return;
        if (shape.erase) {
            // Everything drawn so far is shown through a mask with this shape cut out.
            const std::string id = "cut" + std::to_string(next_++);
            // In a mask white shows and black hides, so the white rectangle keeps the picture and
            // the black shape cuts it. An alpha below 1 cuts only partly.
            defs_ += "<mask id=\"" + id + "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"" +
                     Number(width_) + "\" height=\"" + Number(height_) + "\"><rect width=\"" +
                     Number(width_) + "\" height=\"" + Number(height_) + "\" fill=\"#ffffff\"/>" +
                     Element(shape, "#000000", shape.color.a) + "</mask>";
            // Only what is already in the body goes inside the masked group; shapes added later
            // land after it and stay whole.
            body_ = "<g mask=\"url(#" + id + ")\">" + body_ + "</g>";
            return;
        }
        // Gradients carry their own opacity in their stops.
        const bool graded = shape.topColor || shape.kind == ShapeKind::Glow;
        // A graded shape gets 1 so that its alpha does not count twice: 0.5 in the stops and 0.5
        // again here would show as 0.25.
        body_ += Element(shape, Paint(shape), graded ? 1.0f : shape.color.a);
    }

    // Works on copies, so the writer's own strings stay unchanged. The corner clip goes around the
    // whole body and so trims every shape. The outermost group maps y to height - y: in a picture
    // 64 high, a point at y 8 lands at 56.
    std::string Finish(float cornerRadius) const {
        std::string defs = defs_;
        std::string body = body_;
        if (cornerRadius > 0.0f) {
            defs += "<clipPath id=\"corners\"><rect width=\"" + Number(width_) + "\" height=\"" +
                    Number(height_) + "\" rx=\"" + Number(cornerRadius) + "\"/></clipPath>";
            body = "<g clip-path=\"url(#corners)\">" + body + "</g>";
        }
        // The recipe's y axis points up; SVG's points down.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
               Number(width_) + "\" height=\"" + Number(height_) + "\" viewBox=\"0 0 " +
               Number(width_) + " " + Number(height_) + "\">\n<defs>" + defs +
               "</defs>\n<g transform=\"matrix(1 0 0 -1 0 " + Number(height_) + ")\">" + body +
               "</g>\n</svg>\n";
    }

  private:
    // A flat colour, or a gradient up the picture (what the rasteriser blends along its rows).
    std::string Paint(const PictureShape& shape) {
        if (shape.kind == ShapeKind::Glow) {
            // Coverage falls off as the square of (1 - distance / radius).
            const std::string id = "glow" + std::to_string(next_++);
            // With no units given, the gradient fits the bounding box of the circle it fills, so
            // offset 0 is the centre and 1 the rim.
            defs_ += "<radialGradient id=\"" + id + "\">";
            // SVG blends linearly between stops, so five of them approximate the square. At 0.5
            // the value is exactly 0.25 of the alpha; at 0.125 it is about 0.78 where the square
            // gives 0.77.
            for (float s : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
                defs_ += Stop(s, shape.color, shape.color.a * (1.0f - s) * (1.0f - s));
            defs_ += "</radialGradient>";
            return "url(#" + id + ")";
        }
        if (!shape.topColor) return Hex(shape.color);
        const std::string id = "up" + std::to_string(next_++);
        // The gradient spans the picture, not the shape, so a shape from y 32 to 48 in a picture
        // 64 high shows only the blend from one half to three quarters. Offset 0 is the bottom
        // because Finish flips the axis.
        defs_ += "<linearGradient id=\"" + id +
                 "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" +
                 Number(height_) + "\">" + Stop(0.0f, shape.color, shape.color.a) +
                 Stop(1.0f, *shape.topColor, shape.topColor->a) + "</linearGradient>";
        return "url(#" + id + ")";
    }

    static std::string Points(const std::vector<glm::vec2>& points) {
        std::string text;
        for (glm::vec2 p : points)
            text += (text.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
        return text;
    }

    static std::string Element(const PictureShape& shape, const std::string& paint,
                               float opacity) {
        const glm::vec2 c = shape.points.front();
        const std::string fill = " fill=\"" + paint + "\" fill-opacity=\"" + Number(opacity) + "\"";
        const std::string stroke = " fill=\"none\" stroke=\"" + paint + "\" stroke-opacity=\"" +
                                   Number(opacity) + "\" stroke-width=\"" + Number(shape.width) +
                                   "\"";
        switch (shape.kind) {
            case ShapeKind::Circle:
            case ShapeKind::Glow:
                return "<circle cx=\"" + Number(c.x) + "\" cy=\"" + Number(c.y) + "\" r=\"" +
                       Number(shape.radius) + "\"" + fill + "/>";
            // The stroke is centred on the radius: radius 20 with width 4 covers distances 18 to
            // 22.
            case ShapeKind::Ring:
                return "<circle cx=\"" + Number(c.x) + "\" cy=\"" + Number(c.y) + "\" r=\"" +
                       Number(shape.radius) + "\"" + stroke + "/>";
            case ShapeKind::RoundedRect: {
                // A rectangle needs two corners, and with fewer nothing is drawn. The corners may
                // come in either order, since the minimum and the absolute difference sort them
                // out.
                if (shape.points.size() < 2) return "";
                const glm::vec2 lo = glm::min(shape.points[0], shape.points[1]);
                const glm::vec2 size = glm::abs(shape.points[1] - shape.points[0]);
                // The radius stops at half the shorter side: a 40 by 10 rectangle asking for 8
                // gets 5.
                const float r = std::clamp(shape.radius, 0.0f, std::min(size.x, size.y) * 0.5f);
                return "<rect x=\"" + Number(lo.x) + "\" y=\"" + Number(lo.y) + "\" width=\"" +
                       Number(size.x) + "\" height=\"" + Number(size.y) + "\" rx=\"" + Number(r) +
                       "\"" + fill + "/>";
            }
            // Under the even-odd rule the direction of the corners makes no difference, and where
            // an outline overlaps itself once the overlap is a hole.
            case ShapeKind::Polygon:
                return "<polygon points=\"" + Points(shape.points) + "\" fill-rule=\"evenodd\"" +
                       fill + "/>";
            case ShapeKind::Line:
                // The rasteriser's distance to the path gives round ends and joins.
                return "<polyline points=\"" + Points(shape.points) + "\"" + stroke +
                       " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
        }
        return "";
    }

    float width_;
    float height_;
    std::string defs_;
    std::string body_;
    int next_ = 0;
};

}  // namespace

PictureRecipe ScaledPicture(const PictureRecipe& recipe, float factor) {
    PictureRecipe scaled = recipe;
    // The canvas is rounded to whole pixels and is at least 1, while the shapes keep the exact
    // factor. A width of 33 at 0.5 becomes 17, though a point at x 33 moves to 16.5.
    scaled.width = std::max(1, static_cast<int>(std::lround(recipe.width * factor)));
    scaled.height = std::max(1, static_cast<int>(std::lround(recipe.height * factor)));
    scaled.cornerRadius *= factor;
    scaled.sliceBorder *= factor;
    for (PictureShape& shape : scaled.shapes) {
        for (glm::vec2& p : shape.points)
            p *= factor;
        shape.radius *= factor;
        shape.width *= factor;
    }
    return scaled;
}

PixelImage RasterizeStraight(const PictureRecipe& recipe) {
    PixelImage image = RasterizePicture(recipe);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        // Alpha 0 would divide by zero, and at 255 the colour is the same in both forms.
        if (alpha == 0 || alpha == 255) continue;
        // Undoes the multiplication by alpha, adding half the divisor to round to nearest: 64 at
        // alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps a colour larger than its alpha
        // from wrapping in the byte.
        for (std::size_t k = 0; k < 3; ++k)
            image.rgba[i + k] = static_cast<std::uint8_t>(
                std::min(255u, (image.rgba[i + k] * 255u + alpha / 2) / alpha));
    }
    return image;
}

std::string PictureSvg(const PictureRecipe& recipe) {
    SvgWriter writer(recipe);
    for (const PictureShape& shape : recipe.shapes)
        writer.Add(shape);
    return writer.Finish(recipe.cornerRadius);
}

}  // namespace cl
