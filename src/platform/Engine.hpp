// SPDX-License-Identifier: MIT
// Engine: the frame loop and the services of the running game. It owns the loaded scene, the
// clock, routines, tweens, input, the two random sources and the platform services, and runs one
// frame at a time, phase by phase (Step). Scene loads are queued and applied last. After each
// frame it answers, through frames(), whether the next one needs running and drawing, and when
// the next scheduled wake is (see FrameDemand), so a still screen costs nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Analytics.hpp"
#include "platform/AudioMixer.hpp"
#include "platform/Display.hpp"
#include "platform/FrameDemand.hpp"
#include "platform/FrameRenderer.hpp"
#include "platform/FrameTime.hpp"
#include "platform/Haptics.hpp"
#include "platform/PointerInput.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Routine.hpp"
#include "platform/SceneBuilder.hpp"
#include "platform/Tween.hpp"

namespace cl {

class Engine;
class Resources;
class Scene;
class Store;

// Hears the engine's frames and scene loads (a replay recorder): a scene about to be built, with
// the engine as it stands then; each frame's time once the frame has begun; and each frame once
// its removals are done, before a queued scene load.
class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    virtual void SceneLoading(Engine& engine, int buildIndex) = 0;
    virtual void FrameBegun(Engine& engine) = 0;
    virtual void FrameEnding(Engine& engine) = 0;
};

class Engine {
  public:
    // Builds the objects of one scene into an empty Scene (Awake is deferred until it returns).
    using SceneBuilder = cl::SceneBuilder;

    // seed: the game's random source (the replay contract); the looks source is seeded from it.
    explicit Engine(std::uint32_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The game's scene list; index 0 is the play scene.
    void SetSceneList(std::vector<SceneBuilder> scenes);
    int sceneCount() const { return static_cast<int>(sceneList_.size()); }
    // Queues a load of the scene at buildIndex: at the end of the current frame every object is
    // destroyed and the scene is built anew. Called between frames, it loads at once.
    void LoadScene(int buildIndex);
    bool hasScene() const { return scene_ != nullptr; }
    // Scene loads so far, the one being built included: 1 during the game's first scene.
    int sceneLoads() const { return sceneLoads_; }
    Scene& scene() { return *scene_; }

    // Runs one frame of dt seconds, capped at FrameTime::kMaxDeltaTime, except after a frame that
    // left nothing due (frames().schedule().stepNow false): then the loop may have slept, nothing
    // could happen meanwhile, and the whole of dt counts, so the game clock stays true.
    void Step(float dt);
    // Step in two halves, for a caller with work to do between a frame's logic and its drawing
    // (the screenshot opens its window there): the frame up to its drawing, then the rest.
    void StepToDrawing(float dt);
    void FinishStep();
    const FrameTime& time() const { return time_; }
    bool inFrame() const { return inFrame_; }

    RoutineScheduler& routines() { return routines_; }
    TweenEngine& tweens() { return tweens_; }
    PointerInput& input() { return input_; }
    // The game's draws: only those the game rules name, so a seed replays a game exactly.
    RandomSource& random() { return random_; }
    // Draws for looks only (shakes, particles, shards).
    RandomSource& looksRandom() { return looksRandom_; }
    Display& display() { return display_; }
    Haptics& haptics() { return haptics_; }
    AudioMixer& audio() { return audio_; }
    // Drawing on change: what the next frame asks of the loop, and the requests that shape it.
    FrameDemand& frames() { return frames_; }
    const FrameDemand& frames() const { return frames_; }

    // Replays. The observer hears every scene load and frame (nullptr: none). A replay's player
    // puts the clock where the recorded attempt began, and steps each frame by exactly its
    // recorded time: no cap, which the recording already applied.
    void SetFrameObserver(FrameObserver* observer) { observer_ = observer; }
    void RestoreClock(double time, std::int64_t frameCount) {
        time_.time = time;
        time_.frameCount = frameCount;
    }
    void SetExactDeltaTimes(bool on) { exactDeltaTimes_ = on; }

    // Services that live on disk. The app (or a test) sets them before the first scene load;
    // they outlive every scene.
    void SetStore(std::unique_ptr<Store> store);
    void SetAnalytics(std::unique_ptr<Analytics> analytics);
    // The analytics set so far, handed over (a tee wraps it); the engine keeps a silent one.
    std::unique_ptr<Analytics> TakeAnalytics();
    void SetResources(std::unique_ptr<Resources> resources);
    void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    Store& store();
    Analytics& analytics() { return *analytics_; }
    Resources& resources();

    // The status the process ends with (0 unless the game reports a failure), and the game's
    // own request to end it (a Quit button); the window loop stops at the end of that frame.
    void SetExitStatus(int status) { exitStatus_ = status; }
    int exitStatus() const { return exitStatus_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void BeginFrame(float dt);
    // Phase 6: draws when a renderer is installed and the picture can differ from the last one.
    void DrawFrame();
    // Fills in frames_' answer for the next frame.
    void SettleFrame();
    void ApplyPendingSceneLoad();

    FrameTime time_;
    RandomSource random_;
    RandomSource looksRandom_;
    RoutineScheduler routines_;
    TweenEngine tweens_;
    PointerInput input_;
    Display display_;
    Haptics haptics_;
    AudioMixer audio_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Resources> resources_;
    FrameRenderer* renderer_ = nullptr;
    FrameDemand frames_;
    std::uint64_t settledStructure_ = 0;
    bool loadedThisFrame_ = false;
    FrameObserver* observer_ = nullptr;
    bool exactDeltaTimes_ = false;

    std::vector<SceneBuilder> sceneList_;
    std::unique_ptr<Scene> scene_;
    int pendingSceneLoad_ = -1;
    int sceneLoads_ = 0;
    bool inFrame_ = false;
    int exitStatus_ = 0;
    bool quitRequested_ = false;
};

}  // namespace cl
