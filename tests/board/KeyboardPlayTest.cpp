// SPDX-License-Identifier: MIT
// Keyboard play: the arrows move a visible focus, Enter or Space picks up and drops through the
// drag's own path (the preview shows, the drop rules hold), Escape puts a carried block back and
// otherwise still opens the settings.
#include <gtest/gtest.h>

#include "board/Block.hpp"
#include "board/BlockMovement.hpp"
#include "board/GridItem.hpp"
#include "board/KeyboardPlay.hpp"
#include "flow/GameManager.hpp"
#include "flow/IconPanel.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

const std::vector<std::string> kBoard = {"RRYRR", "BGBGB", "##r##"};

class KeyboardPlayTest : public testing::Test {
  protected:
    KeyboardPlayTest() : play(PlayHarness::PictureLevel(kBoard)) { play.LoadPicture(kBoard); }
    void Key(cl::Key key, int frames = 1) {
        play.engine().input().KeyDown(key);
        play.Step(frames);
    }
    KeyboardPlay& keys() { return *play.engine().scene().FindObjectOfType<KeyboardPlay>(); }
    GameObject& marker() { return *keys().focusMarker; }

    PlayHarness play;
};

TEST_F(KeyboardPlayTest, ArrowsMoveAVisibleFocusAndEnterPlaysAMoveWithItsPreview) {
    Key(Key::Down);
    ASSERT_TRUE(marker().activeSelf()) << "the first key shows the focus";
    EXPECT_EQ(keys().focus(), glm::ivec2(2, 2)) << "on the picker";
    const glm::vec3 at = marker().transform().position();
    EXPECT_NEAR(at.x, play.Cell(2, 2)->transform().position().x, 1e-4f);
    EXPECT_NEAR(at.y, play.Cell(2, 2)->transform().position().y, 1e-4f);

    Block* picker = play.BlockAt(2, 2);
    Key(Key::Enter);
    EXPECT_TRUE(keys().carrying());
    Key(Key::Up);
    Key(Key::Up, 12);  // the preview searches at most every 0.1 s
    EXPECT_EQ(keys().focus(), glm::ivec2(0, 2));
    const BlockMovement& drag = *picker->gameObject().GetComponent<BlockMovement>();
    EXPECT_EQ(drag.marked.size(), 5u) << "the preview lights the row the drop would blast";

    Key(Key::Space);
    EXPECT_FALSE(keys().carrying());
    EXPECT_EQ(GameManager::instance->moveCount, 1);
    EXPECT_EQ(play.BoardText().substr(0, 5), "RRRRR");
}

TEST_F(KeyboardPlayTest, DownFromABoardCellWithNoPickerBelowGoesToTheNearestPicker) {
    Key(Key::Down);  // shows the focus on the picker
    Key(Key::Up);
    Key(Key::Left);
    Key(Key::Left);
    ASSERT_EQ(keys().focus(), glm::ivec2(1, 0)) << "the bottom board row's left end";
    Key(Key::Down);  // no cell under it: the picker two columns over
    EXPECT_EQ(keys().focus(), glm::ivec2(2, 2));
    Key(Key::Down);  // nothing further down at all: the focus stays
    EXPECT_EQ(keys().focus(), glm::ivec2(2, 2));
}

TEST_F(KeyboardPlayTest, ARefusedDropSendsTheBlockBackAsADragWould) {
    Key(Key::Down);
    Key(Key::Enter);
    Key(Key::Up);
    Key(Key::Left);
    Key(Key::Up, 4);  // over the red at (0, 1): the carried colour, so the drop is refused
    EXPECT_EQ(keys().focus(), glm::ivec2(0, 1));
    Key(Key::Enter, 30);
    EXPECT_EQ(GameManager::instance->moveCount, 0);
    EXPECT_EQ(play.BlockAt(2, 2)->type, BlockType::RED) << "back in its picker cell";
}

TEST_F(KeyboardPlayTest, EscapePutsACarriedBlockBackAndOtherwiseOpensTheSettings) {
    Key(Key::Down);
    Key(Key::Enter);
    Key(Key::Up, 4);
    Key(Key::Escape, 30);
    EXPECT_FALSE(keys().carrying());
    EXPECT_FALSE(IconPanel::instance->settingsPanel->activeSelf()) << "Escape went to the block";
    EXPECT_EQ(GameManager::instance->moveCount, 0);
    ASSERT_NE(play.BlockAt(2, 2), nullptr);
    EXPECT_NEAR(play.BlockAt(2, 2)->transform().position().y,
                play.Cell(2, 2)->transform().position().y, 1e-3f)
        << "home again";
    Key(Key::Escape);
    EXPECT_TRUE(IconPanel::instance->settingsPanel->activeSelf());
}

TEST_F(KeyboardPlayTest, APressRefusedForWantOfMovesCarriesNothing) {
    GameManager& game = *GameManager::instance;
    game.moveCount = game.moveLimit;  // the last move made; the board has not settled yet
    Key(Key::Down);
    Key(Key::Enter);
    EXPECT_FALSE(keys().carrying()) << "the press was refused, so nothing is carried";
    Key(Key::Escape);
    EXPECT_TRUE(IconPanel::instance->settingsPanel->activeSelf()) << "Escape opens the settings";
    Key(Key::Escape);

    // More moves (a continue): the next Enter picks the block up and plays it as usual.
    game.moveLimit += 5;
    const int before = game.moveCount;
    Key(Key::Enter);
    EXPECT_TRUE(keys().carrying());
    Key(Key::Up);
    Key(Key::Up, 12);
    Key(Key::Space);
    EXPECT_EQ(game.moveCount, before + 1);
    EXPECT_EQ(play.BoardText().substr(0, 5), "RRRRR") << "the picked block went where it was put";
}

}  // namespace
}  // namespace cl
