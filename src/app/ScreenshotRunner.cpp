// SPDX-License-Identifier: MIT
#include "app/ScreenshotRunner.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayBot.hpp"
#include "app/HeadlessRunner.hpp"
#include "flow/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/TaskAside.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/ViewportLayout.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/StartOverlay.hpp"

namespace cl {

PixelImage ReadHalvedViewport(const Window& window) {
    const glm::ivec2 size = window.layout().size();
    PixelImage half;
    half.width = size.x / 2;
    half.height = size.y / 2;
    half.rgba.resize(static_cast<std::size_t>(std::max(0, half.width * half.height)) * 4);
    if (half.rgba.empty()) return half;
    // A band of rows at a time, so the full-size frame is never copied out whole. Rows are read
    // from the bottom; with an odd height the top row is the one left out.
    constexpr int kBandPairs = 32;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> band(rowBytes * 2 * kBandPairs);
    const int firstRow = size.y % 2;
    for (int pair = 0; pair < half.height; pair += kBandPairs) {
        const int pairs = std::min(kBandPairs, half.height - pair);
        window.ReadViewportRows(firstRow + 2 * pair, 2 * pairs, band.data());
        for (int p = 0; p < pairs; ++p) {
            const std::uint8_t* lower = band.data() + static_cast<std::size_t>(2 * p) * rowBytes;
            const std::uint8_t* upper = lower + rowBytes;
            // Output rows go top first; the bottom pair is the last row.
            std::uint8_t* out =
                half.rgba.data() + static_cast<std::size_t>(half.height - 1 - (pair + p)) *
                                       static_cast<std::size_t>(half.width) * 4;
            for (int x = 0; x < half.width; ++x, lower += 8, upper += 8, out += 4)
                for (int c = 0; c < 4; ++c)
                    out[c] = static_cast<std::uint8_t>(
                        (upper[c] + upper[c + 4] + lower[c] + lower[c + 4] + 2) / 4);
        }
    }
    return half;
}

namespace {

// Who plays during a screenshot run: nobody; with --autoplay the bot, for --levels attempts, and
// it then rests on the last one's end screen so the picture can show it; with --levels 0 only
// the tap that takes the start overlay away, so the level shows in play, untouched.
class PosePlayer {
  public:
    PosePlayer(Engine& engine, const Options& options)
        : engine_(&engine),
          options_(options),
          bot_(engine, options.useContinue, [this](const AttemptResult&) { ++attempts_; }) {}

    void BeforeFrame() {
        if (!options_.autoplay) return;
        if (options_.levels <= 0) {
            TapOverlayAway();
            PressPoseKeys();
            return;
        }
        const GameManager* rules = GameManager::instance.Get();
        const bool ended = rules && rules->finished;
        // With --continue the bot answers the end screens itself (buying continues); it rests
        // once it has finished its attempts, before the next level loads.
        const bool resting = options_.useContinue ? attempts_ >= options_.levels
                                                  : ended && attempts_ >= options_.levels - 1;
        if (!resting) bot_.BeforeFrame();
    }

  private:
    // The --keys pose, once play has begun: one key every 10 frames, in order.
    void PressPoseKeys() {
        const GameManager* rules = GameManager::instance.Get();
        if (!rules || !rules->started || keysPressed_ >= PoseKeys().size()) return;
        if (++framesSinceKey_ < 10) return;
        framesSinceKey_ = 0;
        engine_->input().KeyDown(PoseKeys()[keysPressed_++]);
    }
    const std::vector<Key>& PoseKeys() {
        if (!keysParsed_) {
            keysParsed_ = true;
            std::stringstream names(options_.keys);
            for (std::string name; std::getline(names, name, ',');) {
                static const std::map<std::string, Key> kNames = {
                    {"left", Key::Left},    {"right", Key::Right}, {"up", Key::Up},
                    {"down", Key::Down},    {"enter", Key::Enter}, {"space", Key::Space},
                    {"escape", Key::Escape}};
                const auto found = kNames.find(name);
                if (found != kNames.end()) {
                    keys_.push_back(found->second);
                } else {
                    std::cerr << "chromalift: --keys: no key called \"" << name << "\"; skipped\n";
                }
            }
        }
        return keys_;
    }

    void TapOverlayAway() {
        PointerInput& input = engine_->input();
        if (input.isHeld()) {
            input.Release(input.position());
            return;
        }
        const StartOverlay* overlay = engine_->scene().FindObjectOfType<StartOverlay>();
        const auto* rect = overlay ? overlay->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect) return;
        const glm::vec2 centre = rect->screenRect().center();
        if (PointerInput::FindPressTarget(engine_->scene(), centre) == &overlay->gameObject())
            input.Press(centre);
    }

    Engine* engine_;
    const Options& options_;
    int attempts_ = 0;
    AutoplayBot bot_;
    std::vector<Key> keys_;
    bool keysParsed_ = false;
    std::size_t keysPressed_ = 0;
    int framesSinceKey_ = 0;
};

}  // namespace

int RunScreenshot(const Options& options, const std::filesystem::path& executablePath,
                  std::vector<Engine::SceneBuilder> scenes, std::ostream& out, std::ostream& err,
                  AfterScreenshot after) {
    WindowSettings settings;
    settings.hidden = true;
    settings.width = options.pictureWidth * 2;
    settings.height = options.pictureHeight * 2;
    // The halving below smooths edges; the driver's multisampling would add nothing.
    settings.multisamples = 0;
    // Loading the GL driver is most of the window's time: the game plays its frames, and the CPU
    // paints what the last one shows, meanwhile.
    if (!Window::LoadDriverAhead(settings, err)) return 1;
    std::unique_ptr<Window> window;

    // At twice the default picture's size the viewport is the headless screen (1080 x 1920), so
    // the game lays itself out exactly as in a headless run.
    const ViewportLayout planned = Window::PlannedLayout(settings);
    // A picture changes nothing: on a data directory another copy is using it shows that progress.
    HeadlessSession session =
        StartHeadlessSession(options, executablePath, std::move(scenes), err, true);
    if (!session.engine) return 1;
    Engine& engine = *session.engine;
    SyncScreenSize(engine.display(), planned);

    RendererSettings rendererSettings;
    rendererSettings.assetsRoot = engine.resources().root();
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::CreateWithoutGl(planned, rendererSettings, err);

    auto player = std::make_unique<PosePlayer>(engine, options);
    // Only the last frame is drawn: the others would be thrown away.
    const int frames = std::max(1, options.frames);
    for (int frame = 0; frame + 1 < frames; ++frame) {
        player->BeforeFrame();
        engine.Step(kHeadlessFrameSeconds);
    }
    player->BeforeFrame();
    engine.StepToDrawing(kHeadlessFrameSeconds);
    renderer->Prepare(engine.scene());

    window = Window::Open(settings, err);
    if (!window) return 1;
    window->PrepareDrawable();
    // A window given more pixels than asked (a high-DPI screen) is drawn at its own size; what
    // was prepared for the other is then made again as it is drawn.
    renderer->SetLayout(window->layout());
    SyncScreenSize(engine.display(), *window);
    if (!renderer->StartGl(err)) return 1;
    engine.SetRenderer(renderer.get());
    engine.FinishStep();
    engine.SetRenderer(nullptr);

    const PixelImage frame = ReadHalvedViewport(*window);
    const std::uint32_t seed = engine.random().seed();
    // The picture is encoded and written while the game (and, for a caller that goes on, the
    // renderer and the window) is taken down: each takes a few milliseconds, and neither needs
    // the other.
    std::ostringstream writeErrors;
    bool written = false;
    TaskAside writer([&] { written = WritePng(options.screenshot, frame, writeErrors); });
    const bool endProcess = after == AfterScreenshot::EndProcess;
    player.reset();
    if (!endProcess) renderer.reset();
    // The game always goes the usual way: its store is closed and a scratch directory removed.
    session.engine.reset();
    session.scratch.reset();
    if (!endProcess) window.reset();
    writer.Wait();
    err << writeErrors.str();
    if (written)
        out << "chromalift: wrote " << options.screenshot << " (" << frame.width << " x "
            << frame.height << ", frame " << frames << ", seed " << seed << ")\n";
    const int status = written ? 0 : 1;
    if (endProcess) {
        out.flush();
        err.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace cl
