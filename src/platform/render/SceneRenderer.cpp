#include "platform/render/SceneRenderer.hpp"

#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/detail/PictureDrawing.hpp"
#include "platform/render/detail/RenderResources.hpp"
#include "platform/render/detail/UiRenderer.hpp"
#include "platform/render/detail/WorldRenderer.hpp"

namespace cl {

struct SceneRenderer::Passes {
    Passes(const std::filesystem::path& assetsRoot, std::ostream& warnings)
        : resources(assetsRoot, warnings) {}

    RenderResources resources;
    WorldRenderer world;
    UiRenderer ui;
    // What the last rehearsal saw (see Rehearse).
    const Scene* rehearsedScene = nullptr;
    std::uint64_t rehearsedStructure = 0;
    std::uint64_t rehearsedBook = 0;
};

SceneRenderer::SceneRenderer(const ViewportLayout& layout, RendererSettings settings,
                             std::ostream& warnings)
    : layout_(&layout),
      settings_(std::move(settings)),
      passes_(std::make_unique<Passes>(settings_.assetsRoot, warnings)) {}

SceneRenderer::~SceneRenderer() = default;

const RenderStats& SceneRenderer::stats() const {
    return passes_->resources.stats;
}

std::unique_ptr<SceneRenderer> SceneRenderer::Create(const ViewportLayout& layout,
                                                     RendererSettings settings, std::ostream& err) {
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer(layout, std::move(settings), err));
    RenderResources& resources = renderer->passes_->resources;
    if (!resources.quads.Init(err) || !resources.meshes.Init(err))
        return nullptr;
    return renderer;
}

void SceneRenderer::DrawBackdrop(glm::ivec2 screen) {
    const glm::vec2 size(screen);
    QuadBatch& quads = passes_->resources.quads;
    quads.Begin(glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
    const PictureAtlas::Entry& white = passes_->resources.atlas.white();
    const glm::vec4 top = settings_.backgroundTop;
    const glm::vec4 bottom = settings_.backgroundBottom;
    quads.Add(white.texture, RectCorners(glm::mat4(1.0f), glm::vec2(0.0f), size), white.uvMin,
              white.uvMax, std::array<glm::vec4, 4>{top, top, bottom, bottom});
    // The backdrop covers everything: blending it would only cost time.
    gl::Disable(GL_BLEND);
    quads.Flush();
    gl::Enable(GL_BLEND);
}

bool SceneRenderer::NeedsRehearsal(const Scene& scene) {
    Passes& p = *passes_;
    const std::uint64_t book = PictureBook::version();
    if (&scene == p.rehearsedScene && scene.structureVersion() == p.rehearsedStructure &&
        book == p.rehearsedBook)
        return false;
    p.rehearsedScene = &scene;
    p.rehearsedStructure = scene.structureVersion();
    p.rehearsedBook = book;
    return true;
}

void SceneRenderer::Rehearse(Scene& scene, glm::ivec2 screen) {
    // The frame is walked once drawing nothing, so every picture new to the atlas is painted into
    // its page before the first draw: writing into a page that queued draws still read makes the
    // driver finish those draws first, and a first frame would wait like that for each picture.
    RenderResources& resources = passes_->resources;
    resources.quads.SetRehearsing(true);
    resources.meshes.SetRehearsing(true);
    resources.atlas.white();
    passes_->world.Draw(scene, resources);
    passes_->ui.Draw(scene, resources, screen, *layout_);
    resources.quads.SetRehearsing(false);
    resources.meshes.SetRehearsing(false);
}

void SceneRenderer::Render(Scene& scene) {
    const ViewportLayout& layout = *layout_;
    const Display& display = scene.engine().display();
    const glm::ivec2 screen(std::max(1, display.screenWidth()),
                            std::max(1, display.screenHeight()));
    if (NeedsRehearsal(scene)) Rehearse(scene, screen);
    RenderResources& resources = passes_->resources;
    resources.stats = {};
    resources.quads.ResetStats();
    resources.meshes.ResetStats();

    // Bars first, over the whole drawable; then only the viewport is touched.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, layout.drawable().x, layout.drawable().y);
    const glm::vec4 bar = settings_.barColor;
    gl::ClearColor(bar.r, bar.g, bar.b, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Viewport(layout.origin().x, layout.origin().y, layout.size().x, layout.size().y);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(layout.origin().x, layout.origin().y, layout.size().x, layout.size().y);
    // Premultiplied colours throughout; the frame's alpha stays opaque.
    gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);

    DrawBackdrop(screen);
    passes_->world.Draw(scene, resources);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    passes_->ui.Draw(scene, resources, screen, layout);
    gl::Disable(GL_SCISSOR_TEST);

    resources.text.EndFrame();
    resources.stats.drawCalls = resources.quads.drawCalls() + resources.meshes.drawCalls();
}

}  // namespace cl
