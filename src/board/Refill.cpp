// SPDX-License-Identifier: MIT
#include "board/Refill.hpp"

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"
#include "board/LiveRules.hpp"
#include "board/rules/Refill.hpp"

namespace cl {
namespace {

// Plays one fill of the rule engine's scan on the live cells: the source's block moves down in
// 0.5 s, or a new block (its colour drawn as it is made) falls in from above the board.
void PlayFill(const GridMap& map, Scene& scene, const Prefab& blockTemplate, GridItem& grid,
              int from) {
    if (from >= 0) {
        GridItem* source = LiveCell(map, from);
        Block* block = source->liveBlock();
        source->RemoveBlock();
        grid.AddAndMoveBlock(block->gameObject(), false);
        return;
    }
    GameObject& fresh = scene.Instantiate(blockTemplate);
    if (Block* block = fresh.GetComponent<Block>()) block->Init(BlockType::RAINBOW);
    grid.AddAndMoveBlock(fresh, true);
}

}  // namespace

bool RefillEmptyCells(const GridMap& map, Scene& scene, const Prefab& blockTemplate,
                      rules::Board& scratch) {
    CopyRulesBoard(map, scratch);
    const rules::FillList fills = rules::Refill(scratch, nullptr);
    for (const rules::Fill& fill : fills)
        PlayFill(map, scene, blockTemplate, *LiveCell(map, fill.cell), fill.from);
    return !fills.empty();
}

void DownFromTop(const GridMap& map, Scene& scene, const Prefab& blockTemplate, GridItem& grid) {
    PlayFill(map, scene, blockTemplate, grid,
             rules::RefillSource(RulesBoardOf(map), RulesIndex(map, grid)));
}

}  // namespace cl
