// SPDX-License-Identifier: MIT
#include "scenes/GamePictures.hpp"

#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <glm/gtc/constants.hpp>
#include <utility>

#include "board/KindGlyph.hpp"
#include "leaderboard/FlagPicture.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/PictureMaking.hpp"
#include "scenes/BoardTemplates.hpp"
#include "scenes/ScreenPalette.hpp"

namespace cl {
namespace {

using S = PictureShape;
using pictures::Picture;
using pictures::Rgb;
using pictures::StarCorners;
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

glm::vec4 Shade(glm::vec4 colour, float factor) {
    return {glm::vec3(colour) * factor, colour.a};
}
glm::vec4 Tint(glm::vec4 colour, float towardsWhite) {
    return {glm::mix(glm::vec3(colour), glm::vec3(1.0f), towardsWhite), colour.a};
}

std::vector<glm::vec2> Ellipse(glm::vec2 min, glm::vec2 max, int steps = 40) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 radius = (max - min) * 0.5f;
    std::vector<glm::vec2> corners;
    for (int i = 0; i < steps; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
        corners.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return corners;
}

// A rounded-square frame: the outer square with the inner one cut out.
std::vector<PictureShape> Frame(float size, float inset, float thickness, float radius,
                                glm::vec4 colour) {
    return {S::RoundedRect({inset, inset}, {size - inset, size - inset}, radius, colour),
            S::RoundedRect({inset + thickness, inset + thickness},
                           {size - inset - thickness, size - inset - thickness},
                           std::max(0.0f, radius - thickness), colour)
                .Erasing()};
}

// A glossy cube seen from the front, as the goal row shows a kind: a dark rim, a face lit from
// the top, and a shine in the upper left, filling the square of side s from `at`.
void AddCubeIcon(std::vector<PictureShape>& shapes, glm::vec2 at, float s, glm::vec4 colour) {
    const float r = s * 0.22f;
    shapes.push_back(S::RoundedRect(at, at + glm::vec2(s), r, Shade(colour, 0.55f)));
    shapes.push_back(S::RoundedRect(at + glm::vec2(s * 0.05f, s * 0.09f),
                                    at + glm::vec2(s * 0.95f, s * 0.95f), r * 0.8f,
                                    Shade(colour, 0.85f))
                         .Gradient(Tint(colour, 0.3f)));
    shapes.push_back(S::RoundedRect(at + glm::vec2(s * 0.16f, s * 0.68f),
                                    at + glm::vec2(s * 0.6f, s * 0.84f), s * 0.08f,
                                    glm::vec4(1.0f, 1.0f, 1.0f, 0.55f)));
    shapes.push_back(S::Glow(at + glm::vec2(s * 0.3f, s * 0.72f), s * 0.28f,
                             glm::vec4(1.0f, 1.0f, 1.0f, 0.35f)));
}

PictureRecipe CubeIcon(glm::vec4 colour) {
    std::vector<PictureShape> shapes;
    AddCubeIcon(shapes, {8, 8}, 112, colour);
    return Picture(128, 128, std::move(shapes));
}

PictureRecipe BrickIcon(glm::vec4 colour) {
    std::vector<PictureShape> shapes = {
        S::RoundedRect({8, 8}, {120, 120}, 16, Shade(colour, 0.55f)),
        S::RoundedRect({13, 15}, {115, 115}, 12, Shade(colour, 0.9f)).Gradient(Tint(colour, 0.2f)),
    };
    const glm::vec4 mortar = Shade(colour, 0.5f);
    for (float y : {48.0f, 82.0f})
        shapes.push_back(S::Line({{14, y}, {114, y}}, 6, mortar));
    for (auto [x, y0, y1] : {std::tuple{64.0f, 16.0f, 48.0f},
                             {38.0f, 48.0f, 82.0f},
                             {90.0f, 48.0f, 82.0f},
                             {64.0f, 82.0f, 114.0f}})
        shapes.push_back(S::Line({{x, y0}, {x, y1}}, 6, mortar));
    shapes.push_back(S::RoundedRect({20, 94}, {56, 106}, 5, glm::vec4(1, 1, 1, 0.3f)));
    return Picture(128, 128, std::move(shapes));
}

// Any block: four small cubes of four colours.
PictureRecipe AnyIcon() {
    const std::vector<Material>& mats = BlockMaterials();
    std::vector<PictureShape> shapes;
    AddCubeIcon(shapes, {6, 66}, 56, mats[0].color);
    AddCubeIcon(shapes, {66, 66}, 56, mats[1].color);
    AddCubeIcon(shapes, {6, 6}, 56, mats[3].color);
    AddCubeIcon(shapes, {66, 6}, 56, mats[2].color);
    return Picture(128, 128, std::move(shapes));
}

PictureRecipe BombPicture(bool outlined) {
    const glm::vec4 body = kNavyInk;
    std::vector<PictureShape> shapes;
    if (outlined) {
        shapes.push_back(S::Circle({58, 52}, 50, kWhite));
        shapes.push_back(S::Line({{74, 88}, {92, 106}, {106, 110}}, 16, kWhite));
    }
    shapes.push_back(S::Circle({58, 52}, 43, body).Gradient(glm::vec4(0.33f, 0.35f, 0.46f, 1)));
    shapes.push_back(S::Glow({44, 68}, 22, glm::vec4(1, 1, 1, 0.6f)));
    shapes.push_back(
        S::Polygon({{70, 84}, {86, 68}, {98, 80}, {82, 96}}, glm::vec4(0.62f, 0.65f, 0.72f, 1)));
    shapes.push_back(
        S::Line({{88, 90}, {98, 104}, {108, 108}}, 6, glm::vec4(0.85f, 0.7f, 0.45f, 1)));
    shapes.push_back(S::Glow({110, 110}, 16, glm::vec4(1.0f, 0.6f, 0.1f, 1)));
    shapes.push_back(S::Circle({110, 110}, 5, glm::vec4(1.0f, 0.95f, 0.6f, 1)));
    return Picture(128, 128, std::move(shapes));
}

// The tutorial's pointing hand, index finger up, white with a dark outline so it reads on any
// colour.
PictureRecipe HandPicture() {
    const std::vector<PictureShape> fill = {S::Line({{54, 66}, {54, 114}}, 22, kWhite),
                                            S::Line({{72, 60}, {72, 80}}, 20, kWhite),
                                            S::Line({{89, 56}, {89, 74}}, 18, kWhite),
                                            S::Line({{104, 50}, {104, 66}}, 16, kWhite),
                                            S::Line({{46, 40}, {24, 62}}, 20, kWhite),
                                            S::RoundedRect({40, 8}, {112, 72}, 22, kWhite)};
    std::vector<PictureShape> shapes;
    for (PictureShape outline : fill) {
        outline.color = kNavyInk;
        if (outline.kind == ShapeKind::Line) {
            outline.width += 10.0f;
        } else {
            outline.points[0] -= glm::vec2(5.0f);
            outline.points[1] += glm::vec2(5.0f);
            outline.radius += 5.0f;
        }
        shapes.push_back(outline);
    }
    shapes.insert(shapes.end(), fill.begin(), fill.end());
    shapes.push_back(S::RoundedRect({48, 12}, {104, 22}, 4, Rgb(0xcfd6e6)));
    return Picture(128, 128, std::move(shapes));
}

PictureRecipe Sliced(PictureRecipe recipe, float border, float scale = 1.0f) {
    recipe.sliceBorder = border;
    recipe.sliceScale = scale;
    return recipe;
}

// Pictures of the leaderboard's own shapes, which lie in a unit square.
PictureRecipe FromFlagShapes(const FlagPicture& flag, int width, int height, float corner) {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    std::vector<PictureShape> shapes;
    for (const FlagShape& shape : flag.shapes) {
        const glm::vec2 a = shape.a * size;
        const glm::vec2 b = shape.b * size;
        switch (shape.kind) {
            case FlagShape::Kind::Rectangle: {
                // Edges of the picture are overdrawn, so no seam of the backdrop shows.
                glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
                for (int k = 0; k < 2; ++k) {
                    if (lo[k] <= 0.0f) lo[k] = -1.0f;
                    if (hi[k] >= size[k]) hi[k] = size[k] + 1.0f;
                }
                shapes.push_back(S::RoundedRect(lo, hi, 0.0f, shape.color));
                break;
            }
            case FlagShape::Kind::Ellipse:
                shapes.push_back(S::Polygon(Ellipse(glm::min(a, b), glm::max(a, b)), shape.color));
                break;
            case FlagShape::Kind::Triangle:
                shapes.push_back(S::Polygon({a, b, shape.c * size}, shape.color));
                break;
        }
    }
    PictureRecipe recipe = Picture(width, height, std::move(shapes));
    recipe.cornerRadius = corner;
    return recipe;
}

// ---- Colour-vision glyphs: one plain white shape per colour, ringed in dark ink so it reads on
// any face, dimmed or lit.
constexpr glm::vec4 kGlyphInk{0.08f, 0.07f, 0.14f, 0.9f};
constexpr glm::vec4 kGlyphFill{1.0f, 1.0f, 1.0f, 0.96f};

std::vector<glm::vec2> Regular(int corners, float radius, float turnDegrees) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < corners; ++i) {
        const float a = glm::radians(turnDegrees) +
                        glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back(glm::vec2(64.0f) + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

std::vector<glm::vec2> StarPoints(float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        points.push_back(glm::vec2(64.0f) + (i % 2 ? inner : outer) * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

std::vector<glm::vec2> PlusPoints(float arm, float half) {
    const glm::vec2 c(64.0f);
    return {c + glm::vec2(-half, -arm), c + glm::vec2(half, -arm), c + glm::vec2(half, -half),
            c + glm::vec2(arm, -half),  c + glm::vec2(arm, half),   c + glm::vec2(half, half),
            c + glm::vec2(half, arm),   c + glm::vec2(-half, arm),  c + glm::vec2(-half, half),
            c + glm::vec2(-arm, half),  c + glm::vec2(-arm, -half), c + glm::vec2(-half, -half)};
}

// A polygon glyph: the shape in ink, grown by `ink` units, then the shape itself in white.
PictureRecipe PolygonGlyph(const std::function<std::vector<glm::vec2>(float grow)>& shape) {
    return Picture(128, 128, {S::Polygon(shape(10.0f), kGlyphInk), S::Polygon(shape(0.0f), kGlyphFill)});
}

void AddColourGlyphs(const std::function<void(std::string, PictureRecipe)>& addPicture) {
    using enum BlockType;
    const auto add = [&](BlockType kind, PictureRecipe recipe) {
        addPicture(KindGlyphPicture(kind), std::move(recipe));
    };
    add(RED, Picture(128, 128, {S::Circle({64, 64}, 46, kGlyphInk), S::Circle({64, 64}, 36, kGlyphFill)}));
    add(YELLOW, PolygonGlyph([](float g) { return Regular(3, 44 + g * 1.6f, 90.0f); }));
    add(GREEN, PolygonGlyph([](float g) { return Regular(4, 46 + g * 1.3f, 45.0f); }));
    add(BLUE, PolygonGlyph([](float g) { return Regular(4, 44 + g * 1.3f, 90.0f); }));
    add(PURPLE, PolygonGlyph([](float g) { return StarPoints(48 + g * 1.5f, 20 + g * 0.8f); }));
    add(TURQUESE, PolygonGlyph([](float g) { return PlusPoints(42 + g, 13 + g); }));
    add(PINK, Picture(128, 128, {S::Ring({64, 64}, 38, 26, kGlyphInk), S::Ring({64, 64}, 38, 12, kGlyphFill)}));
    add(ORANGE, PolygonGlyph([](float g) { return Regular(6, 42 + g * 1.1f, 0.0f); }));
}

std::vector<std::pair<std::string, PictureRecipe>> MakePictures() {
    std::vector<std::pair<std::string, PictureRecipe>> list;
    auto add = [&](std::string name, PictureRecipe recipe) {
        list.emplace_back(std::move(name), std::move(recipe));
    };
    AddColourGlyphs(add);
    // The colour-vision switch: a circle, a triangle and a square side by side.
    add("color-vision",
        Picture(128, 128,
                {S::Circle({32, 84}, 22, kWhite), S::Polygon({{96, 108}, {72, 64}, {120, 64}}, kWhite),
                 S::RoundedRect({42, 12}, {86, 56}, 6, kWhite)}));

    // ---- The board. White where the sprite's colour tints the picture. ----
    // The tray behind the open cells: a square a little larger than a cell, so neighbours
    // overlap into one tray and its outer corners come out round.
    add("cell-edge", Picture(128, 128, {S::RoundedRect({0, 0}, {128, 128}, 30, kWhite)}));
    // The cell's own face, lighter at the top.
    add("cell-face",
        Picture(128, 128,
                {S::RoundedRect({4, 4}, {124, 124}, 20, Shade(kWhite, 0.82f)).Gradient(kWhite)}));
    // A soft band of light across the top of an open cell.
    add("cell-shine",
        Picture(128, 64, {S::RoundedRect({6, 8}, {122, 56}, 24, kClear).Gradient(kWhite)}));
    // The launch pad of a picker cell: a glowing frame the block sits in, with an arrow up.
    {
        std::vector<PictureShape> pad = {S::Glow({64, 64}, 64, glm::vec4(1, 1, 1, 0.45f))};
        for (const PictureShape& s : Frame(128, 6, 12, 26, kWhite))
            pad.push_back(s);
        pad.push_back(S::Polygon({{64, 126}, {50, 112}, {78, 112}}, kWhite));
        add("picker-marker", Picture(128, 128, std::move(pad)));
    }
    // The keyboard's focus: a plain frame a little larger than a cell.
    add("focus-frame", Picture(128, 128, Frame(128, 2, 20, 30, kWhite)));
    // The drag preview's halo around a block of the group that would blast.
    {
        std::vector<PictureShape> halo = {S::Glow({64, 64}, 64, glm::vec4(1, 1, 1, 0.7f))};
        for (const PictureShape& s : Frame(128, 8, 14, 30, kWhite))
            halo.push_back(s);
        add("highlight", Picture(128, 128, std::move(halo)));
    }
    // The mark of a block that would leave a bomb: a bomb with a white rim, readable on any
    // colour.
    add("bomb-mark", BombPicture(true));
    // A spark at a bomb's fuse.
    add("spark",
        Picture(64, 64,
                {S::Glow({32, 32}, 32, glm::vec4(1.0f, 0.55f, 0.1f, 0.9f)),
                 S::Polygon(
                     {{32, 62}, {37, 37}, {62, 32}, {37, 27}, {32, 2}, {27, 27}, {2, 32}, {27, 37}},
                     glm::vec4(1.0f, 0.9f, 0.5f, 1.0f)),
                 S::Circle({32, 32}, 7, kWhite)}));
    // The tutorial's hand, showing where to drag.
    add("hand", HandPicture());

    // ---- The goal row. ----
    const std::vector<Material>& mats = BlockMaterials();
    const char* colourIcons[] = {"goal-red",    "goal-yellow",   "goal-green", "goal-blue",
                                 "goal-purple", "goal-turquese", "goal-pink",  "goal-orange"};
    for (std::size_t k = 0; k < 8; ++k)
        add(colourIcons[k], CubeIcon(mats[k].color));
    add("goal-brick", BrickIcon(mats[8].color));
    add("goal-any", AnyIcon());
    add("check-mark", Picture(128, 128,
                              {S::Circle({64, 64}, 62, kWhite),
                               S::Circle({64, 64}, 54, glm::vec4(0.22f, 0.72f, 0.3f, 1))
                                   .Gradient(glm::vec4(0.42f, 0.86f, 0.4f, 1)),
                               S::Line({{36, 66}, {56, 44}, {94, 86}}, 16, kWhite)}));
    // The card the goals sit on; the moves badge beside it uses it too.
    add("goal-row",
        Sliced(Picture(
                   128, 128,
                   {S::RoundedRect({0, 0}, {128, 128}, 40, Shade(kWhite, 0.86f)),
                    S::RoundedRect({0, 6}, {128, 128}, 40, Shade(kWhite, 0.95f)).Gradient(kWhite)}),
               44));

    // ---- Rewards, in their own colours. ----
    add("coin", Picture(128, 128,
                        {S::Circle({64, 62}, 60, Rgb(0xd9820f)),
                         S::Circle({64, 66}, 58, Rgb(0xf0a020)).Gradient(Rgb(0xffd75a)),
                         S::Ring({64, 66}, 44, 6, Rgb(0xc97a0c, 0.85f)),
                         S::Polygon(StarCorners({64, 66}, 26, 11, 5), Rgb(0xd98a12)),
                         S::Glow({44, 92}, 30, glm::vec4(1, 1, 1, 0.55f))}));
    add("gift", Picture(128, 128,
                        {S::RoundedRect({18, 10}, {110, 76}, 8, Rgb(0xe0424e)),
                         S::RoundedRect({12, 70}, {116, 96}, 8, Rgb(0xf25c66)),
                         S::RoundedRect({56, 10}, {72, 96}, 0, Rgb(0xffd24a)),
                         S::Circle({50, 104}, 13, Rgb(0xffd24a)),
                         S::Circle({78, 104}, 13, Rgb(0xffd24a))}));

    // ---- The leaderboard. ----
    add("leaderboard-window",
        Sliced(Picture(
                   128, 128,
                   {S::RoundedRect({0, 0}, {128, 128}, 44, Shade(kWhite, 0.78f)),
                    S::RoundedRect({0, 8}, {128, 128}, 44, Shade(kWhite, 0.94f)).Gradient(kWhite)}),
               48));
    add("leaderboard-list",
        Sliced(Picture(128, 128,
                       {S::RoundedRect({0, 0}, {128, 128}, 32, Shade(kWhite, 0.8f)),
                        S::RoundedRect({0, 0}, {128, 122}, 32, kWhite)}),
               36));
    add("leaderboard-row",
        Sliced(Picture(128, 128,
                       {S::RoundedRect({0, 0}, {128, 124}, 30, Shade(kWhite, 0.82f)),
                        S::RoundedRect({0, 8}, {128, 128}, 30, kWhite)}),
               34));
    for (const FlagPicture& flag : CountryFlags())
        add(flag.name, FromFlagShapes(flag, 96, 64, 8.0f));
    // The player's icon: a disc with the arrow cut out, so the row's colour shows through.
    for (const FlagPicture& arrow : RankPictures()) {
        PictureRecipe cut = FromFlagShapes(arrow, 128, 128, 0.0f);
        std::vector<PictureShape> shapes = {S::Circle({64, 64}, 62, kWhite)};
        for (PictureShape& s : cut.shapes) {
            for (glm::vec2& p : s.points)
                p = glm::vec2(64.0f) + (p - glm::vec2(64.0f)) * 0.72f;
            shapes.push_back(s.Erasing());
        }
        add(arrow.name, Picture(128, 128, std::move(shapes)));
    }
    return list;
}

}  // namespace

void RegisterGamePictures() {
    // Engines on several threads build play scenes at once: the first registers, the others wait
    // for it to finish.
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto& [name, recipe] : MakePictures())
            PictureBook::Register(name, std::move(recipe));
    });
}

std::vector<std::string> GamePictureNames() {
    std::vector<std::string> names;
    for (const auto& entry : MakePictures())
        names.push_back(entry.first);
    return names;
}

}  // namespace cl
