// Gravity and refill of GridManager: emptied cells take the blocks above them, and new blocks
// fall in from the top.
#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "platform/Scene.hpp"

namespace cl {

void GridManager::RefillScan() {
    // Bottom-up, so a cell emptied by a fall lies above the scan and is filled later in it.
    bool filled = false;
    for (int i = gridMap.rows() - 1; i >= 0; --i) {
        for (int j = 0; j < gridMap.columns(); ++j) {
            GridItem* cell = gridMap.At(i, j);
            if (!cell || cell->closed || cell->liveBlock()) continue;
            DownFromTop(*cell);
            filled = true;
        }
    }
    if (filled) StartRoutine(CheckBoom(0.5f));
}

void GridManager::DownFromTop(GridItem& grid) {
    // Bricks never fall, and holes and bricks do not stop what falls past them.
    for (int i = grid.i; i >= 0; --i) {
        GridItem* source = gridMap.At(i, grid.j);
        Block* block = source ? source->liveBlock() : nullptr;
        if (!block || block->type == BlockType::BOX) continue;
        source->RemoveBlock();
        grid.AddAndMoveBlock(block->gameObject(), false);
        return;
    }
    GameObject& fresh = scene().Instantiate(blockTemplate);
    if (Block* block = fresh.GetComponent<Block>()) block->Init(BlockType::RAINBOW);
    grid.AddAndMoveBlock(fresh, true);
}

}  // namespace cl
