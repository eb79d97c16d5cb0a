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

}  // namespace
}  // namespace cl
