// GridManager: owns the board of the level being played. It builds the board at scene start,
// runs the board's frame tick (refill, goal check), resolves moves, searches groups, blasts them
// and refills the emptied cells. One per play scene.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "board/BlockType.hpp"
#include "board/DesignText.hpp"
#include "board/Levels.hpp"
#include "board/Quest.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/Scene.hpp"

namespace cl {

class Block;
class GridItem;

// The board's cells, indexed [row, column]; row 0 is the top. Every position holds a cell.
class GridMap {
  public:
    GridMap() = default;
    GridMap(int rows, int columns);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool Contains(int i, int j) const { return i >= 0 && j >= 0 && i < rows_ && j < columns_; }
    // The cell at (i, j), or nullptr outside the board. Valid within the current call.
    GridItem* At(int i, int j) const;
    void Set(int i, int j, GridItem& cell);

  private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Ref<GridItem>> cells_;  // row after row
};

class GridManager : public Component {
  public:
    static inline Ref<GridManager> instance;

    CellGrid map;            // the level's cell codes, with the closed row below the listed rows
    GridMap gridMap;         // the board's cells, same shape as map
    Prefab gridTemplate;     // a cell (GridItem)
    Prefab blockTemplate;    // a block (Block, BlockMovement, touch area, three look children)
    Ref<Block> firstBlock;   // the block the player picked up
    Ref<Block> secondBlock;  // the board block it was dropped on
    double checkDownTimer = 0.0;  // seconds until the refill scan runs (it runs while below 0)
    Prefab objectiveParticleTemplate;
    std::vector<std::unique_ptr<Quest>> quests;  // stable: tiles and particles point at them
    Prefab questTemplate;
    Ref<GameObject> questParent;               // the goal row panel
    int questCount = 5;                        // width of the goal row, in goal slots
    Ref<GameObject> mainCanvas;                // the screen root the goal particles fly under
    int activeQPCount = 0;                     // goal particles in flight
    std::optional<Levels::Level> activeLevel;  // empty until the board is built
    Ref<GameObject> handPng;                   // the tutorial hand, a screen picture
    int levelID = 0;  // the catalogue index (not the player's level number)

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

    // Goals. ProcessQuests runs once at start-up; AddQuest makes one goal, its tile in the goal
    // row, and appends it to quests.
    void ProcessQuests(const std::vector<Levels::Order>& orders);
    void AddQuest(BlockType type, int count);
    // Anchored x of goal slot k in a row of questCount slots.
    static float QuestSlotX(int questCount, int k);

    // The group of grid: same-colour blocks joined by edges (above, below, left, right, depth
    // first, in discovery order) with the bricks touching them. Appends to marked and returns it.
    // With special, grid is searched as if it held specialItem's block (first cell only).
    // Cells are this board's; the list is valid within the current call.
    std::vector<GridItem*>& CheckMerge(GridItem& grid, std::vector<GridItem*>& marked, bool special,
                                       GridItem* specialItem);
    // The group oldGrid would have if it held newGrid's block (the drag preview).
    std::vector<GridItem*> CheckMergeOnDrag(GridItem& oldGrid, GridItem& newGrid);
    // Cells of a group that count toward its size (bricks do not).
    static int GroupSize(const std::vector<GridItem*>& group);

    // Hides the tutorial hand (the level has ended).
    void HideHand();

    // Resolves the move of firstBlock onto secondBlock: a swap, or a colour clear when either is
    // a bomb. Called by the drop after it set secondBlock.
    void Change();
    // no 1 sets firstBlock; no 2 sets secondBlock and resolves the move; others do nothing.
    void SetBlock(int no, Block* block);
    // Fills the empty open cell grid from above (the nearest non-brick block of its column,
    // from its own row up) or with a new block falling in from the top.
    void DownFromTop(GridItem& grid);
    // Primes every block of colorType and every bomb on the board (the colour clear).
    void SetBombsAndBoom(BlockType colorType);
    // The blast run: waits, then in one step blasts every group of 5 or more and every primed
    // bomb's area, sends goal particles and sets the refill timer. Start it as a routine of the
    // GridManager's object.
    Routine CheckBoom(float waitSeconds);

  protected:
    void Awake() override;
    void Start() override;   // board start-up
    void Update() override;  // the board tick

  private:
    bool BuildBoard();
    void FrameCamera();
    void BuildCells();
    void RunTutorial(int levelNumber);
    void ShowHandHint();
    void RefillScan();
    void CheckGoals();
    void BlastCells(const std::vector<GridItem*>& blastList);
    void LaunchGoalParticle(GridItem& cell, Quest& quest, BlockType type, int h);
    void GoalParticleDone(GameObject& particle);
    int PlayerLevel() const;

    bool boardReady_ = false;
};

}  // namespace cl
