// SPDX-License-Identifier: MIT
// The live board against the rule engine while it moves: every catalogue entry played on the
// scene frame by frame, with moves made while blocks still swell, fall and refill. Each move is
// compared with rules::ApplyDrop at once; after every frame the live cells must be what the
// engine says the frame's steps make of the cells before it: nothing, a refill scan
// (rules::Refill), a blast run (rules::ListBlast and ApplyBlast), or a refill then a run, in the
// frame's order. The random draws (new colours, a big group's bomb cell, a risen block's
// colour) are read from the live board; everything else the engine decides.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/LiveRules.hpp"
#include "board/MoveSearch.hpp"
#include "board/rules/BlastRun.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/Move.hpp"
#include "board/rules/Refill.hpp"
#include "board/rules/Thresholds.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/GameObject.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

constexpr int kSeedsPerEntry = 4;
constexpr int kFrames = 1500;

// A swelling block is on its way out: compared as gone, whichever frame its tween ends in.
rules::Board Settled(rules::Board board) {
    for (rules::Cell& cell : board.cells)
        if (cell.blasting) cell.filled = cell.blasting = false;
    return board;
}

std::string Picture(const rules::Board& board) {
    std::ostringstream out;
    for (int i = 0; i < board.rows; ++i) {
        for (int j = 0; j < board.columns; ++j) {
            const rules::Cell& c = board.at(board.Index(i, j));
            char ch = !c.open ? '#' : !c.filled ? '.' : PlayHarness::KindLetter(c.type);
            if (c.filled && c.primed) ch = '@';
            if (c.filled && c.blasting) ch = '*';
            out << ch;
        }
        out << '\n';
    }
    return out.str();
}

// The refill scan on `board`; each new block takes the colour the live board gave its cell.
void RefillAsLive(rules::Board& board, const rules::Board& live) {
    for (const rules::Fill& fill : rules::Refill(board, nullptr))
        if (fill.from < 0) board.at(fill.cell).type = live.at(fill.cell).type;
}

// A blast run on `board`; a big group leaves its bomb where the live board put one.
void BlastAsLive(rules::Board& board, const rules::Board& live, bool bombsFromGroups) {
    const rules::BlastList blast =
        rules::ListBlast(board, bombsFromGroups, [&](const rules::CellList& group) {
            for (int cell : group)
                if (live.at(cell).filled && !live.at(cell).blasting &&
                    live.at(cell).type == BlockType::BOMB)
                    return cell;
            return group.front();
        });
    rules::ApplyBlast(board, blast, nullptr);
}

// Whether the frame's live result is one the engine allows from `before`.
bool FrameAgrees(const rules::Board& before, const rules::Board& after, bool bombsFromGroups) {
    const rules::Board live = Settled(after);
    for (bool refill : {false, true}) {
        for (bool blast : {false, true}) {
            rules::Board predicted = before;
            if (refill) RefillAsLive(predicted, after);
            if (blast) BlastAsLive(predicted, after, bombsFromGroups);
            if (Settled(predicted) == live) return true;
        }
    }
    return false;
}

// The live cells; a block removed this frame (a colour clear's carried block) is gone already.
rules::Board LiveBoardOf(const GridManager& board) {
    rules::Board cells = RulesBoardOf(board.gridMap);
    for (int k = 0; k < cells.size(); ++k) {
        const GridItem* item = LiveCell(board.gridMap, k);
        const Block* block = item ? item->liveBlock() : nullptr;
        if (block && block->gameObject().isMarkedForRemoval()) cells.at(k).filled = false;
    }
    return cells;
}

bool Moving(const rules::Board& board) {
    for (const rules::Cell& cell : board.cells)
        if (cell.open && (!cell.filled || cell.blasting)) return true;
    return false;
}

class MidCascadeDifferentialTest : public testing::TestWithParam<int> {};

TEST_P(MidCascadeDifferentialTest, EveryFrameAndEveryMoveIsTheRuleEnginesStep) {
    const int entry = GetParam();
    int movesMidCascade = 0;
    for (int seed = 1; seed <= kSeedsPerEntry; ++seed) {
        PlayHarness::Options options;
        options.seed = static_cast<std::uint32_t>(seed);
        options.levelNumber = entry;
        PlayHarness h(options);
        h.LoadAndPlay();
        ASSERT_TRUE(h.StepUntilSettled()) << "entry " << entry << " never settled";
        GridManager* board = h.grid();
        ASSERT_NE(board, nullptr);
        const bool bombs = rules::BigGroupsMakeBombs(LevelManager::instance->levelID);
        int sinceMove = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const GameManager* game = GameManager::instance.Get();
            if (!game || !game->CanMove()) break;
            rules::Board before = LiveBoardOf(*board);
            const bool moving = Moving(before);
            if (frame % 7 == 0 && (moving || sinceMove > 60)) {
                if (std::optional<BoardMove> move = ChooseMove(*board)) {
                    if (rules::MayDrop(before, move->pickerCell, move->targetCell)) {
                        board->SetBlock(1, move->carried.Get());
                        board->SetBlock(2, move->target.Get());
                        const rules::Board live = LiveBoardOf(*board);
                        rules::Board predicted = before;
                        rules::ApplyDrop(predicted, move->pickerCell, move->targetCell,
                                         [&] { return live.at(move->pickerCell).type; });
                        ASSERT_EQ(Picture(Settled(predicted)), Picture(Settled(live)))
                            << "entry " << entry << " seed " << seed << " frame " << frame
                            << ": the move " << move->pickerCell << " -> " << move->targetCell
                            << " from\n"
                            << Picture(before);
                        before = live;
                        movesMidCascade += moving ? 1 : 0;
                        sinceMove = 0;
                    }
                }
            }
            h.Step();
            ++sinceMove;
            const rules::Board after = LiveBoardOf(*board);
            ASSERT_TRUE(FrameAgrees(before, after, bombs))
                << "entry " << entry << " seed " << seed << " frame " << frame << ": from\n"
                << Picture(before) << "the live board made\n"
                << Picture(after);
        }
    }
    // The tutorials (entries 0 to 3) may end before their board ever moves under a move.
    if (entry >= 4) {
        EXPECT_GT(movesMidCascade, 0) << "no move was made while the board moved";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MidCascadeDifferentialTest, testing::Range(0, 29));

}  // namespace
}  // namespace cl
