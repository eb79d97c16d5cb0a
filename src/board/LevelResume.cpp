// SPDX-License-Identifier: MIT
#include "board/LevelResume.hpp"

#include <iostream>

#include "board/BoardWatch.hpp"
#include "board/GridManager.hpp"
#include "board/LiveRules.hpp"
#include "board/Quest.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelInProgress.hpp"
#include "flow/LevelManager.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Resources.hpp"
#include "platform/Singleton.hpp"
#include "platform/Store.hpp"

namespace cl {

namespace {

// The kept text without the attempt's clock, which moves every frame: what tells a new position.
std::string WithoutClock(rules::SavedPosition position) {
    position.elapsed = 0.0f;
    return rules::WriteSavedPosition(position);
}

}  // namespace

void LevelResume::Awake() {
    if (!ClaimSingleton(instance, *this) || !ResumeLevels()) return;
    LevelManager* levels = LevelManager::instance.Get();
    if (!levels || !store().HasKey(kLevelInProgressKey)) return;

    const rules::SavedPositionRead read =
        rules::ReadSavedPosition(store().GetString(kLevelInProgressKey));
    if (!read.position) return Drop(read.error);
    std::string reason;
    const std::optional<std::string> text = resources().LoadText("level", &reason);
    if (!text) return Drop("the level file cannot be read (" + reason + ")");
    const LevelRecords::ReadResult catalogue = LevelRecords::ReadLevelList(*text);
    const int entry = GetCatalogueIndex(levels->levelID);
    if (!catalogue.ok() || entry < 0 ||
        static_cast<std::size_t>(entry) >= catalogue.levels.levels.size())
        return Drop("the level file does not hold level " + std::to_string(levels->levelID));
    const std::string misfit = rules::Misfit(
        *read.position, catalogue.levels.levels[static_cast<std::size_t>(entry)], levels->levelID);
    if (!misfit.empty()) return Drop(misfit);
    pending_ = read.position;
    resuming_ = true;
    levels->resumed = true;
}

void LevelResume::Drop(const std::string& why) {
    std::cerr << "chromalift: the kept level in progress is dropped (" << why
              << "); the level starts afresh\n";
    ForgetLevelInProgress(store());
    pending_.reset();
}

void LevelResume::Start() {
    if (!pending_) return;
    const rules::SavedPosition position = std::move(*pending_);
    pending_.reset();
    GridManager* board = LoadedBoard(engine());
    GameManager* game = GameManager::instance.Get();
    if (!board || !game) return Drop("the level's board was not built");
    // The cells were checked against the level's design text; the live board must agree.
    const rules::Board live = RulesBoardOf(board->gridMap);
    bool sameCells = live.rows == position.board.rows && live.columns == position.board.columns;
    for (int k = 0; sameCells && k < live.size(); ++k)
        sameCells = live.at(k).open == position.board.at(k).open &&
                    live.at(k).picker == position.board.at(k).picker;
    if (!sameCells || board->quests.size() != position.goals.size())
        return Drop("the board built for the level is not the kept one's");
    LayOnBoard(position);
    kept_ = WithoutClock(position);
    watched_ = {position.moveCount, position.moveLimit, position.continued};
    std::cout << "chromalift: level " << position.levelNumber << " goes on where it was left, "
              << position.moveLimit - position.moveCount << " moves left" << std::endl;
}

void LevelResume::LayOnBoard(const rules::SavedPosition& position) {
    GridManager& board = *LoadedBoard(engine());
    GameManager& game = *GameManager::instance.Get();
    for (std::size_t g = 0; g < board.quests.size(); ++g)
        board.quests[g]->target = position.goals[g].target;
    rules::PlayState state;
    state.board = position.board;
    state.goals = position.goals;
    state.moveCount = position.moveCount;
    state.moveLimit = position.moveLimit;
    SetLivePosition(board, state);
    // What has landed has been sent: no goal waits for a particle.
    for (const auto& quest : board.quests)
        quest->sent = quest->current;
    game.moveLimit = position.moveLimit;
    game.continuePressed = position.continued;
    game.startCurrency = position.startCurrency;
    game.timer = position.elapsed;
    game.started = true;  // the start screen was passed when the attempt began
    game.MoveTextUpdate();
    board.HideHand();
    // The blocks just built draw as they start, later in this phase: the stream is set after.
    streamToRestore_ = {position.seed, position.draws};
}

void LevelResume::Update() {
    if (streamToRestore_) {
        random().Restore(streamToRestore_->first, streamToRestore_->second);
        streamToRestore_.reset();
    }
    const GameManager* game = GameManager::instance.Get();
    if (!ResumeLevels() || !game) return;
    if (game->finished) {
        // Won or lost: the next load is a new attempt (a continue keeps the next position anew).
        if (!kept_.empty() || store().HasKey(kLevelInProgressKey)) ForgetLevelInProgress(store());
        kept_.clear();
        return;
    }
    // The board changes only by a move, and a move unsettles it: after each move (or a
    // continue) the position is kept once the board has come to rest, and a resting board's
    // frame costs nothing more.
    const Watched now{game->moveCount, game->moveLimit, game->continuePressed};
    if (now != watched_) {
        watched_ = now;
        keepPending_ = true;
    }
    if (keepPending_ && Keep(false)) keepPending_ = false;
}

void LevelResume::KeepNow() {
    if (ResumeLevels()) Keep(true);
}

bool LevelResume::Keep(bool evenIfUnchanged) {
    const GameManager* game = GameManager::instance.Get();
    GridManager* board = LoadedBoard(engine());
    const LevelManager* levels = LevelManager::instance.Get();
    // Before the first move the attempt has cost nothing and the start screen may still change
    // it (an upgrade); with no move left the level is about to end.
    if (!game || !board || !levels || !board->activeLevel || game->moveCount == 0 ||
        !game->CanMove())
        return true;
    if (!BoardSettled(engine())) return false;
    const rules::PlayState state = PlayStateOf(*board);
    rules::SavedPosition position;
    position.levelNumber = levels->levelID;
    position.levelDigest = rules::LevelDigest(*board->activeLevel);
    position.board = state.board;
    position.goals = state.goals;
    position.moveCount = game->moveCount;
    position.moveLimit = game->moveLimit;
    position.seed = random().seed();
    position.draws = random().draws();
    position.continued = game->continuePressed;
    position.startCurrency = game->startCurrency;
    position.elapsed = game->timer;
    std::string withoutClock = WithoutClock(position);
    if (!evenIfUnchanged && withoutClock == kept_) return true;
    store().SetString(kLevelInProgressKey, rules::WriteSavedPosition(position));
    kept_ = std::move(withoutClock);
    return true;
}

}  // namespace cl
