// SPDX-License-Identifier: MIT
#include "app/WindowedRunner.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/AutoplayBot.hpp"
#include "app/DesktopIdentity.hpp"
#include "app/GameSetup.hpp"
#include "app/MoveReport.hpp"
#include "app/ReplayRecorder.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Resources.hpp"
#include "platform/audio/SdlAudioOutput.hpp"
#include "platform/render/ControllerRumble.hpp"
#include "platform/render/EventPump.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/render/WindowLoop.hpp"

namespace cl {
namespace {

// For start-up measurements (scripts/bench-compare.sh): with CHROMALIFT_REPORT_FIRST_FRAME set,
// says on stderr when the first frame was presented, on the wall clock.
void ReportFirstFrame(std::ostream& err) {
    if (!std::getenv("CHROMALIFT_REPORT_FIRST_FRAME")) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%lld.%09ld", static_cast<long long>(now.tv_sec),
                  now.tv_nsec);
    err << "chromalift: first frame presented at " << stamp << "\n";
}

}  // namespace

int RunWindowed(const Options& options, const std::filesystem::path& executablePath,
                std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err) {
    WindowSettings windowSettings;
    windowSettings.fullscreen = options.fullscreen;
    ApplyDesktopIdentity(windowSettings);
    // Nothing of the player's is touched unless there is a display to play on. The GL driver,
    // most of the window's time, loads meanwhile on a thread of its own.
    if (!Window::LoadDriverAhead(windowSettings, err)) return 1;

    GameConfig config;
    config.dataDir =
        options.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(options.dataDir);
    config.assetsRoot = Resources::FindAssetsRoot(options.assetsDir, executablePath, &err);
    config.seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    config.analytics = !options.noAnalytics;
    config.startLevel = options.level;
    config.saveStartLevel = options.save;
    config.tellTrialOnScreen = true;
    // A second window on the same progress tells the player and offers to quit (in the scene).
    config.whenInUse = GameConfig::WhenInUse::PlayWithoutSaving;
    out << "chromalift: seed " << config.seed << "\n";

    // The store, the engine, the scene and the first frame's logic and pictures need no window:
    // they are made while the driver loads, for the viewport the window will have (the game
    // reads the screen when its scene is built).
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine = CreateGameEngine(config, std::move(scenes), err);
    // The player's last attempt stays in the data directory as a replay a bug report can carry;
    // a copy playing another's progress writes none, as it writes no log.
    auto recorder =
        std::make_unique<ReplayRecorder>(*engine, engine->store().trouble().inUseElsewhere
                                                      ? std::filesystem::path()
                                                      : config.dataDir / Replay::kLastAttemptFile);
    const ViewportLayout planned = Window::PlannedLayout(windowSettings);
    SyncScreenSize(engine->display(), planned);
    RendererSettings rendererSettings;
    rendererSettings.assetsRoot = config.assetsRoot;
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::CreateWithoutGl(planned, rendererSettings, err);
    engine->LoadScene(options.editor ? 1 : 0);
    WindowLoop::StepFirstFrameToDrawing(*engine);
    renderer->Prepare(engine->scene());

    window = Window::Open(windowSettings, err);
    if (!window) return 1;
    renderer->SetLayout(window->layout());
    if (!renderer->StartGl(err)) return 1;
    renderer->KeepFramesWith(&window->keeping());
    auto rumble = std::make_unique<ControllerRumble>(engine->haptics());
    BindDisplay(engine->display(), *window, options.fullscreen);
    engine->SetRenderer(renderer.get());

    EventPump events(*engine, *window, rumble.get());
    SteadyClock clock;
    WindowLoop loop(*engine, *window, events, clock);
    // The sound device takes a while to open (longest when there is none): the first frame is on
    // screen first. Sounds asked for before then are timed as if played, as without a device.
    std::unique_ptr<SdlAudioOutput> audio;
    loop.AfterFirstPresent([&] {
        ReportFirstFrame(err);
        audio = SdlAudioOutput::Open(err);
        engine->audio().SetOutput(audio.get());
    });
    MoveReport moveReport;
    if (MoveReport::Wanted())
        loop.AfterEachFrame([&] { moveReport.AfterFrame(*engine, window->layout(), err); });
    loop.FinishFirstFrame();
    // Watching the bot: it plays its attempts through the window's frames, every frame stepped
    // (a resting screen would leave it waiting for an event), then the game ends.
    std::unique_ptr<AutoplayBot> bot;
    int attempts = 0;
    if (options.watchAutoplay) {
        engine->frames().SetDrawOnChange(false);
        bot = std::make_unique<AutoplayBot>(
            *engine, options.useContinue, [&](const AttemptResult& r) {
                ++attempts;
                out << attempts << '\t' << r.levelNumber << '\t' << r.catalogueIndex << '\t'
                    << (r.won ? "won" : "lost") << '\n';
                if (attempts >= options.levels) loop.RequestStop();
            });
        loop.BeforeEachFrame([&] { bot->BeforeFrame(); });
    }
    loop.Run();
    bot.reset();
    const int status = engine->exitStatus();

    // Everything that points into the engine lets go of it before it goes, and the scene goes
    // before the sound device and the GL context it may still use.
    engine->SetRenderer(nullptr);
    engine->audio().SetOutput(nullptr);
    UnbindDisplay(engine->display());
    rumble.reset();
    recorder.reset();
    engine.reset();
    audio.reset();
    renderer.reset();
    window.reset();
    return status;
}

}  // namespace cl
