// SPDX-License-Identifier: MIT
#include "app/SettledPlay.hpp"

#include "board/rules/Colours.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/Move.hpp"
#include "board/rules/StartPosition.hpp"

namespace cl {
namespace {

// A cascade this long is an endless one; the scene plays it into the headless runner's limit.
constexpr int kMaxRuns = 10000;

}  // namespace

// Plays move by move on plain values and returns as soon as a move cannot be settled on them. All
// randomness of the game comes from one source, so the order of the calls that draw from it is
// part of the result.
ValuesPlay PlayOnValues(const Levels::Level& level, int levelNumber, std::uint32_t seed,
                        Persona persona, const SettledObserver& observer) {
    ValuesPlay play;
    RandomSource game(seed);
    std::optional<rules::PlayState> start = rules::StartPosition(level, levelNumber, game);
    if (!start) return play;
    rules::PlayState state = std::move(*start);
    const int typeCount = state.typeCount;
    const auto colour = [&game, typeCount] { return rules::DrawColour(game, typeCount); };
    rules::CascadeDraws draws;
    // The group must not be empty: one of its cells is picked by index, from 0 to its size less
    // one.
    draws.bombCell = [&game](const rules::CellList& group) {
        return group[static_cast<std::size_t>(game.Range(0, static_cast<int>(group.size())))];
    };
    draws.newColour = colour;
    draws.blocksMade = [&game](int count) { rules::DrawAsBlocksStart(game, count); };

    if (state.moveLimit <= 0) {  // no move can be made: the scene decides what that means
        play.handBack = HandBack{state, game, persona, 0, 0};
        return play;
    }
    AttemptResult result;
    result.levelNumber = levelNumber;
    result.catalogueIndex = GetCatalogueIndex(levelNumber);
    result.moveLimit = state.moveLimit;
    int progress = 0;
    int byCascades = 0;
    while (!rules::AllMet(state.goals) && state.movesLeft() > 0) {
        // Copied before the persona chooses, so the scene can make the same choice again from the
        // same position, draws and progress.
        HandBack before{state, game, persona, progress, byCascades};
        const std::optional<BoardMove> move = persona.Choose(state);
        if (!move || !rules::MayDrop(state.board, move->pickerCell, move->targetCell)) {
            play.handBack = std::move(before);
            return play;
        }
        ++state.moveCount;
        rules::ApplyDrop(state.board, move->pickerCell, move->targetCell, colour);
        // The move is already counted here, so movesLeft() below speaks of the time after it.
        const rules::Rest rest =
            rules::Settle(state.board, state.goals, state.bigGroupsMakeBombs, draws, kMaxRuns);
        const bool last = state.movesLeft() == 0;
        // For a last move with 3 runs, goals met after run 1 settle the play here, while goals met
        // after run 2, or not at all, hand it back. A single run is settled either way.
        if (rest.cutShort || (last && rest.runs > 1 && rest.metAfterRun != 1)) {
            play.handBack = std::move(before);
            return play;
        }
        // Added only once the move is known to stand; a move handed back leaves no progress
        // behind.
        progress += rest.creditedByMove + rest.creditedByCascades;
        byCascades += rest.creditedByCascades;
        // The observer gets the position before the move, and only for moves settled here, so a
        // position handed back is not reported.
        if (observer) observer(before.state);
    }
    result.goalProgress = progress;
    result.goalProgressByCascades = byCascades;
    result.won = rules::AllMet(state.goals);
    result.movesUsed = state.moveCount;
    for (const rules::Goal& goal : state.goals)
        result.goals.emplace_back(goal.collected, goal.target);
    // As the bot asks after a loss, on the board the loss was declared on.
    result.missedByOne = !result.won && persona.OneMoreMoveWouldWin(state);
    // Exactly one of result and handBack is set from here on; both stay empty only when no start
    // position could be built.
    play.result = std::move(result);
    return play;
}

}  // namespace cl
