// SPDX-License-Identifier: MIT
// CatalogueView: the editor's window over the whole catalogue. Each entry's simulated win rate
// for each bot is drawn against its intended band (LevelBands, the file beside the level file),
// the entries the game repeats from level 29 on are marked, and so are those it never plays. A
// click on an entry opens it; chosen entries can be tuned to their bands at once (one undo step).
// Rating runs in the background, entry by entry, with a progress bar.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/Levels.hpp"
#include "editor/CatalogueRun.hpp"
#include "editor/LevelBands.hpp"
#include "editor/SimulatorRun.hpp"

namespace cl {

class TileManager;

class CatalogueView {
  public:
    // Every bot the view rates with, in the order its columns show them.
    static constexpr const char* kBots[] = {"casual", "greedy", "planner"};
    // The most moves a tune tries.
    static constexpr int kMaxTunedMoves = 500;

    bool open = false;
    int plays = 200;  // per entry and bot

    // One entry's latest rating.
    struct Rated {
        Levels::Level level;  // as it was rated
        std::vector<SimulatedLevel> byBot;
        std::string failure;
    };

    // Reads the bands beside the level file (again when the file changed name or the window was
    // opened anew, so a bands file edited meanwhile is read).
    void LoadBands(const std::filesystem::path& levelFile);
    void Open() {
        open = true;
        bandsFile_.clear();
    }
    const std::optional<LevelBands>& bands() const { return bands_; }
    const std::string& bandsProblem() const { return bandsProblem_; }

    // Rates the given entries of the catalogue as it is now (the edited tiles included) with
    // every bot. False, with the reason in notice(), when it cannot start.
    bool StartRating(const TileManager& editor, std::vector<int> entries,
                     const SimulatorSettings& settings);
    // Tunes the chosen entries' move limits so that bot's win rate reaches the middle of its
    // band: one run per entry at a generous limit, read off at each smaller one. Once every
    // entry is in, the limits found are set together (one undo step) and those entries rated
    // again.
    bool StartTune(const TileManager& editor, const std::string& bot,
                   const SimulatorSettings& settings);
    void Cancel();
    // Takes in what the runs finished: ratings, and a finished tune's limits. Call each frame.
    void Poll(TileManager& editor, const SimulatorSettings& settings);
    bool busy() const { return run_.running() || tune_.running(); }
    // Entries done and asked for in the run under way (or the last one).
    int done() const { return tune_.running() ? tune_.done() : run_.done(); }
    int total() const { return tune_.running() ? tune_.total() : run_.total(); }

    const std::map<int, Rated>& rated() const { return rated_; }
    std::set<int>& chosen() { return chosen_; }
    const std::string& notice() const { return notice_; }
    // Whether the entry's latest rating still describes it.
    bool RatingCurrent(const TileManager& editor, int entry) const;
    // The entries whose rating falls outside a band of one of the bots.
    std::vector<int> OutsideTheirBands() const;

    // The window, over the middle of the editor's; call between ImGui's frame start and draw.
    void Draw(TileManager& editor, const SimulatorSettings& settings, const std::string& bot);

  private:
    struct Tuning {
        std::string bot;
        std::map<int, Levels::Level> started;  // each entry as the tune began, limit aside
        std::map<int, int> found;              // entry -> the limit its curve chose
        std::vector<int> unreached;            // entries no limit up to the ceiling served
    };
    void DrawRow(TileManager& editor, int entry, const Levels::Level& level);

    std::optional<LevelBands> bands_;
    std::string bandsProblem_;
    std::filesystem::path bandsFile_;
    CatalogueRun run_;
    CatalogueRun tune_;
    std::optional<Tuning> tuning_;
    std::map<int, Rated> rated_;
    std::set<int> chosen_;
    std::string notice_;
};

}  // namespace cl
