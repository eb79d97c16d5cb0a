// SPDX-License-Identifier: MIT
// The orthographic camera as the board, the hand hint and the goal particles use it: which way the
// axes run on screen, the board's framing in pixels, and conversions that undo each other.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

namespace cl {
namespace {

struct CameraFixture : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
        scene = &engine.scene();
        camera = &MakeCamera("Main Camera", glm::vec3(0.0f, 0.0f, -20.0f), 5.0f);
        camera->gameObject().tag = "MainCamera";
    }
    Camera& MakeCamera(const std::string& name, glm::vec3 position, float size) {
        GameObject& object = scene->CreateObject(name);
        object.transform().localPosition = position;
        Camera& c = object.AddComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraFixture, WorldRightIsScreenRightAndWorldUpIsScreenUp) {
    // Size 5 on 1080 x 1920: 10 units span 1920 pixels, so one unit is 192 pixels either way.
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {540, 960, 20}},    {{1, 0, 0}, {732, 960, 20}},  {{0, 1, 0}, {540, 1152, 20}},
        {{-2, -3, -1}, {156, 384, 19}}, {{0, 5, 0}, {540, 1920, 20}},  // the top edge
    };
    for (const Case& c : cases)
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-3f, "");
}

TEST_F(CameraFixture, ScreenToWorldUndoesWorldToScreen) {
    camera->transform().localPosition = glm::vec3(-0.78f, 3.475f, -20.0f);
    camera->orthographicSize = 10.0f;
    for (const glm::vec3 world : {glm::vec3(-3, 5, 0), glm::vec3(0.33f, 2.7f, -1),
                                  glm::vec3(4, -6, -2), glm::vec3(-0.78f, 3.475f, 0)}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-4f, "round trip");
    }
    // A screen point at the camera's distance 10 lies on the plane z = -10.
    EXPECT_NEAR(camera->ScreenToWorldPoint(glm::vec3(100, 200, 10)).z, -10.0f, 1e-5f);
}

TEST_F(CameraFixture, BoardFramingPutsCellsAtHandComputedPixels) {
    // A level of 5 columns and 8 grid rows: camera at (-0.78, 3.475, -20), size 10. The visible
    // height is 20 units over 1920 pixels (96 per unit), the half width 10 * 0.5625 = 5.625 units.
    // Cell (0, 0) at (-3, 5, 0): x = 540 + (-2.22 * 96) = 326.88; y = 960 + 1.525 * 96 = 1106.4.
    // Cell (2, 3) at (0.33, 2.7, 0): x = 540 + 1.11 * 96 = 646.56; y = 960 - 0.775 * 96 = 885.6.
    camera->transform().localPosition = glm::vec3(-0.78f, 3.475f, -20.0f);
    camera->orthographicSize = 10.0f;
    ExpectNear(camera->WorldToScreenPoint({-3, 5, 0}), {326.88f, 1106.4f, 20}, 1e-2f,
               "cell (0, 0)");
    ExpectNear(camera->WorldToScreenPoint({0.33f, 2.7f, 0}), {646.56f, 885.6f, 20}, 1e-2f,
               "cell (2, 3)");
    // Half the viewport: the same place on screen, at half the pixels.
    engine.display().SetScreenSize(540, 960);
    ExpectNear(camera->WorldToScreenPoint({-3, 5, 0}), {163.44f, 553.2f, 20}, 1e-2f, "540 x 960");
}

TEST_F(CameraFixture, WiderViewportShowsMoreWidthAtTheSameHeight) {
    engine.display().SetScreenSize(1920, 1080);
    EXPECT_NEAR(camera->aspect(), 1920.0f / 1080.0f, 1e-6f);
    // 10 units over 1080 pixels: 108 per unit, on both axes.
    ExpectNear(camera->WorldToScreenPoint({1, 1, 0}), {960 + 108, 540 + 108, 20}, 1e-3f, "");
}

TEST_F(CameraFixture, RendererMatricesAgreeWithTheConversions) {
    camera->transform().localPosition = glm::vec3(-0.78f, 3.475f, -20.0f);
    camera->orthographicSize = 10.0f;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 100.0f;
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    for (const glm::vec3 world : {glm::vec3(-3, 5, 0), glm::vec3(2, -1, -1)}) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR((clip.x * 0.5f + 0.5f) * 1080.0f, screen.x, 1e-2f);
        EXPECT_NEAR((clip.y * 0.5f + 0.5f) * 1920.0f, screen.y, 1e-2f);
        EXPECT_GT(clip.z, -1.0f) << "inside the clip range";
        EXPECT_LT(clip.z, 1.0f);
    }
    // Nearer the camera is smaller depth, so a block at z = -1 draws over its cell at z = 0.
    const float blockDepth = (viewProjection * glm::vec4(0, 0, -1, 1)).z;
    const float cellDepth = (viewProjection * glm::vec4(0, 0, 0, 1)).z;
    EXPECT_LT(blockDepth, cellDepth);
}

TEST_F(CameraFixture, MainIsTheFirstActiveTaggedCameraElseTheFirstActiveOne) {
    Camera& untaggedFirst = MakeCamera("other", glm::vec3(0), 3.0f);
    EXPECT_EQ(Camera::main(*scene), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(*scene), &untaggedFirst);
    untaggedFirst.SetEnabled(false);
    EXPECT_EQ(Camera::main(*scene), nullptr);
}

// The answer is remembered between changes of structure; every change that can move it is seen.
TEST_F(CameraFixture, MainFollowsEveryChangeAfterItWasAskedFor) {
    Camera& second = MakeCamera("second", glm::vec3(0), 3.0f);
    GameObject& holder = scene->CreateObject("holder");
    EXPECT_EQ(Camera::main(*scene), camera);
    camera->gameObject().tag = "Untagged";
    second.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(*scene), &second) << "a tag is read anew";
    second.gameObject().transform().SetParent(&holder.transform());
    holder.SetActive(false);
    EXPECT_EQ(Camera::main(*scene), camera) << "a parent switched off hides it";
    EXPECT_FALSE(second.gameObject().activeInHierarchy());
    second.gameObject().transform().SetParent(nullptr);
    EXPECT_TRUE(second.gameObject().activeInHierarchy()) << "moved out from under the parent";
    EXPECT_EQ(Camera::main(*scene), &second);
    scene->Destroy(second.gameObject());
    EXPECT_EQ(Camera::main(*scene), camera) << "marked for removal";
    engine.Step(1.0f / 60.0f);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(*scene), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(*scene), camera);
}

TEST_F(CameraFixture, ZeroSizeOrEmptyViewportGivesFiniteResults) {
    camera->orthographicSize = 0.0f;
    engine.display().SetScreenSize(0, 0);
    const glm::vec3 screen = camera->WorldToScreenPoint({1, 2, 0});
    const glm::vec3 world = camera->ScreenToWorldPoint({10, 10, 5});
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(std::isnan(screen[i]));
        EXPECT_TRUE(std::isfinite(world[i]));
    }
}

}  // namespace
}  // namespace cl
