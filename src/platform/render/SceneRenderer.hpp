// SceneRenderer: draws a Scene into a window or a canvas each frame (the engine's rendering phase):
// the backdrop, the main camera's view of the world, then the screen interface of every canvas on
// top, all inside the letterboxed 9:16 viewport.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <ostream>

#include "platform/FrameRenderer.hpp"
#include "platform/render/ViewportLayout.hpp"
#include "platform/render/detail/RenderResources.hpp"
#include "platform/render/detail/UiRenderer.hpp"
#include "platform/render/detail/WorldRenderer.hpp"

namespace cl {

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

    // The rendering phase: draws the scene's current state. Leaves the frame in the back buffer
    // for the window's Present, the browser's compositor or a read-back.
    void Render(Scene& scene) override;

    RendererSettings& settings() { return settings_; }
    // The counters of the last frame.
    const RenderStats& stats() const { return resources_->stats; }
    RenderResources& resources() { return *resources_; }

  private:
    SceneRenderer(const ViewportLayout& layout, RendererSettings settings, std::ostream& warnings);
    void DrawBackdrop(glm::ivec2 screen);

    const ViewportLayout* layout_;
    RendererSettings settings_;
    std::unique_ptr<RenderResources> resources_;
    WorldRenderer world_;
    UiRenderer ui_;
};

}  // namespace cl
