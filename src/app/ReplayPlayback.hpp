// SPDX-License-Identifier: MIT
// ReplayPlayback: a replay played again, frame by frame: an engine set up as the attempt began
// (its store, screen, clock and random streams, the level as it was played), each recorded input
// handed in before its frame and each frame stepped by exactly its recorded time. The playback
// records itself as it goes, so it can say whether it came to the attempt's end.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "flow/Replay.hpp"
#include "app/ReplayRecorder.hpp"
#include "platform/Engine.hpp"

namespace cl {

class ReplayPlayback {
  public:
    // The engine for the replay, its play scene loaded; assetsRoot gives the user names.
    ReplayPlayback(const Replay& replay, const std::filesystem::path& assetsRoot,
                   std::vector<Engine::SceneBuilder> scenes);

    Engine& engine() { return *engine_; }
    // Hands in the next frame's inputs and steps it; false once every recorded frame has run.
    bool StepFrame();
    bool done() const { return next_ >= replay_.frames.size(); }
    std::size_t framesPlayed() const { return next_; }
    // The attempt as played back: its board and analytics after the last frame played.
    const Replay& played() const { return *recorder_->attempt(); }
    // Plays every remaining frame.
    void PlayToEnd();
    // After the last frame: an empty text when the board and the analytics events are those the
    // replay recorded, else what differs.
    std::string Difference() const;

  private:
    Replay replay_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::size_t next_ = 0;
    std::size_t nextInput_ = 0;
    std::size_t nextResize_ = 0;
};

// The replay in file, or none after saying on err why it cannot be played.
std::optional<Replay> LoadReplayFile(const std::string& file, std::ostream& err);

// `chromalift --replay FILE --headless`: plays the replay to its end and says whether it came to
// the recorded board and events. Exit status 0 when it did, 1 when it did not or cannot be read.
int RunReplayHeadless(const Options& options, const std::filesystem::path& executablePath,
                      std::vector<Engine::SceneBuilder> scenes, std::ostream& out,
                      std::ostream& err);

}  // namespace cl
