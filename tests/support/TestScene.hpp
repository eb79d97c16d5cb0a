// TestScene: a small scene for tests of one subsystem: an engine with a real store in a fresh
// temporary directory, an in-memory analytics sink and the repository's assets, loading one scene
// that the deriving fixture builds.
#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "platform/Analytics.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Engine.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SqliteStore.hpp"

namespace cl {

class TestScene {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestScene(const std::string& directoryPrefix) : dir(directoryPrefix) {
        std::unique_ptr<Store> opened = SqliteStore::Open(dir.path(), std::cerr);
        store = opened.get();
        engine.SetStore(std::move(opened));
        auto memory = std::make_unique<MemoryAnalytics>();
        analytics = memory.get();
        engine.SetAnalytics(std::move(memory));
        engine.SetResources(std::make_unique<Resources>(CHROMALIFT_SOURCE_DIR));
        engine.SetSceneList({[this](Scene& scene) { Build(scene); }});
    }
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;
    virtual ~TestScene() = default;

    // Loads the scene and runs its first frame, so every Start has run.
    void Load() {
        engine.LoadScene(0);
        engine.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kFrame);
    }
    // Steps frames until done() holds, at most maxFrames; returns whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            engine.Step(kFrame);
        return done();
    }

    TemporaryDirectory dir;
    Engine engine{1};
    Store* store = nullptr;
    MemoryAnalytics* analytics = nullptr;

  protected:
    // Builds the scene's objects at every load.
    virtual void Build(Scene& scene) = 0;
};

}  // namespace cl
