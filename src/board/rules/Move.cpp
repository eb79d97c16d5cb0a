// SPDX-License-Identifier: MIT
#include "board/rules/Move.hpp"

#include "board/rules/DropRule.hpp"
#include "board/rules/Refill.hpp"

namespace cl::rules {

void ApplyDrop(Board& board, int pickerCell, int targetCell,
               const std::function<BlockType()>& risenColour) {
    Cell& from = board.at(pickerCell);
    Cell& to = board.at(targetCell);
    if (IsColourClear(from.type, to.type)) {
        // The carried block is itself a bomb or of the cleared colour, so priming can reach it
        // too. It is taken off afterwards; left filled and primed, it would blast and be credited.
        PrimeColourClear(board, ColourClearColour(from.type, to.type));
        from.filled = false;
        from.primed = false;
        return;
    }
    // The two blocks change cells; the displaced one rises with a new colour.
    const Cell carried = from;
    // Copied before the target cell is overwritten, since to is a reference into the board.
    const Cell displaced = to;
    to.type = carried.type;
    to.oldType = carried.oldType;
    to.primed = carried.primed;
    from.type = risenColour();
    from.oldType = displaced.oldType;
    from.primed = displaced.primed;
}

Rest Settle(Board& board, std::vector<Goal>& goals, bool bombsFromGroups, const CascadeDraws& draws,
            int maxRuns) {
    Rest rest;
    for (int run = 0;; ++run) {
        if (run == maxRuns) {
            rest.cutShort = true;
            break;
        }
        const BlastList blast = ListBlast(board, bombsFromGroups, draws.bombCell);
        // An empty list alone does not end the loop: with holes left, a refill still follows and
        // may form new groups.
        if (blast.cells.empty() && board.Full()) break;
        int& credited = run == 0 ? rest.creditedByMove : rest.creditedByCascades;
        ApplyBlast(board, blast, [&goals, &credited](BlockType kind) {
            // Counted before Credit, which can meet the goal: at 4 of 5, one matching block counts
            // here, but after Credit the goal would no longer want it.
            for (const Goal& goal : goals)
                if (CountsFor(goal, kind)) ++credited;
            Credit(goals, kind);
        });
        if (!blast.cells.empty()) ++rest.runs;
        if (rest.metAfterRun == 0 && !blast.cells.empty() && AllMet(goals))
            rest.metAfterRun = rest.runs;
        rest.blasted += static_cast<int>(blast.cells.size());
        if (draws.blocksMade && !blast.bombCells.empty())
            draws.blocksMade(static_cast<int>(blast.bombCells.size()));
        const FillList fills = Refill(board, draws.newColour);
        int made = 0;
        // A negative from marks a new block; falls of existing ones are not counted.
        for (const Fill& fill : fills)
            made += fill.from < 0 ? 1 : 0;
        if (draws.blocksMade && made > 0) draws.blocksMade(made);
    }
    return rest;
}

}  // namespace cl::rules
