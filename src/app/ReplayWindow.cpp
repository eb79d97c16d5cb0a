// SPDX-License-Identifier: MIT
#include "app/ReplayWindow.hpp"

#include <algorithm>
#include <cmath>

#include "app/DesktopIdentity.hpp"
#include "app/ReplayPlayback.hpp"
#include "platform/Resources.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/FramePacer.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/StopSignals.hpp"
#include "platform/render/Window.hpp"

namespace cl {
namespace {

// How often the ended replay's last frame is drawn again while the window stays open.
constexpr double kHeldFrameSeconds = 0.25;

}  // namespace

int RunReplayWindowed(const Options& options, const std::filesystem::path& executablePath,
                      std::vector<Engine::SceneBuilder> scenes, std::ostream& out,
                      std::ostream& err) {
    const std::optional<Replay> replay = LoadReplayFile(options.replay, err);
    if (!replay) return 1;
    // The window takes the recorded screen's shape, so the picture is the one the player saw.
    WindowSettings settings;
    settings.title = "Chromalift replay";
    settings.height = 960;
    settings.width = std::max(
        1, static_cast<int>(std::lround(960.0 * replay->screenWidth / replay->screenHeight)));
    ApplyDesktopIdentity(settings);
    std::unique_ptr<Window> window = Window::Open(settings, err);
    if (!window) return 1;
    const std::filesystem::path assetsRoot =
        Resources::FindAssetsRoot(options.assetsDir, executablePath, &err);
    RendererSettings rendererSettings;
    rendererSettings.assetsRoot = assetsRoot;
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::Create(window->layout(), rendererSettings, err);
    if (!renderer) return 1;

    ReplayPlayback playback(*replay, assetsRoot, std::move(scenes));
    Engine& engine = playback.engine();
    engine.SetRenderer(renderer.get());
    // The window's own events only end the playback; the recorded inputs drive the game.
    EventPump events(engine, *window);
    SteadyClock clock;
    FramePacer pacer(clock);
    StopSignals signals;
    bool stopped = false;
    while (!playback.done()) {
        const float next = replay->frames[playback.framesPlayed()];
        pacer.BeginFrame(
            std::clamp(static_cast<int>(std::lround(1.0 / std::max(next, 1e-3f))), 1, 240));
        events.Pump();
        engine.input().DiscardPending();
        if (events.quitRequested() || StopSignals::received() > 0) {
            stopped = true;
            break;
        }
        playback.StepFrame();
        window->Present();
    }
    int status = 0;
    if (stopped) {
        err << "chromalift: the replay was stopped at frame " << playback.framesPlayed() << " of "
            << replay->frames.size() << "\n";
        status = 1;
    } else if (const std::string difference = playback.Difference(); !difference.empty()) {
        err << "chromalift: the replay did not come to the recorded end: " << difference;
        status = 1;
    } else {
        out << "chromalift: replayed " << replay->frames.size()
            << " frames to the recorded board and analytics events\n";
    }
    // The last board stays on screen for the one watching until they close the window; it is
    // drawn again a few times a second, so a window uncovered shows it whole.
    out.flush();
    while (!stopped && !events.quitRequested() && StopSignals::received() == 0) {
        events.WaitForEvent(kHeldFrameSeconds);
        events.Pump();
        engine.input().DiscardPending();
        engine.Step(0.0f);
        window->Present();
    }
    engine.SetRenderer(nullptr);
    return status;
}

}  // namespace cl
