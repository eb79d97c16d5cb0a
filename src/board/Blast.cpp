// SPDX-License-Identifier: MIT
#include "board/Blast.hpp"

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridMap.hpp"
#include "board/MatchSearch.hpp"
#include "platform/RandomSource.hpp"

namespace cl {
namespace {

// The bomb's area after the bomb itself: above, below, left, right, then the corners from above
// left round to above right.
constexpr int kArea[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

bool IsLiveBomb(const GridItem& cell) {
    const Block* block = cell.liveBlock();
    return block && block->type == BlockType::BOMB;
}

}  // namespace

BlockType GoalKindOf(const Block& block) {
    return block.type == BlockType::BOMB ? block.oldType : block.type;
}

std::vector<GridItem*> ListBlastCells(const GridMap& map, RandomSource& random,
                                      bool bombsFromGroups) {
    const int rows = map.rows();
    const int columns = map.columns();
    const auto key = [columns](int i, int j) { return static_cast<std::size_t>(i) * columns + j; };
    std::vector<char> covered(static_cast<std::size_t>(rows) * columns, 0);
    std::vector<char> listed(static_cast<std::size_t>(rows) * columns, 0);
    std::vector<GridItem*> blastList;
    const auto list = [&](GridItem* cell) {
        if (listed[key(cell->i, cell->j)]) return;
        listed[key(cell->i, cell->j)] = 1;
        blastList.push_back(cell);
    };

    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            GridItem* cell = map.At(i, j);
            if (!cell || covered[key(i, j)] || cell->closed) continue;
            const Block* block = cell->liveBlock();
            if (!block || block->type == BlockType::BOX || block->type == BlockType::BOMB) continue;
            std::vector<GridItem*> group;
            FindGroup(map, *cell, group, nullptr);
            for (const GridItem* member : group)
                covered[key(member->i, member->j)] = 1;
            const int n = GroupSize(group);
            if (n < 5) continue;
            if (n >= 8 && bombsFromGroups) {
                const int k = random.Range(0, static_cast<int>(group.size()));
                group[static_cast<std::size_t>(k)]->spawnBomb = true;
            }
            for (GridItem* member : group)
                list(member);
        }
    }

    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            GridItem* cell = map.At(i, j);
            if (!cell || cell->closed || !IsLiveBomb(*cell) || !cell->liveBlock()->readyForBoom)
                continue;
            list(cell);
            for (const auto& step : kArea) {
                GridItem* neighbour = map.At(i + step[0], j + step[1]);
                if (neighbour && !neighbour->closed && neighbour->liveBlock()) list(neighbour);
            }
        }
    }
    return blastList;
}

void BlastCells(const std::vector<GridItem*>& blastList, Scene& scene, const Prefab& blockTemplate,
                const std::function<void(GridItem& cell, BlockType kind, int h)>& credit) {
    int h = 0;
    for (GridItem* p : blastList) {
        Block* block = p->liveBlock();
        if (!block) continue;  // every listed cell held a live block when listed, in this step
        // A block still swelling from an earlier run is listed again but counted once: it is
        // one block, blasted once.
        if (!block->blasting()) credit(*p, GoalKindOf(*block), h);
        p->DestroyBlock(true);
        if (p->spawnBomb) {
            GameObject& bombObject = scene.Instantiate(blockTemplate);
            if (Block* bomb = bombObject.GetComponent<Block>()) {
                bomb->type = BlockType::BOMB;
                bomb->Init(BlockType::RAINBOW);
            }
            p->AddBlock(bombObject);
            p->spawnBomb = false;
        }
        h += 1;
    }
}

void PrimeColourClear(const GridMap& map, BlockType colour) {
    for (int i = 0; i < map.rows(); ++i) {
        for (int j = 0; j < map.columns(); ++j) {
            GridItem* cell = map.At(i, j);
            Block* block = cell ? cell->liveBlock() : nullptr;
            if (!block || (block->type != colour && block->type != BlockType::BOMB)) continue;
            block->SetBomb();
            block->Init(BlockType::RAINBOW);
            block->ReadyForBoom();
        }
    }
}

}  // namespace cl
