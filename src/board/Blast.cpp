// SPDX-License-Identifier: MIT
#include "board/Blast.hpp"

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"
#include "board/LiveRules.hpp"
#include "board/rules/BlastRun.hpp"
#include "platform/RandomSource.hpp"

namespace cl {

// Needs both fields because SetBomb moves the colour into oldType: a RED block turned bomb has
// type BOMB and oldType RED, and counts as RED.
BlockType GoalKindOf(const Block& block) {
    return rules::GoalKindOf(block.type, block.oldType);
}

GridItemList ListBlastCells(const GridMap& map, RandomSource& random, bool bombsFromGroups) {
    const rules::BlastList blast = rules::ListBlast(
        RulesBoardOf(map), bombsFromGroups, [&random](const rules::CellList& group) {
            // The upper bound is exclusive: a group of 8 draws an index from 0 to 7.
            return group[static_cast<std::size_t>(random.Range(0, static_cast<int>(group.size())))];
        });
    // The mark sits on the cell, not in the returned list, and stays until BlastCells reads and
    // clears it.
    for (int cell : blast.bombCells)
        if (GridItem* item = LiveCell(map, cell)) item->spawnBomb = true;
    GridItemList blastList;
    blastList.reserve(blast.cells.size());
    for (int cell : blast.cells)
        blastList.push_back(LiveCell(map, cell));
    return blastList;
}

void BlastCells(const GridItemList& blastList, Scene& scene, const Prefab& blockTemplate,
                const std::function<void(GridItem& cell, BlockType kind, int h)>& credit) {
    int h = 0;
    for (GridItem* p : blastList) {
        Block* block = p->liveBlock();
        if (!block) continue;  // every listed cell held a live block when listed, in this step
        // A block still swelling from an earlier run is listed again but counted once: it is
        // one block, blasted once.
        if (!block->blasting()) credit(*p, GoalKindOf(*block), h);
        // Comes after the credit, which needs the block's kind and its blasting state from before
        // this run touches it.
        p->DestroyBlock(true);
        if (p->spawnBomb) {
            GameObject& bombObject = scene.Instantiate(blockTemplate);
            if (Block* bomb = bombObject.GetComponent<Block>()) {
                // Set before Init, which then only switches the children to the bomb's and
                // returns. Otherwise RAINBOW would make it draw a random colour, shifting the
                // sequence a seed replays.
                bomb->type = BlockType::BOMB;
                bomb->Init(BlockType::RAINBOW);
            }
            p->AddBlock(bombObject);
            p->spawnBomb = false;
        }
        // Blocks already blasting advance h too: if the second of three is still swelling, credit
        // sees 0 and 2.
        h += 1;
    }
}

void PrimeColourClear(const GridMap& map, BlockType colour) {
    rules::Board board = RulesBoardOf(map);
    for (int cell : rules::PrimeColourClear(board, colour)) {
        Block* block = LiveCell(map, cell)->liveBlock();
        // SetBomb goes first: it saves the colour in oldType, and Init shows the bomb only once
        // type is BOMB. ReadyForBoom then sets the flag that makes the next run take its area.
        block->SetBomb();
        block->Init(BlockType::RAINBOW);
        block->ReadyForBoom();
    }
}

}  // namespace cl
