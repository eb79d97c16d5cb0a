// SPDX-License-Identifier: MIT
// Persona: how a simulated player picks its moves. Three kinds, each deterministic for a seed and
// none of them ever reading the game's own random source (they look ahead, if at all, through a
// BoardModel refilled from the persona's own draws):
//   greedy  - the largest blast that counts most for the open goals (ChooseMove), no randomness;
//   casual  - a person who looks for a while and takes a decent move: often the best, sometimes
//             a smaller blast, now and then one blind to the goals (parameters below);
//   planner - for each promising move, a few sampled futures through a copy of the board with its
//             own refills, and the move with the best expected progress toward the goals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/MoveSearch.hpp"
#include "board/rules/PlayState.hpp"
#include "platform/RandomSource.hpp"

namespace cl {

class GridManager;

enum class PersonaKind { Greedy, Casual, Planner };

// "greedy", "casual", "planner", or none.
std::optional<PersonaKind> ParsePersona(std::string_view name);
const char* PersonaName(PersonaKind kind);

// The casual player's habits, fixed so that a level's casual rating means the same thing from
// one run to the next (the editor's move-limit tuning relies on them; docs/simulation.md).
struct CasualHabits {
    // Chance per move of judging by blast size alone, blind to which blocks the goals want.
    static constexpr double kGoalBlindChance = 0.25;
    // Among the moves ranked by worth (distinct worths, best first), the chance of taking the
    // first, second and third. A third of the time it settles for less than the best.
    static constexpr double kRankChances[3] = {0.65, 0.25, 0.10};
};

// The planner's fixed work per move (a count, not a clock, so its play is the same on any
// machine): this many of the greedy search's best moves, each through this many futures.
struct PlannerBudget {
    static constexpr int kCandidates = 16;
    static constexpr int kFutures = 4;
};

class Persona {
  public:
    // seed: the persona's own draws (the simulator derives it from the play's seed).
    Persona(PersonaKind kind, std::uint32_t seed);

    PersonaKind kind() const { return kind_; }

    // The move to play in the position, or none. Moves in `refused` (by their cells) are passed
    // over. The fast simulator asks on values alone.
    std::optional<BoardMove> Choose(const rules::PlayState& state,
                                    const std::vector<BoardMove>& refused = {});
    // The same on the live board as it stands, the move naming its live blocks; `refused` by
    // their blocks.
    std::optional<BoardMove> Choose(GridManager& board, const std::vector<BoardMove>& refused = {});

    // After a loss: whether one more move from the final position, chosen by this persona's own
    // search and played out in a copy of the board with its own refills, would have met every
    // goal.
    bool OneMoreMoveWouldWin(const rules::PlayState& state);
    bool OneMoreMoveWouldWin(GridManager& board);

  private:
    std::optional<BoardMove> ChooseCasual(std::vector<BoardMove> moves);
    std::optional<BoardMove> ChoosePlanner(const rules::PlayState& state,
                                           std::vector<BoardMove> moves);

    PersonaKind kind_;
    RandomSource random_;
};

}  // namespace cl
