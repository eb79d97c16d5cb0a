// The blast run of GridManager (what blasts, in which order, what it credits) and the priming
// of bombs by a colour clear.
#include <algorithm>

#include "board/Block.hpp"
#include "board/Feedback.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/ObjectiveParticle.hpp"
#include "flow/GameManager.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/RectTransform.hpp"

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

Routine GridManager::CheckBoom(float waitSeconds) {
    co_await WaitSeconds(waitSeconds);

    const int rows = gridMap.rows();
    const int columns = gridMap.columns();
    const auto key = [columns](int i, int j) { return static_cast<std::size_t>(i) * columns + j; };
    std::vector<char> covered(static_cast<std::size_t>(rows) * columns, 0);
    std::vector<char> listed(static_cast<std::size_t>(rows) * columns, 0);
    std::vector<GridItem*> blastList;
    const auto list = [&](GridItem* cell) {
        if (listed[key(cell->i, cell->j)]) return;
        listed[key(cell->i, cell->j)] = 1;
        blastList.push_back(cell);
    };

    // Groups, in row-major order of the cell each was found from.
    const bool bombsFromGroups = PlayerLevel() > 2;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            GridItem* cell = gridMap.At(i, j);
            if (!cell || covered[key(i, j)] || cell->closed) continue;
            const Block* block = cell->liveBlock();
            if (!block || block->type == BlockType::BOX || block->type == BlockType::BOMB) continue;
            std::vector<GridItem*> group;
            CheckMerge(*cell, group, false, nullptr);
            for (const GridItem* member : group)
                covered[key(member->i, member->j)] = 1;
            const int n = GroupSize(group);
            if (n < 5) continue;
            if (n >= 8 && bombsFromGroups) {
                const int k = engine().random().Range(0, static_cast<int>(group.size()));
                group[static_cast<std::size_t>(k)]->spawnBomb = true;
            }
            for (GridItem* member : group)
                list(member);
        }
    }

    // Primed bombs, each adding its area even when an earlier area already listed it.
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            GridItem* cell = gridMap.At(i, j);
            if (!cell || cell->closed || !IsLiveBomb(*cell) || !cell->liveBlock()->readyForBoom)
                continue;
            list(cell);
            for (const auto& step : kArea) {
                GridItem* neighbour = gridMap.At(i + step[0], j + step[1]);
                if (neighbour && !neighbour->closed && neighbour->liveBlock()) list(neighbour);
            }
        }
    }

    BlastCells(blastList);

    GameManager* game = GameManager::instance.Get();
    if (!blastList.empty()) {
        PlaySoundAlways(&AudioManager::zoomSound);
        // A hold: the feedback lands as the blasted blocks vanish.
        engine()
            .tweens()
            .Move(transform(), transform().position(), 0.2f)
            .OnComplete([&engine = engine()] { PlayLightImpact(engine); });
        checkDownTimer = 0.3;
    } else {
        if (game && !game->CanMove() && activeQPCount == 0) game->EndGame(false, ScorePanel::Basic);
        checkDownTimer = 0.02;
    }
}

void GridManager::BlastCells(const std::vector<GridItem*>& blastList) {
    int h = 0;
    for (GridItem* p : blastList) {
        Block* block = p->liveBlock();
        if (!block) continue;  // every listed cell held a live block when listed, in this step
        const BlockType t = block->type == BlockType::BOMB ? block->oldType : block->type;
        // A block still swelling from an earlier run is listed again but counted once: it is
        // one block, blasted once.
        if (!block->blasting()) {
            for (const auto& quest : quests) {
                if (quest->completed) continue;
                if (t == quest->type || quest->type == BlockType::RAINBOW)
                    LaunchGoalParticle(*p, *quest, t, h);
            }
        }
        p->DestroyBlock(true);
        if (p->spawnBomb) {
            GameObject& bombObject = scene().Instantiate(blockTemplate);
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

void GridManager::LaunchGoalParticle(GridItem& cell, Quest& quest, BlockType type, int h) {
    GameObject* canvas = mainCanvas.Get();
    GameObject& particle =
        scene().Instantiate(objectiveParticleTemplate, canvas ? &canvas->transform() : nullptr);
    if (const Camera* camera = Camera::main(scene())) {
        const glm::vec3 screen = camera->WorldToScreenPoint(cell.transform().position());
        particle.transform().SetPosition(
            glm::vec3(screen.x, screen.y, particle.transform().position().z));
    }
    const float dur = static_cast<float>(h) * 0.08f + 0.16f;
    if (auto* look = particle.GetComponent<ObjectiveParticle>()) look->Init(type);
    activeQPCount += 1;

    // The particle waits, flies to the goal's tile, credits the goal on arrival and is removed
    // after a short hold, so the goal check sees the credit before the loss check can run.
    Transform* flying = &particle.transform();
    Quest* goal = &quest;
    Ref<GameObject> particleRef(particle);
    TweenEngine& tweens = engine().tweens();
    tweens.Move(*flying, flying->position(), 0.2f)
        .OnComplete([this, flying, goal, dur, particleRef] {
            glm::vec3 target = flying->position();
            if (GameObject* tile = goal->questTracker.Get()) {
                if (auto* rect = tile->GetComponent<RectTransform>()) rect->UpdateLayout();
                target = tile->transform().position();
            }
            engine()
                .tweens()
                .Move(*flying, target, dur)
                .OnComplete([this, flying, goal, particleRef] {
                    goal->Collected();
                    engine()
                        .tweens()
                        .Move(*flying, flying->position(), 0.1f)
                        .OnComplete([this, particleRef] {
                            if (GameObject* done = particleRef.Get()) GoalParticleDone(*done);
                        });
                });
        });
}

void GridManager::GoalParticleDone(GameObject& particle) {
    scene().Destroy(particle);
    activeQPCount -= 1;
    GameManager* game = GameManager::instance.Get();
    if (activeQPCount == 0 && game && !game->CanMove()) game->EndGame(false, ScorePanel::Basic);
}

void GridManager::SetBombsAndBoom(BlockType colorType) {
    for (int i = 0; i < gridMap.rows(); ++i) {
        for (int j = 0; j < gridMap.columns(); ++j) {
            GridItem* cell = gridMap.At(i, j);
            Block* block = cell ? cell->liveBlock() : nullptr;
            if (!block || (block->type != colorType && block->type != BlockType::BOMB)) continue;
            block->SetBomb();
            block->Init(BlockType::RAINBOW);
            block->ReadyForBoom();
        }
    }
}

}  // namespace cl
