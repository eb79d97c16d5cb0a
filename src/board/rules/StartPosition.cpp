// SPDX-License-Identifier: MIT
#include "board/rules/StartPosition.hpp"

#include "board/rules/Colours.hpp"
#include "board/rules/Thresholds.hpp"
#include "levels/DesignText.hpp"
#include "levels/TutorialScript.hpp"

namespace cl::rules {

// Builds a level's opening board while drawing from `game` in a fixed order, so the source ends
// where later play expects it. StartPosition colours the cells, lays the script over them, then
// calls this function, which throws its numbers away because only the advance counts: 60 blocks
// use up 180 draws.
void DrawAsBlocksStart(RandomSource& game, int blocks) {
    for (int k = 0; k < blocks * kDrawsPerNewBlock; ++k)
        game.Range(0, 3);
}

std::optional<PlayState> StartPosition(const LevelRecords::Level& level, int levelNumber,
                                       RandomSource& game) {
    const ReadArrayResult read = ReadArray(level.levelDesign);
    if (!read) return std::nullopt;
    const CellGrid& grid = *read.grid;
    PlayState state;
    state.board = Board(grid.rows(), grid.columns());
    state.typeCount = level.typeCount;
    state.bigGroupsMakeBombs = BigGroupsMakeBombs(levelNumber);
    state.moveLimit = level.move;
    for (const LevelRecords::Order& order : level.orders)
        state.goals.push_back({GetBlockType(order.type), order.count, 0});

    int blocks = 0;
    for (int i = 0; i < grid.rows(); ++i) {
        for (int j = 0; j < grid.columns(); ++j) {
            const int code = grid(i, j);
            if (code == static_cast<int>(CellCode::CLEAR)) continue;
            Cell& cell = state.board.at(state.board.Index(i, j));
            cell.open = true;
            cell.picker = code == static_cast<int>(CellCode::PICKER);
            cell.filled = true;
            // Bombs and bricks are counted too, as the closing draws are made for every block,
            // though only colour blocks draw in this loop.
            ++blocks;
            if (code == static_cast<int>(CellCode::BOMB))
                cell.type = BlockType::BOMB;
            else if (code == static_cast<int>(CellCode::BOX))
                cell.type = BlockType::BOX;
            else
                cell.type = DrawColour(game, state.typeCount);
        }
    }
    for (const ScriptedCell& scripted : TutorialScript(levelNumber)) {
        // A scripted cell that falls outside the board is passed over without a draw.
        if (!state.board.Contains(scripted.i, scripted.j)) continue;
        Cell& cell = state.board.at(state.board.Index(scripted.i, scripted.j));
        // A bomb or a brick keeps its kind and draws nothing; a colour block draws, then takes
        // the scripted kind.
        if (!cell.filled || cell.type == BlockType::BOMB || cell.type == BlockType::BOX) continue;
        // The draw is made even when the script fixes the kind, or every later number would shift.
        // RAINBOW in the script means this new colour, which replaces the one from the first pass.
        const BlockType drawn = DrawColour(game, state.typeCount);
        cell.type = scripted.kind == BlockType::RAINBOW ? drawn : scripted.kind;
    }
    DrawAsBlocksStart(game, blocks);
    return state;
}

}  // namespace cl::rules
