// Engine: the frame loop. It owns the loaded scene, the clock, the routines and the tweens, and
// runs one frame at a time, phase by phase (Step). Scene loads are queued and applied last.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/FrameTime.hpp"
#include "platform/Routine.hpp"

namespace cl {

class Scene;

class Engine {
public:
    // Builds the objects of one scene into an empty Scene (Awake is deferred until it returns).
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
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
    Scene& scene() { return *scene_; }

    // Runs one frame of dt seconds (capped at FrameTime::kMaxDeltaTime).
    void Step(float dt);
    const FrameTime& time() const { return time_; }
    bool inFrame() const { return inFrame_; }

    RoutineScheduler& routines() { return routines_; }

private:
    void BeginFrame(float dt);
    void ApplyPendingSceneLoad();

    FrameTime time_;
    RoutineScheduler routines_;
    std::vector<SceneBuilder> sceneList_;
    std::unique_ptr<Scene> scene_;
    int pendingSceneLoad_ = -1;
    bool inFrame_ = false;
};

}  // namespace cl
