// The move search: the greedy move a player (the bot, a hint) would make on the board as it stands.
#include <gtest/gtest.h>

#include "board/Block.hpp"
#include "board/MoveSearch.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

TEST(MoveSearch, FindsTheWinningMoveOfTheFirstTutorial) {
    PlayHarness game;  // the shipped level file, level 0
    game.Load();
    game.Step();
    const std::optional<BoardMove> move = ChooseMove(*game.grid());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->carried.Get(), game.BlockAt(2, 2));
    EXPECT_EQ(move->target.Get(), game.BlockAt(0, 2));
}

}  // namespace
}  // namespace cl
