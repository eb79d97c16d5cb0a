// SPDX-License-Identifier: MIT
#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.hpp"
#include "platform/LookHash.hpp"
#include "platform/Scene.hpp"
#include "platform/render/FrameKeeping.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/detail/DrawLog.hpp"
#include "platform/render/detail/PictureDrawing.hpp"
#include "platform/render/detail/RenderResources.hpp"
#include "platform/render/detail/UiRenderer.hpp"
#include "platform/render/detail/WorldRenderer.hpp"

namespace cl {

namespace {

// A box of drawable pixels in the viewport's device coordinates, a pixel larger all round.
DeviceBox DeviceBoxOf(const glm::ivec4& box, const ViewportLayout& layout) {
    const glm::vec2 origin(layout.origin());
    const glm::vec2 size(layout.size());
    const glm::vec2 lo = glm::vec2(box.x, box.y) - 1.0f;
    const glm::vec2 hi = glm::vec2(box.x + box.z, box.y + box.w) + 1.0f;
    return {(lo - origin) / size * 2.0f - 1.0f, (hi - origin) / size * 2.0f - 1.0f};
}

// The screen the game lays itself out on, in its pixels.
glm::ivec2 ScreenOf(const Scene& scene) {
    const Display& display = scene.engine().display();
    return {std::max(1, display.screenWidth()), std::max(1, display.screenHeight())};
}

}  // namespace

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
    // What the frame in the window's keeping drew (see ChangedBox), and this frame.
    DrawLog keptLog;
    DrawLog log;
    bool logged = false;            // keptLog is the frame in the back buffer's
    std::uint64_t loggedSetup = 0;  // its layout, screen and colours
    std::vector<DeviceBox> changed;
    std::vector<glm::ivec4> boxes;  // where this frame differs from the kept one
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
    std::unique_ptr<SceneRenderer> renderer = CreateWithoutGl(layout, std::move(settings), err);
    if (!renderer->StartGl(err)) return nullptr;
    return renderer;
}

std::unique_ptr<SceneRenderer> SceneRenderer::CreateWithoutGl(const ViewportLayout& layout,
                                                              RendererSettings settings,
                                                              std::ostream& warnings) {
    std::unique_ptr<SceneRenderer> renderer(
        new SceneRenderer(layout, std::move(settings), warnings));
    RenderResources& resources = renderer->passes_->resources;
    resources.atlas.HoldUploads();
    resources.text.HoldUploads();
    return renderer;
}

bool SceneRenderer::StartGl(std::ostream& err) {
    RenderResources& resources = passes_->resources;
    if (!resources.quads.Init(err) || !resources.meshes.Init(err)) return false;
    resources.atlas.SendHeld();
    resources.text.SendHeld();
    return true;
}

void SceneRenderer::Prepare(Scene& scene) {
    if (NeedsRehearsal(scene)) Rehearse(scene, ScreenOf(scene));
}

void SceneRenderer::DrawBackdrop(glm::ivec2 screen, bool farDepth) {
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
    if (farDepth) {
        // Over a kept frame the backdrop clears the depth as a clear would (to the far end):
        // a clear inside a scissor box is drawn by the driver with shaders of its own.
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_ALWAYS);
        gl::DepthMask(GL_TRUE);
        gl::DepthRangef(1.0f, 1.0f);
    }
    quads.Flush();
    if (farDepth) {
        gl::DepthRangef(0.0f, 1.0f);
        gl::Disable(GL_DEPTH_TEST);
    }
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

int SceneRenderer::Rehearse(Scene& scene, glm::ivec2 screen, DrawLog* log) {
    // The frame is walked once drawing nothing, so every picture new to the atlas is gathered,
    // painted (several at once) and put into its page before the first draw: writing into a page
    // that queued draws still read makes the driver finish those draws first, and a first frame
    // would wait like that for each picture.
    RenderResources& resources = passes_->resources;
    resources.quads.SetLog(log);
    resources.meshes.SetLog(log);
    resources.quads.SetRehearsing(true);
    resources.meshes.SetRehearsing(true);
    resources.atlas.white();
    resources.atlas.BeginGathering();
    if (log) DrawBackdrop(screen, false);
    passes_->world.Draw(scene, resources);
    const int worldSolids = log ? log->solids() : 0;
    passes_->ui.Draw(scene, resources, screen, *layout_);
    resources.atlas.EndGathering();
    resources.quads.SetRehearsing(false);
    resources.meshes.SetRehearsing(false);
    resources.quads.SetLog(nullptr);
    resources.meshes.SetLog(nullptr);
    return log ? log->solids() - worldSolids : 0;
}

void SceneRenderer::BeginPasses(const glm::ivec4& box, Clearing clearing) {
    const ViewportLayout& layout = *layout_;
    passes_->resources.drawnBox = box;
    if (clearing == Clearing::Whole) {
        // Bars first, over the whole drawable; then only the viewport is touched.
        gl::Disable(GL_SCISSOR_TEST);
        gl::Viewport(0, 0, layout.drawable().x, layout.drawable().y);
        const glm::vec4 bar = settings_.barColor;
        gl::ClearColor(bar.r, bar.g, bar.b, 1.0f);
        gl::DepthMask(GL_TRUE);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gl::Viewport(layout.origin().x, layout.origin().y, layout.size().x, layout.size().y);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(box.x, box.y, box.z, box.w);
    // Premultiplied colours throughout; the frame's alpha stays opaque.
    gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
}

bool SceneRenderer::FindChangedBoxes(Scene& scene, glm::ivec2 screen) {
    Passes& p = *passes_;
    const ViewportLayout& layout = *layout_;
    const glm::ivec4 viewport(layout.origin(), layout.size());

    // The walk that paints new pictures doubles as the one that writes the frame down; it sees
    // the GL state the frame draws with, so the log holds the scissors of clipped parts. A quad
    // whose texture was written since (a label set anew) counts as changed (Texture::VersionOf).
    NeedsRehearsal(scene);
    std::swap(p.keptLog, p.log);
    p.log.Clear();
    BeginPasses(viewport, Clearing::None);
    // A solid on the screen needs the depth cleared between the passes, inside the box too.
    const bool screenSolids = Rehearse(scene, screen, &p.log) > 0;

    // What draws outside the passes: the bars, the backdrop's colours, where the viewport lies.
    LookHash setup;
    setup.Add(glm::vec4(layout.drawable(), layout.origin()));
    setup.Add(glm::vec4(layout.size(), screen));
    setup.Add(settings_.barColor);
    const bool comparable =
        p.logged && keeping_->holdsLastFrame() && !screenSolids && setup.value() == p.loggedSetup;
    p.logged = true;
    p.loggedSetup = setup.value();
    if (!comparable) return false;

    DrawLog::Changed(p.keptLog, p.log, p.changed);
    // To whole pixels, one more all round: a sample on a box's very edge stays inside.
    const glm::vec2 size(layout.size());
    const glm::vec2 origin(layout.origin());
    int pixels = 0;
    p.boxes.clear();
    for (const DeviceBox& changed : p.changed) {
        const glm::ivec2 lo =
            glm::ivec2(glm::floor(origin + (changed.min * 0.5f + 0.5f) * size)) - 1;
        const glm::ivec2 hi =
            glm::ivec2(glm::ceil(origin + (changed.max * 0.5f + 0.5f) * size)) + 1;
        const glm::ivec2 from = glm::max(lo, layout.origin());
        const glm::ivec2 extent = glm::min(hi, layout.origin() + layout.size()) - from;
        if (extent.x <= 0 || extent.y <= 0) continue;
        p.boxes.emplace_back(from, extent);
        pixels += extent.x * extent.y;
    }
    // Most of the screen changed: drawing it whole costs as much and needs no clipped clears.
    return pixels * 2 <= layout.size().x * layout.size().y;
}

static_assert(DrawLog::kMaxBoxes <= FrameKeeping::kMaxBoxes, "a window can show every box");

void SceneRenderer::Render(Scene& scene) {
    const ViewportLayout& layout = *layout_;
    const glm::ivec2 screen = ScreenOf(scene);
    Passes& p = *passes_;
    RenderResources& resources = p.resources;
    // Every frame is compared with the kept one: a move changes a few blocks and labels at a
    // time, and a software rasteriser's cost is the pixels it draws.
    const bool kept = keeping_ && keeping_->possible();
    const bool partial = kept ? FindChangedBoxes(scene, screen) : false;
    if (!kept) {
        p.logged = false;
        if (NeedsRehearsal(scene)) Rehearse(scene, screen);
    }
    resources.stats = {};
    resources.quads.ResetStats();
    resources.meshes.ResetStats();
    if (!partial) p.boxes.assign(1, glm::ivec4(layout.origin(), layout.size()));
    for (const glm::ivec4& box : p.boxes) {
        // Over a kept frame nothing is cleared: the box lies inside the viewport, whose every
        // pixel the backdrop paints, and the screen pass draws no solid that would need the
        // world's depth cleared.
        BeginPasses(box, partial ? Clearing::None : Clearing::Whole);
        if (partial) resources.quads.SetOnlyWithin(DeviceBoxOf(box, layout));
        DrawBackdrop(screen, partial);
        passes_->world.Draw(scene, resources);
        if (!partial) gl::Clear(GL_DEPTH_BUFFER_BIT);
        passes_->ui.Draw(scene, resources, screen, layout);
        gl::Disable(GL_SCISSOR_TEST);
        resources.stats.drawnPixels += box.z * box.w;
    }

    resources.quads.SetOnlyWithin(DeviceBox{});
    resources.text.EndFrame();
    resources.stats.drawCalls = resources.quads.drawCalls() + resources.meshes.drawCalls();
    if (!keeping_) return;
    const glm::ivec4 drawable(0, 0, layout.drawable());
    if (kept)
        keeping_->Keep(partial ? std::span<const glm::ivec4>(p.boxes) : std::span(&drawable, 1));
    else
        keeping_->DrewWhole();
}

}  // namespace cl
