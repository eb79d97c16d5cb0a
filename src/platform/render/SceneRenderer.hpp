// SPDX-License-Identifier: MIT
// SceneRenderer: draws a Scene into a window or a canvas each frame (the engine's rendering phase):
// the backdrop, the main camera's view of the world, then the screen interface of every canvas on
// top, all inside the portrait viewport.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>

#include "platform/FrameRenderer.hpp"
#include "platform/render/RenderStats.hpp"
#include "platform/render/ViewportLayout.hpp"

namespace cl {

class DrawLog;
class FrameKeeping;

struct RendererSettings {
    // Where a shipped font may be (Assets/Fonts under it).
    std::filesystem::path assetsRoot;
    // The backdrop behind everything, blended from bottom to top.
    glm::vec4 backgroundBottom{0.16f, 0.20f, 0.36f, 1.0f};
    glm::vec4 backgroundTop{0.30f, 0.42f, 0.66f, 1.0f};
    // The bars beside or above and below the viewport.
    glm::vec4 barColor{0.03f, 0.03f, 0.05f, 1.0f};
};

class SceneRenderer : public FrameRenderer {
  public:
    // Sets up shaders and meshes in the current GL context (which must stay alive and current as
    // long as the renderer). layout is where the viewport lies, read at each frame: the window's
    // or the canvas's, which must outlive the renderer. On failure says why on err and returns
    // nullptr.
    static std::unique_ptr<SceneRenderer> Create(const ViewportLayout& layout,
                                                 RendererSettings settings, std::ostream& err);
    // Create in two steps, for a first frame prepared while the window and its context open:
    // CreateWithoutGl needs no context and warns on warnings; Prepare may then run; StartGl,
    // once the context is current, sets up shaders and meshes and sends up what Prepare made.
    // StartGl says why on err and returns false when the context cannot serve. Render only
    // after StartGl.
    static std::unique_ptr<SceneRenderer> CreateWithoutGl(const ViewportLayout& layout,
                                                          RendererSettings settings,
                                                          std::ostream& warnings);
    bool StartGl(std::ostream& err);
    ~SceneRenderer() override;
    // Reads the viewport from layout from now on (it must outlive the renderer): a renderer made
    // before its window takes the window's once it is open.
    void SetLayout(const ViewportLayout& layout) { layout_ = &layout; }

    // The CPU's part of drawing the scene as it is now, without GL: the new pictures painted and
    // the new texts laid out and rasterised, so the next Render of the same scene only draws.
    void Prepare(Scene& scene);

    // The rendering phase: draws the scene's current state. Leaves the frame in the back buffer
    // for the window's Present, the browser's compositor or a read-back.
    void Render(Scene& scene) override;
    // Draws frames kept by the window (nullptr: none; it must outlive the renderer): each frame
    // is then drawn only where it differs from the kept one (whole when that is most of the
    // screen), which gives the same pixels as drawing it whole.
    void KeepFramesWith(FrameKeeping* keeping) { keeping_ = keeping; }

    RendererSettings& settings() { return settings_; }
    // The counters of the last frame.
    const RenderStats& stats() const;

  private:
    // The GL resources and the world and screen passes (render/detail), out of this header.
    struct Passes;

    SceneRenderer(const ViewportLayout& layout, RendererSettings settings, std::ostream& warnings);
    // farDepth: it also sets the depth of every pixel it covers to the far end, as a clear.
    void DrawBackdrop(glm::ivec2 screen, bool farDepth);
    // Whether the scene may show pictures the atlas has not painted yet: a new scene, objects or
    // components made, removed, switched on or off, or a picture added to the book.
    bool NeedsRehearsal(const Scene& scene);
    // Walks the frame drawing nothing, painting the pictures new to the atlas. With a log it also
    // writes down every draw call (and draws the backdrop to that end); returns how many whole
    // primitives (solids) the screen pass wrote down.
    int Rehearse(Scene& scene, glm::ivec2 screen, DrawLog* log = nullptr);
    // The GL state the passes begin with, drawing inside box (drawable pixels), after clearing
    // the whole drawable (the bars included) or nothing.
    enum class Clearing { Whole, None };
    void BeginPasses(const glm::ivec4& box, Clearing clearing);
    // For a frame kept by the window: walks it writing down what it draws and finds the boxes of
    // the drawable where it differs from the kept frame. False: draw it whole.
    bool FindChangedBoxes(Scene& scene, glm::ivec2 screen);

    const ViewportLayout* layout_;
    RendererSettings settings_;
    std::unique_ptr<Passes> passes_;
    FrameKeeping* keeping_ = nullptr;
};

}  // namespace cl
