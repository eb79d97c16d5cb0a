// SPDX-License-Identifier: MIT
#include "board/Persona.hpp"

#include <algorithm>

#include "board/BoardModel.hpp"
#include "board/GridManager.hpp"
#include "board/LiveRules.hpp"

namespace cl {
namespace {

// Meeting every goal outweighs any amount of progress.
constexpr double kWinWorth = 100.0;
// A bomb left on the board is a colour clear for the next move: worth part of a goal.
constexpr double kBombWorth = 0.08;
constexpr int kMaxBombsCounted = 3;

// The moves with distinct scores, best first; among equal scores the first in search order.
std::vector<BoardMove> DistinctBest(std::vector<BoardMove> moves, std::size_t limit) {
    std::stable_sort(moves.begin(), moves.end(),
                     [](const BoardMove& a, const BoardMove& b) { return a.score > b.score; });
    std::vector<BoardMove> best;
    for (BoardMove& move : moves) {
        if (!best.empty() && best.back().score == move.score) continue;
        best.push_back(std::move(move));
        if (best.size() == limit) break;
    }
    return best;
}

// A goal-blind worth: the blast size alone (the greedy score less its goal credits).
int SizeOnly(int score) {
    return score >= kBlastMoveScore ? kBlastMoveScore + score % 100 : score;
}

double Worth(const BoardModel& model, int movesLeftAfter) {
    if (model.GoalsMet()) return kWinWorth + movesLeftAfter;
    int bombs = 0;
    for (int k = 0; k < model.rows() * model.columns(); ++k)
        if (model.at(k).filled && model.at(k).type == BlockType::BOMB) ++bombs;
    return model.Progress() +
           (movesLeftAfter > 0 ? kBombWorth * std::min(bombs, kMaxBombsCounted) : 0.0);
}

}  // namespace

std::optional<PersonaKind> ParsePersona(std::string_view name) {
    if (name == "greedy") return PersonaKind::Greedy;
    if (name == "casual") return PersonaKind::Casual;
    if (name == "planner") return PersonaKind::Planner;
    return std::nullopt;
}

const char* PersonaName(PersonaKind kind) {
    switch (kind) {
        case PersonaKind::Greedy:
            return "greedy";
        case PersonaKind::Casual:
            return "casual";
        case PersonaKind::Planner:
            return "planner";
    }
    return "greedy";
}

Persona::Persona(PersonaKind kind, std::uint32_t seed) : kind_(kind), random_(seed) {}

std::optional<BoardMove> Persona::Choose(const rules::PlayState& state,
                                         const std::vector<BoardMove>& refused) {
    switch (kind_) {
        case PersonaKind::Greedy:
            return ChooseMove(state.board, state.goals, refused);
        case PersonaKind::Casual:
            return ChooseCasual(ScoreMoves(state.board, state.goals, refused));
        case PersonaKind::Planner:
            return ChoosePlanner(state, ScoreMoves(state.board, state.goals, refused));
    }
    return std::nullopt;
}

std::optional<BoardMove> Persona::Choose(GridManager& board,
                                         const std::vector<BoardMove>& refused) {
    std::optional<BoardMove> move = Choose(PlayStateOf(board), RefusedByCells(board, refused));
    if (move) {
        std::vector<BoardMove> named{*move};
        NameLiveBlocks(board, named);
        move = named.front();
    }
    return move;
}

std::optional<BoardMove> Persona::ChooseCasual(std::vector<BoardMove> moves) {
    if (moves.empty()) return std::nullopt;
    // Both draws happen on every move, so one habit never shifts the other's dice.
    const bool goalBlind = random_.Range(0.0f, 1.0f) < CasualHabits::kGoalBlindChance;
    const float pick = random_.Range(0.0f, 1.0f);
    if (goalBlind)
        for (BoardMove& move : moves)
            move.score = SizeOnly(move.score);
    const std::vector<BoardMove> ranked = DistinctBest(std::move(moves), 3);
    std::size_t rank = 0;
    double reach = 0.0;
    for (; rank + 1 < ranked.size(); ++rank) {
        reach += CasualHabits::kRankChances[rank];
        if (pick < reach) break;
    }
    // A blast is never passed over for a move that blasts nothing.
    while (rank > 0 && ranked[0].score >= kBlastMoveScore && ranked[rank].score < kBlastMoveScore)
        --rank;
    return ranked[rank];
}

std::optional<BoardMove> Persona::ChoosePlanner(const rules::PlayState& state,
                                                std::vector<BoardMove> moves) {
    if (moves.empty()) return std::nullopt;
    // The best moves by the greedy score, equal scores included: the same blast made from
    // another cell leaves another board behind.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const BoardMove& a, const BoardMove& b) { return a.score > b.score; });
    if (moves.size() > static_cast<std::size_t>(PlannerBudget::kCandidates))
        moves.resize(static_cast<std::size_t>(PlannerBudget::kCandidates));
    const std::vector<BoardMove>& candidates = moves;
    const BoardModel now(state);
    const int movesLeftAfter = state.movesLeft() - 1;
    std::size_t best = 0;
    double bestWorth = -1.0;
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        if (!now.Allowed(candidates[c].pickerCell, candidates[c].targetCell)) continue;
        double total = 0.0;
        for (int f = 0; f < PlannerBudget::kFutures; ++f) {
            BoardModel future = now;
            future.Play(candidates[c].pickerCell, candidates[c].targetCell, random_);
            total += Worth(future, movesLeftAfter);
        }
        if (total > bestWorth) {
            bestWorth = total;
            best = c;
        }
    }
    return candidates[best];
}

bool Persona::OneMoreMoveWouldWin(const rules::PlayState& state) {
    const std::optional<BoardMove> move = Choose(state);
    if (!move) return false;
    BoardModel model(state);
    model.Play(move->pickerCell, move->targetCell, random_);
    return model.GoalsMet();
}

bool Persona::OneMoreMoveWouldWin(GridManager& board) {
    return OneMoreMoveWouldWin(PlayStateOf(board));
}

}  // namespace cl
