// SPDX-License-Identifier: MIT
#include "app/SettledPlay.hpp"

#include "board/GridManager.hpp"
#include "board/LiveRules.hpp"
#include "board/Persona.hpp"
#include "board/Quest.hpp"
#include "board/rules/Colours.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/Move.hpp"
#include "platform/Engine.hpp"
#include "platform/RandomSource.hpp"

namespace cl {
namespace {

// The live board's endless cascade would run into the headless runner's time limit; on values
// a cascade this long is handed back to the live board to fail there the same way.
constexpr int kMaxRuns = 10000;
// Each block the live board makes draws this many numbers as it starts (its brick pieces' turn).
constexpr int kDrawsPerNewBlock = 3;

}  // namespace

std::optional<AttemptResult> PlaySettledMoves(Engine& engine, GridManager& board, Persona& persona,
                                              int levelNumber, const SettledObserver& observer) {
    rules::PlayState state = PlayStateOf(board);
    RandomSource& game = engine.random();
    const int typeCount = state.typeCount;
    const auto colour = [&] { return rules::DrawColour(game, typeCount); };
    rules::CascadeDraws draws;
    draws.bombCell = [&game](const std::vector<int>& group) {
        return group[static_cast<std::size_t>(game.Range(0, static_cast<int>(group.size())))];
    };
    draws.newColour = colour;
    draws.blocksMade = [&game](int count) {
        for (int k = 0; k < count * kDrawsPerNewBlock; ++k)
            game.Range(0, 3);
    };

    bool played = false;
    while (!rules::AllMet(state.goals) && state.movesLeft() > 1) {
        const std::optional<BoardMove> move = persona.Choose(state);
        if (!move || !rules::MayDrop(state.board, move->pickerCell, move->targetCell)) break;
        if (observer) observer(state);
        ++state.moveCount;
        rules::ApplyDrop(state.board, move->pickerCell, move->targetCell, colour);
        played = true;
        if (rules::Settle(state.board, state.goals, state.bigGroupsMakeBombs, draws, kMaxRuns)
                .cutShort)
            break;
    }
    if (played && rules::AllMet(state.goals)) {
        AttemptResult result;
        result.levelNumber = levelNumber;
        result.catalogueIndex = board.levelID;
        result.won = true;
        result.movesUsed = state.moveCount;
        result.moveLimit = state.moveLimit;
        for (const rules::Goal& goal : state.goals)
            result.goals.emplace_back(goal.collected, goal.target);
        return result;
    }
    if (played) SetLivePosition(board, state);
    return std::nullopt;
}

}  // namespace cl
