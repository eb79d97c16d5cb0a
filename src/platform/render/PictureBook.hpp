// SPDX-License-Identifier: MIT
// PictureBook: the named pictures the renderer draws images and sprites with, described as shapes
// (circles, rounded rectangles, polygons, lines, glows) rather than image files. Anyone may add or
// replace a picture by name, game code included, from any thread: this header needs neither SDL
// nor GL, and the renderer draws a picture the first time it is used (again after it is
// replaced).
//
//   PictureRecipe star{.width = 64, .height = 64};
//   star.shapes.push_back(PictureShape::Polygon({{32, 60}, {40, 8}, {24, 8}}, glm::vec4(1.0f)));
//   PictureBook::Register("my-star", std::move(star));
#pragma once

#include <atomic>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <mutex>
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
        auto shared = std::make_shared<const PictureRecipe>(std::move(recipe));
        Book& book = TheBook();
        const std::lock_guard lock(book.mutex);
        book.entries[std::move(name)] = std::move(shared);
        ++book.version;
    }
    // Adds a picture only if none by that name exists (the renderer's own pictures use this, so a
    // picture registered by the game wins).
    static void RegisterDefault(std::string name, PictureRecipe recipe) {
        Book& book = TheBook();
        const std::lock_guard lock(book.mutex);
        if (book.entries.count(name) != 0) return;
        book.entries.emplace(std::move(name),
                             std::make_shared<const PictureRecipe>(std::move(recipe)));
        ++book.version;
    }
    // The picture by name, or nullptr. The recipe stays as it is while held, even if the name is
    // registered again meanwhile.
    static std::shared_ptr<const PictureRecipe> Find(std::string_view name) {
        Book& book = TheBook();
        const std::lock_guard lock(book.mutex);
        const auto it = book.entries.find(name);
        return it == book.entries.end() ? nullptr : it->second;
    }
    // Grows with every Register, so drawers know when to look again.
    static std::uint64_t version() { return TheBook().version.load(); }
    // Every name, sorted.
    static std::vector<std::string> Names() {
        Book& book = TheBook();
        const std::lock_guard lock(book.mutex);
        std::vector<std::string> names;
        for (const auto& [name, recipe] : book.entries)
            names.push_back(name);
        return names;
    }

  private:
    // One book for the process, shared by every engine's thread: each call takes the lock.
    struct Book {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<const PictureRecipe>, std::less<>> entries;
        std::atomic<std::uint64_t> version{0};
    };
    static Book& TheBook() {
        static Book book;
        return book;
    }
};

}  // namespace cl
