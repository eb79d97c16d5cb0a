// SPDX-License-Identifier: MIT
// The block that rises into a picker cell after a swap turns as it comes in, yet is drawn exactly
// as an unturned block of its colour, and with colour vision on it shows its glyph from the first
// frame of the rise: checked on the pixels the offscreen renderer draws.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

bool Whitish(Pixel p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

struct Rendered {
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;

    Rendered() {
        WindowSettings settings;
        settings.hidden = true;
        settings.width = 540;
        settings.height = 960;
        settings.multisamples = 0;  // see RenderFixture
        window = Window::Open(settings, std::cerr);
        if (window)
            renderer = SceneRenderer::Create(window->layout(), RendererSettings{}, std::cerr);
    }
};

// Pixels over the block's face (its centre left out, where a glyph may sit), where it stands.
std::vector<Pixel> FacePixels(PlayHarness& play, const Block& block, const PixelImage& frame) {
    const Camera* camera = Camera::main(play.engine().scene());
    std::vector<Pixel> pixels;
    const glm::vec3 centre = block.transform().position();
    for (const glm::vec2 offset :
         {glm::vec2(-0.3f, 0.3f), glm::vec2(0.3f, 0.3f), glm::vec2(-0.3f, -0.3f),
          glm::vec2(0.3f, -0.3f), glm::vec2(0.0f, 0.36f), glm::vec2(0.0f, -0.36f)}) {
        const glm::vec3 at = camera->WorldToScreenPoint(centre + glm::vec3(offset, 0.0f));
        pixels.push_back(frame.PixelFromBottom(static_cast<int>(at.x), static_cast<int>(at.y)));
    }
    return pixels;
}

TEST(RisenPickerLook, TheRisenBlockIsDrawnAsAnUnturnedOneAndShowsItsGlyphFromItsFirstFrame) {
    Rendered gl;
    ASSERT_NE(gl.window, nullptr) << "no offscreen GL window (SDL_VIDEODRIVER=offscreen)";
    ASSERT_NE(gl.renderer, nullptr);
    const std::vector<std::string> board = {"RGBYR", "BYRGB", "GBYRG", "##r##"};
    PlayHarness::Options options = PlayHarness::PictureLevel(board);
    options.storedInts = {{"ColorVision", 1}};
    PlayHarness play(options);
    BindDisplay(play.engine().display(), *gl.window, false);
    play.engine().SetRenderer(gl.renderer.get());
    play.LoadPicture(board);
    const Camera* camera = Camera::main(play.engine().scene());

    play.PressAndHover(3, 2, 1, 1);
    play.ReleaseHere();  // the swap: the red goes onto the board, the yellow it replaced rises
    ASSERT_EQ(play.BlockAt(1, 1)->type, BlockType::RED);
    const Block* risen = play.BlockAt(3, 2);
    ASSERT_NE(risen, nullptr);
    // Every frame of the rise that shows the block's centre shows its glyph there.
    int shownFrames = 0;
    for (int frame = 0; frame < 14; ++frame) {
        const PixelImage image = gl.window->ReadViewportPixels();
        const glm::vec3 at = camera->WorldToScreenPoint(risen->transform().position());
        if (at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(image.width) &&
            at.y < static_cast<float>(image.height)) {
            ++shownFrames;
            const Pixel p = image.PixelFromBottom(static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_TRUE(Whitish(p))
                << "no glyph on frame " << frame << " of the rise: " << int(p[0]) << ", "
                << int(p[1]) << ", " << int(p[2]);
        }
        play.Step();
    }
    EXPECT_GT(shownFrames, 4);

    ASSERT_TRUE(play.StepUntilSettled());
    play.Step();
    Block* block = play.BlockAt(3, 2);
    ASSERT_EQ(block, risen);
    ASSERT_NE(block->transform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        << "it rose with its turn";
    const std::vector<Pixel> turned = FacePixels(play, *block, gl.window->ReadViewportPixels());
    block->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    play.Step();
    const std::vector<Pixel> unturned = FacePixels(play, *block, gl.window->ReadViewportPixels());
    for (std::size_t k = 0; k < turned.size(); ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(turned[k][c], unturned[k][c], 3) << "point " << k << ", channel " << c;

    play.engine().SetRenderer(nullptr);
    UnbindDisplay(play.engine().display());
}

}  // namespace
}  // namespace cl
