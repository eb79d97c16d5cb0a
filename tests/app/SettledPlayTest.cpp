// SPDX-License-Identifier: MIT
// The fast simulator against the scene: every catalogue entry, every persona, several seeds,
// played once with every frame on the scene and once with the settled moves on the rule engine
// alone. The positions each persona chose a move on must agree cell by cell, goal by goal and
// move by move, and so must the attempts' results.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/SimulateCommand.hpp"
#include "app/Simulator.hpp"
#include "levels/BlockType.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

constexpr int kSeedsPerEntry = 4;

// A position as a picture: one line a row, a letter a block ('.' empty, ' ' closed), a picker
// cell's block in lower case, a primed bomb '*'; then the goals and the moves.
std::string Picture(const rules::PlayState& state) {
    std::ostringstream out;
    for (int i = 0; i < state.board.rows; ++i) {
        for (int j = 0; j < state.board.columns; ++j) {
            const rules::Cell& c = state.board.at(state.board.Index(i, j));
            char ch = !c.open     ? ' '
                      : !c.filled ? '.'
                      : c.primed  ? '*'
                                  : "RYGBPTKOXBCA"[static_cast<int>(c.type)];
            if (c.filled && c.type == BlockType::BOMB && !c.primed) ch = 'b';
            if (c.picker && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            out << ch;
        }
        out << '\n';
    }
    for (const rules::Goal& g : state.goals)
        out << BlockTypeName(g.type) << ' ' << g.collected << '/' << g.target << ' ';
    out << "moves " << state.moveCount << '/' << state.moveLimit << '\n';
    return out.str();
}

std::string Describe(const PlayOutcome& o) {
    if (!o.result) return "failure: " + o.failure;
    std::ostringstream out;
    out << (o.result->won ? "won" : "lost") << " in " << o.result->movesUsed << '/'
        << o.result->moveLimit << (o.result->missedByOne ? " missed by one" : "") << " goals";
    for (const auto& [got, want] : o.result->goals)
        out << ' ' << got << '/' << want;
    return out.str();
}

// The goals as the tally reads them: met or not.
std::vector<bool> Met(const PlayOutcome& o) {
    std::vector<bool> met;
    if (o.result)
        for (const auto& [got, want] : o.result->goals)
            met.push_back(got >= want);
    return met;
}

class SettledPlayTest : public testing::TestWithParam<int> {};

TEST_P(SettledPlayTest, TheEntryPlaysAsOnTheScene) {
    Options options;
    options.simulate = true;
    options.levelList = {GetParam()};
    std::ostringstream err;
    const std::optional<SimulationPlan> plan =
        PlanSimulation(options, CHROMALIFT_EXECUTABLE, GameScenes(), err);
    ASSERT_TRUE(plan) << err.str();
    int positions = 0;
    for (int level : plan->request.levels) {
        for (PersonaKind bot : {PersonaKind::Greedy, PersonaKind::Casual, PersonaKind::Planner}) {
            for (std::uint32_t seed = 1; seed <= kSeedsPerEntry; ++seed) {
                std::vector<rules::PlayState> onScene, onRules;
                const PlayOutcome scene =
                    PlayOnce(plan->setup, level, bot, seed, PlayPath::SceneDriven,
                             [&](const rules::PlayState& s) { onScene.push_back(s); });
                const PlayOutcome fast =
                    PlayOnce(plan->setup, level, bot, seed, PlayPath::SettledOnRules,
                             [&](const rules::PlayState& s) { onRules.push_back(s); });
                const std::string which = "level " + std::to_string(level) + " " +
                                          PersonaName(bot) + " seed " + std::to_string(seed);
                ASSERT_EQ(onScene.size(), onRules.size()) << which;
                for (std::size_t k = 0; k < onScene.size(); ++k)
                    ASSERT_EQ(Picture(onScene[k]), Picture(onRules[k]))
                        << which << ", before move " << k + 1;
                for (std::size_t k = 0; k < onScene.size(); ++k)
                    ASSERT_TRUE(onScene[k] == onRules[k]) << which << ", before move " << k + 1;
                positions += static_cast<int>(onScene.size());
                ASSERT_EQ(scene.result.has_value(), fast.result.has_value()) << which;
                ASSERT_EQ(scene.failure, fast.failure) << which;
                if (!scene.result) continue;
                EXPECT_EQ(scene.result->won, fast.result->won) << which;
                EXPECT_EQ(scene.result->movesUsed, fast.result->movesUsed) << which;
                EXPECT_EQ(scene.result->moveLimit, fast.result->moveLimit) << which;
                EXPECT_EQ(scene.result->missedByOne, fast.result->missedByOne) << which;
                EXPECT_EQ(Met(scene), Met(fast))
                    << which << ": " << Describe(scene) << " against " << Describe(fast);
            }
        }
    }
    EXPECT_GE(positions, 3 * kSeedsPerEntry);
}

// Every catalogue entry, level numbers 0 to 28 (the entries --all rates).
INSTANTIATE_TEST_SUITE_P(Catalogue, SettledPlayTest, testing::Range(0, 29));

}  // namespace
}  // namespace cl
