// SPDX-License-Identifier: MIT
// The window's costs on this machine's software GL, at the default 540 x 960 window: one frame of
// a bare SDL + GL window (the baseline), of a synthetic board (9 x 12 lit blocks, cell faces, a
// particle burst and a screen of labels and pictures) and of the real play scene on level 0 and on
// the largest catalogue level; then cold start to the first frame and peak memory, each measured
// in a fresh process, bare window against the game.
//
// Run offscreen: SDL_VIDEODRIVER=offscreen build/bench/chromalift_bench --benchmark_filter=Window
// "Time" is wall time, rasterising included (the frame ends with glFinish); "CPU" is the game
// thread's own time, which is what a phone's GPU would leave on the CPU.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.hpp"
#include "board/Levels.hpp"
#include "platform/Camera.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/GameObject.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Renderers.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/audio/SdlAudioOutput.hpp"
#include "platform/render/GlApi.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/render/WindowDisplay.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameMeshes.hpp"
#include "scenes/GamePictures.hpp"
#include "scenes/SceneList.hpp"

extern char** environ;

namespace cl {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void PreferOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::unique_ptr<Window> OpenBenchWindow() {
    PreferOffscreen();
    WindowSettings settings;
    settings.hidden = true;
    return Window::Open(settings, std::cerr);
}

// A frame as the loop runs it: the engine's step (which draws), the swap, and the wait for the
// rasteriser to finish, so the frame's whole cost is counted.
void RunFrame(Engine& engine, Window& window) {
    engine.Step(kFrame);
    window.Present();
    gl::Finish();
}

// A 9 x 12 board with faces and lit blocks, a burst of particles and a screen of labels.
void BuildSyntheticBoard(Scene& scene) {
    RegisterGamePictures();  // the coins of the screen's tiles
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().localPosition = {-0.78f + 0.555f * 4 - 2.22f, 5.0f - 1.15f * 5.5f, -20.0f};
    eye.AddComponent<Camera>().orthographicSize = 10.0f;
    const glm::vec4 colors[8] = {{0.93f, 0.2f, 0.22f, 1}, {1, 0.84f, 0.15f, 1},
                                 {0.2f, 0.78f, 0.3f, 1},  {0.2f, 0.45f, 0.95f, 1},
                                 {0.62f, 0.3f, 0.85f, 1}, {0.2f, 0.85f, 0.85f, 1},
                                 {0.95f, 0.45f, 0.7f, 1}, {1, 0.55f, 0.1f, 1}};
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 9; ++j) {
            const glm::vec3 at(1.11f * j - 3.0f, 5.0f - 1.15f * i, 0.0f);
            GameObject& cell = scene.CreateObject("cell");
            cell.transform().localPosition = at;
            cell.AddComponent<SpriteRenderer>("cell", glm::vec4(1, 1, 1, 0.4f)).size = {1.08f,
                                                                                        1.12f};
            GameObject& block = scene.CreateObject("block");
            block.transform().localPosition = at + glm::vec3(0, 0, -1);
            block.transform().localScale = glm::vec3(0.92f);
            const int kind = (i * 7 + j * 3) % 10;
            if (kind == 8)
                block.AddComponent<MeshRenderer>(MeshKind::RoundedCube,
                                                 Material{"Brick", {0.62f, 0.36f, 0.2f, 1}, Shading::Masonry});
            else if (kind == 9)
                block.AddComponent<MeshRenderer>(GameMeshes().bomb,
                                                 Material{"Bomb", {0.15f, 0.16f, 0.2f, 1}});
            else
                block.AddComponent<MeshRenderer>(MeshKind::RoundedCube,
                                                 Material{"Block", colors[kind]});
        }
    GameObject& burst = scene.CreateObject("burst");
    burst.transform().localPosition = {0, 0, -3};
    ParticleEmitter& emitter = burst.AddComponent<ParticleEmitter>();
    emitter.rateOverTime = 120.0f;
    emitter.startSize = 0.3f;
    emitter.spreadAngle = 180.0f;

    Canvas& canvas = CreateCanvas(scene, "canvas");
    for (int i = 0; i < 12; ++i) {
        RectTransform& tile = CreateScreenElement(scene, "tile", &canvas.transform());
        tile.SetSizeDelta({160, 160});
        tile.SetAnchoredPosition({-450.0f + 82.0f * i, 820.0f});
        tile.gameObject().AddComponent<Image>(i % 2 ? "rounded-rect" : "coin");
        RectTransform& label = CreateScreenElement(scene, "label", &tile.transform());
        label.SetSizeDelta({160, 60});
        label.gameObject().AddComponent<Text>(std::to_string(i * 3) + "<color=#ff0000>!</color>");
    }
    RectTransform& hint = CreateScreenElement(scene, "hint", &canvas.transform());
    hint.SetSizeDelta({900, 200});
    hint.SetAnchoredPosition({0, 600});
    hint.gameObject()
        .AddComponent<Text>(
            "Complete your <color=green>goals</color>\nin "
            "<color=green>move limit!")
        .fontSize = 56.0f;
}

void BM_WindowBareClear(benchmark::State& state) {
    std::unique_ptr<Window> window = OpenBenchWindow();
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    for (auto _ : state) {
        gl::ClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Present();
        gl::Finish();
    }
}

void BM_WindowSyntheticBoardFrame(benchmark::State& state) {
    std::unique_ptr<Window> window = OpenBenchWindow();
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    std::unique_ptr<SceneRenderer> renderer =
        SceneRenderer::Create(window->layout(), {}, std::cerr);
    Engine engine;
    SyncScreenSize(engine.display(), *window);
    engine.SetRenderer(renderer.get());
    engine.SetSceneList({BuildSyntheticBoard});
    engine.LoadScene(0);
    for (int i = 0; i < 30; ++i)
        RunFrame(engine, *window);  // pictures and labels drawn once
    for (auto _ : state)
        RunFrame(engine, *window);
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["meshes"] = renderer->stats().meshInstances;
    state.counters["quads"] = renderer->stats().quads;
    engine.SetRenderer(nullptr);
}

// The level number (below 29, where it is the catalogue index) whose board has the most cells.
int LargestLevelNumber(const std::filesystem::path& assetsRoot) {
    const std::optional<std::string> text = Resources(assetsRoot).LoadText("level");
    if (!text) return 0;
    const Levels::ReadResult read = Levels::ReadLevelList(*text);
    int best = 0;
    std::size_t bestCells = 0;
    for (std::size_t i = 0; i < read.levels.levels.size() && i < 29; ++i) {
        std::size_t cells = 0;
        bool inNumber = false;
        for (char c : read.levels.levels[i].levelDesign) {
            const bool digit = c >= '0' && c <= '9';
            cells += digit && !inNumber;
            inNumber = digit;
        }
        if (cells > bestCells) {
            bestCells = cells;
            best = static_cast<int>(i);
        }
    }
    return best;
}

std::filesystem::path AssetsRoot() {
    return CHROMALIFT_SOURCE_DIR;
}

// The real play scene of a level number, in a throw-away data directory, on a bench window.
struct PlaySession {
    TemporaryDirectory data{"chromalift-bench-"};
    std::unique_ptr<Window> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<Engine> engine;

    bool Start(int levelNumber) {
        window = OpenBenchWindow();
        if (!window) return false;
        RendererSettings settings;
        settings.assetsRoot = AssetsRoot();
        renderer = SceneRenderer::Create(window->layout(), settings, std::cerr);
        if (!renderer) return false;
        GameConfig config;
        config.dataDir = data.path();
        config.assetsRoot = AssetsRoot();
        config.analytics = false;
        config.startLevel = levelNumber;
        engine = CreateGameEngine(config, GameScenes(), std::cerr);
        SyncScreenSize(engine->display(), *window);
        engine->SetRenderer(renderer.get());
        engine->LoadScene(0);
        return true;
    }
    ~PlaySession() {
        if (engine) engine->SetRenderer(nullptr);
        engine.reset();
        renderer.reset();
        window.reset();
    }
};

void BM_WindowPlaySceneFrame(benchmark::State& state) {
    const int level =
        state.range(0) < 0 ? LargestLevelNumber(AssetsRoot()) : static_cast<int>(state.range(0));
    PlaySession session;
    if (!session.Start(level)) {
        state.SkipWithError("no offscreen window");
        return;
    }
    // The board settles and the start screen's looks are all drawn once.
    for (int i = 0; i < 120; ++i)
        RunFrame(*session.engine, *session.window);
    for (auto _ : state)
        RunFrame(*session.engine, *session.window);
    state.SetLabel("level " + std::to_string(level));
    state.counters["draw_calls"] = session.renderer->stats().drawCalls;
    state.counters["meshes"] = session.renderer->stats().meshInstances;
    state.counters["quads"] = session.renderer->stats().quads;
    state.counters["labels"] = session.renderer->stats().labels;
}

// --- Cold start and peak memory, in a fresh process each time -------------------------------

constexpr const char* kChildVariable = "CHROMALIFT_BENCH_CHILD";

// The child's whole life: start like the game (or like a bare window), show one frame, print
// when it was shown, exit.
int RunChild(const std::string& mode) {
    if (mode == "bare") {
        std::unique_ptr<Window> window = OpenBenchWindow();
        if (!window) return 1;
        gl::ClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        window->Present();
        gl::Finish();
        std::printf("first-frame %.9f\n", MonotonicSeconds());
        return 0;
    }
    PlaySession session;
    if (!session.Start(0)) return 1;
    const std::unique_ptr<SdlAudioOutput> audio = SdlAudioOutput::Open(std::cerr);
    session.engine->audio().SetOutput(audio.get());
    RunFrame(*session.engine, *session.window);
    std::printf("first-frame %.9f\n", MonotonicSeconds());
    // Peak memory counts a few seconds of play too, not just the first frame.
    for (int i = 0; i < 180; ++i)
        RunFrame(*session.engine, *session.window);
    session.engine->audio().SetOutput(nullptr);
    return 0;
}

// A child is this same program, run with only this benchmark selected (after the whole program
// is set up, unlike a static initialiser): it does its one job and leaves.
[[maybe_unused]] const bool childRegistered = [] {
    if (const char* mode = std::getenv(kChildVariable)) {
        const std::string job = mode;
        benchmark::RegisterBenchmark("WindowChildProcess", [job](benchmark::State& state) {
            for (auto _ : state) {
            }
            std::fflush(stdout);
            const int status = RunChild(job);
            std::fflush(stdout);
            _exit(status);
        })->Iterations(1);
    }
    return true;
}();

struct ChildResult {
    double firstFrameSeconds = 0.0;  // from spawning to the first frame shown
    double peakMegabytes = 0.0;
};

std::optional<ChildResult> SpawnChild(const std::string& mode) {
    PreferOffscreen();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kChildVariable, std::strlen(kChildVariable)) != 0)
            env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=" + mode);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char filter[] = "--benchmark_filter=WindowChildProcess";
    char* argv[] = {self, filter, nullptr};

    const double start = MonotonicSeconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const std::size_t at = output.find("first-frame ");
    if (at == std::string::npos) return std::nullopt;
    ChildResult result;
    result.firstFrameSeconds = std::strtod(output.c_str() + at + 12, nullptr) - start;
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return result;
}

void ColdStart(benchmark::State& state, const std::string& mode) {
    double peak = 0.0;
    for (auto _ : state) {
        const std::optional<ChildResult> result = SpawnChild(mode);
        if (!result) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(result->firstFrameSeconds);
        peak = std::max(peak, result->peakMegabytes);
    }
    state.counters["peak_rss_MB"] = peak;
}

void BM_WindowColdStartBare(benchmark::State& state) {
    ColdStart(state, "bare");
}
void BM_WindowColdStartGame(benchmark::State& state) {
    ColdStart(state, "game");
}

}  // namespace

BENCHMARK(BM_WindowColdStartBare)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowColdStartGame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowBareClear)
    ->UseRealTime()

    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSyntheticBoardFrame)
    ->UseRealTime()

    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPlaySceneFrame)
    ->Arg(0)
    ->Arg(-1)  // the largest catalogue level
    ->UseRealTime()

    ->Unit(benchmark::kMillisecond);

}  // namespace cl
