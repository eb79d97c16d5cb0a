// SPDX-License-Identifier: MIT
// Blast: what one blast run takes and how the taken cells go. A run takes every group of 5 or
// more and every primed bomb with its 3x3 area; a group of 8 or more can leave a bomb behind.
// The colour clear primes the bombs a run then sets off.
#pragma once

#include <functional>
#include <vector>

#include "board/BlockType.hpp"
#include "platform/Scene.hpp"

namespace cl {

class Block;
class GridItem;
class GridMap;
class RandomSource;

// The kind a blasted block counts as for the goals: a bomb counts as the kind it had before.
BlockType GoalKindOf(const Block& block);

// The cells one run takes, each once, in blast order: the groups (row-major by the cell each was
// found from; bricks and bombs start none), then every primed bomb, each followed by its area
// (above, below, left, right, then the corners from above left round to above right). With
// `bombsFromGroups`, one random cell of each group of 8 or more is marked to leave a bomb (one
// draw from `random` per such group).
std::vector<GridItem*> ListBlastCells(const GridMap& map, RandomSource& random,
                                      bool bombsFromGroups);

// Blasts the listed cells in order. For each block not already blasting, `credit` runs with its
// cell, its goal kind and its place h in the run (every listed cell counts toward h). A cell
// marked to leave a bomb gets a new bomb made from `blockTemplate`.
void BlastCells(const std::vector<GridItem*>& blastList, Scene& scene, const Prefab& blockTemplate,
                const std::function<void(GridItem& cell, BlockType kind, int h)>& credit);

// The colour clear's priming: every block of `colour` and every bomb on the board becomes a
// primed bomb.
void PrimeColourClear(const GridMap& map, BlockType colour);

}  // namespace cl
