// SPDX-License-Identifier: MIT
// A frame drawn only where it differs from the frame kept in the back buffer must come out pixel
// for pixel as the same frame drawn whole: on the game's start overlay, for each kind of change
// (pictures, clipped lists, board cubes moved, made or removed), and through the moves, blasts,
// falls and refills of a level the bot plays.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "app/AutoplayBot.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/render/FrameKeeping.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Decorative frames come at a tenth of a second.
constexpr float kDecorativeFrame = 0.1f;

int DifferingPixels(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
            a.rgba[i + 2] != b.rgba[i + 2])
            ++differing;
    return differing;
}

// Draws each frame twice in its rendering phase, where the scene is as the frame shows it (the
// removals of the frame come after): over the kept frame, read back, then whole.
struct BothWays : FrameRenderer {
    BothWays(SceneRenderer& renderer, Window& window, FrameKeeping& keeping)
        : renderer(renderer), window(window), keeping(keeping) {}
    void Render(Scene& scene) override {
        renderer.Render(scene);
        kept = window.ReadViewportPixels();
        keptPixels = renderer.stats().drawnPixels;
        keeping.Forget();  // the buffer is no longer trusted: the same frame is drawn whole
        renderer.Render(scene);
        whole = window.ReadViewportPixels();
    }
    SceneRenderer& renderer;
    Window& window;
    FrameKeeping& keeping;
    PixelImage kept;
    PixelImage whole;
    int keptPixels = 0;  // pixels the kept frame drew
};

// Steps one decorative frame, drawn over the kept one and whole.
const BothWays& StepBothWays(Engine& engine, BothWays& both) {
    engine.SetRenderer(&both);
    engine.Step(kDecorativeFrame);
    engine.SetRenderer(&both.renderer);
    return both;
}

// Two pulses far apart over a board of cubes, a clipped list, a see-through banner and a dimmed
// backdrop.
struct KeptFrameTest : RenderFixture {
    FrameKeeping keeping;
    Image* far = nullptr;
    Image* dimImage = nullptr;
    RectTransform* farRect = nullptr;
    RectTransform* listContent = nullptr;
    GameObject* cube = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        keeping.SetPossible(true);
        renderer->KeepFramesWith(&keeping);
        engine.frames().SetDrawOnChange(true);
        Load([&](Scene& scene) {
            GameObject& eye = scene.CreateObject("Main Camera");
            eye.tag = "MainCamera";
            eye.transform().localPosition = {0.0f, 0.0f, -20.0f};
            eye.AddComponent<Camera>().orthographicSize = 10.0f;
            for (int i = 0; i < 4; ++i) {
                GameObject& block = scene.CreateObject("cube");
                block.transform().localPosition = {-3.0f + 2.0f * i, 0.0f, -1.0f};
                block.AddComponent<MeshRenderer>(
                    MeshKind::RoundedCube,
                    Material{"cube", glm::vec4(0.2f * i, 0.8f, 0.3f, 1.0f), Shading::Lit});
                cube = &block;
            }
            Canvas& canvas = CreateCanvas(scene, "canvas");
            RectTransform& dim = CreateScreenElement(scene, "dim", &canvas.transform());
            dim.SetSizeDelta({1080, 1920});
            dimImage = &dim.gameObject().AddComponent<Image>("", glm::vec4(0, 0, 0, 0.4f));
            for (float y : {700.0f, -800.0f}) {
                RectTransform& plate = CreateScreenElement(scene, "plate", &dim.transform());
                plate.SetSizeDelta({500, 160});
                plate.SetAnchoredPosition({0, y});
                plate.gameObject().AddComponent<Image>("button", glm::vec4(1, 0.6f, 0.2f, 1));
                plate.gameObject().AddComponent<Text>("TAP").fontSize = 60.0f;
                Transform* t = &plate.transform();
                plate.gameObject().AddComponent<Animator>().AddTrack(
                    {{0.0f, 1.0f}, {0.7f, 1.06f}, {1.4f, 1.0f}},
                    [t](float s) { t->localScale = glm::vec3(s, s, 1.0f); });
            }
            farRect = &CreateScreenElement(scene, "far", &dim.transform());
            farRect->SetSizeDelta({120, 120});
            farRect->SetAnchoredPosition({-400, 300});
            far = &farRect->gameObject().AddComponent<Image>("", glm::vec4(0, 0, 1, 1));
            RectTransform& view = CreateScreenElement(scene, "list", &dim.transform());
            view.SetSizeDelta({300, 200});
            view.SetAnchoredPosition({300, -300});
            view.gameObject().AddComponent<ScrollView>();
            listContent = &CreateScreenElement(scene, "content", &view.transform());
            listContent->SetSizeDelta({300, 800});
            listContent->gameObject().AddComponent<Image>("panel", glm::vec4(0.9f, 0.9f, 1, 1));
            // See-through, after the clipped list and across a pulse: drawn twice anywhere, it
            // would show.
            RectTransform& banner = CreateScreenElement(scene, "banner", &dim.transform());
            banner.SetSizeDelta({1080, 120});
            banner.SetAnchoredPosition({0, -760});
            banner.gameObject().AddComponent<Image>("", glm::vec4(1, 1, 1, 0.3f));
        });
        // The first frames build and settle; then only the pulses run, and a frame is kept.
        for (int i = 0; i < 4; ++i)
            engine.Step(kDecorativeFrame);
        ASSERT_TRUE(engine.frames().schedule().decorativeOnly);
    }

    int viewportPixels() const { return window->layout().size().x * window->layout().size().y; }
};

TEST_F(KeptFrameTest, EachKindOfChangeBesideThePulsesComesOutAsTheWholeFrame) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool drawnInPart;  // whether the frame may still be drawn in part
    };
    const Case cases[] = {
        {"only the pulses", [] {}, true},
        {"a far image recoloured",
         [&] {
             far->color = {1, 1, 0, 1};
         },
         true},
        {"a far image moved away",
         [&] {
             farRect->SetAnchoredPosition({-250, 150});
         },
         true},
        {"a clipped list scrolled",
         [&] {
             listContent->SetAnchoredPosition({0, 90});
         },
         true},
        {"a board cube moved", [&] { cube->transform().localPosition.y += 0.5f; }, true},
        {"a board cube removed", [&] { engine.scene().Destroy(*cube); }, true},
        {"a board cube made",
         [&] {
             GameObject& block = engine.scene().CreateObject("new cube");
             block.transform().localPosition = {1.0f, 4.0f, -1.0f};
             block.AddComponent<MeshRenderer>(
                 MeshKind::RoundedCube,
                 Material{"cube", glm::vec4(0.9f, 0.1f, 0.3f, 1.0f), Shading::Lit});
         },
         true},
        {"the whole screen dimmed", [&] { dimImage->color.a = 0.6f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        BothWays both(*renderer, *window, keeping);
        const BothWays& frame = StepBothWays(engine, both);
        EXPECT_EQ(DifferingPixels(frame.kept, frame.whole), 0);
        if (c.drawnInPart)
            EXPECT_LT(frame.keptPixels, viewportPixels() / 4);
        else
            EXPECT_EQ(frame.keptPixels, viewportPixels());
        // The frame drawn whole is the kept one from now on: the next one compares with it.
        engine.Step(kDecorativeFrame);
    }
}

TEST_F(KeptFrameTest, AFrameWhoseBufferWasGivenUpIsDrawnWhole) {
    keeping.Forget();  // as after a swap, a resize or an expose
    engine.Step(kDecorativeFrame);
    EXPECT_EQ(renderer->stats().drawnPixels, viewportPixels());
    engine.Step(kDecorativeFrame);
    EXPECT_LT(renderer->stats().drawnPixels, viewportPixels() / 4);
}

// Level 4 of the play scene, before its tap, in a hidden window whose renderer keeps its frames.
struct KeptPlayWindowTest : ::testing::Test {
    static PlayHarness::Options LevelFourUntapped() {
        PlayHarness::Options options;
        options.levelNumber = 4;
        options.tapToPlay = false;
        return options;
    }

    void SetUp() override {
        WindowSettings settings;
        settings.hidden = true;
        settings.multisamples = 0;  // see RenderFixture
        window = Window::Open(settings, std::cerr);
        ASSERT_NE(window, nullptr);
        renderer = SceneRenderer::Create(window->layout(), RendererSettings{}, std::cerr);
        ASSERT_NE(renderer, nullptr);
        keeping.SetPossible(true);
        renderer->KeepFramesWith(&keeping);
        BindDisplay(engine.display(), *window, false);
        bound = true;
        engine.SetRenderer(renderer.get());
        engine.frames().SetDrawOnChange(true);
        play.Load();
    }

    void TearDown() override {
        engine.SetRenderer(nullptr);
        if (bound) UnbindDisplay(engine.display());
    }

    PlayHarness play{LevelFourUntapped()};
    Engine& engine = play.engine();
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    FrameKeeping keeping;
    bool bound = false;
};
using KeptFrameStartOverlayTest = KeptPlayWindowTest;
using KeptFramePlayTest = KeptPlayWindowTest;

// The game's start overlay: its plate pulses over the dimmed board for as long as it shows.
TEST_F(KeptFrameStartOverlayTest, EveryPulseFrameDrawnInPartIsTheFrameDrawnWhole) {
    // The overlay pops in; its labels are set in every size the pulse passes through.
    for (int i = 0; i < 30; ++i)
        engine.Step(kDecorativeFrame);
    ASSERT_TRUE(engine.frames().schedule().decorativeOnly);

    const int viewport = window->layout().size().x * window->layout().size().y;
    int drawnInPart = 0;
    PixelImage previous;
    int moved = 0;
    for (int i = 0; i < 14; ++i) {  // one whole pulse
        SCOPED_TRACE(i);
        BothWays both(*renderer, *window, keeping);
        const BothWays& frame = StepBothWays(engine, both);
        EXPECT_EQ(DifferingPixels(frame.kept, frame.whole), 0);
        if (frame.keptPixels < viewport / 4) ++drawnInPart;
        if (!previous.empty() && DifferingPixels(previous, frame.whole) > 0) ++moved;
        previous = frame.whole;
    }
    EXPECT_GE(drawnInPart, 12);  // a frame after a new label size may be drawn whole
    EXPECT_GE(moved, 10);        // the pulse did move the pixels
}

// A level played by the bot: every frame of its moves, blasts, falls, goal particles and
// refills, drawn over the kept frame, is the frame drawn whole.
TEST_F(KeptFramePlayTest, EveryFrameOfABotsPlayDrawnInPartIsTheFrameDrawnWhole) {
    AutoplayBot bot(engine, false, [](const AttemptResult&) {});

    const int viewport = window->layout().size().x * window->layout().size().y;
    BothWays both(*renderer, *window, keeping);
    engine.SetRenderer(&both);
    int drawn = 0;
    int drawnInPart = 0;
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        bot.BeforeFrame();
        engine.Step(1.0f / 30.0f);
        if (!engine.frames().drewLastFrame()) continue;
        ++drawn;
        if (both.keptPixels < viewport) ++drawnInPart;
        ASSERT_EQ(DifferingPixels(both.kept, both.whole), 0);
    }
    EXPECT_GE(drawn, 100);
    EXPECT_GE(drawnInPart, drawn / 2);  // most of a move changes a part of the screen
    engine.SetRenderer(nullptr);        // before `both` goes
}

}  // namespace
}  // namespace cl
