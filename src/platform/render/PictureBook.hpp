// PictureBook: the named pictures the renderer draws images and sprites with, described as shapes
// (circles, rounded rectangles, polygons, lines, glows) rather than image files. Anyone may add or
// replace a picture by name, game code included: this header needs neither SDL nor GL, and the
// renderer draws a picture the first time it is used (again after it is replaced).
//
//   PictureRecipe star{.width = 64, .height = 64};
//   star.shapes.push_back(PictureShape::Polygon({{32, 60}, {40, 8}, {24, 8}}, glm::vec4(1.0f)));
//   PictureBook::Register("my-star", std::move(star));
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cl {

enum class ShapeKind { Circle, Ring, RoundedRect, Polygon, Line, Glow };

// One shape of a picture, in the picture's pixels from its lower-left corner (y up). Colours are
// RGBA 0..1; draw pictures white where an image's colour should tint them.
struct PictureShape {
    ShapeKind kind = ShapeKind::Circle;
    // Circle, Ring, Glow: the centre. RoundedRect: lower-left and upper-right corners. Polygon:
    // its corners in order (any winding). Line: the points of a path.
    std::vector<glm::vec2> points;
    float radius = 0.0f;  // Circle, Ring, Glow: radius; RoundedRect: corner radius
    float width = 0.0f;   // Ring, Line: stroke thickness
    glm::vec4 color{1.0f};
    // When set, the colour blends from `color` at the picture's bottom to this at its top.
    std::optional<glm::vec4> topColor;
    bool erase = false;  // cuts the shape out of what was drawn before instead of painting

    static PictureShape Circle(glm::vec2 centre, float radius, glm::vec4 color) {
        return {ShapeKind::Circle, {centre}, radius, 0.0f, color, std::nullopt, false};
    }
    static PictureShape Ring(glm::vec2 centre, float radius, float width, glm::vec4 color) {
        return {ShapeKind::Ring, {centre}, radius, width, color, std::nullopt, false};
    }
    static PictureShape Glow(glm::vec2 centre, float radius, glm::vec4 color) {
        return {ShapeKind::Glow, {centre}, radius, 0.0f, color, std::nullopt, false};
    }
    static PictureShape RoundedRect(glm::vec2 min, glm::vec2 max, float cornerRadius,
                                    glm::vec4 color) {
        return {ShapeKind::RoundedRect, {min, max}, cornerRadius, 0.0f, color, std::nullopt, false};
    }
    static PictureShape Polygon(std::vector<glm::vec2> corners, glm::vec4 color) {
        return {ShapeKind::Polygon, std::move(corners), 0.0f, 0.0f, color, std::nullopt, false};
    }
    static PictureShape Line(std::vector<glm::vec2> path, float width, glm::vec4 color) {
        return {ShapeKind::Line, std::move(path), 0.0f, width, color, std::nullopt, false};
    }
    // The same shape cutting out instead of painting.
    PictureShape Erasing() const {
        PictureShape cut = *this;
        cut.erase = true;
        return cut;
    }
    // The same shape with a colour that blends up the picture.
    PictureShape Gradient(glm::vec4 top) const {
        PictureShape blended = *this;
        blended.topColor = top;
        return blended;
    }
};

struct PictureRecipe {
    int width = 128;  // pixels; the size the picture is drawn at before scaling
    int height = 128;
    std::vector<PictureShape> shapes;  // painted in order, later on top
    // Above 0: the picture is stretched as nine pieces, its corners (this many picture pixels
    // wide) kept unstretched, so a rounded panel keeps round corners at any size. The corners are
    // drawn sliceScale element units per picture pixel (smaller when the element is too small).
    float sliceBorder = 0.0f;
    float sliceScale = 1.0f;
    // Above 0: the finished picture is trimmed to a rectangle with corners this round (flags).
    float cornerRadius = 0.0f;
};

class PictureBook {
  public:
    // Adds or replaces a picture. Replacing one makes the renderer draw it anew.
    static void Register(std::string name, PictureRecipe recipe) {
        Entries()[std::move(name)] = std::move(recipe);
        ++Version();
    }
    // Adds a picture only if none by that name exists (the renderer's own pictures use this, so a
    // picture registered by the game wins).
    static void RegisterDefault(std::string name, PictureRecipe recipe) {
        if (Entries().count(name) == 0) Register(std::move(name), std::move(recipe));
    }
    // The picture by name, or nullptr. Valid until the next Register.
    static const PictureRecipe* Find(std::string_view name) {
        const auto& entries = Entries();
        const auto it = entries.find(name);
        return it == entries.end() ? nullptr : &it->second;
    }
    // Grows with every Register, so drawers know when to look again.
    static std::uint64_t version() { return Version(); }
    // Every name, sorted.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, recipe] : Entries())
            names.push_back(name);
        return names;
    }

  private:
    static std::map<std::string, PictureRecipe, std::less<>>& Entries() {
        static std::map<std::string, PictureRecipe, std::less<>> entries;
        return entries;
    }
    static std::uint64_t& Version() {
        static std::uint64_t version = 0;
        return version;
    }
};

}  // namespace cl
