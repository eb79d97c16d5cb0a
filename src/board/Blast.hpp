// SPDX-License-Identifier: MIT
// Blast: the live board's blast run. What a run takes is the rule engine's answer
// (rules/BlastRun: groups of kBlastGroupSize or more, primed bombs' areas, a bomb from a group of
// kBombGroupSize); here the taken blocks swell and go, goal particles start and new bombs are
// made.
#pragma once

#include <functional>
#include <vector>

#include "board/GridItem.hpp"
#include "levels/BlockType.hpp"
#include "platform/Scene.hpp"

namespace cl {

class Block;
class GridItem;
class GridMap;
class RandomSource;

// The kind a blasted block counts as for the goals: a bomb counts as the kind it had before.
BlockType GoalKindOf(const Block& block);

// The cells one run takes, each once, in blast order (rules::ListBlast). With `bombsFromGroups`,
// one cell of each big group is marked spawnBomb, one draw from `random` per such group.
GridItemList ListBlastCells(const GridMap& map, RandomSource& random, bool bombsFromGroups);

// Blasts the listed cells in order. For each block not already blasting, `credit` runs with its
// cell, its goal kind and its place h in the run (every listed cell counts toward h). A cell
// marked to leave a bomb gets a new bomb made from `blockTemplate`.
void BlastCells(const GridItemList& blastList, Scene& scene, const Prefab& blockTemplate,
                const std::function<void(GridItem& cell, BlockType kind, int h)>& credit);

// The colour clear's priming (rules::PrimeColourClear): every block of `colour` and every bomb
// on the board becomes a primed bomb, ticking and spinning.
void PrimeColourClear(const GridMap& map, BlockType colour);

}  // namespace cl
