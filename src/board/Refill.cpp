// SPDX-License-Identifier: MIT
#include "board/Refill.hpp"

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"

namespace cl {

bool RefillEmptyCells(const GridMap& map, Scene& scene, const Prefab& blockTemplate) {
    bool filled = false;
    for (int i = map.rows() - 1; i >= 0; --i) {
        for (int j = 0; j < map.columns(); ++j) {
            GridItem* cell = map.At(i, j);
            if (!cell || cell->closed || cell->liveBlock()) continue;
            DownFromTop(map, scene, blockTemplate, *cell);
            filled = true;
        }
    }
    return filled;
}

void DownFromTop(const GridMap& map, Scene& scene, const Prefab& blockTemplate, GridItem& grid) {
    for (int i = grid.i; i >= 0; --i) {
        GridItem* source = map.At(i, grid.j);
        Block* block = source ? source->liveBlock() : nullptr;
        if (!block || block->type == BlockType::BOX) continue;
        source->RemoveBlock();
        grid.AddAndMoveBlock(block->gameObject(), false);
        return;
    }
    GameObject& fresh = scene.Instantiate(blockTemplate);
    if (Block* block = fresh.GetComponent<Block>()) block->Init(BlockType::RAINBOW);
    grid.AddAndMoveBlock(fresh, true);
}

}  // namespace cl
