// SPDX-License-Identifier: MIT
// The play scene as built: its managers and holders, the board's framing, the goal row, the
// rules board, the hand hint and the sound rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Block.hpp"
#include "board/Feedback.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/ObjectivePanel.hpp"
#include "board/ObjectiveParticle.hpp"
#include "board/ObjectiveUIController.hpp"
#include "board/Quest.hpp"
#include "economy/CurrencyManager.hpp"
#include "flow/AudioManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/HapticManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// A board of the given size filled with one colour, played as level 4, a level for which the rules
// board stays hidden. The default goal asks for 99 of code 11 (RED in the goal tile test), more
// than the 15 blocks of a 3 by 5 board, so tests that pass no orders do not complete it by
// accident.
PlayHarness::Options BoardOf(int rows, int columns,
                             std::vector<Levels::Order> orders = {{11, 99}}) {
    const std::vector<std::string> picture(static_cast<std::size_t>(rows),
                                           std::string(columns, 'R'));
    return PlayHarness::PictureLevel(picture, 4, std::move(orders));
}

TEST(PlayScene, BuildsTheManagersLevelNumberFirstAndWiresTheirObjects) {
    PlayHarness play(BoardOf(3, 5));
    play.Load();
    const Scene& scene = play.engine().scene();
    ASSERT_NE(LevelManager::instance.Get(), nullptr);
    // Comparing transform addresses compares the objects themselves: LevelManager's object has to
    // be the first in the scene's list, so adding an object ahead of it in the scene setup fails
    // here.
    EXPECT_EQ(&scene.objects().front()->transform(), &LevelManager::instance->transform());
    ASSERT_NE(GameManager::instance.Get(), nullptr);
    ASSERT_NE(CurrencyManager::instance.Get(), nullptr);
    ASSERT_NE(HapticManager::instance.Get(), nullptr);
    ASSERT_NE(GridManager::instance.Get(), nullptr);
    EXPECT_TRUE(GameManager::instance->moveText);
    // Asserted rather than expected, because the next check dereferences the tagged object.
    ASSERT_NE(scene.FindWithTag("CurrencyText"), nullptr);
    EXPECT_EQ(CurrencyManager::instance->coinText.Get(),
              scene.FindWithTag("CurrencyText")->GetComponent<Text>());
    ASSERT_NE(Camera::main(scene), nullptr);
    EXPECT_EQ(Camera::main(scene)->gameObject().tag, "MainCamera");

    AudioManager& audio = *AudioManager::instance;
    // The list holds pointers to the manager's own references, so a member that was never wired
    // shows up as empty. Each ASSERT guards the dereference after it: the source, then its clip,
    // then the clip's length. A sound added to AudioManager is checked only once it is listed
    // here.
    for (const Ref<AudioSource>* source :
         {&audio.objectiveSound, &audio.zoomSound, &audio.breakSound, &audio.explosionSound,
          &audio.popSound, &audio.bombTick, &audio.bombSound}) {
        ASSERT_TRUE(*source);
        ASSERT_TRUE((*source)->clip);
        EXPECT_GT((*source)->clip->length(), 0.0f);
    }
}

// The camera's x is the middle column and its y lies 2.5 above the middle of the rows, with the
// closed row counted. For 5 columns the middle is column 2: -3 + 2 * 1.11 = -0.78. For 7 listed
// rows there are 8 in all, with their middle at 5 - 3.5 * 1.15 = 0.975, which gives 3.475. The
// second case works out the same way: column 3 gives 0.33, and ten rows give -0.175 + 2.5 = 2.325.
TEST(PlayScene, CameraFramesTheBoardByItsColumnsAndRows) {
    struct Case {
        int listedRows, columns;
        glm::vec3 position;
        float size;
    };
    for (const Case& c : {Case{7, 5, {-0.78f, 3.475f, -20.0f}, 10.0f},
                          Case{9, 7, {0.33f, 2.325f, -20.0f}, 12.0f}}) {
        PlayHarness play(BoardOf(c.listedRows, c.columns));
        play.Load();
        play.Step();
        const Camera& camera = *Camera::main(play.engine().scene());
        EXPECT_NEAR(glm::distance(camera.transform().position(), c.position), 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);
        EXPECT_EQ(play.grid()->gridMap.rows(), c.listedRows + 1) << "with the closed row below";
    }
    // Arguments are row, then column. Columns go right by 1.11 and rows go down by 1.15, so cell
    // (2, 3) is at x = -3 + 3.33 = 0.33 and y = 5 - 2.3 = 2.7. The camera positions above rest on
    // the same spacing.
    EXPECT_EQ(GridManager::GetGridPosition(0, 0), glm::vec3(-3.0f, 5.0f, 0.0f));
    EXPECT_NEAR(glm::distance(GridManager::GetGridPosition(2, 3), glm::vec3(0.33f, 2.7f, 0.0f)),
                0.0f, 1e-5f);
}

TEST(PlayScene, TheDesignsCodesBuildAHoleABlockAPickerABrickAndABomb) {
    PlayHarness play(PlayHarness::Playing(PlayHarness::MakeLevel("{{0, 1, 2, 3, 4}}")));
    play.LoadAndPlay();
    const std::string text = play.BoardText();
    // Five cells and a line break, then the closed row's five # and a line break, make 12
    // characters. The indexing below needs this length, hence the ASSERT.
    ASSERT_EQ(text.size(), 12u) << text;
    EXPECT_EQ(text[0], '#');
    // Codes 1 and 2 are checked for a letter's case and not for one colour: upper case is a block
    // and lower case a picker. X and o are ruled out because they stand for the brick and the
    // bomb.
    EXPECT_TRUE(text[1] >= 'A' && text[1] <= 'Z' && text[1] != 'X') << text;
    EXPECT_TRUE(text[2] >= 'a' && text[2] <= 'z' && text[2] != 'o') << text;
    EXPECT_EQ(text.substr(3), "Xo\n#####\n");

    // Each wears its own look. A cell: its face, 0 the picker's pad, 1 the tray, 2 the shine; a
    // block: 0 the cube (in its colour's material), 1 the brick, 2 the bomb.
    const auto shows = [](const Transform& t, int child) {
        return t.GetChild(child)->gameObject().activeSelf();
    };
    // What one cell of the row should show, by column j, which is also the design code at that
    // place.
    struct Look {
        int j;
        bool face, pad, tray;
        int blockChild;  // the one child the cell's block shows; -1: no block
    };
    // The hole shows none of the parts. The picker swaps the face and tray for its pad but still
    // carries a cube. Block, brick and bomb share the same cell look and differ only in the
    // block's visible child.
    for (const Look& look : {Look{0, false, false, false, -1}, Look{1, true, false, true, 0},
                             Look{2, false, true, false, 0}, Look{3, true, false, true, 1},
                             Look{4, true, false, true, 2}}) {
        const GridItem& cell = *play.Cell(0, look.j);
        EXPECT_EQ(cell.gameObject().GetComponent<SpriteRenderer>()->enabled(), look.face) << look.j;
        EXPECT_EQ(shows(cell.transform(), 0), look.pad) << look.j;
        EXPECT_EQ(shows(cell.transform(), 1), look.tray) << look.j;
        EXPECT_EQ(shows(cell.transform(), 2), look.tray) << look.j;
        const Block* block = play.BlockAt(0, look.j);
        // Checks both directions at once: the hole must have no block and the other cells must
        // have one. After it, a null block can only be the expected hole, which the next line
        // skips.
        ASSERT_EQ(block != nullptr, look.blockChild >= 0) << look.j;
        if (!block) continue;
        for (int child = 0; child < 3; ++child)
            EXPECT_EQ(shows(block->transform(), child), child == look.blockChild)
                << look.j << ": child " << child;
        // Only the cube takes its colour from the block's type, so only it is compared with the
        // entry of mats that the type indexes. The order of mats therefore has to follow the
        // numeric values of BlockType.
        if (look.blockChild == 0) {
            const Material& worn =
                block->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>()->material;
            const Material& own = block->mats[static_cast<std::size_t>(block->type)];
            EXPECT_EQ(worn.name, own.name) << look.j;
            EXPECT_EQ(worn.color, own.color) << look.j;
        }
    }
}

TEST(PlayScene, GoalTilesStandEightyApartFromTheRowsFirstSlot) {
    struct Slot {
        int slots, k;
        float x;
    };
    // The table pins exact starts, which are not always those of a centred row. Five slots run
    // from -160 to 160 about zero, but four start at -140, where centring at eighty apart would
    // give -120. Goal 1 of six at -160 likewise puts goal 0 at -240. A plain centring formula
    // would fail these cases.
    for (const Slot& s : {Slot{5, 0, -160}, Slot{5, 1, -80}, Slot{5, 4, 160}, Slot{4, 0, -140},
                          Slot{2, 0, -40}, Slot{1, 0, 0}, Slot{6, 1, -160}})
        EXPECT_EQ(GridManager::QuestSlotX(s.slots, s.k), s.x) << s.slots << " slots, goal " << s.k;

    // Two goals, yet their tiles are expected at -160 and -80, the first two places of a five-slot
    // row; a row of two slots would start at -40.
    PlayHarness play(BoardOf(3, 5, {{11, 3}, {20, 4}}));
    play.Load();
    play.Step();
    GridManager& grid = *play.grid();
    ASSERT_EQ(grid.quests.size(), 2u);
    EXPECT_EQ(grid.quests[0]->type, BlockType::RED);
    EXPECT_EQ(grid.quests[1]->type, BlockType::BOX);
    EXPECT_EQ(grid.quests[0]->questTracker->GetComponent<RectTransform>()->anchoredPosition(),
              glm::vec2(-160.0f, 0.0f));
    EXPECT_EQ(grid.quests[1]->questTracker->GetComponent<RectTransform>()->anchoredPosition(),
              glm::vec2(-80.0f, 0.0f));
    EXPECT_EQ(grid.quests[1]->questTracker->transform().parent(), &grid.questParent->transform());
}

TEST(PlayScene, GoalTileCountsDownPulsesAndShowsTheCheckMark) {
    PlayHarness play(BoardOf(3, 5, {{11, 3}}));
    play.Load();
    play.Step();
    Quest& quest = *play.grid()->quests[0];
    auto& tile = *quest.questTracker->GetComponent<ObjectiveUIController>();
    const auto label = [&] { return tile.text->text; };
    // Counts are compared with this starting value, so haptics played while the scene loaded do
    // not matter.
    const std::size_t haptics = play.engine().haptics().playCount();
    EXPECT_EQ(label(), "3");
    quest.Collected();
    quest.Collected();  // within the pulse: sound only (still playing, so not even that)
    play.Step();
    // Both collections count although the second falls within the first one's pulse: 3 - 2 = 1.
    // Each also gives a haptic, while the sound plays once.
    EXPECT_EQ(label(), "1");
    EXPECT_EQ(play.engine().haptics().playCount(), haptics + 2);
    EXPECT_EQ(play.engine().audio().PlayCount("objective"), 1);
    EXPECT_TRUE(tile.inAnim);
    play.Step(13);
    EXPECT_FALSE(tile.inAnim);
    // Reaching the target takes another path: the number gives way to the check mark, with no
    // further haptic and no new pulse, which is why the haptic count stays at two.
    quest.Collected();  // the last one needed: quiet
    play.Step();
    EXPECT_TRUE(quest.completed);
    EXPECT_FALSE(tile.text->gameObject().activeSelf());
    EXPECT_TRUE(tile.checkMark->activeSelf());
    EXPECT_EQ(play.engine().haptics().playCount(), haptics + 2);
    EXPECT_FALSE(tile.inAnim);
}

// Counting must not depend on the tile. The second collection reaches the target of 2, the moment
// the check mark would appear, and has to complete the goal with nothing to update and no haptic.
TEST(PlayScene, AGoalWithoutItsTileStillCountsQuietly) {
    PlayHarness play(BoardOf(3, 5));
    play.Load();
    play.Step();
    const std::size_t haptics = play.engine().haptics().playCount();
    Quest loose(BlockType::RED, 2);  // no tile: a goal whose tile is gone
    loose.Collected();
    loose.Collected();
    EXPECT_EQ(loose.current, 2);
    EXPECT_TRUE(loose.completed);
    EXPECT_EQ(play.engine().haptics().playCount(), haptics);
}

TEST(PlayScene, AGoalParticleWearsItsKindsTrailLandsOnItsGoalsTileAndIsThenRemoved) {
    const std::vector<std::string> picture = {"RRRRR", "YBYBY"};
    // The red goal is listed second, so a credit given to the first goal instead of the matching
    // one would be caught at the end.
    PlayHarness play(PlayHarness::PictureLevel(picture, 4, {{12, 99}, {11, 99}}));
    play.LoadPicture(picture);
    GridManager& grid = *play.grid();
    // Held before the blast and again after it, so the test does not rely on BlastNow leaving the
    // timer alone.
    grid.checkDownTimer = 1e9;
    play.BlastNow();
    grid.checkDownTimer = 1e9;  // no refill, so no second run
    const auto particles = [&] {
        return play.engine().scene().FindObjectsOfType<ObjectiveParticle>();
    };
    // One particle for each block of the red row; the mixed row below has no run and adds none.
    ASSERT_EQ(particles().size(), 5u);
    for (const ObjectiveParticle* particle : particles()) {
        const ColorGradient* red = nullptr;
        const ColorGradient* yellow = nullptr;
        for (const BlockTypeGradients& entry : particle->gradients) {
            if (entry.type == BlockType::RED) red = &entry.gradient;
            if (entry.type == BlockType::YELLOW) yellow = &entry.gradient;
        }
        ASSERT_TRUE(red && yellow);
        // The two trails must differ at their start, or the comparison with red below could pass
        // for a particle wearing yellow.
        ASSERT_NE(red->Evaluate(0.0f), yellow->Evaluate(0.0f));
        for (float t : {0.0f, 0.5f, 1.0f})
            EXPECT_EQ(particle->particle->colorOverLifetime.Evaluate(t), red->Evaluate(t)) << t;
    }
    const Transform& tile = grid.quests[1]->questTracker->transform();
    for (int frame = 0; frame < 90; ++frame) {
        // Taken before the step, so that a rise can be pinned to this very frame. In that frame a
        // particle must still exist and be on the tile, so removing it before it credits the goal
        // would fail.
        const int before = grid.quests[1]->current;
        play.Step();
        if (grid.quests[1]->current == before) continue;
        // Starts far away, so a credit given when no particle is left fails the check too.
        float nearest = 1e9f;
        for (const ObjectiveParticle* particle : particles())
            nearest =
                std::min(nearest, glm::distance(particle->transform().position(), tile.position()));
        EXPECT_LT(nearest, 1e-3f) << "a credit comes from a particle on the goal's tile";
    }
    EXPECT_EQ(grid.quests[1]->current, 5);
    EXPECT_EQ(grid.quests[0]->current, 0);
    EXPECT_TRUE(particles().empty());
}

TEST(PlayScene, RulesBoardByLevelNumber) {
    struct Case {
        int level;
        const char* text;  // nullptr: the label is hidden
    };
    const Case cases[] = {
        {1, "Complete your <color=green>goals</color>\nin <color=green>move limit!"},
        {2, "\n\nBlast will explode\n the brown bricks!"},
        {3, "\n\n<color=green>8 or more</color> match\nspawn the bomb!"},
        {4, nullptr},
        {29, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, since the panel's text depends on the level number the
        // scene was built with.
        PlayHarness play(PlayHarness::PictureLevel({"RRRRR"}, c.level));
        play.Load();
        play.Step();
        const ObjectivePanel& panel = *play.engine().scene().FindObjectOfType<ObjectivePanel>();
        if (c.text) {
            EXPECT_EQ(panel.text->text, c.text);
            EXPECT_TRUE(panel.text->gameObject().activeInHierarchy());
        } else {
            EXPECT_FALSE(panel.text->gameObject().activeSelf()) << "level " << c.level;
        }
    }
    PlayHarness play(PlayHarness::PictureLevel({"RRRRR"}, 0));
    play.Load();
    // A copy taken after loading but before the first frame. Level 0 must leave the label exactly
    // as it was built, and comparing with a copy shows whether the first step changed it.
    const std::string levelZeroText =
        play.engine().scene().FindObjectOfType<ObjectivePanel>()->text->text;
    play.Step();
    const ObjectivePanel& panel = *play.engine().scene().FindObjectOfType<ObjectivePanel>();
    EXPECT_EQ(panel.text->text, levelZeroText);
    EXPECT_FALSE(panel.gameObject().GetComponent<Animator>()->enabled());
}

TEST(PlayScene, LevelNumberTwentyNinePlaysEntryFourteenWithoutScriptOrHand) {
    PlayHarness::Options options;
    // Fifteen entries, of which only the last has six columns and 9 moves. Level number 29 is past
    // the end of the list and comes round to 29 - 15 = 14, so the column count and move limit
    // below prove which entry was really played.
    options.levels.assign(15, PlayHarness::MakeLevel("{{1, 1, 1, 1, 1}, {0, 0, 2, 0, 0}}", 7));
    options.levels[14] = PlayHarness::MakeLevel("{{1, 1, 1, 1, 1, 1}, {0, 0, 2, 0, 0, 0}}", 9);
    options.levelNumber = 29;
    PlayHarness play(std::move(options));
    play.Load();
    play.Step();
    EXPECT_EQ(play.grid()->levelID, 14);
    EXPECT_EQ(play.grid()->gridMap.columns(), 6);
    EXPECT_EQ(GameManager::instance->moveLimit, 9);
    EXPECT_FALSE(play.grid()->handPng->activeSelf());
}

TEST(PlayScene, HandHintLoopsFromThePickerToTheBlockItShowsTheDragOnto) {
    PlayHarness play;
    play.Load();
    play.Step();
    const Transform& hand = play.grid()->handPng->transform();
    const glm::vec2 from = play.ScreenPointOfCell(2, 2);
    const glm::vec2 to = play.ScreenPointOfCell(0, 2);
    // Reads the hand's position anew on each call and drops z, so it can be compared with screen
    // points.
    const auto at = [&] { return glm::vec2(hand.position()); };
    EXPECT_LT(glm::distance(at(), from), 40.0f);
    play.Step(92);  // just short of 1.6 s
    EXPECT_LT(glm::distance(at(), to), 40.0f);
    // These few frames cross the 1.6 s mark. The hand must then be nearer the picker again, which
    // rules out a hint that stops at the target or glides slowly back.
    play.Step(4);
    EXPECT_LT(glm::distance(at(), from), glm::distance(at(), to)) << "each repetition restarts";
}

TEST(PlayScene, PopAndZoomRestartWhileOtherSoundsPlayOnlyWhenIdle) {
    // The red and green rows are full runs of five, which makes the ten blocks that burst
    // together. The middle row alternates, so it has no run.
    const std::vector<std::string> picture = {"RRRRR", "YBYBY", "GGGGG"};
    PlayHarness play(PlayHarness::PictureLevel(picture));
    play.LoadPicture(picture);
    play.grid()->checkDownTimer = 1e9;
    // Two blast runs in one frame: the zoom restarts for the second.
    play.grid()->StartRoutine(play.grid()->CheckBoom(0.0f));
    // Runs the check a second time in the same frame as the routine started above. A sound played
    // only when idle would count one zoom here instead of two.
    play.BlastNow();
    EXPECT_EQ(play.engine().audio().PlayCount("zoom"), 2);
    play.grid()->checkDownTimer = 1e9;
    play.Step(12);  // ten blocks end in the same frame: one explosion sound
    EXPECT_EQ(play.engine().audio().PlayCount("explosion"), 1);
    // Both helpers take a pointer to an AudioManager member, not a source. Called twice in a row,
    // the first kind counts 2 and the second only 1, because the clip is still playing.
    PlaySoundAlways(&AudioManager::popSound);
    PlaySoundAlways(&AudioManager::popSound);
    EXPECT_EQ(play.engine().audio().PlayCount("pop"), 2);
    PlaySoundIfIdle(&AudioManager::bombTick);
    PlaySoundIfIdle(&AudioManager::bombTick);
    EXPECT_EQ(play.engine().audio().PlayCount("bombtick"), 1);
    play.Step(30);
    PlaySoundIfIdle(&AudioManager::bombTick);
    EXPECT_EQ(play.engine().audio().PlayCount("bombtick"), 2) << "idle again once its clip is over";
}

TEST(PlayScene, TheMovesBadgeHoldsAnyMoveLimitALevelFileCanGive) {
    const std::vector<std::string> board = {"RRYRR", "BGBGB", "##r##"};
    float fullSize = 0.0f;
    // 20 has to come first, because its label sets the full size the others are measured against.
    // 999 is the widest number that keeps that size, 1000 the first that must shrink, and
    // 2147483647 the largest a 32-bit signed int holds.
    for (const int move : {20, 999, 1000, 2147483647}) {
        SCOPED_TRACE(move);
        PlayHarness play(PlayHarness::PictureLevel(board, 4, {{11, 99}}, move));
        play.LoadPicture(board);
        const Text& label = *GameManager::instance->moveText;
        EXPECT_EQ(label.text, std::to_string(move));
        // Font size times digit count stands in for the width. Four digits may use at most 3/4 of
        // the full size and ten digits 3/10; the small addition allows for float rounding.
        if (fullSize == 0.0f) fullSize = label.fontSize;
        // No wider than three digits at the label's own size, which the badge is made for.
        EXPECT_LE(label.fontSize * static_cast<float>(label.text.size()), fullSize * 3.0f + 1e-3f);
        if (label.text.size() <= 3) {
            EXPECT_EQ(label.fontSize, fullSize);
        }
    }
}

}  // namespace
}  // namespace cl
