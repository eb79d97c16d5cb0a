// SPDX-License-Identifier: MIT
#include "platform/render/BuiltInPictures.hpp"

#include <mutex>

#include "platform/render/PictureBook.hpp"
#include "platform/render/PictureMaking.hpp"

namespace cl {
namespace {

using S = PictureShape;
using pictures::Arc;
using pictures::Picture;
using pictures::Polar;
using pictures::Rgb;
using pictures::StarCorners;
// Builds drawing recipes from simple shapes and registers each one in PictureBook as a default
// under a fixed name. RegisterBuiltInPictures is the way in: it runs RegisterShapes once, which
// adds the pictures one after another, with Sliced and Join as helpers for recipes that share a
// pattern. Coordinates are in the picture's own pixels with y pointing up, and a later shape in a
// list is drawn over the earlier ones, so the order within a list matters.
constexpr glm::vec4 kWhite{1.0f};

// Fills a square picture with one rounded box that fades from bottom to top; equal colours give a
// flat fill. Callers pass a border 4 pixels wider than the radius (44 for 40, 20 for 16, 48 for
// 44), so the whole curve stays inside the corner pieces and is not stretched.
PictureRecipe Sliced(int size, float radius, float border, glm::vec4 bottom, glm::vec4 top) {
    const float side = static_cast<float>(size);
    PictureRecipe recipe =
        Picture(size, size, {S::RoundedRect({0, 0}, {side, side}, radius, bottom).Gradient(top)});
    recipe.sliceBorder = border;
    return recipe;
}

// Takes the first list by value and appends to that copy, so the caller's list stays as it was and
// can start several pictures.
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
    // A radius of 62 around the centre of a 128-pixel picture leaves 2 clear pixels on each side,
    // so the round edge is not cut off.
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
        // The radius is half the height, which makes both ends half circles.
        PictureRecipe pill = Picture(128, 64, {S::RoundedRect({0, 0}, {128, 64}, 32, kWhite)});
        // Borders of 32 use up the full height of 64 and leave only the middle 64 columns to
        // stretch, so the ends keep their shape when the pill gets longer.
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

    // A tile, lighter at the top.
    add("cell", Picture(128, 128,
                        {S::RoundedRect({3, 3}, {125, 125}, 24, Rgb(0xdfe3ec)).Gradient(kWhite)}));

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
    // The up arrow mirrored top to bottom: each y becomes 128 - y, so the tip moves from 120 to 8
    // and the head's base from 66 to 62.
    add("arrow-down",
        Picture(
            128, 128,
            {S::Polygon({{64, 8}, {114, 62}, {84, 62}, {84, 120}, {44, 120}, {44, 62}, {14, 62}},
                        kWhite)}));
    add("arrow-right", Picture(128, 128, {S::Polygon({{30, 14}, {112, 64}, {30, 114}}, kWhite)}));
    // The two lobes overlap between x 56 and 72, and the triangle runs from y 72 down to the point
    // at 14. All are the same opaque white, so the seams do not show.
    add("heart", Picture(128, 128,
                         {S::Circle({42, 80}, 30, kWhite), S::Circle({86, 80}, 30, kWhite),
                          S::Polygon({{14, 72}, {114, 72}, {64, 14}}, kWhite)}));
    // The middle ball, centred at y 88 with radius 8, just reaches the top of the 96-pixel
    // picture; raising it would cut it off.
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
            // Each tooth narrows outwards, from 40 degrees wide at radius 40 to 22 degrees at
            // radius 62.
            gear.push_back(S::Polygon({Polar({64, 64}, 62, a - 11), Polar({64, 64}, 62, a + 11),
                                       Polar({64, 64}, 40, a + 20), Polar({64, 64}, 40, a - 20)},
                                      kWhite));
        }
        // The body's radius of 46 reaches past the teeth's inner ends at 40, so no gap opens
        // between them.
        gear.push_back(S::Circle({64, 64}, 46, kWhite));
        // The hole comes last because it can only erase what is already drawn.
        gear.push_back(S::Circle({64, 64}, 18, kWhite).Erasing());
        add("gear", Picture(128, 128, std::move(gear)));
    }
    // The arc sweeps 270 degrees and starts at 80, near (71, 105). The arrowhead covers that end,
    // with its tip at (84, 104) pointing into the open quarter.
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
    // The right zigzag is the left one mirrored, each x becoming 128 - x (26 turns into 102), so a
    // change to one side needs the same on the other.
    add("vibration",
        Picture(128, 128,
                {S::RoundedRect({40, 14}, {88, 114}, 12, kWhite),
                 S::RoundedRect({48, 30}, {80, 98}, 4, kWhite).Erasing(),
                 S::Line({{26, 40}, {16, 52}, {26, 64}, {16, 76}, {26, 88}}, 7, kWhite),
                 S::Line({{102, 40}, {112, 52}, {102, 64}, {112, 76}, {102, 88}}, 7, kWhite)}));
    // The shackle's half circle ends at y 70, inside the body that reaches up to 74, so the two
    // join without a gap.
    add("lock", Picture(128, 128,
                        {S::Line(Arc({64, 70}, 26, 0, 180, 16), 13, kWhite),
                         S::RoundedRect({26, 10}, {102, 74}, 12, kWhite),
                         S::Circle({64, 46}, 9, kWhite).Erasing()}));

    // Rays of light behind a reward.
    {
        std::vector<PictureShape> rays;
        for (int i = 0; i < 12; ++i) {
            const float a = 30.0f * static_cast<float>(i);
            // Wedges 12 degrees wide every 30 degrees leave gaps of 18. Their length of 180 runs
            // past the edges at 128 and almost to the corners, about 181 away.
            rays.push_back(S::Polygon(
                {{128, 128}, Polar({128, 128}, 180, a - 6), Polar({128, 128}, 180, a + 6)},
                glm::vec4(1, 1, 1, 0.5f)));
        }
        rays.push_back(S::Glow({128, 128}, 128, glm::vec4(1, 1, 1, 0.6f)));
        add("rays", Picture(256, 256, std::move(rays)));
    }
}

}  // namespace

void RegisterBuiltInPictures() {
    static std::once_flag once;
    // Callers on other threads wait here until the first has finished, so the pictures are
    // registered when any call returns. If registering throws, the flag stays unset and the next
    // call tries again.
    std::call_once(once, RegisterShapes);
}

}  // namespace cl
