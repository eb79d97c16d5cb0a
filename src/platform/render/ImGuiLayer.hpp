// SPDX-License-Identifier: MIT
// ImGuiLayer: Dear ImGui on the game's window, for the designers' tools (the level editor). It
// hands SDL's events to ImGui, begins its frames and draws them over the whole window, the bars
// beside the game's viewport included, in the window's GL context.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/render/KeyTrickle.hpp"
#include "platform/render/PixelImage.hpp"

namespace cl {

class EventPump;
class Window;

class ImGuiLayer {
  public:
    // Sets ImGui up on the window (whose GL context must stay current and alive as long as the
    // layer), with the DejaVu font from <assetsRoot>/Assets/Fonts or the system when there is one.
    // On failure says why on err and returns nullptr. One layer at a time.
    static std::unique_ptr<ImGuiLayer> Create(Window& window,
                                              const std::filesystem::path& assetsRoot,
                                              std::ostream& err);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Takes every event SDL has queued: each goes to ImGui, and what ImGui does not keep goes on
    // to the game through events (a press the game took is followed to its release). A key let
    // go in the frame it went down in is let go in the next (KeyTrickle). Closing the
    // window is not passed on: it is returned, true once asked for, so the tool can ask first.
    // Call once per frame, before the engine's step.
    bool Pump(EventPump& events);
    // The last Pump took at least one event, or a key let go waits for the next frame: the tool
    // should draw the frames that follow until ImGui has settled.
    bool pumpedEvents() const { return pumpedEvents_; }
    // Gives ImGui the event. Returns whether ImGui keeps it: a mouse button or wheel over one of
    // its windows, a key or typed text while one of its fields has the keyboard. The game should
    // then not see it.
    bool Handle(const SDL_Event& event);
    // Starts ImGui's frame; build the tool windows between this and Draw.
    void BeginFrame();
    // Ends the frame and draws it over what the window holds. Call after the scene is drawn and
    // before Window::Present.
    void Draw();

    // The whole window's pixels as drawn so far (call before Present), top row first.
    PixelImage ReadWindowPixels() const;

  private:
    explicit ImGuiLayer(Window& window) : window_(&window) {}

    Window* window_;
    bool frameOpen_ = false;
    bool gameHoldsMouse_ = false;
    bool pumpedEvents_ = false;
    std::optional<glm::vec2> pointer_;  // window points, from the latest motion event
    KeyTrickle keys_;
};

}  // namespace cl
