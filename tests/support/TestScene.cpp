// SPDX-License-Identifier: MIT
#include "support/TestScene.hpp"

#include <iostream>

#include "platform/Engine.hpp"
#include "platform/Resources.hpp"
#include "platform/SqliteStore.hpp"

namespace cl {

// Wires an engine to a store, an analytics sink and a one-entry scene list, then advances it in
// fixed kFrame steps. The list entry calls the pure virtual Build, so Load must wait until the
// deriving fixture is constructed.
TestScene::TestScene(const std::string& directoryPrefix)
    : dir(directoryPrefix), owned_(std::make_unique<Engine>(1)), engine(*owned_) {
    // The raw pointer is taken before the move, which empties opened; the engine then owns the
    // store.
    std::unique_ptr<Store> opened = SqliteStore::Open(dir.path(), std::cerr);
    store = opened.get();
    engine.SetStore(std::move(opened));
    auto memory = std::make_unique<MemoryAnalytics>();
    analytics = memory.get();
    engine.SetAnalytics(std::move(memory));
    engine.SetResources(std::make_unique<Resources>(CHROMALIFT_SOURCE_DIR));
    engine.SetSceneList({[this](Scene& scene) { Build(scene); }});
}

// Defaulted here because unique_ptr needs the complete Engine, which the header only
// forward-declares.
TestScene::~TestScene() = default;

void TestScene::Load() {
    engine.LoadScene(0);
    engine.Step(kFrame);
}

void TestScene::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine.Step(kFrame);
}

bool TestScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i)
        engine.Step(kFrame);
    // Asked again so that a condition met by the last allowed step counts; with maxFrames 0 this
    // is the only check.
    return done();
}

void TestScene::TapAt(glm::vec2 screenPoint) {
    engine.input().Press(screenPoint);
    engine.input().Release(screenPoint);
    engine.Step(kFrame);
}

}  // namespace cl
