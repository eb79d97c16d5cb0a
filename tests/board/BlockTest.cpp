// SPDX-License-Identifier: MIT
// A block as the player sees it: the area a press hits, the swell of its blast, the pieces a
// brick breaks into, and the burst or explosion each leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/GridManager.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// Objects marked for removal are skipped, because they can still stand in the scene's list. The
// pointers are the scene's own and hold only as long as the objects live, so a caller that steps
// the game afterwards must know that they are still there.
std::vector<GameObject*> Named(PlayHarness& play, const std::string& name) {
    std::vector<GameObject*> found;
    for (const auto& object : play.engine().scene().objects())
        if (object->name == name && !object->isMarkedForRemoval()) found.push_back(object.get());
    return found;
}

// The block must carry a BoxCollider, since the result of the lookup is used unchecked.
glm::vec3 HitSize(const Block* block) {
    return block->gameObject().GetComponent<BoxCollider>()->size;
}

TEST(Block, APickerBlockIsTwiceAsEasyToHitUntilItIsDroppedOnTheBoard) {
    const std::vector<std::string> picture = {"RYB", "###", "#r#"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    Block* carried = play.BlockAt(2, 1);
    EXPECT_EQ(HitSize(carried), glm::vec3(2.0f));
    EXPECT_EQ(HitSize(play.BlockAt(0, 0)), glm::vec3(1.0f));
    play.Drag(2, 1, 0, 1);
    // Stops here if the drop was refused: the sizes below mean something only once the two cells
    // have changed hands.
    ASSERT_EQ(play.BlockAt(0, 1), carried);
    play.Step();
    EXPECT_EQ(HitSize(carried), glm::vec3(1.0f));
    EXPECT_EQ(HitSize(play.BlockAt(2, 1)), glm::vec3(2.0f)) << "the yellow that rose in";
}

TEST(Block, ABlastedBlockComesForwardByItsRowAndSwellsOnceABrickKeepsItsSize) {
    // The five reds are just enough for a group, the row above has no two alike side by side, and
    // the brick breaks because it touches the last red.
    const std::vector<std::string> picture = {"YBYBYB", "RRRRRX"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    // The huge countdown keeps the grid's own check from coming due, so the blasts in this test
    // are the ones it asks for. It is set again after each BlastNow for the same reason.
    grid.checkDownTimer = 1e9;
    Block* red = play.BlockAt(1, 0);
    Block* brick = play.BlockAt(1, 5);
    const float restZ = red->transform().localPosition.z;
    play.BlastNow();
    grid.checkDownTimer = 1e9;
    float redMost = 0.0f;
    float brickMost = 0.0f;
    // Eleven frames are about 0.18 s, short of the 0.2 s after which the blocks are destroyed, so
    // both pointers stay good throughout the loop.
    for (int frame = 0; frame < 11; ++frame) {
        if (frame == 3) {
            play.BlastNow();  // listed again while swelling: left alone
            grid.checkDownTimer = 1e9;
        }
        // Smaller z is nearer the camera. A second shift from the repeated blast would show here
        // as restZ - 0.2.
        EXPECT_FLOAT_EQ(red->transform().localPosition.z, restZ - 0.1f) << frame;
        redMost = std::max(redMost, red->transform().localScale.x);
        brickMost = std::max(brickMost, brick->transform().localScale.x);
        play.Step();
    }
    EXPECT_GT(redMost, 1.25f);
    EXPECT_FLOAT_EQ(brickMost, 1.0f);
}

TEST(Block, ABrickBreaksIntoPiecesThatFlyFromItsPlaceAndShrinkAway) {
    const std::vector<std::string> picture = {"RRRRRX"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.grid()->checkDownTimer = 1e9;
    // Copied before the blast, as the brick no longer exists when the pieces are measured against
    // it.
    const glm::vec3 at = play.BlockAt(0, 5)->transform().position();
    play.BlastNow();
    play.grid()->checkDownTimer = 1e9;
    play.Step(13);  // the swell is over: the brick is gone
    EXPECT_EQ(play.engine().audio().PlayCount("break"), 1);
    const std::vector<GameObject*> pieces = Named(play, "Shard");
    ASSERT_EQ(pieces.size(), 27u);
    for (const GameObject* piece : pieces) {
        EXPECT_TRUE(piece->activeSelf());
        // Without a parent, the pieces do not depend on the brick's object, which is already gone.
        EXPECT_EQ(piece->transform().parent(), nullptr);
        EXPECT_LT(glm::distance(piece->transform().position(), at), 2.0f);
    }
    play.Step(40);
    // Now 53 frames, about 0.9 s, after the blast: the pieces are small but not yet removed, so
    // the pointer can still be read.
    EXPECT_LT(pieces[0]->transform().localScale.x, 0.2f) << "shrinking";
    play.Step(40);
    EXPECT_TRUE(Named(play, "Shard").empty());
}

TEST(Block, ABombLeavesAnExplosionAColourBlockABurstWhereTheyStoodForAWhile) {
    // The bomb reaches the cells next to it, diagonals included: (0, 1), (1, 0) and (1, 1) leave
    // the three bursts counted below, while the last column is out of its area.
    const std::vector<std::string> picture = {"@YB", "BYR"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.grid()->checkDownTimer = 1e9;
    const glm::vec3 bombAt = play.BlockAt(0, 0)->transform().position();
    const glm::vec3 yellowAt = play.BlockAt(1, 1)->transform().position();
    play.BlastNow();
    play.grid()->checkDownTimer = 1e9;
    play.Step(13);
    const std::vector<GameObject*> explosions = Named(play, "Explosion");
    const std::vector<GameObject*> bursts = Named(play, "Burst");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->transform().position(), bombAt);
    ASSERT_EQ(bursts.size(), 3u);
    // The 0.15 leaves room for the 0.1 that a block in row 1 comes forward, yet is well below the
    // 1.11 between columns, so a neighbour's burst cannot pass for this one.
    EXPECT_TRUE(std::any_of(bursts.begin(), bursts.end(), [&](const GameObject* burst) {
        // where the swelling block stood, brought forward by its row
        return glm::distance(burst->transform().position(), yellowAt) < 0.15f;
    }));
    play.Step(125);  // 2 s after they were left
    EXPECT_TRUE(Named(play, "Explosion").empty());
    EXPECT_TRUE(Named(play, "Burst").empty());
}

}  // namespace
}  // namespace cl
