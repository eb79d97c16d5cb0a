// SPDX-License-Identifier: MIT
// What the renderer puts on screen, checked at the pixels where a fault would show: the camera's
// mapping of world points, mesh colours, label colour runs, clipping and draw order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/MeshBook.hpp"
#include "platform/Renderers.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// The board's camera: 9 columns of 1.11 units centred under it.
Camera& AddBoardCamera(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.tag = "MainCamera";
    // The camera looks along +z from z = -20, so cubes placed at z = -1 lie in front of it. Its x
    // of -0.78 equals 1.11 * 2 - 3, which puts column 2 at the horizontal middle of the screen.
    object.transform().localPosition = {-0.78f, 3.475f, -20.0f};
    Camera& camera = object.AddComponent<Camera>();
    // Half the view's height in world units: 20 units over 960 pixels gives 48 pixels per unit,
    // and 540 pixels of width show 11.25 units. The pixel distances in the tests below rest on
    // this scale.
    camera.orthographicSize = 10.0f;
    return camera;
}

// Unlit by default, so a face shows the material's colour unchanged and a test can compare it with
// the numbers it passed in. The returned object lets a caller scale or rename the cube while the
// scene is still being built.
GameObject& AddCube(Scene& scene, glm::vec3 at, glm::vec4 color, Shading shading = Shading::Unlit,
                    MeshKind kind = MeshKind::Cube) {
    GameObject& object = scene.CreateObject("cube");
    object.transform().localPosition = at;
    object.AddComponent<MeshRenderer>(kind, Material{"cube", color, shading});
    return object;
}

// Finds the pixel that contains a world point, counted from the bottom left as PixelFromBottom
// expects. The result is not clamped, so callers must pass points inside the view.
glm::ivec2 Pixel(const Camera& camera, glm::vec3 world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    // Rounding down keeps points just left of or below the screen negative, where a plain cast
    // would move -0.3 to pixel 0.
    return {static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y))};
}

using SceneRendererTest = RenderFixture;

TEST_F(SceneRendererTest, ACubeShowsItsColourWhereTheCameraPutsItsCentre) {
    // The builder creates the camera, so its address is carried out through this pointer. It stays
    // null until the scene has been built and is read only after Frame().
    Camera* camera = nullptr;
    // Works out to (-0.78, 1.55), which is 1.925 units below the camera's height, so the centre
    // lands near pixel (270, 387).
    const glm::vec3 cell(1.11f * 2 - 3, 5 - 1.15f * 3, -1.0f);  // cell (3, 2) of the board
    Load([&](Scene& scene) {
        camera = &AddBoardCamera(scene);
        AddCube(scene, cell, {0.1f, 0.8f, 0.2f, 1.0f});
    });
    const PixelImage image = Frame();
    const glm::ivec2 centre = Pixel(*camera, cell);
    const auto p = image.PixelFromBottom(centre.x, centre.y);
    // The material's 0.1, 0.8 and 0.2 times 255 give 25.5, 204 and 51; the margin of 3 absorbs
    // rounding.
    EXPECT_NEAR(p[0], 26, 3);
    EXPECT_NEAR(p[1], 204, 3);
    EXPECT_NEAR(p[2], 51, 3);
    // A unit cube is about 48 pixels wide at this zoom: two cube widths away is background.
    const auto beside = image.PixelFromBottom(centre.x + 100, centre.y);
    EXPECT_LT(beside[1], 150);
}

TEST_F(SceneRendererTest, WorldXGrowsToTheRightAndYUpwards) {
    Camera* camera = nullptr;
    // At 48 pixels per unit the red cube covers about x = 139 to 187 and the green one 193 to 241,
    // leaving a gap of some 5 pixels between them.
    const glm::vec3 left(-3.0f, 5.0f, -1.0f);  // columns 0 and 1 of the top row
    const glm::vec3 right(-1.89f, 5.0f, -1.0f);
    const glm::vec3 below(-3.0f, 5.0f - 1.15f * 4, -1.0f);
    Load([&](Scene& scene) {
        camera = &AddBoardCamera(scene);
        AddCube(scene, left, {1, 0, 0, 1});
        AddCube(scene, right, {0, 1, 0, 1});
        AddCube(scene, below, {0, 0, 1, 1});
    });
    const PixelImage image = Frame();
    // Scan the row through both cubes: red must come first, then green.
    const int row = Pixel(*camera, left).y;
    // -1 means the colour was not met. The assertions after the scan must reject it first, because
    // a missing red would otherwise pass the "red before green" comparison as -1.
    int firstRed = -1, firstGreen = -1;
    for (int x = 0; x < image.width; ++x) {
        const auto p = image.PixelFromBottom(x, row);
        if (firstRed < 0 && p[0] > 200 && p[1] < 50) firstRed = x;
        if (firstGreen < 0 && p[1] > 200 && p[0] < 50) firstGreen = x;
    }
    ASSERT_GE(firstRed, 0);
    ASSERT_GE(firstGreen, 0);
    EXPECT_LT(firstRed, firstGreen);
    // A red cube cut off by the left border would already be found at x = 0.
    EXPECT_GT(firstRed, 0) << "column 0 must lie inside the view";
    // The lower cube shows lower on screen, where the camera says.
    const glm::ivec2 low = Pixel(*camera, below);
    EXPECT_LT(low.y, row);
    EXPECT_GT(image.PixelFromBottom(low.x, low.y)[2], 200);
}

TEST_F(SceneRendererTest, LitCubesKeepTheirHueAndShadeTheirEdges) {
    Camera* camera = nullptr;
    const glm::vec3 at(-0.78f, 3.475f, -1.0f);
    Load([&](Scene& scene) {
        camera = &AddBoardCamera(scene);
        GameObject& cube =
            AddCube(scene, at, {0.9f, 0.2f, 0.2f, 1.0f}, Shading::Lit, MeshKind::RoundedCube);
        // Doubled in size, the cube reaches 48 pixels from its centre in each direction, which
        // leaves the flat face and the rounded edge far enough apart to sample separately.
        cube.transform().localScale = glm::vec3(2.0f);
    });
    const PixelImage image = Frame();
    const glm::ivec2 centre = Pixel(*camera, at);
    const auto face = image.PixelFromBottom(centre.x, centre.y);
    EXPECT_TRUE(IsReddish(face));
    // The bevel facing the light (upper left) is brighter than the one turned away (lower right).
    const int edge = static_cast<int>(std::lround(camera->pixelHeight() / 20.0f * 0.97f));
    const auto lit = image.PixelFromBottom(centre.x, centre.y + edge);
    const auto shaded = image.PixelFromBottom(centre.x, centre.y - edge);
    // The three channels are summed so that overall brightness is compared, whichever channel
    // carries the light.
    EXPECT_GT(lit[0] + lit[1] + lit[2], shaded[0] + shaded[1] + shaded[2]);
}

// A label of the given text filling a 600 x 200 rectangle in the middle of a canvas.
Text& AddLabel(Scene& scene, const std::string& content, Canvas& canvas) {
    RectTransform& rect = CreateScreenElement(scene, "label", &canvas.transform());
    // Canvas units, with 1080 across the screen's width: on the 540 pixel window the label covers
    // 300 x 100 pixels around the middle, and the 160 unit font is 80 pixels high.
    rect.SetSizeDelta({600.0f, 200.0f});
    Text& text = rect.gameObject().AddComponent<Text>(content);
    text.fontSize = 160.0f;
    text.color = {0, 0, 0, 1};
    return text;
}

// A mesh put together in the MeshBook after the renderer started is drawn all the same, each
// part in its own colour or, without one, in the material's.
TEST_F(SceneRendererTest, AMeshRegisteredLaterDrawsItsPartsInTheirOwnColours) {
    // The fixture's SetUp has already created the renderer here. The two boxes are each half a
    // unit high, centred at +0.25 and -0.25, so together they fill a unit cube; only the upper one
    // has its own colour.
    const MeshKind twoTone = MeshBook::Register(
        "test-only-two-tone",
        {MeshPart::Box({1.0f, 0.5f, 1.0f}, {0.0f, 0.25f, 0.0f}).Colored({0, 0, 1, 1}),
         MeshPart::Box({1.0f, 0.5f, 1.0f}, {0.0f, -0.25f, 0.0f})});
    Camera* camera = nullptr;
    const glm::vec3 at(-0.78f, 3.475f, -1.0f);
    Load([&](Scene& scene) {
        camera = &AddBoardCamera(scene);
        AddCube(scene, at, {1, 0, 0, 1}, Shading::Unlit, twoTone).transform().localScale =
            glm::vec3(2.0f);
    });
    const PixelImage image = Frame();
    // Scaling by 2 moves the box centres from 0.25 to 0.5 units off the middle, so these points
    // fall in the centre of each half.
    const glm::ivec2 top = Pixel(*camera, at + glm::vec3(0.0f, 0.5f, 0.0f));
    const glm::ivec2 bottom = Pixel(*camera, at - glm::vec3(0.0f, 0.5f, 0.0f));
    // Exact equality works because unlit channels of 0 and 1 become 0 and 255 without rounding.
    EXPECT_EQ(image.PixelFromBottom(top.x, top.y), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(image.PixelFromBottom(bottom.x, bottom.y),
              (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
}

// The masonry pattern comes from the material's shading, whatever the material is called.
TEST_F(SceneRendererTest, MasonryShadingLaysMortarLinesAndANameAloneDoesNot) {
    Camera* camera = nullptr;
    const glm::vec3 left(-3.0f, 3.475f, -1.0f);
    const glm::vec3 right(1.5f, 3.475f, -1.0f);
    Load([&](Scene& scene) {
        camera = &AddBoardCamera(scene);
        AddCube(scene, left, {0.9f, 0.5f, 0.3f, 1.0f}, Shading::Masonry).transform().localScale =
            glm::vec3(3.0f);
        GameObject& named = AddCube(scene, right, {0.9f, 0.5f, 0.3f, 1.0f}, Shading::Lit);
        named.transform().localScale = glm::vec3(3.0f);
        // The control case: same colour and size but lit shading, with only the name suggesting
        // masonry. A pattern chosen by name would show up on this cube.
        named.GetComponent<MeshRenderer>()->material.name = "brick";
    });
    const PixelImage image = Frame();
    // The darkest and brightest red along a column down the middle of each face.
    const auto span = [&](glm::vec3 centre) {
        int darkest = 255, brightest = 0;
        // A step of 0.02 units is 0.96 pixels, so no pixel row is skipped and a thin line cannot
        // slip between samples. Stopping at 1.2 keeps the scan clear of the face's border at 1.5.
        for (float y = -1.2f; y <= 1.2f; y += 0.02f) {
            const glm::ivec2 p = Pixel(*camera, centre + glm::vec3(0.1f, y, 0.0f));
            const int red = image.PixelFromBottom(p.x, p.y)[0];
            darkest = std::min(darkest, red);
            brightest = std::max(brightest, red);
        }
        return std::pair{darkest, brightest};
    };
    const auto [masonryDark, masonryBright] = span(left);
    const auto [plainDark, plainBright] = span(right);
    // Ratios keep the check independent of how bright the light is: with a brightest red of 200,
    // masonry must drop below 140 and the plain face must stay above 160.
    EXPECT_LT(masonryDark, masonryBright * 0.7f) << "mortar lines across the face";
    EXPECT_GT(plainDark, plainBright * 0.8f) << "an evenly lit face, whatever its name";
}

TEST_F(SceneRendererTest, ColourTagsColourOnlyTheirOwnGlyphs) {
    // There is no camera in this scene: interface elements are placed on the screen itself, so
    // positions are taken from the image size and not from Pixel().
    Load([&](Scene& scene) {
        Canvas& canvas = CreateCanvas(scene, "canvas");
        AddLabel(scene, "<color=#ff0000>A</color>B", canvas);
    });
    const PixelImage image = Frame();
    // The label is centred: "A" lies left of the screen's middle, "B" right of it.
    const int midX = image.width / 2;
    const int midY = image.height / 2;
    int redLeft = 0, redRight = 0, darkRight = 0;
    for (int y = midY - 40; y <= midY + 40; ++y)
        for (int x = midX - 140; x <= midX + 140; ++x) {
            const auto p = image.PixelFromBottom(x, y);
            // The conditional selects which counter to increment. The middle column counts as
            // right here, so red reaching it already fails the zero check below.
            if (IsReddish(p)) (x < midX ? redLeft : redRight)++;
            // The low limit counts the solid parts of black glyphs and leaves out edge pixels
            // blended with the backdrop.
            if (x > midX && p[0] < 40 && p[1] < 40 && p[2] < 40) ++darkRight;
        }
    EXPECT_GT(redLeft, 50);
    EXPECT_EQ(redRight, 0);
    EXPECT_GT(darkRight, 50) << "B keeps the label's own colour";
}

TEST_F(SceneRendererTest, AnUnclosedTagColoursToTheEndAndLineBreaksStackLines) {
    Load([&](Scene& scene) {
        Canvas& canvas = CreateCanvas(scene, "canvas");
        Text& text = AddLabel(scene, "A<color=red>B\nC", canvas);
        // Replaces the 160 set by AddLabel, since two lines of that size would not fit the label's
        // height of 200 units.
        text.fontSize = 80.0f;
    });
    const PixelImage image = Frame();
    const int midX = image.width / 2;
    const int midY = image.height / 2;
    // Second line (below the middle): all red. First line: black A, then red B.
    int redBelow = 0, darkBelow = 0, darkAbove = 0, redAbove = 0;
    for (int y = midY - 60; y <= midY + 60; ++y)
        for (int x = midX - 120; x <= midX + 120; ++x) {
            const auto p = image.PixelFromBottom(x, y);
            const bool dark = p[0] < 40 && p[1] < 40 && p[2] < 40;
            if (y < midY) {
                redBelow += IsReddish(p);
                darkBelow += dark;
            } else {
                redAbove += IsReddish(p);
                darkAbove += dark;
            }
        }
    EXPECT_GT(redBelow, 30);
    // If the line break ended the colour, C would be drawn in the label's black and counted here.
    EXPECT_EQ(darkBelow, 0);
    EXPECT_GT(redAbove, 30);
    EXPECT_GT(darkAbove, 30);
}

TEST_F(SceneRendererTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    Load([&](Scene& scene) {
        Canvas& canvas = CreateCanvas(scene, "canvas");
        RectTransform& back = CreateScreenElement(scene, "back", &canvas.transform());
        back.SetSizeDelta({400, 400});
        back.gameObject().AddComponent<Image>("", glm::vec4(1, 0, 0, 1));
        RectTransform& child = CreateScreenElement(scene, "child", &back.transform());
        child.SetSizeDelta({200, 200});
        child.gameObject().AddComponent<Image>("", glm::vec4(0, 1, 0, 1));
        // Its parent is the canvas, so it is a sibling of "back" and must cover that element's
        // child as well, not just "back" itself.
        RectTransform& later = CreateScreenElement(scene, "later", &canvas.transform());
        later.SetSizeDelta({100, 100});
        later.gameObject().AddComponent<Image>("", glm::vec4(0, 0, 1, 1));
    });
    const PixelImage image = Frame();
    const int cx = image.width / 2, cy = image.height / 2;
    const float scale = static_cast<float>(image.width) / 1080.0f;
    // Converts canvas units to pixels. From the centre the squares reach 50, 100 and 200 units, so
    // 75 hits only the child and its parent, and 150 only the parent.
    const auto at = [&](float units) { return static_cast<int>(units * scale); };
    EXPECT_GT(image.PixelFromBottom(cx, cy)[2], 200);            // the later sibling on top
    EXPECT_GT(image.PixelFromBottom(cx + at(75), cy)[1], 200);   // the child over its parent
    EXPECT_GT(image.PixelFromBottom(cx + at(150), cy)[0], 200);  // the parent alone
}

TEST_F(SceneRendererTest, AScrollViewClipsItsContentToItsViewport) {
    Load([&](Scene& scene) {
        Canvas& canvas = CreateCanvas(scene, "canvas");
        RectTransform& view = CreateScreenElement(scene, "view", &canvas.transform());
        view.SetSizeDelta({400, 400});
        view.gameObject().AddComponent<ScrollView>();
        RectTransform& content = CreateScreenElement(scene, "content", &view.transform());
        content.SetSizeDelta({1000, 1000});
        content.gameObject().AddComponent<Image>("", glm::vec4(0, 1, 0, 1));
    });
    const PixelImage image = Frame();
    const int cx = image.width / 2, cy = image.height / 2;
    const int inside = static_cast<int>(150.0f * image.width / 1080.0f);
    // 300 units is past the view's edge at 200 but well within the content's at 500, so without
    // clipping this spot would be green. It is tried to the right and above, covering both axes.
    const int outside = static_cast<int>(300.0f * image.width / 1080.0f);
    EXPECT_GT(image.PixelFromBottom(cx + inside, cy)[1], 200);
    EXPECT_LT(image.PixelFromBottom(cx + outside, cy)[1], 200);
    EXPECT_LT(image.PixelFromBottom(cx, cy + outside)[1], 200);
}

TEST_F(SceneRendererTest, ADisabledButtonLooksGreyedAndPicturesOfAnySizeDraw) {
    // A picture larger than an atlas page gets a page of its own.
    PictureRecipe big;
    big.width = big.height = 900;
    big.shapes = {PictureShape::Circle({450, 450}, 440, glm::vec4(0, 1, 0, 1))};
    PictureBook::Register("test-only-big-disc", big);
    // Kept so the button can be switched off between two frames of the same scene, without
    // building it again.
    Button* button = nullptr;
    Load([&](Scene& scene) {
        Canvas& canvas = CreateCanvas(scene, "canvas");
        RectTransform& rect = CreateScreenElement(scene, "button", &canvas.transform());
        rect.SetSizeDelta({300, 300});
        rect.SetAnchoredPosition({-300, 0});
        rect.gameObject().AddComponent<Image>("", glm::vec4(1, 0, 0, 1));
        button = &rect.gameObject().AddComponent<Button>();
        RectTransform& disc = CreateScreenElement(scene, "disc", &canvas.transform());
        disc.SetSizeDelta({300, 300});
        disc.SetAnchoredPosition({300, 0});
        disc.gameObject().AddComponent<Image>("test-only-big-disc");
    });
    const float scale = 540.0f / 1080.0f;
    // The button's centre is 300 units left of the middle: 270 - 150 = pixel 120, with the disc's
    // at 420. Both sit at half the height, 480, and these fixed numbers assume the fixture's 540 x
    // 960 window.
    const int buttonX = static_cast<int>(270 - 300 * scale);
    const int discX = static_cast<int>(270 + 300 * scale);
    PixelImage image = Frame();
    EXPECT_EQ(image.PixelFromBottom(buttonX, 480)[0], 255);
    EXPECT_LT(image.PixelFromBottom(buttonX, 480)[1], 10);
    EXPECT_GT(image.PixelFromBottom(discX, 480)[1], 240);
    EXPECT_LT(image.PixelFromBottom(discX, 480)[0], 10);

    button->interactable = false;
    // The changed state shows only in a newly drawn frame; the earlier image is a copy of the
    // pixels from before.
    image = Frame();
    const auto grey = image.PixelFromBottom(buttonX, 480);
    // Both checks are needed: darkening alone would lower the red but leave green near zero, while
    // mixing with the backdrop also raises the green.
    EXPECT_LT(grey[0], 200);
    EXPECT_GT(grey[1], 40) << "greyed towards the backdrop, no longer pure red";
}

}  // namespace
}  // namespace cl
