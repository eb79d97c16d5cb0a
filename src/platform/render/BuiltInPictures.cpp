#include "platform/render/BuiltInPictures.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <initializer_list>
#include <tuple>

#include "platform/render/PictureBook.hpp"

namespace cl {
namespace {

using S = PictureShape;
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kInk{0.13f, 0.14f, 0.20f, 1.0f};

glm::vec4 Rgb(int hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}

glm::vec2 Polar(glm::vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
}

std::vector<glm::vec2> Arc(glm::vec2 centre, float radius, float fromDegrees, float toDegrees,
                           int steps) {
    std::vector<glm::vec2> path;
    for (int i = 0; i <= steps; ++i)
        path.push_back(Polar(centre, radius,
                             fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) /
                                               static_cast<float>(steps)));
    return path;
}

std::vector<glm::vec2> StarCorners(glm::vec2 centre, float outer, float inner, int points,
                                   float startDegrees = 90.0f) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i)
        corners.push_back(
            Polar(centre, i % 2 ? inner : outer,
                  startDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    return corners;
}

PictureRecipe Picture(int width, int height, std::vector<PictureShape> shapes) {
    PictureRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.shapes = std::move(shapes);
    return recipe;
}

PictureRecipe Sliced(int size, float radius, float border, glm::vec4 bottom, glm::vec4 top) {
    const float side = static_cast<float>(size);
    PictureRecipe recipe =
        Picture(size, size, {S::RoundedRect({0, 0}, {side, side}, radius, bottom).Gradient(top)});
    recipe.sliceBorder = border;
    return recipe;
}

// Flags: 96 x 64 with softly rounded corners.
constexpr int kFlagW = 96;
constexpr int kFlagH = 64;

PictureRecipe Flag(std::vector<PictureShape> shapes) {
    PictureRecipe recipe = Picture(kFlagW, kFlagH, std::move(shapes));
    recipe.cornerRadius = 8.0f;
    return recipe;
}

// Bands of given relative weights, top to bottom (horizontal) or left to right (vertical).
std::vector<PictureShape> Bands(bool horizontal, std::initializer_list<glm::vec4> colors,
                                std::initializer_list<float> weights = {}) {
    std::vector<float> w(weights);
    if (w.size() != colors.size()) w.assign(colors.size(), 1.0f);
    float total = 0.0f;
    for (float x : w)
        total += x;
    std::vector<PictureShape> shapes;
    float at = 0.0f;
    std::size_t i = 0;
    for (const glm::vec4& color : colors) {
        const float from = at / total;
        at += w[i++];
        const float to = at / total;
        if (horizontal)
            shapes.push_back(S::RoundedRect({-1.0f, kFlagH * (1.0f - to) - 0.5f},
                                            {kFlagW + 1.0f, kFlagH * (1.0f - from) + 0.5f}, 0.0f,
                                            color));
        else
            shapes.push_back(S::RoundedRect({kFlagW * from - 0.5f, -1.0f},
                                            {kFlagW * to + 0.5f, kFlagH + 1.0f}, 0.0f, color));
    }
    return shapes;
}

std::vector<PictureShape> Field(glm::vec4 color) {
    return {S::RoundedRect({-1, -1}, {kFlagW + 1, kFlagH + 1}, 0.0f, color)};
}

// A Nordic cross: a bar across and a bar down left of centre.
void AddNordicCross(std::vector<PictureShape>& shapes, glm::vec4 color, float thickness) {
    const float x = 36.0f;
    const float y = kFlagH * 0.5f;
    shapes.push_back(
        S::RoundedRect({-1, y - thickness / 2}, {kFlagW + 1, y + thickness / 2}, 0, color));
    shapes.push_back(
        S::RoundedRect({x - thickness / 2, -1}, {x + thickness / 2, kFlagH + 1}, 0, color));
}

template <class T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void RegisterShapes() {
    auto add = [](const char* name, PictureRecipe recipe) {
        PictureBook::RegisterDefault(name, std::move(recipe));
    };

    // Plain and soft shapes.
    add("white", Picture(8, 8, {S::RoundedRect({-1, -1}, {9, 9}, 0, kWhite)}));
    add("circle", Picture(128, 128, {S::Circle({64, 64}, 62, kWhite)}));
    add("ring", Picture(128, 128, {S::Ring({64, 64}, 56, 12, kWhite)}));
    add("soft-dot", Picture(64, 64, {S::Glow({32, 32}, 31, kWhite)}));
    add("glow", Picture(128, 128, {S::Glow({64, 64}, 63, kWhite)}));
    add("confetti", Picture(32, 16, {S::RoundedRect({1, 1}, {31, 15}, 2, kWhite)}));
    add("square", Picture(64, 64, {S::RoundedRect({0, 0}, {64, 64}, 0, kWhite)}));

    // Panels and buttons: drawn in nine pieces so corners stay round at any size.
    add("rounded-rect", Sliced(128, 40, 44, kWhite, kWhite));
    add("rounded-rect-small", Sliced(64, 16, 20, kWhite, kWhite));
    add("panel", Sliced(128, 44, 48, Rgb(0xe9ecf4), kWhite));
    {
        PictureRecipe pill = Picture(128, 64, {S::RoundedRect({0, 0}, {128, 64}, 32, kWhite)});
        pill.sliceBorder = 32;
        add("pill", std::move(pill));
    }
    {
        // A button with a darker lip along its bottom edge, so it reads as raised.
        PictureRecipe button =
            Picture(128, 128,
                    {S::RoundedRect({0, 0}, {128, 124}, 36, Rgb(0xb8bcc8)),
                     S::RoundedRect({0, 10}, {128, 128}, 36, Rgb(0xeef0f5)).Gradient(kWhite),
                     S::Glow({64, 118}, 70, glm::vec4(1, 1, 1, 0.35f))});
        button.sliceBorder = 44;
        add("button", std::move(button));
    }

    // Board pieces.
    add("cell", Picture(128, 128,
                        {S::RoundedRect({3, 3}, {125, 125}, 24, Rgb(0xdfe3ec)).Gradient(kWhite)}));
    add("cube", Picture(128, 128,
                        {S::RoundedRect({4, 2}, {124, 122}, 28, Rgb(0xa8a8a8)),
                         S::RoundedRect({4, 10}, {124, 126}, 28, Rgb(0xd8d8d8)).Gradient(kWhite),
                         S::Glow({44, 92}, 40, glm::vec4(1, 1, 1, 0.55f))}));
    {
        std::vector<PictureShape> brick = {
            S::RoundedRect({4, 4}, {124, 124}, 14, Rgb(0x8a4b2a)).Gradient(Rgb(0xb86a3c))};
        const glm::vec4 mortar = Rgb(0x5a3019);
        for (float y : {46.0f, 86.0f})
            brick.push_back(S::Line({{6, y}, {122, y}}, 5, mortar));
        for (auto [x, y0, y1] : {std::tuple{64.0f, 6.0f, 46.0f},
                                 {36.0f, 46.0f, 86.0f},
                                 {92.0f, 46.0f, 86.0f},
                                 {64.0f, 86.0f, 122.0f}})
            brick.push_back(S::Line({{x, y0}, {x, y1}}, 5, mortar));
        add("brick", Picture(128, 128, std::move(brick)));
    }
    add("bomb",
        Picture(128, 128,
                {S::Circle({58, 54}, 46, Rgb(0x1c1e28)).Gradient(Rgb(0x474b5c)),
                 S::Glow({42, 72}, 24, glm::vec4(1, 1, 1, 0.55f)),
                 S::Polygon({{74, 90}, {92, 72}, {106, 86}, {88, 104}}, Rgb(0x9aa0ae)),
                 S::Line({{97, 95}, {108, 110}, {118, 110}}, 6, Rgb(0xd9b27a)),
                 S::Glow({118, 112}, 12, Rgb(0xffa030)), S::Circle({118, 112}, 4, Rgb(0xfff2a0))}));

    // Icons, white so an image's colour tints them.
    add("check", Picture(128, 128, {S::Line({{22, 66}, {52, 34}, {108, 96}}, 22, kWhite)}));
    add("cross", Picture(128, 128,
                         {S::Line({{30, 30}, {98, 98}}, 20, kWhite),
                          S::Line({{30, 98}, {98, 30}}, 20, kWhite)}));
    add("star", Picture(128, 128, {S::Polygon(StarCorners({64, 60}, 62, 27, 5), kWhite)}));
    add("arrow-up",
        Picture(128, 128,
                {S::Polygon({{64, 120}, {114, 66}, {84, 66}, {84, 8}, {44, 8}, {44, 66}, {14, 66}},
                            kWhite)}));
    add("arrow-down",
        Picture(
            128, 128,
            {S::Polygon({{64, 8}, {114, 62}, {84, 62}, {84, 120}, {44, 120}, {44, 62}, {14, 62}},
                        kWhite)}));
    add("arrow-right", Picture(128, 128, {S::Polygon({{30, 14}, {112, 64}, {30, 114}}, kWhite)}));
    add("heart", Picture(128, 128,
                         {S::Circle({42, 80}, 30, kWhite), S::Circle({86, 80}, 30, kWhite),
                          S::Polygon({{14, 72}, {114, 72}, {64, 14}}, kWhite)}));
    add("crown",
        Picture(128, 96,
                {S::Polygon({{10, 80}, {36, 40}, {64, 88}, {92, 40}, {118, 80}, {108, 8}, {20, 8}},
                            kWhite),
                 S::Circle({10, 82}, 8, kWhite), S::Circle({64, 88}, 8, kWhite),
                 S::Circle({118, 82}, 8, kWhite)}));
    {
        std::vector<PictureShape> gear;
        for (int i = 0; i < 8; ++i) {
            const float a = 45.0f * static_cast<float>(i);
            gear.push_back(S::Polygon({Polar({64, 64}, 62, a - 11), Polar({64, 64}, 62, a + 11),
                                       Polar({64, 64}, 40, a + 20), Polar({64, 64}, 40, a - 20)},
                                      kWhite));
        }
        gear.push_back(S::Circle({64, 64}, 46, kWhite));
        gear.push_back(S::Circle({64, 64}, 18, kWhite).Erasing());
        add("gear", Picture(128, 128, std::move(gear)));
    }
    add("restart", Picture(128, 128,
                           {S::Line(Arc({64, 64}, 42, 80, 350, 24), 15, kWhite),
                            S::Polygon({{52, 122}, {52, 82}, {84, 104}}, kWhite)}));
    {
        const std::vector<PictureShape> speaker = {
            S::Polygon({{14, 46}, {38, 46}, {64, 20}, {64, 108}, {38, 82}, {14, 82}}, kWhite)};
        add("sound-on",
            Picture(128, 128,
                    Join(speaker, {S::Line(Arc({66, 64}, 22, -50, 50, 10), 10, kWhite),
                                   S::Line(Arc({66, 64}, 42, -50, 50, 14), 10, kWhite)})));
        add("sound-off", Picture(128, 128,
                                 Join(speaker, {S::Line({{80, 46}, {114, 82}}, 11, kWhite),
                                                S::Line({{80, 82}, {114, 46}}, 11, kWhite)})));
    }
    add("vibration",
        Picture(128, 128,
                {S::RoundedRect({40, 14}, {88, 114}, 12, kWhite),
                 S::RoundedRect({48, 30}, {80, 98}, 4, kWhite).Erasing(),
                 S::Line({{26, 40}, {16, 52}, {26, 64}, {16, 76}, {26, 88}}, 7, kWhite),
                 S::Line({{102, 40}, {112, 52}, {102, 64}, {112, 76}, {102, 88}}, 7, kWhite)}));
    add("lock", Picture(128, 128,
                        {S::Line(Arc({64, 70}, 26, 0, 180, 16), 13, kWhite),
                         S::RoundedRect({26, 10}, {102, 74}, 12, kWhite),
                         S::Circle({64, 46}, 9, kWhite).Erasing()}));
    add("hand", [] {
        // A pointing hand, index finger up, white with a dark outline so it reads on any colour.
        const std::vector<PictureShape> fill = {S::Line({{54, 66}, {54, 114}}, 22, kWhite),
                                                S::Line({{72, 60}, {72, 80}}, 20, kWhite),
                                                S::Line({{89, 56}, {89, 74}}, 18, kWhite),
                                                S::Line({{104, 50}, {104, 66}}, 16, kWhite),
                                                S::Line({{46, 40}, {24, 62}}, 20, kWhite),
                                                S::RoundedRect({40, 8}, {112, 72}, 22, kWhite)};
        std::vector<PictureShape> shapes;
        for (PictureShape outline : fill) {
            outline.color = kInk;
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
    }());

    // Rewards and effects, in their own colours.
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
    {
        std::vector<PictureShape> rays;
        for (int i = 0; i < 12; ++i) {
            const float a = 30.0f * static_cast<float>(i);
            rays.push_back(S::Polygon(
                {{128, 128}, Polar({128, 128}, 180, a - 6), Polar({128, 128}, 180, a + 6)},
                glm::vec4(1, 1, 1, 0.5f)));
        }
        rays.push_back(S::Glow({128, 128}, 128, glm::vec4(1, 1, 1, 0.6f)));
        add("rays", Picture(256, 256, std::move(rays)));
    }
}

void RegisterFlags() {
    auto add = [](const char* name, std::vector<PictureShape> shapes) {
        PictureBook::RegisterDefault(name, Flag(std::move(shapes)));
    };
    const glm::vec4 white = kWhite;
    add("flag-de", Bands(true, {Rgb(0x000000), Rgb(0xdd0000), Rgb(0xffce00)}));
    add("flag-fr", Bands(false, {Rgb(0x002395), white, Rgb(0xed2939)}));
    add("flag-it", Bands(false, {Rgb(0x009246), white, Rgb(0xce2b37)}));
    add("flag-nl", Bands(true, {Rgb(0xae1c28), white, Rgb(0x21468b)}));
    add("flag-pl", Bands(true, {white, Rgb(0xdc143c)}));
    add("flag-ua", Bands(true, {Rgb(0x0057b7), Rgb(0xffd700)}));
    add("flag-at", Bands(true, {Rgb(0xc8102e), white, Rgb(0xc8102e)}));
    add("flag-be", Bands(false, {Rgb(0x000000), Rgb(0xfdda24), Rgb(0xef3340)}));
    add("flag-ie", Bands(false, {Rgb(0x169b62), white, Rgb(0xff883e)}));
    add("flag-es", Bands(true, {Rgb(0xaa151b), Rgb(0xf1bf00), Rgb(0xaa151b)}, {1, 2, 1}));
    add("flag-ru", Bands(true, {white, Rgb(0x0039a6), Rgb(0xd52b1e)}));
    add("flag-co", Bands(true, {Rgb(0xfcd116), Rgb(0x003893), Rgb(0xce1126)}, {2, 1, 1}));
    add("flag-th",
        Bands(true, {Rgb(0xa51931), white, Rgb(0x2d2a4a), white, Rgb(0xa51931)}, {1, 1, 2, 1, 1}));
    {
        auto se = Field(Rgb(0x006aa7));
        AddNordicCross(se, Rgb(0xfecc00), 12);
        add("flag-se", std::move(se));
        auto fi = Field(white);
        AddNordicCross(fi, Rgb(0x002f6c), 14);
        add("flag-fi", std::move(fi));
        auto dk = Field(Rgb(0xc8102e));
        AddNordicCross(dk, white, 10);
        add("flag-dk", std::move(dk));
        auto no = Field(Rgb(0xba0c2f));
        AddNordicCross(no, white, 16);
        AddNordicCross(no, Rgb(0x00205b), 8);
        add("flag-no", std::move(no));
    }
    add("flag-jp", Join(Field(white), {S::Circle({48, 32}, 19, Rgb(0xbc002d))}));
    add("flag-ch", Join(Field(Rgb(0xda291c)), {S::RoundedRect({42, 14}, {54, 50}, 0, white),
                                               S::RoundedRect({30, 26}, {66, 38}, 0, white)}));
    add("flag-tr", Join(Field(Rgb(0xe30a17)),
                        {S::Circle({38, 32}, 16, white), S::Circle({42, 32}, 13, Rgb(0xe30a17)),
                         S::Polygon(StarCorners({60, 32}, 8, 3.3f, 5, 180), white)}));
    add("flag-br", Join(Field(Rgb(0x009b3a)),
                        {S::Polygon({{48, 58}, {88, 32}, {48, 6}, {8, 32}}, Rgb(0xfedf00)),
                         S::Circle({48, 32}, 14, Rgb(0x002776))}));
    add("flag-in",
        Join(Bands(true, {Rgb(0xff9933), white, Rgb(0x138808)}),
             {S::Ring({48, 32}, 8, 2.5f, Rgb(0x000080)), S::Circle({48, 32}, 2, Rgb(0x000080))}));
    add("flag-ca", Join(Bands(false, {Rgb(0xd80621), white, Rgb(0xd80621)}, {1, 2, 1}),
                        {S::Polygon(StarCorners({48, 34}, 16, 8, 7), Rgb(0xd80621)),
                         S::Line({{48, 22}, {48, 12}}, 3, Rgb(0xd80621))}));
    add("flag-mx", Join(Bands(false, {Rgb(0x006847), white, Rgb(0xce1126)}),
                        {S::Circle({48, 32}, 7, Rgb(0x8c5a2b))}));
    add("flag-ar", Join(Bands(true, {Rgb(0x74acdf), white, Rgb(0x74acdf)}),
                        {S::Circle({48, 32}, 6, Rgb(0xf6b40e))}));
    add("flag-pt",
        Join(Bands(false, {Rgb(0x006600), Rgb(0xff0000)}, {2, 3}),
             {S::Circle({38, 32}, 11, Rgb(0xffcc00)), S::Circle({38, 32}, 6, Rgb(0xff0000))}));
    add("flag-cz", Join(Bands(true, {white, Rgb(0xd7141a)}),
                        {S::Polygon({{-1, 65}, {46, 32}, {-1, -1}}, Rgb(0x11457e))}));
    {
        std::vector<PictureShape> us;
        for (int i = 0; i < 13; ++i) {
            const float y0 = kFlagH * static_cast<float>(i) / 13.0f;
            us.push_back(S::RoundedRect({-1, y0 - 0.5f}, {kFlagW + 1, y0 + kFlagH / 13.0f + 0.5f},
                                        0, i % 2 ? white : Rgb(0xb22234)));
        }
        us.push_back(
            S::RoundedRect({-1, kFlagH * 6.0f / 13.0f}, {40, kFlagH + 1}, 0, Rgb(0x3c3b6e)));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                us.push_back(S::Circle({5.0f + 7.5f * col + (row % 2) * 3.5f, 38.0f + 6.8f * row},
                                       1.6f, white));
        add("flag-us", std::move(us));
    }
    add("flag-gb",
        Join(Field(Rgb(0x012169)), {S::Line({{0, 0}, {kFlagW, kFlagH}}, 13, white),
                                    S::Line({{0, kFlagH}, {kFlagW, 0}}, 13, white),
                                    S::Line({{0, 0}, {kFlagW, kFlagH}}, 4, Rgb(0xc8102e)),
                                    S::Line({{0, kFlagH}, {kFlagW, 0}}, 4, Rgb(0xc8102e)),
                                    S::RoundedRect({-1, 24}, {kFlagW + 1, 40}, 0, white),
                                    S::RoundedRect({38, -1}, {58, kFlagH + 1}, 0, white),
                                    S::RoundedRect({-1, 27}, {kFlagW + 1, 37}, 0, Rgb(0xc8102e)),
                                    S::RoundedRect({42, -1}, {54, kFlagH + 1}, 0, Rgb(0xc8102e))}));
}

}  // namespace

void RegisterBuiltInPictures() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterShapes();
    RegisterFlags();
}

}  // namespace cl
