// SPDX-License-Identifier: MIT
#include "board/GridManager.hpp"

#include <algorithm>
#include <iostream>
#include <string>

#include "board/Blast.hpp"
#include "board/Block.hpp"
#include "board/DragHand.hpp"
#include "board/Feedback.hpp"
#include "board/GoalRow.hpp"
#include "board/GridItem.hpp"
#include "board/MatchSearch.hpp"
#include "board/Refill.hpp"
#include "board/Tutorial.hpp"
#include "board/rules/DropRule.hpp"
#include "board/rules/Thresholds.hpp"
#include "economy/UpgradeManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Camera.hpp"
#include "platform/FrameDemand.hpp"
#include "platform/FrameTime.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Resources.hpp"
#include "platform/Singleton.hpp"
#include "platform/Tween.hpp"

namespace cl {

// Rows grow downwards and columns to the right: cell (2, 3) lies at (0.33, 2.7, 0). FrameCamera
// repeats these constants, so the two must change together.
glm::vec3 GridManager::GetGridPosition(int i, int j) {
    return glm::vec3(1.11f * static_cast<float>(j) - 3.0f, 5.0f - 1.15f * static_cast<float>(i),
                     0.0f);
}

void GridManager::Awake() {
    ClaimSingleton(instance, *this);
}

// Without a LevelManager the level number is 0, which RunTutorial treats as the level with the
// hand.
int GridManager::PlayerLevel() const {
    const LevelManager* levels = LevelManager::instance.Get();
    return levels ? levels->levelID : 0;
}

void GridManager::Start() {
    boardReady_ = BuildBoard();
}

// Reads and checks everything before it makes any object: the level file, its entry, then the
// design text. The first failure fills loadError and returns false, so no goal tile or cell is
// created for a level that cannot be read.
bool GridManager::BuildBoard() {
    levelID = GetCatalogueIndex(PlayerLevel());
    const std::string file = resources().TextPath("level").string();
    const auto fail = [&](const std::string& what) {
        loadError = what;
        std::cerr << "chromalift: no board: " << what << "\n";
        return false;
    };

    std::string reason;
    const std::optional<std::string> text = resources().LoadText("level", &reason);
    if (!text) return fail("the level file cannot be read (" + reason + ")");
    Levels::ReadResult read = Levels::ReadLevelList(*text);
    if (!read.ok()) {
        // Only problems of kind Error go into the message, one to a line.
        std::string problems;
        for (const Levels::Problem& problem : read.problems)
            if (problem.kind == Levels::Problem::Kind::Error)
                problems += (problems.empty() ? "" : "\n") + problem.Describe();
        return fail("the level file " + file + " is not valid:\n" + problems);
    }
    if (levelID < 0 || static_cast<std::size_t>(levelID) >= read.levels.levels.size())
        return fail("the level file " + file + " has no entry " + std::to_string(levelID) +
                    " (it holds " + std::to_string(read.levels.levels.size()) + ")");
    activeLevel = std::move(read.levels.levels[static_cast<std::size_t>(levelID)]);

    ReadArrayResult grid = ReadArray(activeLevel->levelDesign);
    if (!grid) {
        return fail("level " + std::to_string(levelID) + " of " + file + ": its design text, at " +
                    std::to_string(grid.error.position) + ": " + grid.error.message);
    }
    // The camera framing and the cell building take their size from map, and the tutorial works on
    // the filled gridMap, so the steps below depend on this order.
    map = std::move(*grid.grid);
    gridMap = GridMap(map.rows(), map.columns());

    // The Count upgrade's extra moves ride on the level's own limit.
    if (GameManager* game = GameManager::instance.Get())
        game->SetMoveCount(UpgradeManager::MoveLimitFor(activeLevel->move));
    FrameCamera();
    ProcessQuests(activeLevel->orders);
    BuildCells();
    RunTutorial(PlayerLevel());
    return true;
}

// Centres the camera between the first and last cell on each axis, then lifts it by 2.5. With 6
// columns and 8 rows x is (5.55 - 6) / 2 = -0.225 and y is (10 - 8.05) / 2 + 2.5 = 3.475. The row
// count includes the closed last row.
void GridManager::FrameCamera() {
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    const float columns = static_cast<float>(map.columns());
    const float rows = static_cast<float>(map.rows());
    const float x = ((columns - 1.0f) * 1.11f - 3.0f - 3.0f) * 0.5f;
    const float y = ((rows - 1.0f) * -1.15f + 5.0f + 5.0f) * 0.5f + 2.5f;
    camera->transform().SetPosition(glm::vec3(x, y, -20.0f));
    camera->orthographicSize = columns + 5.0f;
}

// Code 0 makes a closed cell without a block; any other code makes an open cell with one. Code 2
// marks a picker, 3 a box and 4 a bomb; the remaining codes keep the block type of the template.
void GridManager::BuildCells() {
    for (int i = 0; i < map.rows(); ++i) {
        for (int j = 0; j < map.columns(); ++j) {
            GameObject& cellObject = scene().Instantiate(gridTemplate);
            cellObject.transform().SetPosition(GetGridPosition(i, j));
            GridItem* cell = cellObject.GetComponent<GridItem>();
            if (!cell) continue;
            const int code = map(i, j);
            if (code == 0) {
                cell->Init(true, i, j, false);
            } else {
                cell->Init(false, i, j, code == 2);
                GameObject& blockObject = scene().Instantiate(blockTemplate);
                cell->AddBlock(blockObject);
                if (Block* block = blockObject.GetComponent<Block>()) {
                    if (code == 4)
                        block->type = BlockType::BOMB;
                    else if (code == 3)
                        block->type = BlockType::BOX;
                    // The type is assigned before this call, so Init already finds a bomb or box
                    // marked as such.
                    block->Init(BlockType::RAINBOW);
                }
            }
            // Closed cells are entered as well, so the map has a cell at their positions too.
            gridMap.Set(i, j, *cell);
        }
    }
}

void GridManager::RunTutorial(int levelNumber) {
    ColourTutorialCells(gridMap, levelNumber);
    if (levelNumber == 0) ShowTutorialHand(tweens(), scene(), gridMap, handPng.Get());
}

void GridManager::HideHand() {
    HideDragHand(tweens(), handPng.Get());
}

float GridManager::QuestSlotX(int slots, int k) {
    return GoalSlotX(slots, k);
}

void GridManager::ProcessQuests(const std::vector<Levels::Order>& orders) {
    for (const Levels::Order& order : orders)
        AddQuest(GetBlockType(order.type), UpgradeManager::GoalTargetFor(order.count));
}

// The slot is the number of goals made so far, so the tile must be made before the goal is
// appended. The goal is held by unique_ptr because its tile and particles keep its address, which
// would change if the vector grew with the goals stored inline.
void GridManager::AddQuest(BlockType type, int count) {
    auto quest = std::make_unique<Quest>(type, count);
    MakeGoalTile(scene(), questTemplate, questParent.Get(), questCount,
                 static_cast<int>(quests.size()), *quest);
    quests.push_back(std::move(quest));
}

// Counts the refill timer down and, once it is below 0, scans on each tick until a move or a blast
// run sets it again. The end of the level is considered after the scan, in every tick of a built
// board.
void GridManager::Update() {
    if (!boardReady_) return;
    checkDownTimer -= frameTime().deltaTime;
    if (checkDownTimer < 0.0)
        RefillScan();
    else
        frames().WakeIn(checkDownTimer);  // a still board sleeps until the refill is due
    DecideEnd(EndMoment::Tick);
}

void GridManager::DecideEnd(EndMoment moment) {
    DecideLevelEnd(moment, quests, activeQPCount, PlayerLevel());
}

void GridManager::RefillScan() {
    // The wait of 0.5 s equals the length of AddAndMoveBlock's move. The true flag books the goal
    // progress of this run under cascades.
    if (RefillEmptyCells(gridMap, scene(), blockTemplate, refillCells_))
        StartRoutine(CheckBoom(0.5f, true));
}

void GridManager::DownFromTop(GridItem& grid) {
    // The prefix is needed: inside the class the plain name means this method, not the free
    // function.
    cl::DownFromTop(gridMap, scene(), blockTemplate, grid);
}

GridItemList& GridManager::CheckMerge(GridItem& grid, GridItemList& marked, bool special,
                                      GridItem* specialItem) {
    // specialItem is ignored unless special is set.
    return FindGroup(gridMap, grid, marked, special ? specialItem : nullptr);
}

GridItemList GridManager::CheckMergeOnDrag(GridItem& oldGrid, GridItem& newGrid) {
    GridItemList marked;
    CheckMerge(oldGrid, marked, true, &newGrid);
    return marked;
}

int GridManager::GroupSize(const GridItemList& group) {
    return cl::GroupSize(group);
}

void GridManager::SetBombsAndBoom(BlockType colorType) {
    PrimeColourClear(gridMap, colorType);
}

// The cells are listed after the wait, so the run acts on the board as it is then, not as it was
// when the routine started. Both outcomes end by overwriting checkDownTimer, which decides when
// the next refill scan comes.
Routine GridManager::CheckBoom(float waitSeconds, bool afterRefill) {
    co_await WaitSeconds(waitSeconds);
    const GridItemList blastList =
        ListBlastCells(gridMap, random(), rules::BigGroupsMakeBombs(PlayerLevel()));
    BlastCells(blastList, scene(), blockTemplate,
               [this, afterRefill](GridItem& cell, BlockType kind, int h) {
                   SendGoalParticles(cell, kind, h, afterRefill);
               });
    if (blastList.empty()) {
        // Nothing blasted, so there is no animation to wait for and the refill scan follows almost
        // at once.
        checkDownTimer = 0.02;
        DecideEnd(EndMoment::EmptyBlastRun);
        co_return;
    }
    PlaySoundAlways(&AudioManager::zoomSound);
    // A hold: the feedback lands as the blasted blocks vanish.
    tweens().Move(transform(), transform().position(), 0.2f).OnComplete([&engine = engine()] {
        PlayLightImpact(engine);
    });
    // Longer than the 0.2 s blast, so the blasted blocks are gone, and their cells read as empty,
    // when the refill scan runs.
    checkDownTimer = 0.3;
}

// Each goal that takes this kind gets a particle of its own, so one block can serve several goals.
// activeQPCount goes up before the launch and down at the removal; the last removal asks for the
// end of the level, when the goals have been credited.
void GridManager::SendGoalParticles(GridItem& cell, BlockType kind, int h, bool afterRefill) {
    for (const auto& quest : quests) {
        if (!CountsFor(*quest, kind)) continue;
        // A goal set from outside (a position handed in) has sent what it holds.
        const int sent = std::max(quest->sent, quest->current);
        // Progress counts only up to the target, while particles go on until the goal is
        // completed. With target 10 and 9 sent, this block adds progress and makes sent 10; the
        // next one still flies but adds none.
        if (sent < quest->target) (afterRefill ? goalProgressByCascades : goalProgressByMoves) += 1;
        quest->sent = sent + 1;
        activeQPCount += 1;
        LaunchGoalParticle(tweens(), scene(), objectiveParticleTemplate, mainCanvas.Get(), cell,
                           *quest, kind, h, [this] {
                               activeQPCount -= 1;
                               if (activeQPCount == 0) DecideEnd(EndMoment::LastParticleGone);
                           });
    }
}

// Number 1 must come before number 2, since 2 resolves the move at once with whatever firstBlock
// holds.
void GridManager::SetBlock(int no, Block* block) {
    if (no == 1) {
        firstBlock = Ref<Block>(block);
    } else if (no == 2) {
        secondBlock = Ref<Block>(block);
        Change();
    }
}

// A bomb on either side leads to a colour clear, any other pair to a swap. Both paths end by
// starting a blast run and setting a refill timer that is longer than the run's wait, so the run
// lists its cells before the refill scan is due.
void GridManager::Change() {
    Block* a = firstBlock.Get();
    Block* b = secondBlock.Get();
    GridItem* cellA = a ? a->gridItem.Get() : nullptr;
    GridItem* cellB = b ? b->gridItem.Get() : nullptr;
    // Both blocks and their cells must still be there; a drop is only ever made onto live ones.
    if (!cellA || !cellB || a == b) return;

    if (GameManager* game = GameManager::instance.Get()) game->MoveApplied();
    PlayLightImpact(engine());
    // The hand has shown its move: it does not point on while the move plays out.
    HideHand();

    if (rules::IsColourClear(a->type, b->type)) {
        // The carried block leaves its cell before the priming: it goes without a blast, so a
        // blast run still due in this frame (a move made mid-cascade) must neither prime it nor
        // set it off with the picker blocks around it.
        const BlockType colour = rules::ColourClearColour(a->type, b->type);
        cellA->RemoveBlock();
        // The colour is worked out above because it needs the type of this block, which must not
        // be read once the block is destroyed.
        scene().Destroy(a->gameObject());
        SetBombsAndBoom(colour);
        StartRoutine(CheckBoom(1.0f));
        // Outlasts the 1.0 s wait of the run, which then sets the timer itself.
        checkDownTimer = 1.2;
        return;
    }

    cellA->RemoveBlock();
    cellB->RemoveBlock();
    // Gives the displaced block its new look before it goes to the picker cell.
    b->Init(BlockType::RAINBOW);
    // AddBlock moves each block to its new cell at once and renews its gridItem, so the board is
    // already swapped when the animation below begins.
    cellA->AddBlock(b->gameObject());
    cellB->AddBlock(a->gameObject());
    // The dropped block rose into its picker cell with a turn; on the board it faces the camera
    // as its neighbours do, or its faces catch the light differently and it looks darker.
    tweens().Kill(&a->transform());
    a->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The displaced block rises into the picker cell with a quarter turn.
    Transform& rising = b->transform();
    // AddBlock has just put the block at its resting place; that point is kept as the end before
    // the block is set 2 units lower to rise from there.
    const glm::vec3 end = rising.position();
    rising.SetPosition(end - glm::vec3(0.0f, 2.0f, 0.0f));
    tweens().Move(rising, end, 0.2f);
    tweens().RotateBy(rising, glm::vec3(90.0f, 0.0f, 0.0f), 0.2f).SetEase(Ease::Linear);
    StartRoutine(CheckBoom(0.1f));
    // The run lists its cells after 0.1 s and then replaces this value with 0.3 or 0.02.
    checkDownTimer = 0.4;
}

}  // namespace cl
