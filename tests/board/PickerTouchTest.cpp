// SPDX-License-Identifier: MIT
// A press lands on the block under the finger: a picker block's touch area is twice its size and
// reaches over its neighbours', and where two overlap the press belongs to the block whose centre
// is nearest. Checked for every pair of touching picker cells in the shipped catalogue, along
// the line from one centre to the other, and for a board block above a picker.
#include <gtest/gtest.h>

#include <string>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/Levels.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

TEST(PickerTouch, APressBetweenTouchingPickersGoesToTheNearerCentreOnEveryCatalogueLevel) {
    int pairs = 0;
    for (int level = 0; level < kPlayedLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayHarness::Options options;
        options.levelNumber = level;
        PlayHarness play(options);
        play.LoadAndPlay();
        play.Step(2);  // the picker blocks' touch areas have grown
        const GridMap& map = play.grid()->gridMap;
        for (int i = 0; i < map.rows(); ++i)
            for (int j = 0; j < map.columns(); ++j)
                for (const auto& [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    const GridItem* a = map.At(i, j);
                    const GridItem* b = map.At(i + di, j + dj);
                    if (!a || !b || !a->picker || !b->picker) continue;
                    const Block* blockA = a->liveBlock();
                    const Block* blockB = b->liveBlock();
                    ASSERT_TRUE(blockA && blockB);
                    ++pairs;
                    const glm::vec2 from = play.ScreenPointOfCell(i, j);
                    const glm::vec2 to = play.ScreenPointOfCell(i + di, j + dj);
                    // From one centre to the other, leaving out the exact middle.
                    for (const float t : {0.0f, 0.1f, 0.3f, 0.45f, 0.55f, 0.7f, 0.9f, 1.0f}) {
                        const glm::vec2 at = from + (to - from) * t;
                        const GameObject* hit =
                            PointerInput::FindPressTarget(play.engine().scene(), at);
                        const Block* want = t < 0.5f ? blockA : blockB;
                        EXPECT_EQ(hit, &want->gameObject())
                            << "pickers (" << i << ", " << j << ") and (" << i + di << ", "
                            << j + dj << "), " << t << " of the way";
                    }
                }
    }
    EXPECT_GT(pairs, 20) << "the catalogue has many touching pickers";
}

TEST(PickerTouch, APressOnABoardBlockAboveAPickerShakesTheBoardBlockInstead) {
    const std::vector<std::string> board = {"RGBYR", "BYRGB", "GBYRG", "##r##"};
    PlayHarness play(PlayHarness::PictureLevel(board));
    play.LoadPicture(board);
    // Low on the face of the board block right above the picker, inside the picker's grown area.
    const glm::vec2 above = play.ScreenPointOfCell(2, 2);
    const glm::vec2 picker = play.ScreenPointOfCell(3, 2);
    const glm::vec2 at = above + (picker - above) * 0.4f;
    EXPECT_EQ(PointerInput::FindPressTarget(play.engine().scene(), at),
              &play.BlockAt(2, 2)->gameObject());
    // Below the picker's centre the picker still takes it, past its own face.
    const glm::vec2 below = picker + (picker - above) * 0.7f;
    EXPECT_EQ(PointerInput::FindPressTarget(play.engine().scene(), below),
              &play.BlockAt(3, 2)->gameObject());
}

}  // namespace
}  // namespace cl
