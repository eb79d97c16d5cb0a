// SPDX-License-Identifier: MIT
// RenderFixture: a hidden offscreen window with the real renderer and an engine whose screen is
// the window's viewport, for pixel checks of what the renderer draws.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Window.hpp"

namespace cl {

struct RenderFixture : ::testing::Test {
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    Engine engine;

    void SetUp() override { OpenWindow(540, 960); }

    void OpenWindow(int width, int height) {
        renderer.reset();
        window.reset();
        WindowSettings settings;
        settings.hidden = true;
        settings.width = width;
        settings.height = height;
        // Mesa's offscreen driver keeps a multisampled window's samples after it closes; the
        // leak checker would fail every test for it.
        settings.multisamples = 0;
        window = Window::Open(settings, std::cerr);
        ASSERT_NE(window, nullptr) << "no offscreen GL window (SDL_VIDEODRIVER=offscreen)";
        renderer = SceneRenderer::Create(window->layout(), RendererSettings{}, std::cerr);
        ASSERT_NE(renderer, nullptr);
        engine.display().SetScreenSize(window->layout().screenSize().x,
                                       window->layout().screenSize().y);
        engine.SetRenderer(renderer.get());
    }

    void TearDown() override { engine.SetRenderer(nullptr); }

    Scene& Load(std::function<void(Scene&)> build) {
        engine.SetSceneList({std::move(build)});
        engine.LoadScene(0);
        return engine.scene();
    }

    // Steps a frame (drawing it) and reads it back.
    PixelImage Frame() {
        engine.Step(1.0f / 60.0f);
        return window->ReadViewportPixels();
    }
};

inline bool IsReddish(std::array<std::uint8_t, 4> p) {
    return p[0] > 150 && p[1] < 90 && p[2] < 90;
}

}  // namespace cl
