// SPDX-License-Identifier: MIT
#include "platform/render/ImGuiLayer.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <system_error>

#include "platform/render/EventPump.hpp"
#include "platform/render/GlApi.hpp"
#include "platform/render/Window.hpp"

namespace cl {
namespace {

// Runs Dear ImGui on an SDL window through its SDL2 and OpenGL3 backends. Each frame, Pump first
// drains the queued events: every one admitted by keys_ goes through Handle to ImGui, and on to
// the game's EventPump unless ImGui or the close check holds it back. BeginFrame and Draw then
// bracket the tool's widgets. Handle records the pointer in pointer_ for BeginFrame to apply, and
// frameOpen_ pairs each ImGui frame begun with one end.
std::filesystem::path FindToolFont(const std::filesystem::path& assetsRoot) {
    std::error_code error;
    if (!assetsRoot.empty()) {
        const std::filesystem::path shipped = assetsRoot / "Assets" / "Fonts" / "DejaVuSans.ttf";
        if (std::filesystem::is_regular_file(shipped, error)) return shipped;
    }
    // Where fonts-dejavu-core installs it.
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return std::filesystem::is_regular_file(system, error) ? system : std::filesystem::path();
}

}  // namespace

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(Window& window,
                                               const std::filesystem::path& assetsRoot,
                                               std::ostream& err) {
    // ImGui keeps one current context for the whole program, and the destructor destroys whichever
    // is current, so a second layer is refused.
    if (ImGui::GetCurrentContext()) {
        err << "chromalift: the tool interface is already open\n";
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the tools lay their windows out themselves every frame
    ImGui::StyleColorsDark();
    ImGui::GetStyle().FrameRounding = 4.0f;
    ImGui::GetStyle().WindowRounding = 6.0f;
    // With no font found nothing is added, and ImGui falls back on its built-in one.
    if (const std::filesystem::path font = FindToolFont(assetsRoot); !font.empty())
        io.Fonts->AddFontFromFileTTF(font.string().c_str(), 17.0f);

    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(window));
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), SDL_GL_GetCurrentContext())) {
        err << "chromalift: the tool interface cannot use the window\n";
        ImGui::DestroyContext();
        return nullptr;
    }
    // The backend puts this line at the head of its shaders, so it has to match the kind of
    // context the window has.
    if (!ImGui_ImplOpenGL3_Init(window.isGles() ? "#version 300 es" : "#version 330 core")) {
        err << "chromalift: the tool interface cannot draw with this OpenGL\n";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return nullptr;
    }
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    // Closes a frame that was begun but never drawn, while the context still exists.
    if (frameOpen_) ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// ImGui is given every event, whatever the answer. The answer comes from capture flags that
// NewFrame works out, so it reflects the latest frame begun, not this event.
bool ImGuiLayer::Handle(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        // The backend takes the modifiers SDL holds now, those after the last event queued: for
        // a Ctrl+Z whose events all came in one frame, Ctrl would already be up at the Z.
        ImGuiIO& io = ImGui::GetIO();
        const Uint16 mod = event.key.keysym.mod;
        // Each KMOD mask here joins the left and right keys' bits, so either side counts.
        io.KeyCtrl = (mod & KMOD_CTRL) != 0;
        io.KeyShift = (mod & KMOD_SHIFT) != 0;
        io.KeyAlt = (mod & KMOD_ALT) != 0;
        io.KeySuper = (mod & KMOD_GUI) != 0;
    }
    // Once the pointer leaves the window the position is dropped, and BeginFrame lets the
    // backend's own reading stand.
    if (event.type == SDL_MOUSEMOTION)
        pointer_ =
            glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE)
        pointer_.reset();
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

bool ImGuiLayer::Pump(EventPump& events) {
    bool closeAsked = false;
    const auto take = [&](const SDL_Event& event) {
        const bool kept = Handle(event);
        const bool closing =
            event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
             event.window.windowID == window_->id());
        if (closing) {
            closeAsked = true;
            return;
        }
        // A press that went to the game keeps going there until its release, wherever the
        // pointer wanders; one that ImGui took stays ImGui's.
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            if (kept) return;
            gameHoldsMouse_ = true;
        } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            // A left press kept by ImGui leaves the flag false, so its release stops here. A press
            // on the game that is dragged onto a tool window sets it, so the release still reaches
            // the game.
            if (!gameHoldsMouse_) return;
            gameHoldsMouse_ = false;
        } else if (kept) {
            return;
        }
        events.Handle(event);
    };
    pumpedEvents_ = false;
    // The held events are older than the queue, so they go first. StartFrame moves them out of
    // kept_, which lets Admit hold some back again while this loop runs.
    for (const SDL_Event& event : keys_.StartFrame()) {
        pumpedEvents_ = true;
        if (keys_.Admit(event)) take(event);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Set before Admit is asked, so an event held for the next frame counts too.
        pumpedEvents_ = true;
        if (keys_.Admit(event)) take(event);
    }
    return closeAsked;
}

void ImGuiLayer::BeginFrame() {
    // ImGui does not allow NewFrame while a frame is still open, so one that was never drawn is
    // ended here.
    if (frameOpen_) ImGui::EndFrame();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // This backend polls the pointer's global position, which on some X servers lags behind the
    // pointer; SDL's own motion events do not (later backends read only those).
    if (pointer_) ImGui::GetIO().MousePos = ImVec2(pointer_->x, pointer_->y);
    // The position must be set between the SDL backend's call, which writes MousePos, and this
    // one, which reads it.
    ImGui::NewFrame();
    frameOpen_ = true;
}

void ImGuiLayer::Draw() {
    if (!frameOpen_) return;
    // Render ends the ImGui frame itself, so clearing the flag keeps EndFrame from being called
    // for it again.
    frameOpen_ = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

PixelImage ImGuiLayer::ReadWindowPixels() const {
    const glm::ivec2 size = window_->layout().drawable();
    PixelImage image;
    image.width = std::max(size.x, 0);
    image.height = std::max(size.y, 0);
    // Four bytes a pixel, widened before multiplying so the product is not computed in int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (image.empty()) return image;
    // The buffer has no padding between rows. With an alignment of 8, a row 3 pixels wide would
    // take 16 bytes instead of 12.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL returns the bottom row first.
    image.FlipRows();
    return image;
}

}  // namespace cl
