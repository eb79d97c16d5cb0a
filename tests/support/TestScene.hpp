// SPDX-License-Identifier: MIT
// TestScene: a small scene for tests of one subsystem: an engine with a real store in a fresh
// temporary directory, an in-memory analytics sink and the repository's assets, loading one scene
// that the deriving fixture builds. Tests that drive the engine directly include Engine.hpp.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/Analytics.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"

namespace cl {

class Engine;

class TestScene {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestScene(const std::string& directoryPrefix);
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;
    virtual ~TestScene();

    // Loads the scene and runs its first frame, so every Start has run.
    void Load();
    void Frames(int n);
    // Steps frames until done() holds, at most maxFrames; returns whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // An injected tap (press and release in one frame) at a screen point, and that frame.
    void TapAt(glm::vec2 screenPoint);

    TemporaryDirectory dir;

  private:
    std::unique_ptr<Engine> owned_;

  public:
    Engine& engine;
    Store* store = nullptr;
    MemoryAnalytics* analytics = nullptr;

  protected:
    // Builds the scene's objects at every load.
    virtual void Build(Scene& scene) = 0;
};

}  // namespace cl
