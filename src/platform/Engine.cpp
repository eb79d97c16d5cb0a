#include "platform/Engine.hpp"

#include <algorithm>
#include <iostream>

#include "platform/Scene.hpp"

namespace cl {

Engine::Engine() : routines_(time_) {}

Engine::~Engine() {
    routines_.StopAll();
    scene_.reset();
}

void Engine::SetSceneList(std::vector<SceneBuilder> scenes) { sceneList_ = std::move(scenes); }

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        std::cerr << "chromalift: no scene " << buildIndex << " in the scene list\n";
        return;
    }
    pendingSceneLoad_ = buildIndex;
    if (!inFrame_) ApplyPendingSceneLoad();
}

void Engine::Step(float dt) {
    BeginFrame(dt);
    if (scene_) {
        // 1. Nothing gets input or Update before it has started.
        scene_->RunPendingStarts();
        // 3. Updates, in creation order.
        scene_->RunUpdates();
    }
    // 4. Routines whose wait has ended.
    routines_.ResumeDue();
    // 7. Removals come last: anything earlier in the frame may still expect an object it removed
    // to exist. A queued scene load follows them.
    if (scene_) scene_->FlushRemovals(time_.time);
    ApplyPendingSceneLoad();
    inFrame_ = false;
}

void Engine::BeginFrame(float dt) {
    inFrame_ = true;
    time_.deltaTime = std::clamp(dt, 0.0f, FrameTime::kMaxDeltaTime);
    time_.time += time_.deltaTime;
    ++time_.frameCount;
}

void Engine::ApplyPendingSceneLoad() {
    if (pendingSceneLoad_ < 0) return;
    const int index = pendingSceneLoad_;
    pendingSceneLoad_ = -1;
    routines_.StopAll();
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, index);
    scene_->Construct([&] { sceneList_[static_cast<size_t>(index)](*scene_); });
}

}  // namespace cl
