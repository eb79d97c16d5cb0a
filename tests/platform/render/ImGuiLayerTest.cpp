// SPDX-License-Identifier: MIT
// Keys reach the editor's controls as they were pressed, however fast: a Ctrl+Z whose four
// events all arrive between two frames is a Ctrl+Z.
#include <gtest/gtest.h>
#include <imgui.h>

#include <iostream>
#include <memory>

#include "platform/Engine.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/ImGuiLayer.hpp"
#include "platform/render/Window.hpp"

namespace cl {
namespace {

void PushKey(Uint32 type, SDL_Scancode code, Uint16 mod) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(ImGuiLayerTest, AShortcutTappedBetweenTwoFramesIsSeenWithItsModifier) {
    WindowSettings settings;
    settings.hidden = true;
    settings.multisamples = 0;
    std::unique_ptr<Window> window = Window::Open(settings, std::cerr);
    ASSERT_NE(window, nullptr) << "no offscreen GL window (SDL_VIDEODRIVER=offscreen)";
    std::unique_ptr<ImGuiLayer> tools =
        ImGuiLayer::Create(*window, CHROMALIFT_SOURCE_DIR, std::cerr);
    ASSERT_NE(tools, nullptr);
    Engine engine;
    EventPump events(engine, *window);
    const int z = ImGui::GetKeyIndex(ImGuiKey_Z);
    tools->Pump(events);
    tools->BeginFrame();
    tools->Draw();

    // Pushed, these events leave SDL's own modifier state alone: Ctrl is not down "now". A tool
    // may let go of Ctrl before or after the Z.
    for (const bool ctrlFirst : {false, true}) {
        SCOPED_TRACE(ctrlFirst ? "Ctrl let go first" : "Z let go first");
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_Z, KMOD_LCTRL);
        if (ctrlFirst) {
            PushKey(SDL_KEYUP, SDL_SCANCODE_LCTRL, KMOD_NONE);
            PushKey(SDL_KEYUP, SDL_SCANCODE_Z, KMOD_NONE);
        } else {
            PushKey(SDL_KEYUP, SDL_SCANCODE_Z, KMOD_LCTRL);
            PushKey(SDL_KEYUP, SDL_SCANCODE_LCTRL, KMOD_NONE);
        }
        tools->Pump(events);
        tools->BeginFrame();
        EXPECT_TRUE(ImGui::IsKeyPressed(z, false));
        EXPECT_TRUE(ImGui::GetIO().KeyCtrl);
        tools->Draw();

        tools->Pump(events);
        tools->BeginFrame();
        EXPECT_FALSE(ImGui::IsKeyDown(z));
        EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
        tools->Draw();
    }
}

}  // namespace
}  // namespace cl
