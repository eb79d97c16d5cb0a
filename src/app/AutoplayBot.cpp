// SPDX-License-Identifier: MIT
#include "app/AutoplayBot.hpp"

#include <vector>

#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "board/MoveSearch.hpp"
#include "board/Persona.hpp"
#include "board/Quest.hpp"
#include "board/StuckBoard.hpp"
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

}  // namespace

AutoplayBot::AutoplayBot(Engine& engine, bool buyContinues, AttemptDone onAttemptDone,
                         Persona* persona)
    : engine_(&engine),
      buyContinues_(buyContinues),
      onAttemptDone_(std::move(onAttemptDone)),
      persona_(persona) {}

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
    overlay_ = Ref<StartOverlay>(engine_->scene().FindObjectOfType<StartOverlay>(true));
    move_ = BoardMove{};
    refused_.clear();
    missedByOne_ = false;
    attemptStart_ = engine_->time().time;
    levelNumber_ = LevelManager::instance ? LevelManager::instance->levelID : 0;
    phase_ = Phase::Playing;
}

void AutoplayBot::Play(GridManager& board) {
    const GameManager& rules = *GameManager::instance;
    if (rules.finished) {
        attemptEnd_ = engine_->time().time;
        missedByOne_ = persona_ && !LevelWasWon() && persona_->OneMoreMoveWouldWin(board);
        phase_ = Phase::EndScreen;
        if (reportAtLevelEnd_) FinishAttempt(board);
        return;
    }
    // The start overlay takes the first tap, anywhere outside its buttons.
    if (const std::optional<glm::vec2> tap = OverlayTapPoint()) {
        Tap(*tap);
        return;
    }
    // A limit that allows no move at all never ends the level by itself: no move, no loss.
    if (rules.moveLimit <= 0 && rules.moveCount == 0 && BoardSettled(*engine_)) {
        EndStuckAttempt(board, "a move limit of " + std::to_string(rules.moveLimit) +
                                   ": no move can be made, so the level never ends");
        return;
    }
    if (rules.CanMove() && BoardSettled(*engine_)) PlanMove(board);
}

std::optional<glm::vec2> AutoplayBot::OverlayTapPoint() const {
    StartOverlay* overlay = overlay_.Get();
    if (!overlay || !overlay->gameObject().activeInHierarchy()) return std::nullopt;
    auto* rect = overlay->gameObject().GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    const glm::vec2 centre = rect->screenRect().center();
    if (PointerInput::FindPressTarget(engine_->scene(), centre) != &overlay->gameObject())
        return std::nullopt;
    return centre;
}

bool AutoplayBot::ReadyToPlan() const {
    if (pendingRelease_ || phase_ != Phase::Playing) return false;
    GridManager* board = LoadedBoard(*engine_);
    if (!board || board != board_.Get() || !GameManager::instance) return false;
    const GameManager& rules = *GameManager::instance;
    return !rules.finished && !OverlayTapPoint() && rules.CanMove() && BoardSettled(*engine_);
}

void AutoplayBot::PlanMove(GridManager& board) {
    const int moveCount = GameManager::instance->moveCount;
    if (move_.carried && moveCount == movesBeforeDrag_)
        refused_.push_back(move_);  // the last drop did not count
    else
        refused_.clear();
    std::optional<BoardMove> move =
        persona_ ? persona_->Choose(board, refused_) : ChooseMove(board, refused_);
    if (!move) {
        // A board that can never move again ends the attempt now; otherwise the bot waits, as a
        // player would, for the board to end the level.
        if (const std::optional<std::string> why = WhyNoMoveIsPossible(board))
            EndStuckAttempt(board, *why);
        return;
    }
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
        if (const WinPanel* win = scene.FindObjectOfType<WinPanel>(true)) {
            // A player opens a gift before going on.
            if (!win->giftOpened())
                if (std::optional<glm::vec2> gift = PressableCentre(scene, win->giftObj)) {
                    Tap(*gift);
                    return;
                }
            next = PressableCentre(scene, win->nextObj);
        }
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
    for (const auto& quest : board.quests)
        result.goals.emplace_back(quest->current, quest->target);
    result.missedByOne = missedByOne_;
    result.goalProgress = board.goalProgressByMoves + board.goalProgressByCascades;
    result.goalProgressByCascades = board.goalProgressByCascades;
    onAttemptDone_(result);
    phase_ = Phase::LeavingLevel;
}

void AutoplayBot::EndStuckAttempt(GridManager& board, const std::string& why) {
    const GameManager& rules = *GameManager::instance;
    AttemptResult result;
    result.levelNumber = levelNumber_;
    result.catalogueIndex = board.levelID;
    result.movesUsed = rules.moveCount;
    result.moveLimit = rules.moveLimit;
    result.seconds = engine_->time().time - attemptStart_;
    result.continued = rules.continuePressed;
    result.stuck = why;
    phase_ = Phase::LeavingLevel;  // nothing more to do on this board
    onAttemptDone_(result);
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
