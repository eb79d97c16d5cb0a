// SPDX-License-Identifier: MIT
// ReplayRecorder: keeps the replay of the level attempt under way. Each load of the play scene
// begins an attempt: the recorder notes where the random streams, the clock, the screen and the
// store stand and which level is played, then every frame's time and every input with its frame,
// and after each frame how the board and the attempt's analytics stand. With a file, the attempt
// is written there (atomically, replacing the one before) after every frame with input, when the
// attempt ends and when the recorder goes, so a crash leaves the replay of the attempt it ended.
#pragma once

#include <filesystem>
#include <optional>

#include "flow/Replay.hpp"
#include "platform/Analytics.hpp"
#include "platform/Engine.hpp"

namespace cl {

class ReplayRecorder final : public FrameObserver {
  public:
    // Observes engine (and tees its analytics) until destroyed. file empty: memory only.
    ReplayRecorder(Engine& engine, std::filesystem::path file);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The attempt under way, or none before the first play scene (or in the editor's scene).
    const std::optional<Replay>& attempt() const { return attempt_; }

    void SceneLoading(Engine& engine, int buildIndex) override;
    void FrameBegun(Engine& engine) override;
    void FrameEnding(Engine& engine) override;

  private:
    void Write();

    Engine* engine_;
    std::filesystem::path file_;
    MemoryAnalytics events_;
    std::optional<Replay> attempt_;
    bool inputThisFrame_ = false;
    bool levelKnown_ = false;  // the attempt's board has been built
    bool written_ = true;
};

}  // namespace cl
