// SPDX-License-Identifier: MIT
#include "platform/Engine.hpp"

#include <algorithm>
#include <cassert>
#include <iostream>

#include "platform/LookHash.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"

namespace cl {

Engine::Engine(std::uint32_t seed)
    : random_(seed),
      looksRandom_(seed ^ 0x9e3779b9u),
      routines_(time_),
      tweens_(looksRandom_),
      analytics_(std::make_unique<NullAnalytics>()) {}

Engine::~Engine() {
    routines_.StopAll();
    scene_.reset();
}

void Engine::SetSceneList(std::vector<SceneBuilder> scenes) {
    sceneList_ = std::move(scenes);
}

void Engine::SetStore(std::unique_ptr<Store> store) {
    store_ = std::move(store);
}
std::unique_ptr<Analytics> Engine::TakeAnalytics() {
    std::unique_ptr<Analytics> taken = std::move(analytics_);
    analytics_ = std::make_unique<NullAnalytics>();
    return taken;
}

void Engine::SetAnalytics(std::unique_ptr<Analytics> analytics) {
    analytics_ = analytics ? std::move(analytics) : std::make_unique<NullAnalytics>();
}
void Engine::SetResources(std::unique_ptr<Resources> resources) {
    resources_ = std::move(resources);
}

Store& Engine::store() {
    assert(store_ && "the app sets a store before the first scene load");
    return *store_;
}

Resources& Engine::resources() {
    assert(resources_ && "the app sets the resources before the first scene load");
    return *resources_;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        std::cerr << "chromalift: no scene " << buildIndex << " in the scene list\n";
        return;
    }
    pendingSceneLoad_ = buildIndex;
    if (!inFrame_) ApplyPendingSceneLoad();
}

void Engine::Step(float dt) {
    StepToDrawing(dt);
    FinishStep();
}

void Engine::StepToDrawing(float dt) {
    BeginFrame(dt);
    if (input_.hasPending() || input_.isHeld()) frames_.NoteInput(time_.time);
    if (scene_) {
        // 1. Nothing gets input or Update before it has started.
        scene_->RunPendingStarts();
        // 2. Pointer and key events reach their targets.
        input_.DispatchFrame(*scene_);
        // 3. Updates, in creation order (physics bodies and particles simulate here too).
        scene_->RunUpdates();
    }
    // 4. Routines whose wait has ended.
    routines_.ResumeDue();
    // 5. Tweens, with their completion steps; tweens made in those steps start next frame.
    tweens_.SetLoopsResting(frames_.loopsResting());
    tweens_.Advance(time_.deltaTime);
}

void Engine::FinishStep() {
    // 6. Drawing, when there is a window (and, drawing on change, something to show).
    DrawFrame();
    // 7. Removals come last: anything earlier in the frame may still expect an object it removed
    // to exist. A queued scene load follows them.
    if (scene_) scene_->FlushRemovals(time_.time);
    if (observer_) observer_->FrameEnding(*this);
    ApplyPendingSceneLoad();
    SettleFrame();
    inFrame_ = false;
}

void Engine::BeginFrame(float dt) {
    inFrame_ = true;
    loadedThisFrame_ = false;
    // After a frame that left nothing due, the gap was asleep by construction: no cascade can
    // have been cut short, so the cap would only lose time.
    const bool slept = frames_.drawOnChange() && frames_.leftIdle();
    time_.deltaTime = slept || exactDeltaTimes_ ? std::max(dt, 0.0f)
                                                : std::clamp(dt, 0.0f, FrameTime::kMaxDeltaTime);
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    if (observer_) observer_->FrameBegun(*this);
}

void Engine::DrawFrame() {
    const bool tracking = frames_.drawOnChange() && scene_;
    LookHash look;
    if (tracking) scene_->AddLook(look);
    const bool draw = frames_.DecideDraw(look.value(), tracking);
    if (draw && scene_ && renderer_) renderer_->Render(*scene_);
}

void Engine::SettleFrame() {
    if (!frames_.drawOnChange()) return;
    FrameDemand::FrameFacts facts;
    facts.inputPendingOrHeld = input_.hasPending() || input_.isHeld();
    const std::uint64_t structure = scene_ ? scene_->structureVersion() : 0;
    facts.sceneStructureChanged = loadedThisFrame_ || structure != settledStructure_;
    settledStructure_ = structure;
    facts.tweensRunning = tweens_.anyMoving();
    facts.loopingTweens = tweens_.anyLooping();
    facts.routineNextFrame = routines_.WantsNextFrame(facts.nextDue);
    if (scene_) facts.nextDue = std::min(facts.nextDue, scene_->nextDelayedRemoval());
    facts.loadPending = pendingSceneLoad_ >= 0;
    frames_.Settle(facts, time_.time);
}

void Engine::ApplyPendingSceneLoad() {
    if (pendingSceneLoad_ < 0) return;
    const int index = pendingSceneLoad_;
    pendingSceneLoad_ = -1;
    // The old scene's routines and tweens end with it; the store, the random sources, the
    // master volume and the services carry over.
    routines_.StopAll();
    tweens_.KillAll();
    scene_.reset();
    if (observer_) observer_->SceneLoading(*this, index);
    scene_ = std::make_unique<Scene>(*this, index);
    ++sceneLoads_;
    loadedThisFrame_ = true;
    frames_.Invalidate();
    scene_->Construct([&] { sceneList_[static_cast<size_t>(index)](*scene_); });
}

}  // namespace cl
