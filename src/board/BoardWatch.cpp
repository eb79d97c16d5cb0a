// SPDX-License-Identifier: MIT
#include "board/BoardWatch.hpp"

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

namespace cl {

// The global instance may belong to a scene other than the loaded one, so the scenes are compared
// by address before the board is handed out.
GridManager* LoadedBoard(Engine& engine) {
    if (!engine.hasScene()) return nullptr;
    GridManager* board = GridManager::instance.Get();
    if (!board || &board->scene() != &engine.scene() || !board->boardReady()) return nullptr;
    return board;
}

// With no loaded board there is nothing to wait for, so the answer is true. Callers that need a
// board must check for one separately.
bool BoardSettled(Engine& engine) {
    GridManager* board = LoadedBoard(engine);
    if (!board) return true;
    // The cheap tests come first: routines owned by the board object, then the counters, and the
    // walk over the cells last.
    if (engine.routines().countOwnedBy(board->gameObject().handle()) > 0) return false;
    // A negative checkDownTimer means the refill scan is idle; zero already counts as running.
    if (board->activeQPCount > 0 || board->checkDownTimer >= 0.0) return false;
    for (int i = 0; i < board->gridMap.rows(); ++i) {
        for (int j = 0; j < board->gridMap.columns(); ++j) {
            const GridItem* cell = board->gridMap.At(i, j);
            if (!cell || cell->closed) continue;
            Block* block = cell->liveBlock();
            // One empty open cell, blasting block or running tween is enough to call the board
            // unsettled. Closed cells are skipped, as they need no block.
            if (!block || block->blasting() || engine.tweens().IsTweening(&block->transform()))
                return false;
        }
    }
    return true;
}

// Without a camera the result is (0, 0), which cannot be told from a real point in the lower left
// corner.
glm::vec2 ScreenPointOf(Engine& engine, const Block& block) {
    const Camera* camera = Camera::main(engine.scene());
    if (!camera) return glm::vec2(0.0f);
    return glm::vec2(camera->WorldToScreenPoint(block.transform().position()));
}

// Replays and tests compare these letters, so changing one changes every stored board text that
// holds it.
char BoardKindLetter(BlockType type) {
    switch (type) {
        case BlockType::RED:
            return 'R';
        case BlockType::YELLOW:
            return 'Y';
        case BlockType::GREEN:
            return 'G';
        case BlockType::BLUE:
            return 'B';
        case BlockType::PURPLE:
            return 'P';
        case BlockType::TURQUESE:
            return 'T';
        case BlockType::PINK:
            return 'K';
        case BlockType::ORANGE:
            return 'O';
        case BlockType::BOX:
            return 'X';
        case BlockType::BOMB:
            return 'o';
        default:
            return '?';
    }
}

// Each cell gives exactly one character and each row ends in a newline, the last one too, so a
// board of 3 rows and 4 columns gives 15 characters.
std::string BoardText(const GridManager& grid) {
    const GridManager* board = &grid;
    std::string text;
    for (int i = 0; i < board->gridMap.rows(); ++i) {
        for (int j = 0; j < board->gridMap.columns(); ++j) {
            const GridItem* cell = board->gridMap.At(i, j);
            const Block* block = cell ? cell->liveBlock() : nullptr;
            char c = '#';
            // The mark is settled in steps, each overriding the one before: closed, then open,
            // then the kind of a live block if there is one.
            if (cell && !cell->closed) c = '.';
            if (block) {
                c = BoardKindLetter(block->type);
                if (block->type == BlockType::BOMB && block->readyForBoom) c = '@';
                // Shifts capitals to lower case, so 'R' becomes 'r' in a picker cell. The brick's
                // 'X' is excluded, and '@' and '?' lie outside A to Z and stay as they are.
                if (cell->picker && c >= 'A' && c <= 'Z' && c != 'X')
                    c = static_cast<char>(c - 'A' + 'a');
            }
            text += c;
        }
        text += '\n';
    }
    return text;
}

}  // namespace cl
