// SPDX-License-Identifier: MIT
// A frame prepared before its window opens (its pictures painted and its texts made on the CPU
// while the GL driver loads, as the screenshot does) must draw exactly the frame drawn at once, and
// its drawing must find everything made: nothing is painted or uploaded while it draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>

#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/ViewportLayout.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/render/detail/Texture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesBefore = 2;  // stepped undrawn before the one drawn

// Something of every kind the renderer paints or makes: lit and unlit cubes, a sprite, pictures
// on the screen, a wrapped label in two colours and a plain one.
void BuildMixedScene(Scene& scene) {
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().localPosition = {0.0f, 0.0f, -20.0f};
    eye.AddComponent<Camera>().orthographicSize = 5.0f;
    GameObject& lit = scene.CreateObject("lit");
    lit.transform().localPosition = {-1.5f, 1.0f, -1.0f};
    lit.AddComponent<MeshRenderer>(MeshKind::RoundedCube,
                                   Material{"lit", {0.2f, 0.6f, 1.0f, 1.0f}, Shading::Lit});
    GameObject& flat = scene.CreateObject("flat");
    flat.transform().localPosition = {1.5f, 1.0f, -1.0f};
    flat.AddComponent<MeshRenderer>(MeshKind::Cube,
                                    Material{"flat", {1.0f, 0.3f, 0.2f, 1.0f}, Shading::Unlit});
    GameObject& glow = scene.CreateObject("glow");
    glow.transform().localPosition = {0.0f, -1.5f, -2.0f};
    glow.AddComponent<SpriteRenderer>("soft-dot", glm::vec4(1.0f, 0.9f, 0.3f, 1.0f)).size = {2, 2};

    Canvas& canvas = CreateCanvas(scene, "canvas");
    RectTransform& dot = CreateScreenElement(scene, "dot", &canvas.transform());
    dot.SetSizeDelta({160, 160});
    dot.SetAnchoredPosition({-300, 600});
    dot.gameObject().AddComponent<Image>("soft-dot");
    RectTransform& panel = CreateScreenElement(scene, "panel", &canvas.transform());
    panel.SetSizeDelta({700, 260});
    panel.SetAnchoredPosition({0, -500});
    panel.gameObject().AddComponent<Image>("", glm::vec4(1, 1, 1, 0.8f));
    RectTransform& words = CreateScreenElement(scene, "words", &panel.transform());
    words.SetSizeDelta({600, 240});
    Text& text = words.gameObject().AddComponent<Text>(
        "A frame made <color=#c02020>ahead</color> of its window");
    text.fontSize = 64.0f;
    RectTransform& title = CreateScreenElement(scene, "title", &canvas.transform());
    title.SetSizeDelta({900, 120});
    title.SetAnchoredPosition({0, 750});
    title.gameObject().AddComponent<Text>("Level 12").fontSize = 96.0f;
}

WindowSettings HiddenWindow() {
    WindowSettings settings;
    settings.hidden = true;
    settings.width = 540;
    settings.height = 960;
    settings.multisamples = 0;
    return settings;
}

struct DrawnFrame {
    PixelImage pixels;
    std::uint64_t writesWhileDrawing = 0;  // texture writes during the drawing step
};

// The usual way: the window first, then the renderer, then the frames.
DrawnFrame DrawAtOnce() {
    DrawnFrame drawn;
    std::unique_ptr<Window> window = Window::Open(HiddenWindow(), std::cerr);
    if (!window) return drawn;
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::Create(window->layout(), RendererSettings{}, std::cerr);
    if (!renderer) return drawn;
    Engine engine;
    SyncScreenSize(engine.display(), *window);
    engine.SetSceneList({BuildMixedScene});
    engine.LoadScene(0);
    for (int frame = 0; frame < kFramesBefore; ++frame)
        engine.Step(kFrame);
    const std::uint64_t before = Texture::writes();
    engine.SetRenderer(renderer.get());
    engine.Step(kFrame);
    engine.SetRenderer(nullptr);
    drawn.writesWhileDrawing = Texture::writes() - before;
    drawn.pixels = window->ReadViewportPixels();
    return drawn;
}

// The screenshot's way: the frame stepped up to its drawing and prepared with no window at all,
// then the window opened and the frame drawn.
DrawnFrame DrawPrepared() {
    DrawnFrame drawn;
    const ViewportLayout planned = Window::PlannedLayout(HiddenWindow());
    Engine engine;
    SyncScreenSize(engine.display(), planned);
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::CreateWithoutGl(planned, RendererSettings{}, std::cerr);
    engine.SetSceneList({BuildMixedScene});
    engine.LoadScene(0);
    for (int frame = 0; frame < kFramesBefore; ++frame)
        engine.Step(kFrame);
    engine.StepToDrawing(kFrame);
    renderer->Prepare(engine.scene());

    std::unique_ptr<Window> window = Window::Open(HiddenWindow(), std::cerr);
    if (!window) return drawn;
    EXPECT_EQ(window->layout().drawable(), planned.drawable());
    EXPECT_EQ(window->layout().screenSize(), planned.screenSize());
    renderer->SetLayout(window->layout());
    if (!renderer->StartGl(std::cerr)) return drawn;
    const std::uint64_t before = Texture::writes();
    engine.SetRenderer(renderer.get());
    engine.FinishStep();
    engine.SetRenderer(nullptr);
    drawn.writesWhileDrawing = Texture::writes() - before;
    drawn.pixels = window->ReadViewportPixels();
    renderer.reset();  // while its context is alive
    return drawn;
}

TEST(PreparedFrameTest, DrawsTheFrameDrawnAtOnceAndPaintsNothingWhileDrawing) {
    // Prepared first: run on its own, the process has no window yet when it prepares.
    const DrawnFrame prepared = DrawPrepared();
    const DrawnFrame atOnce = DrawAtOnce();
    ASSERT_FALSE(prepared.pixels.empty()) << "no offscreen GL window (SDL_VIDEODRIVER=offscreen)";
    ASSERT_FALSE(atOnce.pixels.empty());
    EXPECT_EQ(prepared.writesWhileDrawing, 0u);
    EXPECT_GT(atOnce.writesWhileDrawing, 0u) << "drawn at once, the frame paints as it draws";
    ASSERT_EQ(prepared.pixels.rgba.size(), atOnce.pixels.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < atOnce.pixels.rgba.size(); ++i)
        differing += prepared.pixels.rgba[i] != atOnce.pixels.rgba[i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace cl
