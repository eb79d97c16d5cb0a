// SPDX-License-Identifier: MIT
// GridManager: owns the board of the level being played, one per play scene. It builds the board
// at scene start (cells, blocks, camera framing, goals, tutorial), runs the board's frame tick
// and resolves moves. The rules themselves are the rule engine's (board/rules/, plain values);
// the live files ask it and animate the answer, each with its header: MatchSearch (what makes a
// group), Blast (what a blast run takes), Refill (gravity), GoalRow (goal tiles and their
// particles), Tutorial (the first four levels) and LevelEnd (win and loss, decided there alone).
// The operations below keep the board's names and forward to them.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GridItem.hpp"
#include "board/GridMap.hpp"
#include "board/LevelEnd.hpp"
#include "board/Levels.hpp"
#include "board/Quest.hpp"
#include "board/rules/Board.hpp"
#include "levels/BlockType.hpp"
#include "levels/DesignText.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/Scene.hpp"

namespace cl {

class Block;
class GridItem;

class GridManager : public Component {
  public:
    static inline thread_local Ref<GridManager> instance;

    // Who writes each field: "scene" is the play scene's set-up, before start-up; "start-up" is
    // Start, after which the field stays as it is unless other writers are named.
    CellGrid map;          // start-up: the level's cell codes, with the closed row below
    GridMap gridMap;       // start-up: the board's cells, same shape as map
    Prefab gridTemplate;   // scene: a cell (GridItem)
    Prefab blockTemplate;  // scene: a block (Block, BlockMovement, touch area, look children)
    // The move being made, handed over by the drag rather than passed: firstBlock is the picker
    // block the player pressed (BlockMovement sets it at the press, and a later press replaces
    // it); secondBlock the board block it was dropped on (set at an accepted drop, just before
    // Change()). Neither is cleared after the move; only Change() reads them.
    Ref<Block> firstBlock;
    Ref<Block> secondBlock;
    // Seconds until the refill scan runs (every frame while below 0): counted down by the tick,
    // set by Change (0.4 after a swap, 1.2 after a colour clear) and by each blast run as it ends
    // (0.3 when it blasted, 0.02 when it did not).
    double checkDownTimer = 0.0;
    Prefab objectiveParticleTemplate;            // scene: a goal particle
    std::vector<std::unique_ptr<Quest>> quests;  // start-up; stable: tiles and particles point in
    Prefab questTemplate;                        // scene: a goal tile
    Ref<GameObject> questParent;                 // scene: the goal row panel
    int questCount = 5;                          // scene: width of the goal row, in goal slots
    Ref<GameObject> mainCanvas;                  // scene: the screen root particles fly under
    // Goal particles in flight: up at each launch (blast run), down at each removal.
    int activeQPCount = 0;
    // Goal progress (blocks sent to a goal that still wanted them), made by the blasts of a move
    // itself and by the cascades after a refill: how much of a level the player's moves win.
    int goalProgressByMoves = 0;
    int goalProgressByCascades = 0;
    std::optional<Levels::Level> activeLevel;  // start-up; empty until the board is built
    Ref<GameObject> handPng;                   // scene: the tutorial hand, a screen picture
    // Start-up: the catalogue entry played (GetCatalogueIndex of LevelManager::levelID, which is
    // the player's level number; the two are the same up to 28).
    int levelID = 0;

    // World point of cell (i, j): (1.11 j - 3, 5 - 1.15 i, 0).
    static glm::vec3 GetGridPosition(int i, int j);
    // The goal kind of a goal code (see the free GetBlockType).
    static BlockType GetBlockType(int id) { return cl::GetBlockType(id); }
    // The colours in play; 0 before a level is chosen.
    int GetTypeCountOfLevel() const { return activeLevel ? activeLevel->typeCount : 0; }
    static glm::vec2 GetArrayLength(std::string_view levelData) {
        return cl::GetArrayLength(levelData);
    }
    static ReadArrayResult ReadArray(std::string_view levelData) {
        return cl::ReadArray(levelData);
    }

    // True once start-up has built the board; a level that cannot be built leaves it false and
    // the tick idle.
    bool boardReady() const { return boardReady_; }
    // Why start-up built no board, naming the level file; empty while there is no such failure.
    std::string loadError;

    // Goals. ProcessQuests runs once at start-up; AddQuest makes one goal, its tile in the goal
    // row (GoalRow), and appends it to quests.
    void ProcessQuests(const std::vector<Levels::Order>& orders);
    void AddQuest(BlockType type, int count);
    // Anchored x of goal slot k in a row of questCount slots (GoalRow's GoalSlotX).
    static float QuestSlotX(int questCount, int k);

    // The group of grid (MatchSearch's FindGroup), appended to marked and returned. With special,
    // grid is searched as if it held specialItem's block.
    GridItemList& CheckMerge(GridItem& grid, GridItemList& marked, bool special,
                             GridItem* specialItem);
    // The group oldGrid would have if it held newGrid's block (the drag preview).
    GridItemList CheckMergeOnDrag(GridItem& oldGrid, GridItem& newGrid);
    // Cells of a group that count toward its size (bricks do not).
    static int GroupSize(const GridItemList& group);

    // Hides the tutorial hand (the level has ended).
    void HideHand();

    // Resolves the move of firstBlock onto secondBlock (no parameters: the drag set both): counts
    // the move, then a swap (rules::ApplyDrop: the displaced block rises with a new colour) or,
    // when either is a bomb, a colour clear, and starts the blast run on its timer. Called by the
    // drop after it set secondBlock; does nothing unless both blocks are still in cells.
    void Change();
    // The same hand-over by number (the board tests make moves so): no 1 sets firstBlock; no 2
    // sets secondBlock and calls Change(); others do nothing.
    void SetBlock(int no, Block* block);
    // Fills the empty open cell grid from above or from the top (Refill's DownFromTop).
    void DownFromTop(GridItem& grid);
    // The colour clear's first half: primes every block of colorType and every bomb on the board
    // (rules::PrimeColourClear); the blast run that follows sets them off.
    void SetBombsAndBoom(BlockType colorType);
    // The blast run: waits, then in one step blasts what the rule engine lists (ListBlastCells,
    // rules::ListBlast), sends goal particles, sets the refill timer and, when it blasted
    // nothing, asks LevelEnd. Start it as a routine of the GridManager's object.
    // afterRefill: the run follows a refill (a cascade), not a move.
    Routine CheckBoom(float waitSeconds, bool afterRefill = false);

  protected:
    void Awake() override;
    void Start() override;   // board start-up
    void Update() override;  // the board tick

  private:
    bool BuildBoard();
    void FrameCamera();
    void BuildCells();
    void RunTutorial(int levelNumber);
    void RefillScan();
    void SendGoalParticles(GridItem& cell, BlockType kind, int h, bool afterRefill);
    void DecideEnd(EndMoment moment);
    int PlayerLevel() const;

    bool boardReady_ = false;
    rules::Board refillCells_;  // the refill scan's copy of the cells, kept between frames
};

}  // namespace cl
