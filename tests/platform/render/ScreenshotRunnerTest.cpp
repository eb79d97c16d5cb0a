// SPDX-License-Identifier: MIT
// `chromalift --screenshot`: the game played offscreen for some frames, the last one written as a
// PNG that shows what the scene holds.
#include <gtest/gtest.h>

#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "app/ScreenshotRunner.hpp"
#include "platform/Camera.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/RenderFixture.hpp"

namespace cl {
namespace {

// A camera and a red cube that moves right by a unit per frame from x = -4.
void BuildCubeScene(Scene& scene) {
    GameObject& eye = scene.CreateObject("camera");
    eye.transform().localPosition = {0.0f, 0.0f, -20.0f};
    eye.AddComponent<Camera>().orthographicSize = 5.0f;
    struct Mover : Component {
        void Update() override { transform().localPosition.x += 1.0f; }
    };
    GameObject& cube = scene.CreateObject("cube");
    cube.transform().localPosition = {-4.0f, 0.0f, -1.0f};
    cube.AddComponent<MeshRenderer>(MeshKind::Cube, Material{"red", {1, 0, 0, 1}, Shading::Unlit});
    cube.AddComponent<Mover>();
}

struct ScreenshotRunnerTest : ::testing::Test {
    TemporaryDirectory dir{"chromalift-screenshot-test-"};
    std::ostringstream out, err;

    Options ShotOptions(std::filesystem::path file, int frames) {
        Options options;
        options.screenshot = file.string();
        options.frames = frames;
        options.assetsDir = CHROMALIFT_SOURCE_DIR;
        options.noAnalytics = true;
        return options;
    }
};

TEST_F(ScreenshotRunnerTest, WritesTheLastOfTheFramesAsAPortraitPng) {
    const std::filesystem::path file = dir.path() / "shot.png";
    ASSERT_EQ(RunScreenshot(ShotOptions(file, 4), "chromalift", {BuildCubeScene}, out, err), 0)
        << err.str();
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, kScreenshotWidth);
    EXPECT_EQ(height, kScreenshotHeight);
    // After four frames the cube stands at x = 0: the middle of the picture is red, where it
    // started is not.
    const auto pixel = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(pixel(width / 2, height / 2), (std::array<int, 3>{255, 0, 0}));
    const int startX = width / 2 - static_cast<int>(4.0f * height / 10.0f);
    EXPECT_NE(pixel(startX, height / 2)[0], 255);
    stbi_image_free(pixels);
}

TEST_F(ScreenshotRunnerTest, AnUnwritablePathFailsWithAReason) {
    const std::filesystem::path file = dir.path() / "missing" / "shot.png";
    EXPECT_EQ(RunScreenshot(ShotOptions(file, 1), "chromalift", {BuildCubeScene}, out, err), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The frame is read back a band of rows at a time and halved on the way: each pixel must be the
// rounded mean of its four, from the top, as if the whole frame had been read and then halved;
// a viewport of odd height leaves its bottom row out. The heights cross band boundaries.
struct HalvedViewportTest : RenderFixture, ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(HalvedViewportTest, EachPixelIsTheMeanOfItsFour) {
    OpenWindow(GetParam().x, GetParam().y);
    Load(BuildCubeScene);
    const PixelImage full = Frame();
    const PixelImage half = ReadHalvedViewport(*window);
    ASSERT_EQ(half.width, full.width / 2);
    ASSERT_EQ(half.height, full.height / 2);
    const auto at = [&](int x, int y, int c) {  // top row first
        return static_cast<int>(full.rgba[(static_cast<std::size_t>(y) * full.width + x) * 4 + c]);
    };
    int wrong = 0;
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int mean = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                  at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 2) /
                                 4;
                wrong += half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] != mean;
            }
    EXPECT_EQ(wrong, 0) << "viewport " << full.width << " x " << full.height;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HalvedViewportTest,
                         ::testing::Values(glm::ivec2(180, 320), glm::ivec2(104, 185),
                                           glm::ivec2(270, 481)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& size) {
                             return std::to_string(size.param.x) + "x" +
                                    std::to_string(size.param.y);
                         });

}  // namespace
}  // namespace cl
