// SPDX-License-Identifier: MIT
// A block dropped on the board looks exactly like its neighbours: the turns it took rising into
// the picker cell do not stay with it, so its faces catch the light as theirs do.
#include <gtest/gtest.h>

#include "board/Block.hpp"
#include "platform/GameObject.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

TEST(DroppedBlock, FacesTheCameraAsItsNeighboursDo) {
    const std::vector<std::string> board = {"RGBYR", "BYRGB", "GBYRG", "##r##"};
    PlayHarness play(PlayHarness::PictureLevel(board));
    play.LoadPicture(board);
    // The first drop sends the yellow up into the picker cell with a quarter turn; the second
    // drops that turned block.
    play.Drag(3, 2, 2, 2);
    ASSERT_TRUE(play.StepUntilSettled());
    ASSERT_NE(play.BlockAt(3, 2)->transform().localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
        << "the risen block is turned";
    play.Drag(3, 2, 1, 2);
    ASSERT_TRUE(play.StepUntilSettled());
    const Block* dropped = play.BlockAt(1, 2);
    ASSERT_NE(dropped, nullptr);
    for (const auto& [i, j] : {std::pair{1, 1}, std::pair{0, 2}, std::pair{1, 3}}) {
        const Block* neighbour = play.BlockAt(i, j);
        EXPECT_EQ(dropped->transform().localRotation, neighbour->transform().localRotation);
        EXPECT_EQ(dropped->transform().localScale, neighbour->transform().localScale);
        EXPECT_EQ(dropped->transform().localPosition.z, neighbour->transform().localPosition.z);
    }
}

}  // namespace
}  // namespace cl
