#include "app/AutoplayBot.hpp"

#include <algorithm>
#include <vector>

#include "app/BoardWatch.hpp"
#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "leaderboard/Leaderboard.hpp"
#include "platform/Engine.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/FailPanel.hpp"
#include "screens/StartOverlay.hpp"
#include "screens/UIManager.hpp"
#include "screens/WinPanel.hpp"

namespace cl {
namespace {

// Frames of a drag: the press, the glide to the target, a short hover (the preview shows), the
// release. Slow enough that the drag handler sees every stage, as with a finger.
constexpr int kGlideFrames = 6;
constexpr int kHoverFrames = 8;

// A move that blasts always beats one that does not; among blasts, every block counted for an open
// goal is worth more than any number of blocks that count for nothing.
constexpr int kBlastScore = 100000;
constexpr int kGoalCellScore = 100;

BlockType GoalKindOf(const Block& block) {
    return block.type == BlockType::BOMB ? block.oldType : block.type;
}

// How many goal credits blasting blocks of these kinds would earn.
int GoalCredits(const GridManager& board, const std::vector<BlockType>& kinds) {
    int credits = 0;
    for (const auto& quest : board.quests) {
        if (quest->completed) continue;
        const int missing = std::max(quest->target - quest->current, 0);
        const int counted =
            static_cast<int>(std::count_if(kinds.begin(), kinds.end(), [&](BlockType k) {
                return quest->type == BlockType::RAINBOW || quest->type == k;
            }));
        credits += std::min(counted, missing);
    }
    return credits;
}

// The cells a colour clear of colour c would blast: the 3x3 area of every block of colour c and of
// every bomb, the carried block left out (it is destroyed without a blast).
std::vector<BlockType> ColourClearKinds(const GridManager& board, BlockType c,
                                        const Block& carried) {
    const GridMap& map = board.gridMap;
    std::vector<bool> hit(static_cast<size_t>(map.rows() * map.columns()), false);
    std::vector<BlockType> kinds;
    for (int i = 0; i < map.rows(); ++i) {
        for (int j = 0; j < map.columns(); ++j) {
            const GridItem* cell = map.At(i, j);
            const Block* block = cell ? cell->liveBlock() : nullptr;
            if (!block || block == &carried || (block->type != c && block->type != BlockType::BOMB))
                continue;
            for (int di = -1; di <= 1; ++di) {
                for (int dj = -1; dj <= 1; ++dj) {
                    const GridItem* n = map.At(i + di, j + dj);
                    const Block* nb = n && !n->closed ? n->liveBlock() : nullptr;
                    if (!nb || nb == &carried) continue;
                    const size_t index = static_cast<size_t>((i + di) * map.columns() + j + dj);
                    if (hit[index]) continue;
                    hit[index] = true;
                    // A primed colour block counts with its colour, a bomb with its former kind.
                    kinds.push_back(nb->type == c ? c : GoalKindOf(*nb));
                }
            }
        }
    }
    return kinds;
}

int ScoreMove(GridManager& board, GridItem& pickerCell, GridItem& targetCell, const Block& carried,
              const Block& target) {
    if (carried.type == BlockType::BOMB || target.type == BlockType::BOMB) {
        const BlockType c = carried.type == BlockType::BOMB ? target.type : carried.type;
        const std::vector<BlockType> kinds = ColourClearKinds(board, c, carried);
        return kBlastScore + kGoalCellScore * GoalCredits(board, kinds) +
               static_cast<int>(kinds.size());
    }
    const std::vector<GridItem*> group = board.CheckMergeOnDrag(targetCell, pickerCell);
    const int size = GridManager::GroupSize(group);
    if (size < 5) return size;
    std::vector<BlockType> kinds;
    for (const GridItem* cell : group) {
        // The target cell will hold the carried block when the group blasts.
        if (cell == &targetCell) {
            kinds.push_back(carried.type);
        } else if (const Block* block = cell->liveBlock()) {
            kinds.push_back(GoalKindOf(*block));
        }
    }
    return kBlastScore + kGoalCellScore * GoalCredits(board, kinds) + size;
}

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, bool buyContinues, AttemptDone onAttemptDone)
    : engine_(&engine), buyContinues_(buyContinues), onAttemptDone_(std::move(onAttemptDone)) {}

std::optional<BotMove> AutoplayBot::ChooseMove(GridManager& board,
                                               const std::vector<BotMove>& refused) {
    std::optional<BotMove> best;
    const GridMap& map = board.gridMap;
    for (int pi = 0; pi < map.rows(); ++pi) {
        for (int pj = 0; pj < map.columns(); ++pj) {
            GridItem* pickerCell = map.At(pi, pj);
            Block* carried = pickerCell && pickerCell->picker ? pickerCell->liveBlock() : nullptr;
            if (!carried || carried->blasting()) continue;
            for (int i = 0; i < map.rows(); ++i) {
                for (int j = 0; j < map.columns(); ++j) {
                    GridItem* targetCell = map.At(i, j);
                    if (!targetCell || targetCell->closed || targetCell->picker) continue;
                    Block* target = targetCell->liveBlock();
                    // The drop rules: never onto a brick or a block of the carried kind.
                    if (!target || target->blasting() || target->type == BlockType::BOX ||
                        target->type == carried->type)
                        continue;
                    const bool wasRefused =
                        std::any_of(refused.begin(), refused.end(), [&](const BotMove& m) {
                            return m.carried == carried && m.target == target;
                        });
                    if (wasRefused) continue;
                    const int score = ScoreMove(board, *pickerCell, *targetCell, *carried, *target);
                    if (!best || score > best->score) best = BotMove{carried, target, score};
                }
            }
        }
    }
    return best;
}

void AutoplayBot::BeforeFrame() {
    if (pendingRelease_) {  // the second half of a tap
        engine_->input().Release(*pendingRelease_);
        pendingRelease_.reset();
        return;
    }
    GridManager* board = LoadedBoard(*engine_);
    if (board && board != board_.Get()) StartAttempt(*board);
    if (!board || !GameManager::instance) return;

    switch (phase_) {
        case Phase::Playing:
            Play(*board);
            break;
        case Phase::Dragging:
            StepDrag();
            break;
        case Phase::EndScreen:
            AnswerEndScreen(*board);
            break;
        case Phase::LeavingLevel:
            break;  // the reload is under way; the next board starts the next attempt
    }
}

void AutoplayBot::StartAttempt(GridManager& board) {
    board_ = Ref<GridManager>(board);
    move_ = BotMove{};
    refused_.clear();
    attemptStart_ = engine_->time().time;
    levelNumber_ = LevelManager::instance ? LevelManager::instance->levelID : 0;
    phase_ = Phase::Playing;
}

void AutoplayBot::Play(GridManager& board) {
    const GameManager& rules = *GameManager::instance;
    if (rules.finished) {
        attemptEnd_ = engine_->time().time;
        phase_ = Phase::EndScreen;
        return;
    }
    // The start overlay takes the first tap, anywhere outside its buttons.
    if (StartOverlay* overlay = engine_->scene().FindObjectOfType<StartOverlay>()) {
        if (auto* rect = overlay->gameObject().GetComponent<RectTransform>()) {
            const glm::vec2 centre = rect->screenRect().center();
            if (PointerInput::FindPressTarget(engine_->scene(), centre) == &overlay->gameObject()) {
                Tap(centre);
                return;
            }
        }
    }
    if (rules.CanMove() && BoardSettled(*engine_)) PlanMove(board);
}

void AutoplayBot::PlanMove(GridManager& board) {
    const int moveCount = GameManager::instance->moveCount;
    if (move_.carried && moveCount == movesBeforeDrag_)
        refused_.push_back(move_);  // the last drop did not count
    else
        refused_.clear();
    std::optional<BotMove> move = ChooseMove(board, refused_);
    // With no move to make the bot waits, as a player would, for the board to end the level.
    if (!move) return;
    move_ = *move;
    movesBeforeDrag_ = moveCount;
    from_ = ScreenPointOf(*engine_, *move_.carried);
    to_ = ScreenPointOf(*engine_, *move_.target);
    dragFrame_ = 0;
    phase_ = Phase::Dragging;
    StepDrag();
}

void AutoplayBot::StepDrag() {
    PointerInput& input = engine_->input();
    const int frame = dragFrame_++;
    if (frame == 0) {
        input.Press(from_);
    } else if (frame <= kGlideFrames) {
        input.Move(from_ + (to_ - from_) * (static_cast<float>(frame) / kGlideFrames));
    } else if (frame == kGlideFrames + kHoverFrames) {
        input.Release(to_);
        phase_ = Phase::Playing;
    }
}

namespace {
// The centre of a shown button that takes presses there, or none.
std::optional<glm::vec2> PressableCentre(Scene& scene, const Ref<GameObject>& buttonObject) {
    GameObject* object = buttonObject.Get();
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = object->GetComponent<RectTransform>();
    auto* button = object->GetComponent<Button>();
    if (!rect || !button || !button->interactable) return std::nullopt;
    const glm::vec2 centre = rect->screenRect().center();
    if (PointerInput::FindPressTarget(scene, centre) != object) return std::nullopt;
    return centre;
}
}  // namespace

void AutoplayBot::AnswerEndScreen(GridManager& board) {
    GameManager& rules = *GameManager::instance;
    if (!rules.finished) {  // a continue reopened the level
        phase_ = Phase::Playing;
        return;
    }
    Scene& scene = engine_->scene();
    const bool won = LevelWasWon();
    std::optional<glm::vec2> next;
    if (won) {
        const Leaderboard* leaderboard = Leaderboard::Instance();
        if (leaderboard && leaderboard->isAnimating()) return;  // let the rank count finish
        if (const WinPanel* win = scene.FindObjectOfType<WinPanel>(true))
            next = PressableCentre(scene, win->nextObj);
    } else if (const FailPanel* fail = scene.FindObjectOfType<FailPanel>(true)) {
        if (buyContinues_) {
            if (std::optional<glm::vec2> buy = PressableCentre(scene, fail->continueObj)) {
                Tap(*buy);
                return;
            }
        }
        next = PressableCentre(scene, fail->nextObj);
    }
    if (!next) {
        if (UIManager::instance) return;  // the end screen is still revealing itself
        // A scene without screens: do what the next button would.
        FinishAttempt(board);
        if (LevelManager::instance) LevelManager::instance->Restart();
        return;
    }
    FinishAttempt(board);
    Tap(*next);
}

void AutoplayBot::FinishAttempt(GridManager& board) {
    const GameManager& rules = *GameManager::instance;
    AttemptResult result;
    result.levelNumber = levelNumber_;
    result.catalogueIndex = board.levelID;
    result.won = LevelWasWon();
    result.movesUsed = rules.moveCount;
    result.moveLimit = rules.moveLimit;
    result.seconds = attemptEnd_ - attemptStart_;
    result.continued = rules.continuePressed;
    onAttemptDone_(result);
    phase_ = Phase::LeavingLevel;
}

bool AutoplayBot::LevelWasWon() const {
    // How the level ended, not how the goals stand: a cascade may still complete the goals after
    // the loss was declared. Only a win stores the next level number.
    return engine_->store().GetInt("Level_ID", levelNumber_) > levelNumber_;
}

void AutoplayBot::Tap(glm::vec2 at) {
    if (engine_->input().isHeld()) engine_->input().Release(engine_->input().position());
    engine_->input().Press(at);
    pendingRelease_ = at;
}

}  // namespace cl
