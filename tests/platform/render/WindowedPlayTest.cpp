// SPDX-License-Identifier: MIT
// The real play scene in an offscreen window: the board shows where the game's camera says it
// is, and a mouse press on the picker block, sent through SDL into a letterboxed window, starts a
// drag that plays a move.
#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>

#include "board/Block.hpp"
#include "flow/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

struct WindowedPlay {
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    PlayHarness play;

    WindowedPlay(const std::vector<std::string>& picture, glm::ivec2 windowSize)
        : play(PlayHarness::PictureLevel(picture)) {
        WindowSettings settings;
        settings.hidden = true;
        settings.width = windowSize.x;
        settings.height = windowSize.y;
        settings.multisamples = 0;  // see RenderFixture
        window = Window::Open(settings, std::cerr);
        if (!window) return;
        renderer = SceneRenderer::Create(window->layout(), RendererSettings{}, std::cerr);
        // The game reads the screen when its scene is built: the window's viewport first.
        BindDisplay(play.engine().display(), *window, false);
        play.engine().SetRenderer(renderer.get());
        play.LoadPicture(picture);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~WindowedPlay() {
        play.engine().SetRenderer(nullptr);
        UnbindDisplay(play.engine().display());
    }

    // The colour of the cell's block as drawn, and the colour its material asks for.
    std::array<std::uint8_t, 4> Drawn(int i, int j) {
        const glm::vec2 at = play.ScreenPointOfCell(i, j);
        return window->ReadViewportPixels().PixelFromBottom(static_cast<int>(at.x),
                                                            static_cast<int>(at.y));
    }
    glm::vec3 MaterialColor(int i, int j) {
        const MeshRenderer* mesh =
            play.BlockAt(i, j)->gameObject().GetComponentInChildren<MeshRenderer>();
        return mesh ? glm::vec3(mesh->material.color) : glm::vec3(-1.0f);
    }
};

// Lighting scales a colour; its direction (the hue) must survive.
float Likeness(std::array<std::uint8_t, 4> pixel, glm::vec3 color) {
    const glm::vec3 drawn(pixel[0], pixel[1], pixel[2]);
    if (glm::length(drawn) < 1.0f || glm::length(color) < 1e-3f) return 0.0f;
    return glm::dot(glm::normalize(drawn), glm::normalize(color));
}

TEST(WindowedPlayTest, EveryColumnOfNarrowAndWideBoardsShowsItsBlockInsideTheView) {
    const std::vector<std::vector<std::string>> boards = {
        {"RYGBR", "BGYRB", "##r##"},
        {"RYGBRYGBR", "BGYRBGYRB", "####r####"},
    };
    for (const auto& picture : boards) {
        WindowedPlay game(picture, {540, 960});
        ASSERT_NE(game.window, nullptr);
        ASSERT_TRUE(game.play.StepUntilSettled());
        const int last = static_cast<int>(picture[0].size()) - 1;
        for (int j : {0, 1, last}) {
            const glm::vec2 at = game.play.ScreenPointOfCell(0, j);
            EXPECT_GT(at.x, 0.0f);
            EXPECT_LT(at.x, 540.0f);
            EXPECT_GT(Likeness(game.Drawn(0, j), game.MaterialColor(0, j)), 0.97f)
                << "column " << j << " of " << last + 1;
        }
        EXPECT_LT(game.play.ScreenPointOfCell(0, 0).x, game.play.ScreenPointOfCell(0, 1).x);
    }
}

TEST(WindowedPlayTest, AMousePressOnThePickerBlockInALetterboxedWindowStartsADrag) {
    // The picker's red dropped on the yellow makes a row of five reds.
    const std::vector<std::string> picture = {"RRYRR", "BGBGB", "##r##"};
    WindowedPlay game(picture, {1000, 960});  // wider than 3:4: 140-point bars left and right
    ASSERT_NE(game.window, nullptr);
    EventPump pump(game.play.engine(), *game.window);
    const auto toWindow = [](glm::vec2 screen) {
        return glm::ivec2(140 + static_cast<int>(screen.x), 960 - static_cast<int>(screen.y));
    };
    const auto push = [&](Uint32 type, glm::ivec2 at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = game.window->id();
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = at.x;
            event.motion.y = at.y;
        } else {
            event.button.windowID = game.window->id();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        SDL_PushEvent(&event);
        pump.Pump();
        game.play.Step();
    };

    Block* picker = game.play.BlockAt(2, 2);
    ASSERT_NE(picker, nullptr);
    push(SDL_MOUSEBUTTONDOWN, toWindow(game.play.ScreenPointOfCell(2, 2)));
    EXPECT_EQ(game.play.engine().input().pressedTarget(), &picker->gameObject());
    const glm::vec2 from = game.play.ScreenPointOfCell(2, 2);
    const glm::vec2 to = game.play.ScreenPointOfCell(0, 2);
    for (int step = 1; step <= 6; ++step)
        push(SDL_MOUSEMOTION, toWindow(glm::mix(from, to, static_cast<float>(step) / 6.0f)));
    game.play.Step(8);
    push(SDL_MOUSEBUTTONUP, toWindow(to));
    EXPECT_EQ(GameManager::instance->moveCount, 1);
}

}  // namespace
}  // namespace cl
