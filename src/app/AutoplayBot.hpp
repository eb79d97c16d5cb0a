// SPDX-License-Identifier: MIT
// AutoplayBot: plays the loaded play scene like a player would, through the real input path: it
// taps the start overlay away, waits until the board is settled, picks the greedy move
// (ChooseMove), presses the picker block, drags it over a few frames and releases it over the
// target. At a level's end it presses the end
// screen's buttons: next on the win screen once the leaderboard has finished, next on the fail
// screen, or the continue when it is asked to buy one and one is offered. On a settled board where
// no move can ever be made it ends the attempt at once as stuck. A persona, when given,
// picks the moves instead of the greedy search and judges a lost level's final board.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/MoveSearch.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Block;
class Engine;
class GridManager;
class Persona;
class StartOverlay;

// One finished level attempt, as the bot reports it.
struct AttemptResult {
    int levelNumber = 0;     // the player's level number
    int catalogueIndex = 0;  // the catalogue entry it played
    bool won = false;
    int movesUsed = 0;
    int moveLimit = 0;
    double seconds = 0.0;    // simulated seconds from the scene load to the level's end
    bool continued = false;  // a continue was bought
    // Why the attempt was ended by the bot because no move can ever be made on its board (the
    // level neither won nor lost); empty for an attempt the level itself ended.
    std::string stuck;
    std::vector<std::pair<int, int>> goals;  // each goal's collected and target count, in order
    // A loss that one more move would have won, by the persona's own search (false without one).
    bool missedByOne = false;
    // Goal progress made by the blasts of the moves themselves and by cascades after refills.
    int goalProgress = 0;
    int goalProgressByCascades = 0;
};

class AutoplayBot {
  public:
    using AttemptDone = std::function<void(const AttemptResult&)>;

    // buyContinues: press the fail screen's continue whenever it is offered.
    AutoplayBot(Engine& engine, bool buyContinues, AttemptDone onAttemptDone,
                Persona* persona = nullptr);

    // Call once before every engine step: looks at the scene and queues this frame's input.
    void BeforeFrame();

    // Report each attempt the moment its level ends, without waiting for the end screen (the
    // simulator, which plays one attempt per engine, needs nothing after that).
    void ReportAtLevelEnd() { reportAtLevelEnd_ = true; }

    // True when the next BeforeFrame would choose and start a move: the attempt is under way,
    // the start overlay is gone, a move may be made and the board is settled. The fast simulator
    // takes over the moves from here.
    bool ReadyToPlan() const;

  private:
    enum class Phase { Playing, Dragging, EndScreen, LeavingLevel };

    void StartAttempt(GridManager& board);
    // The start overlay's centre when it is up and takes a tap there.
    std::optional<glm::vec2> OverlayTapPoint() const;
    void Play(GridManager& board);
    void PlanMove(GridManager& board);
    void StepDrag();
    void AnswerEndScreen(GridManager& board);
    void FinishAttempt(GridManager& board);
    void EndStuckAttempt(GridManager& board, const std::string& why);
    bool LevelWasWon() const;
    // Presses and releases at `at` over two frames (a button fires on the release).
    void Tap(glm::vec2 at);

    Engine* engine_;
    bool buyContinues_;
    AttemptDone onAttemptDone_;
    Persona* persona_;
    bool missedByOne_ = false;
    bool reportAtLevelEnd_ = false;
    Phase phase_ = Phase::Playing;
    Ref<GridManager> board_;
    Ref<StartOverlay> overlay_;  // found once per attempt: a scene-wide search each frame is dear
    double attemptStart_ = 0.0;
    double attemptEnd_ = 0.0;
    int levelNumber_ = 0;
    std::optional<glm::vec2> pendingRelease_;

    // The drag in progress.
    BoardMove move_;
    int movesBeforeDrag_ = 0;
    std::vector<BoardMove> refused_;  // drops turned down since the last move that counted
    glm::vec2 from_{0.0f};
    glm::vec2 to_{0.0f};
    int dragFrame_ = 0;
};

}  // namespace cl
