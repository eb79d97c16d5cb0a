// SPDX-License-Identifier: MIT
// EditorPanel: the level editor's controls, drawn with Dear ImGui beside the game's view of the
// tiles. One window holds the level list with its "unsaved" mark, undo and redo, duplicate, move
// and delete, the level's moves, colours and goals with what keeps it from being played, the kind
// to paint with, the grid size inputs, Create grid, New level, Save and Play, and the editor's
// last notice; another runs the simulation of the edited level and shows how it plays; the tile
// tools and the catalogue window (CatalogueView) open from the first.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "editor/CatalogueView.hpp"
#include "editor/LevelPlay.hpp"
#include "editor/RunExport.hpp"
#include "editor/SideBySide.hpp"
#include "editor/SimulatorRun.hpp"

namespace cl {

class TileManager;

class EditorPanel {
  public:
    // Simulations and plays start the game's executable with these settings.
    explicit EditorPanel(SimulatorSettings simulator) : settings_(std::move(simulator)) {}

    // A window's place and size, in window points.
    struct Area {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
    };

    // Builds this frame's controls for the scene's TileManager; call between ImGui's frame start
    // and its draw. Operations the designer asks for run at once, between engine frames.
    void Draw(Area controls, Area results);
    // Takes in what finished since the last frame (a tune sets the move limit and starts its
    // check run, a play window closed); Draw does it first.
    void Poll();

    // What the Simulate button does: the simulator plays the tiles as they are now (not the file)
    // as the edited level, with the chosen bot. Returns false, with the reason shown in the
    // panel, when it cannot start.
    bool StartSimulation();
    // What Tune moves does: one run at a generous limit gives an upper bound of the win rate at
    // every smaller limit; the smallest limit whose bound reaches the target is played for real,
    // and the limits above it while they fall short. The first that reaches the target becomes
    // the level's (one undo step), its run shown as the simulation.
    bool StartTune();
    // The chosen bot (an index into kPersonas), the plays per run and the tune's target.
    void Choose(int persona, int plays, int targetPercent) {
        persona_ = persona;
        plays_ = plays;
        targetPercent_ = targetPercent;
    }
    // A simulation, tune or game is under way: the panel has progress to show, so the window
    // should keep drawing a few times a second even without input.
    bool busy() const {
        return simulation_.running() || tuneRun_.running() || play_.running() > 0 ||
               (tuned_ && tuned_->checking) || catalogue_.busy() || compare_.running();
    }
    // What Compare does: the edited level and another (compareWith: -1 for the same entry as
    // last saved, else a catalogue entry as it is now) played by the chosen bot on the same
    // seeds. False, with the reason shown, when it cannot start.
    bool StartCompare(int compareWith);
    const SideBySide& comparison() const { return compare_; }
    // The seed of play 0 of every run (play i has seed + i); the Play window's seed, 0 for a new
    // one each game.
    void SetSeeds(std::uint32_t runs, std::uint32_t play) {
        settings_.seed = runs;
        playSeed_ = static_cast<int>(play);
    }

    // Export of the shown run: CSV and JSON written into exportFolder at once; the charts as PNG
    // once the frame that shows them is drawn (WritePendingCharts). False, with the reason shown,
    // when there is no run or a file cannot be written.
    enum class Export { Csv, Json, Png };
    bool ExportRun(Export kind);
    std::string exportFolder;  // empty: the working directory
    const std::string& exportNotice() const { return exportNotice_; }
    // Writes a rectangle of the window (window points) as a PNG; false with *why. The window
    // installs it; without one the charts cannot be exported.
    std::function<bool(Area rect, const std::filesystem::path& file, std::string* why)> chartWriter;
    // Call after the frame is drawn and before it is shown.
    void WritePendingCharts();

    // Polls until no run is left, at most timeoutSeconds; true when they all ended.
    bool WaitForRuns(double timeoutSeconds);
    const SimulatorRun& simulation() const { return simulation_; }
    // Why the run shown no longer describes its level (edited, moved or deleted since, undo
    // included); empty while it does or when no run is shown.
    std::string ShownRunWarning() const;
    // The move limit the last tune chose, once it is in.
    std::optional<int> tunedMoves() const { return tuned_ ? tuned_->chosen : std::nullopt; }

    // What Delete does: the next frame asks whether the level should go.
    void AskToDelete() { deleteAsked_ = true; }
    // A question waits for the designer's answer this frame: the editor's window should come
    // above a game's window that may cover it.
    bool asks() const { return asks_; }

    // What the Play button does: the game on the edited level, in its own window.
    bool StartPlay();
    // The shown run's kept plays, by outcome, and what "watch this play" does: the game plays
    // the play's replay in its own window.
    struct WatchablePlay {
        int play = 0;  // play i of the run: seed S + i
        std::filesystem::path file;
        bool won = false;
        double seconds = 0.0;  // game time the attempt took
    };
    const std::vector<WatchablePlay>& watchablePlays();
    bool WatchPlay(int play);
    LevelPlay& play() { return play_; }
    CatalogueView& catalogue() { return catalogue_; }
    // Arguments put before the game's own when Play starts it (tests run it headless).
    void SetPlayArguments(std::vector<std::string> arguments) {
        playArguments_ = std::move(arguments);
    }

  private:
    // The most moves a tune tries.
    static constexpr int kMaxTunedMoves = 500;

    struct Played {
        Levels::LevelList catalogue;  // with the tiles written into the edited level
        int index = 0;
        Levels::Level level;
    };
    struct Tuned {
        int index = 0;
        std::string design;
        std::string bot;
        double target = 0.6;
        int ceiling = 0;
        int plays = 0;
        std::vector<LimitPoint> curve;
        // The curve's answer, then each limit above it played while the one before fell short.
        std::optional<int> chosen;
        bool checking = false;  // a run at `chosen` is under way; the level keeps its limit
        std::vector<std::pair<int, double>> checked;  // limit played, win rate measured
    };

    // The tune's steps: its curve in, then each run at a limit it chose.
    void PollTuneRun();
    void PollTuneCheck();
    // The level the tune started from, unchanged since; else none, with the notice set.
    Levels::Level* LevelStillTuned();
    void DrawControls(Area area);
    void DrawLevelList(TileManager& editor);
    void DrawLevelFields(TileManager& editor);
    void DrawTileTools(TileManager& editor);
    void HandleShortcuts(TileManager& editor);
    static bool GuardedButton(const char* label, bool allowed, const std::string& why);
    void DrawResults(Area area);
    void DrawTuned();
    void DrawSimulated();
    void DrawComparison();
    void DrawExport();
    std::optional<ExportedRun> ShownRun() const;
    std::optional<Played> PlayedNow(std::string* why) const;
    bool StartSimulationAt(std::optional<int> moveLimit);

    SimulatorSettings settings_;
    int persona_ = 0;
    int plays_ = 1000;
    int targetPercent_ = 60;
    SimulatorRun simulation_;
    std::optional<Played> simulated_;
    std::string simulatedBot_;
    std::uint32_t simulatedSeed_ = 0;
    std::string simulationNotice_;
    std::chrono::steady_clock::time_point simulationStart_;
    SimulatorRun tuneRun_;
    std::optional<Tuned> tuned_;
    bool tuneHandled_ = true;
    std::string tuneNotice_;
    std::chrono::steady_clock::time_point tuneStart_;
    LevelPlay play_;
    std::vector<std::string> playArguments_;
    std::string playNotice_;
    std::vector<WatchablePlay> watchable_;
    const SimulatorRun* watchableOf_ = nullptr;  // the run watchable_ was read from, while shown
    std::chrono::steady_clock::time_point watchableStart_;
    CatalogueView catalogue_;
    SideBySide compare_;
    int compareWith_ = -1;
    std::string compareNotice_;
    int playSeed_ = 0;
    bool deleteAsked_ = false;
    bool asks_ = false;
    std::string exportNotice_;
    Area histogramArea_;  // where the shown run's chart and the tune's were drawn last frame
    std::optional<Area> tuneChartArea_;
    std::vector<std::pair<Area, std::filesystem::path>> pendingCharts_;
};

}  // namespace cl
