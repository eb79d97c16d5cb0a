// SPDX-License-Identifier: MIT
#include "app/EditorRunner.hpp"

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/DesktopIdentity.hpp"
#include "app/GameSetup.hpp"
#include "app/HeadlessRunner.hpp"
#include "editor/Dropdown.hpp"
#include "editor/EditorPacing.hpp"
#include "editor/EditorPanel.hpp"
#include "editor/TileManager.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Resources.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/FramePacer.hpp"
#include "platform/render/ImGuiLayer.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/StopSignals.hpp"
#include "platform/render/SystemClipboard.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/render/WindowLoop.hpp"
#include "scenes/EditorScene.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

constexpr int kEditorFrameRate = 60;
// A screenshot waits this long at most for its simulations, in seconds.
constexpr double kScreenshotWaitSeconds = 300.0;
constexpr int kScreenshotPlays = 1000;

// The scene, then the controls over the whole window.
class EditorFrame : public FrameRenderer {
  public:
    EditorFrame(SceneRenderer& scene, ImGuiLayer& tools) : scene_(&scene), tools_(&tools) {}
    void Render(Scene& scene) override {
        scene_->Render(scene);
        tools_->Draw();
    }

  private:
    SceneRenderer* scene_;
    ImGuiLayer* tools_;
};

// The controls in the bar left of the view, the simulation in the bar right of it; on a window
// too narrow for bars they lie over the view's edges.
void PanelAreas(const Window& window, EditorPanel::Area& controls, EditorPanel::Area& results) {
    const ViewportLayout& layout = window.layout();
    const glm::vec2 points(layout.windowPoints());
    const float toPoints = points.x / static_cast<float>(std::max(layout.drawable().x, 1));
    const float bar = static_cast<float>(layout.origin().x) * toPoints;
    const float width = std::clamp(bar - 16.0f, 300.0f, 460.0f);
    controls = {{8.0f, 8.0f}, {width, points.y - 16.0f}};
    results = {{points.x - width - 8.0f, 8.0f}, {width, points.y - 16.0f}};
}

// Asks before a close would throw unsaved edits away. Returns true when the editor should end.
bool AnswerClose(bool& asking) {
    const TileManager* editor = TileManager::instance.Get();
    if (!asking) return false;
    if (!editor || !editor->unsaved()) return true;
    bool quit = false;
    ImGui::OpenPopup("Unsaved edits");
    if (ImGui::BeginPopupModal("Unsaved edits", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted("The edits since the last save are not in the level file.");
        if (ImGui::Button("Quit without saving")) quit = true;
        ImGui::SameLine();
        if (ImGui::Button("Keep editing")) {
            asking = false;
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
    return quit;
}

// A rectangle of the frame just drawn (window points) as a PNG.
bool WriteWindowArea(const Window& window, const ImGuiLayer& tools, EditorPanel::Area area,
                     const std::filesystem::path& file, std::string* why) {
    const PixelImage whole = tools.ReadWindowPixels();
    const ViewportLayout& layout = window.layout();
    const glm::vec2 scale =
        glm::vec2(layout.drawable()) / glm::max(glm::vec2(layout.windowPoints()), glm::vec2(1.0f));
    const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(area.min * scale)), glm::ivec2(0),
                                       glm::ivec2(whole.width, whole.height));
    const glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil((area.min + area.size) * scale)),
                                     glm::ivec2(0), glm::ivec2(whole.width, whole.height));
    PixelImage part;
    part.width = to.x - from.x;
    part.height = to.y - from.y;
    if (part.empty()) {
        *why = "the chart is not on screen";
        return false;
    }
    part.rgba.resize(static_cast<std::size_t>(part.width) * part.height * 4);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(whole.rgba.begin() +
                        ((static_cast<std::ptrdiff_t>(from.y) + y) * whole.width + from.x) * 4,
                    part.width * 4,
                    part.rgba.begin() + static_cast<std::ptrdiff_t>(y) * part.width * 4);
    std::ostringstream err;
    if (!WritePng(file, part, err)) {
        *why = err.str().empty() ? file.string() + " cannot be written" : err.str();
        while (!why->empty() && why->back() == '\n')
            why->pop_back();
        return false;
    }
    return true;
}

int WriteScreenshot(const Options& options, Engine& engine, Window& window, ImGuiLayer& tools,
                    EditorPanel& panel, std::ostream& out, std::ostream& err) {
    EditorPanel::Area controls;
    EditorPanel::Area results;
    PanelAreas(window, controls, results);
    const auto frame = [&] {
        tools.BeginFrame();
        panel.Draw(controls, results);
        engine.Step(kHeadlessFrameSeconds);
    };
    // The editor fills its level list in its first frame.
    frame();
    if (TileManager* editor = TileManager::instance.Get())
        if (Dropdown* levels = editor->levelDropDown.Get())
            levels->Choose(options.level.value_or(0));
    // The picture shows a tune for the casual bot and the simulation of the limit it chose.
    panel.Choose(0, kScreenshotPlays, 60);
    if (panel.StartTune() && !panel.WaitForRuns(kScreenshotWaitSeconds))
        err << "chromalift: the simulation did not end in time; the picture shows it running\n";
    // A few frames, so ImGui has laid its windows out with the final numbers.
    for (int i = 0; i < 3; ++i)
        frame();
    const PixelImage image = tools.ReadWindowPixels();
    if (!WritePng(options.screenshot, image, err)) return 1;
    out << "chromalift: wrote " << options.screenshot << " (" << image.width << " x "
        << image.height << ")\n";
    return 0;
}

}  // namespace

int RunEditor(const Options& options, const std::filesystem::path& executablePath,
              std::ostream& out, std::ostream& err) {
    const bool screenshot = !options.screenshot.empty();
    WindowSettings windowSettings;
    windowSettings.title = "Chromalift level editor";
    windowSettings.width = kEditorWindowWidth;
    windowSettings.height = kEditorWindowHeight;
    // A phone's 9:16 in the middle leaves the bars wide enough for the panels beside it.
    windowSettings.widestAspect = 9.0f / 16.0f;
    windowSettings.fullscreen = options.fullscreen && !screenshot;
    windowSettings.hidden = screenshot;
    ApplyDesktopIdentity(windowSettings);
    std::unique_ptr<Window> window = Window::Open(windowSettings, err);
    if (!window) return 1;

    // The editor keeps no player data: its store and log go to a scratch folder.
    TemporaryDirectory scratch("chromalift-editor-");
    GameConfig config;
    config.dataDir =
        options.dataDir.empty() ? scratch.path() : std::filesystem::path(options.dataDir);
    config.assetsRoot = Resources::FindAssetsRoot(options.assetsDir, executablePath, &err);
    config.analytics = false;
    config.throwaway = options.dataDir.empty();
    config.whenInUse = GameConfig::WhenInUse::PlayWithoutSaving;

    RendererSettings rendererSettings;
    rendererSettings.assetsRoot = config.assetsRoot;
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::Create(window->layout(), rendererSettings, err);
    if (!renderer) return 1;
    std::unique_ptr<ImGuiLayer> tools = ImGuiLayer::Create(*window, config.assetsRoot, err);
    if (!tools) return 1;

    std::unique_ptr<Engine> engine = CreateGameEngine(config, GameScenes(), err);
    BindDisplay(engine->display(), *window, windowSettings.fullscreen);
    EditorFrame frameRenderer(*renderer, *tools);
    engine->SetRenderer(&frameRenderer);
    engine->LoadScene(kEditorSceneIndex);
    if (TileManager* editor = TileManager::instance.Get()) {
        editor->clipboard = SetSystemClipboardText;
        editor->clipboardText = SystemClipboardText;
        out << "chromalift: editing " << editor->levelFile().string() << "\n";
    }

    SimulatorSettings simulation;
    simulation.executable = executablePath;
    simulation.usernamesFile = config.assetsRoot / "Assets" / "Resources" / "usernames.txt";
    EditorPanel panel(simulation);
    panel.chartWriter = [&](EditorPanel::Area area, const std::filesystem::path& file,
                            std::string* why) {
        return WriteWindowArea(*window, *tools, area, file, why);
    };

    int status = 0;
    if (screenshot) {
        status = WriteScreenshot(options, *engine, *window, *tools, panel, out, err);
    } else {
        EventPump events(*engine, *window);
        SteadyClock clock;
        FramePacer pacer(clock);
        // Ctrl+C or a kill asks as the close button does, so the games and scratch folders go
        // with the editor; a second one while it asks ends it without asking.
        StopSignals signals;
        int stopsSeen = 0;
        bool asking = false;
        bool forced = false;
        EditorPacing pacing;
        bool questionShown = false;
        while (true) {
            if (!asking) {
                const double wait = pacing.WaitBeforeNextFrame(ImGui::GetIO().WantTextInput);
                if (wait == EditorPacing::kUntilInput)
                    while (!events.WaitForEvent(WindowLoop::kLongestSleep) &&
                           StopSignals::received() == stopsSeen) {
                    }
                else if (wait > 0.0)
                    events.WaitForEvent(wait);
            }
            const double dt = pacer.BeginFrame(kEditorFrameRate);
            if (tools->Pump(events)) asking = true;
            if (const int stops = StopSignals::received(); stops > stopsSeen) {
                forced = asking || stops - stopsSeen > 1;
                asking = true;
                stopsSeen = stops;
            }
            if (forced) break;
            tools->BeginFrame();
            EditorPanel::Area controls;
            EditorPanel::Area results;
            PanelAreas(*window, controls, results);
            const bool busyBefore = panel.busy();
            panel.Draw(controls, results);
            if (AnswerClose(asking)) break;
            // A question opens in the middle, where a game's window started from the editor
            // often sits: the editor comes to the front once as it opens.
            const bool question = asking || panel.asks();
            if (question && !questionShown) window->Raise();
            questionShown = question;
            engine->Step(static_cast<float>(dt));
            panel.WritePendingCharts();  // read back from the frame just drawn
            window->Present();
            pacing.FrameDrawn(tools->pumpedEvents(), busyBefore, panel.busy());
        }
    }

    // Whatever points into the engine lets go before it goes; the scene goes before the GL
    // context its renderers use.
    engine->SetRenderer(nullptr);
    UnbindDisplay(engine->display());
    engine.reset();
    tools.reset();
    renderer.reset();
    window.reset();
    return status;
}

}  // namespace cl
